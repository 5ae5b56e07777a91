#pragma once

#include "toolkit/WidgetControl.h"

namespace veloria {

// A group box that holds other controls; their places are measured inside it.
class Frame : public WidgetControl {
public:
    Frame(Form& form, std::string name, std::string caption, const ControlDesign& design)
        : WidgetControl(form, Kind::Frame, std::move(name), std::move(caption), design) {}
};

} // namespace veloria
