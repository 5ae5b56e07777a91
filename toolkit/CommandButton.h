/*
 * Adds only a kind to WidgetControl: the constructor passes Kind::CommandButton up and leaves
 * caption, placement and container to the base.
 */
#pragma once

#include "toolkit/WidgetControl.h"

namespace veloria {

class CommandButton : public WidgetControl {
public:
    CommandButton(Form& form, std::string name, std::string caption, const ControlDesign& design,
                  Control* container = nullptr)
        : WidgetControl(form, Kind::CommandButton, std::move(name), std::move(caption), design, container) {}
};

} // namespace veloria
