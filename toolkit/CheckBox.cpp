/*
 * Stores a new value and has the window updated before click() runs.
 */
#include "toolkit/CheckBox.h"

namespace veloria {

void CheckBox::setValue(int value) {
    if (value == m_value)
        return;
    m_value = value;
    changed();
    click();
}

} // namespace veloria
