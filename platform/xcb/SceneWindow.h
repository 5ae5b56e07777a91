#pragma once

#include "platform/xcb/DirtyRegion.h"
#include "platform/xcb/ScenePainter.h"
#include "platform/xcb/XConnection.h"
#include "toolkit/Compositor.h"
#include "toolkit/NativeWindow.h"

namespace veloria {

class Form;

// A borderless form's window, as a screen saver's: above every other window with no window manager's say
// (override-redirect), holding the keyboard and the pointer while it shows, blank pointer while the
// program's pointer count is negative. It paints from the form's draw list what changed, and only that.
class SceneWindow : public NativeWindow, public XEventTarget {
public:
    SceneWindow(XConnection& x, Form& form);
    ~SceneWindow() override;

    void setGeometry(double outerLeft, double outerTop, double innerWidth, double innerHeight) override;
    TwipsSize frameSize() const override { return {}; }
    void setVisible(bool visible) override;
    void invalidate(const PixelRect& area) override;
    void paintInvalidated() override;
    void controlChanged(Control&) override {}

    void handleEvent(const xcb_generic_event_t& event) override;
    void afterEvents() override;
    std::optional<std::chrono::steady_clock::time_point> nextWakeUp() const override;
    void applyCursor(bool hidden) override;

private:
    void setProperties();
    // Takes whichever of the keyboard and the pointer it does not hold yet; tries again later when another
    // program holds them.
    void grab();
    void ungrab();
    void paint();

    XConnection& m_x;
    Form& m_form;
    xcb_window_t m_window;
    int m_scale;
    PixelRect m_bounds; // the window's own device pixels
    bool m_visible = false;
    bool m_exposed = false;
    bool m_keyboardGrabbed = false;
    bool m_pointerGrabbed = false;
    std::optional<std::chrono::steady_clock::time_point> m_retryGrabAt;
    DirtyRegion m_dirty;
    Compositor m_compositor;
    ScenePainter m_painter;
};

} // namespace veloria
