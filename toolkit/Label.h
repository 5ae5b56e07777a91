/*
 * A WidgetControl of Kind::Label; given a container, its place is measured inside that, otherwise
 * in the form.
 */
#pragma once

#include "toolkit/WidgetControl.h"

namespace veloria {

class Label : public WidgetControl {
public:
    Label(Form& form, std::string name, std::string caption, const ControlDesign& design,
          Control* container = nullptr)
        : WidgetControl(form, Kind::Label, std::move(name), std::move(caption), design, container) {}
};

} // namespace veloria
