#include "settings_dialog/Form2.h"

#include "common/SwitchText.h"
#include "shell/SettingsFile.h"

#include <cstdint>
#include <string_view>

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

const Font ControlFont{.family = "ＭＳ Ｐゴシック", .pointSize = 9, .bold = false};
const Font FrameFont{.family = "ＭＳ Ｐ明朝", .pointSize = 9.75, .bold = true};

// One switch: where it is stored, the box and the label that show it, and its key in the settings file.
struct SwitchMembers {
    std::int16_t SaverSettings::*setting;
    CheckBox Form2::*box;
    Label Form2::*label;
    std::string_view key;
};

const SwitchMembers Switches[] = {
    {&SaverSettings::AllowVeloria, &Form2::Check1, &Form2::Label1, KeyVeloria},
    {&SaverSettings::AllowGirl1, &Form2::Check2, &Form2::label2, KeyGirl1},
    {&SaverSettings::AllowGirl2, &Form2::Check3, &Form2::Label3, KeyGirl2},
};

} // namespace

Form2::Form2(Application& app, const SaverSettings& settings)
    : Form(app, "Form2", Form2Design), m_settings(settings) {
    setIcon(builtinPicture("Form2"));
    for (Control* control : controls())
        control->setFont(ControlFont);
    Frame1.setFont(FrameFont);
    Check1.setClickHandler([this] { OnCheck1Click(); });
    Check2.setClickHandler([this] { OnCheck2Click(); });
    Check3.setClickHandler([this] { OnCheck3Click(); });
    Command1.setClickHandler([this] { OnCommand1Click(); });
    Command2.setClickHandler([this] { OnCommand2Click(); });
}

void Form2::OnLoad() {
    // Top before left, each from the screen's size and then the outer size; the window system rounds.
    Platform& platform = app().platform();
    const double screenHeight = platform.screenHeightTwips();
    const double outerHeight = Height();
    setTop(screenHeight / 2 - outerHeight / 2);
    const double screenWidth = platform.screenWidthTwips();
    const double outerWidth = Width();
    setLeft(screenWidth / 2 - outerWidth / 2);

    // Every box is ticked at design, so unticking one runs its Click handler here, which makes the label
    // "-1" whatever the stored number was.
    for (const SwitchMembers& members : Switches) {
        const std::int16_t value = m_settings.*members.setting;
        (this->*members.label).setCaption(SwitchText(value));
        (this->*members.box).setValue(value == SwitchAllowed ? CheckBox::Checked : CheckBox::Unchecked);
    }
}

void Form2::OnCheck1Click() {
    showBoxInLabel(0);
}

void Form2::OnCheck2Click() {
    showBoxInLabel(1);
}

void Form2::OnCheck3Click() {
    showBoxInLabel(2);
}

void Form2::showBoxInLabel(std::size_t which) {
    const SwitchMembers& members = Switches[which];
    const bool ticked = (this->*members.box).Value() == CheckBox::Checked;
    (this->*members.label).setCaption(SwitchText(ticked ? SwitchAllowed : SwitchForbidden));
}

void Form2::OnCommand1Click() {
    // All three, every time; a failed write is not looked at and stops nothing.
    for (const SwitchMembers& members : Switches)
        WriteSwitch(app().platform(), members.key, (this->*members.label).Caption());
    unload();
}

void Form2::OnCommand2Click() {
    unload();
}

} // namespace veloria
