#pragma once

#include "toolkit/Geometry.h"

namespace veloria {

class Control;

// The platform's side of one loaded form: a real window that shows the form's controls.
class NativeWindow {
public:
    virtual ~NativeWindow() = default;

    // Places the window: its outer top left corner and its inner size, in twips on the screen.
    virtual void setGeometry(double outerLeft, double outerTop, double innerWidth, double innerHeight) = 0;
    // What the frame and title bar add to the inner size, in twips (nothing for a borderless window).
    virtual TwipsSize frameSize() const = 0;
    virtual void setVisible(bool visible) = 0;
    // The area (in the form's pixels) whose look changed and must be painted again.
    virtual void invalidate(const PixelRect& area) = 0;
    // Every change of this pass has been invalidated: paint what is pending now, in one go.
    virtual void paintInvalidated() {}
    // A control's state changed from code (caption, value, visibility); the window shows the new state.
    virtual void controlChanged(Control& control) = 0;
};

} // namespace veloria
