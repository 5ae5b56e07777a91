#pragma once

#include "assets/BuiltinPictures.h"
#include "common/SaverSettings.h"
#include "toolkit/Application.h"
#include "toolkit/CheckBox.h"
#include "toolkit/CommandButton.h"
#include "toolkit/Form.h"
#include "toolkit/Frame.h"
#include "toolkit/Label.h"

#include <cstddef>

namespace veloria {

// The settings dialog: a fixed dialog on light grey with one check box per swimmer, OK and Cancel, and the
// three hidden labels that carry the switches to the scene as switch texts.
class Form2 : public Form {
public:
    Form2(Application& app, const SaverSettings& settings);

    // Centres the hidden dialog on the screen, then fills each label and box from its switch.
    void OnLoad() override;
    // A box changed, by the user or by code: its label follows it.
    void OnCheck1Click();
    void OnCheck2Click();
    void OnCheck3Click();
    // OK: writes the three labels to the settings file, each read just before its write, and unloads.
    void OnCommand1Click();
    // Cancel: unloads without writing.
    void OnCommand2Click();

    // The controls, positions and sizes in twips; the boxes stand inside Frame1. The tab order is OK,
    // Frame1, Cancel, the boxes, then the labels, but the frame and the labels never take the focus.
    // clang-format off
    Frame Frame1{*this, "Frame1", "Option", {.left = 480, .top = 240, .width = 2415, .height = 1455, .tabIndex = 1}};
    CheckBox Check1{*this, "Check1", "Veloria", {.left = 240, .top = 240, .width = 1215, .height = 375, .tabIndex = 3}, CheckBox::Checked, &Frame1};
    CheckBox Check2{*this, "Check2", "ﾜﾝﾋﾟｰｽの水着", {.left = 600, .top = 600, .width = 1695, .height = 375, .tabIndex = 4}, CheckBox::Checked, &Frame1};
    CheckBox Check3{*this, "Check3", "ﾋﾞｷﾆの水着", {.left = 960, .top = 960, .width = 1335, .height = 375, .tabIndex = 5}, CheckBox::Checked, &Frame1};
    CommandButton Command1{*this, "Command1", "OK", {.left = 3480, .top = 1080, .width = 975, .height = 300, .tabIndex = 0}};
    CommandButton Command2{*this, "Command2", "ｷｬﾝｾﾙ", {.left = 3480, .top = 1560, .width = 975, .height = 300, .tabIndex = 2}};
    Label Label1{*this, "Label1", "1", {.left = 3240, .top = 1080, .width = 255, .height = 255, .visible = false, .tabIndex = 6}};
    Label label2{*this, "label2", "1", {.left = 3240, .top = 1320, .width = 255, .height = 255, .visible = false, .tabIndex = 8}};
    Label Label3{*this, "Label3", "1", {.left = 3120, .top = 1800, .width = 255, .height = 255, .visible = false, .tabIndex = 7}};
    // clang-format on

private:
    // The Click handlers' one algorithm, for the switch at that place in the members' table.
    void showBoxInLabel(std::size_t which);

    const SaverSettings& m_settings;
};

} // namespace veloria
