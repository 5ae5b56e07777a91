#pragma once

#include "toolkit/Geometry.h"
#include "toolkit/NativeWindow.h"
#include "toolkit/Picture.h"
#include "toolkit/Platform.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace veloria {

class Application;
class Control;
class ImageControl;
class Timer;

// The units of positions and sizes inside a form.
enum class ScaleMode { Pixels, Twips };

struct FormDesign {
    std::string caption;
    WindowStyle style = WindowStyle::FixedDialog;
    ScaleMode scaleMode = ScaleMode::Twips;
    double left = 0; // design position of the window on the screen, in twips
    double top = 0;
    double innerWidth = 0; // design size of the inner (client) area, in twips
    double innerHeight = 0;
    std::uint32_t background = 0xFF000000;
};

// A top-level window with its controls and timers. A form is constructed with its design values and then
// loaded (FormSlot does both); it is loaded until unload(), and a loaded form may be hidden or shown.
class Form {
public:
    Form(Application& app, std::string name, FormDesign design);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // Handlers a form may provide. OnLoad runs inside load(), before anything else of the form runs.
    virtual void OnLoad() {}
    virtual void OnKeyDown(std::int16_t /*keyCode*/, std::int16_t /*shift*/) {}
    virtual void OnMouseMove(std::int16_t /*button*/, std::int16_t /*shift*/, float /*x*/, float /*y*/) {}
    // The user or another program asked the window to close. A form without a handler of its own for closing
    // is unloaded.
    virtual void OnClose() { unload(); }

    Application& app() const { return m_app; }
    const std::string& name() const { return m_name; }
    const FormDesign& design() const { return m_design; }
    std::uint64_t serial() const { return m_serial; }
    bool isLoaded() const { return m_loaded; }
    bool isVisible() const { return m_visible; }

    // The window's outer position and size in twips; the outer size adds the frame and title bar that the
    // window system draws around the inner area.
    double Left() const { return m_left; }
    double Top() const { return m_top; }
    double Width() const;
    double Height() const;
    void setLeft(double left);
    void setTop(double top);
    void move(double left, double top, double width, double height);
    // The inner size in the form's own units (pixels for a pixel form).
    float ScaleWidth() const;
    float ScaleHeight() const;

    const PicturePtr& Icon() const { return m_icon; }
    void setIcon(PicturePtr icon) { m_icon = std::move(icon); }

    // Makes the form visible; modal shows handle events inside the call until the form is hidden or unloaded.
    void showModeless();
    void showModal();
    void hide();
    // Unloads the form: its window goes, its timers stop, and nothing of it runs again.
    void unload();

    const std::vector<Control*>& controls() const { return m_controls; }
    // The images in drawing order, back to front.
    const std::vector<ImageControl*>& images() const { return m_images; }
    // The visible image whose rectangle holds the pixel (x, y), if any: it takes a pointer move there.
    const ImageControl* imageAt(float x, float y) const;
    NativeWindow* nativeWindow() const { return m_window.get(); }

    // Toolkit internals.
    void load(std::function<void()> onUnloaded);
    void addControl(Control& control);
    void addImage(ImageControl& image);
    void removeControl(Control& control);
    void controlChanged(Control& control);
    void invalidate(const PixelRect& area);
    // Hands the area changed since the last call to the window for repainting.
    void flushRepaint();

private:
    void applyGeometry();

    Application& m_app;
    std::string m_name;
    FormDesign m_design;
    std::uint64_t m_serial;
    double m_left;
    double m_top;
    double m_innerWidth;
    double m_innerHeight;
    PicturePtr m_icon;
    bool m_loaded = false;
    bool m_visible = false;
    std::vector<Control*> m_controls;
    std::vector<ImageControl*> m_images;
    std::unique_ptr<NativeWindow> m_window;
    std::vector<PixelRect> m_dirty;
    std::function<void()> m_onUnloaded;
};

} // namespace veloria
