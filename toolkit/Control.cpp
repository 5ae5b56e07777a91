/*
 * Keeps a control in its form's list from construction to destruction, so the form must outlive
 * its controls. State changes go through the form, which passes them to its window.
 */
#include "toolkit/Control.h"

#include "toolkit/Form.h"

namespace veloria {

Control::Control(Form& form, Kind kind, std::string name, const ControlDesign& design, Control* container)
    : m_left(design.left), m_top(design.top), m_width(design.width), m_height(design.height),
      m_visible(design.visible), m_form(form), m_kind(kind), m_name(std::move(name)), m_container(container),
      m_tabIndex(design.tabIndex) {
    form.addControl(*this);
}

Control::~Control() {
    m_form.removeControl(*this);
}

void Control::changed() {
    m_form.controlChanged(*this);
}

} // namespace veloria
