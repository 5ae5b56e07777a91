/*
 * Holds the scene window's fixed design values and passes them to the base form, then sets the
 * icon and keeps the slot of the settings form.
 */
#include "scene/Form1.h"

namespace veloria {

namespace {

// The top byte of the background is alpha, so 0xFF000000 is opaque black.
const FormDesign Form1Design{.caption = "Form1",
                             .style = WindowStyle::Borderless,
                             .scaleMode = ScaleMode::Pixels,
                             .left = 1140,
                             .top = 1515,
                             .innerWidth = 11205,
                             .innerHeight = 8985,
                             .background = 0xFF000000};

} // namespace

Form1::Form1(Application& app, FormSlot<Form2>& settingsForm)
    : Form(app, "Form1", Form1Design), m_form2(settingsForm) {
    setIcon(builtinPicture("Form1"));
}

} // namespace veloria
