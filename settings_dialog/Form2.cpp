/*
 * Builds the settings dialog's window from a constant design record and then gives it a built-in
 * icon; the settings are kept as a reference, so the object passed in must outlive the form.
 */
#include "settings_dialog/Form2.h"

namespace veloria {

namespace {

const FormDesign Form2Design{.caption = "Veloriaｾｰﾊﾞｰの設定画面",
                             .style = WindowStyle::FixedDialog,
                             .scaleMode = ScaleMode::Twips,
                             .left = 6270,
                             .top = 3810,
                             .innerWidth = 4590,
                             .innerHeight = 2550,
                             .background = 0xFFC0C0C0};

} // namespace

Form2::Form2(Application& app, const SaverSettings& settings)
    : Form(app, "Form2", Form2Design), m_settings(settings) {
    setIcon(builtinPicture("Form2"));
}

} // namespace veloria
