#include "settings_dialog/Form2.h"

namespace veloria {

namespace {

FormDesign form2Design() {
    FormDesign design;
    design.caption = "Veloriaｾｰﾊﾞｰの設定画面";
    design.style = WindowStyle::FixedDialog;
    design.scaleMode = ScaleMode::Twips;
    design.left = 6270;
    design.top = 3810;
    design.innerWidth = 4590;
    design.innerHeight = 2550;
    design.background = 0xFFC0C0C0;
    return design;
}

} // namespace

Form2::Form2(Application& app, const SaverSettings& settings)
    : Form(app, "Form2", form2Design()), m_settings(settings) {
    setIcon(builtinPicture("Form2"));
}

} // namespace veloria
