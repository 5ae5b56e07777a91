#pragma once

#include "toolkit/Control.h"

#include <functional>
#include <string>

namespace veloria {

// A control that the window system draws as a widget: it has a caption, a fixed place and a visibility.
class WidgetControl : public Control {
public:
    WidgetControl(Form& form, Kind kind, std::string name, std::string caption, const ControlDesign& design,
                  Control* container = nullptr)
        : Control(form, kind, std::move(name), design, container), m_caption(std::move(caption)) {}

    const std::string& Caption() const { return m_caption; }
    void setCaption(std::string caption);

    // The control's Click handler; a form sets it once, in its constructor.
    void setClickHandler(std::function<void()> handler) { m_onClick = std::move(handler); }

    // Runs the Click handler, as a user's click does.
    void click() {
        if (m_onClick)
            m_onClick();
    }

private:
    std::string m_caption;
    std::function<void()> m_onClick;
};

} // namespace veloria
