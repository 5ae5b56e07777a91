#pragma once

#include "toolkit/NativeWindow.h"

#include <functional>
#include <memory>

namespace veloria {

class DialogBackend;
class Form;

// A dialog form's window. A hidden form needs no real window, so until the form is first shown this only
// keeps its place and size; the first show makes the real window through the dialog backend (which starts
// Qt), and from then on everything goes to that window.
class DialogWindow : public NativeWindow {
public:
    // backend: the dialog backend, loaded when first asked for. frameBeforeShown: what a frame will add
    // around the form, for placing it before it has a real window.
    DialogWindow(Form& form, std::function<DialogBackend&()> backend,
                 std::function<TwipsSize()> frameBeforeShown);
    ~DialogWindow() override;

    void setGeometry(double outerLeft, double outerTop, double innerWidth, double innerHeight) override;
    TwipsSize frameSize() const override;
    void setVisible(bool visible) override;
    void invalidate(const PixelRect& area) override;
    void paintInvalidated() override;
    void controlChanged(Control& control) override;

private:
    struct Geometry {
        double left = 0;
        double top = 0;
        double width = 0;
        double height = 0;
    };

    Form& m_form;
    std::function<DialogBackend&()> m_backend;
    std::function<TwipsSize()> m_frameBeforeShown;
    Geometry m_geometry;
    bool m_placed = false;
    std::unique_ptr<NativeWindow> m_real;
};

} // namespace veloria
