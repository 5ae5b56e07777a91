#include "scene/Form1.h"

namespace veloria {

namespace {

FormDesign form1Design() {
    FormDesign design;
    design.caption = "Form1";
    design.style = WindowStyle::Borderless;
    design.scaleMode = ScaleMode::Pixels;
    design.left = 1140;
    design.top = 1515;
    design.innerWidth = 11205;
    design.innerHeight = 8985;
    design.background = 0xFF000000;
    return design;
}

} // namespace

Form1::Form1(Application& app, FormSlot<Form2>& settingsForm)
    : Form(app, "Form1", form1Design()), m_form2(settingsForm) {
    setIcon(builtinPicture("Form1"));
}

} // namespace veloria
