#pragma once

#include "toolkit/WidgetControl.h"

namespace veloria {

class CheckBox : public WidgetControl {
public:
    static constexpr int Unchecked = 0;
    static constexpr int Checked = 1;
    static constexpr int Grayed = 2;

    CheckBox(Form& form, std::string name, std::string caption, const ControlDesign& design, int value,
             Control* container = nullptr)
        : WidgetControl(form, Kind::CheckBox, std::move(name), std::move(caption), design, container),
          m_value(value) {}

    int Value() const { return m_value; }
    // A change of state, from code or from the user, runs the Click handler at once, before this returns.
    void setValue(int value);
    // What a user's click does: ticks a box that is not ticked, unticks a ticked one.
    void toggle() { setValue(m_value == Checked ? Unchecked : Checked); }

private:
    int m_value;
};

} // namespace veloria
