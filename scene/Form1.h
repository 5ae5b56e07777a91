#pragma once

#include "assets/BuiltinPictures.h"
#include "toolkit/Application.h"
#include "toolkit/Form.h"
#include "toolkit/FormSlot.h"
#include "toolkit/ImageControl.h"
#include "toolkit/Timer.h"

namespace veloria {

class Form2;
struct SmallFishMember;
struct SwimmerMember;
struct VisitorMove;

// The scene window: borderless and black, holding every sprite and every timer of the underwater scene.
class Form1 : public Form {
public:
    // settingsForm is kept by reference and must outlive this form. The constructor's body runs
    // after all the sprites exist.
    Form1(Application& app, FormSlot<Form2>& settingsForm);

    // Covers the screen, hides the pointer, lays the scene out from the window's size, re-seeds.
    void OnLoad() override;
    // Any key ends the saver.
    void OnKeyDown(std::int16_t keyCode, std::int16_t shift) override;
    // A move to another X, once an X is recorded, ends the saver; a move at X = 0 records nothing.
    void OnMouseMove(std::int16_t button, std::int16_t shift, float x, float y) override;
    // A close request ends the saver like a key: unloading the scene alone would leave the program
    // running without a window once the settings form is loaded hidden.
    void OnClose() override;

    void OnTimer0();
    void OnTimer1();
    void OnTimer2();
    void OnTimer3();
    void OnTimer4();
    void OnTimer5();
    void OnTimer6();
    void OnTimer7();
    void OnTimer8();
    void OnTimer9();
    void OnTimer40();
    void OnTimer99();

    // The seabed strips lie 1028 pixels apart, not 1024: the 4-pixel gap between them, where the black
    // background shows, drifts with them.
    static constexpr float SeabedSpacing = 1028;

    // The inner size of the window in pixels, read anew at every use.
    float SceneWidth() const { return ScaleWidth(); }
    float SceneHeight() const { return ScaleHeight(); }

    // The sprites, back to front: their order here is the drawing order. Each holds its own picture
    // object, also where two pictures are equal, since frames are told apart by identity.
    // clang-format off
    ImageControl kaitei1{*this, "kaitei1", {520, 336, 1024, 150, true}, Stretch::No, builtinPicture("kaitei1")};
    // Starts at row 192 and ends at 192 + 150 = 342, while kaitei1 starts at 336, so this one
    // covers it in the six shared rows.
    ImageControl kaitei2{*this, "kaitei2", {504, 192, 1024, 150, true}, Stretch::Yes, builtinPicture("kaitei2")};
    // Starts without a picture, so code that reads it must allow for null. The box has the same
    // 250 by 70 size as VEL1 to VEL4.
    ImageControl VEL{*this, "VEL", {336, 168, 250, 70, true}, Stretch::No, nullptr};
    // Also starts empty. Its box is 70 high, unlike the 100 of MIZU1 to MIZU6.
    ImageControl MIZU{*this, "MIZU", {376, 48, 250, 70, true}, Stretch::No, nullptr};
    ImageControl MIZU1{*this, "MIZU1", {8, 64, 250, 100, false}, Stretch::No, builtinPicture("MIZU1")};
    ImageControl MIZU2{*this, "MIZU2", {8, 152, 250, 100, false}, Stretch::No, builtinPicture("MIZU2")};
    ImageControl MIZU3{*this, "MIZU3", {0, 240, 250, 100, false}, Stretch::No, builtinPicture("MIZU3")};
    ImageControl MIZU4{*this, "MIZU4", {0, 328, 250, 100, false}, Stretch::No, builtinPicture("MIZU4")};
    ImageControl MIZU5{*this, "MIZU5", {16, 488, 250, 100, false}, Stretch::No, builtinPicture("MIZU5")};
    ImageControl MIZU6{*this, "MIZU6", {8, 424, 250, 100, false}, Stretch::No, builtinPicture("MIZU6")};
    ImageControl NE1{*this, "NE1", {176, 96, 32, 32, true}, Stretch::No, builtinPicture("NE1")};
    ImageControl AWA1{*this, "AWA1", {176, 128, 32, 32, false}, Stretch::No, builtinPicture("AWA1")};
    ImageControl NE2{*this, "NE2", {248, 96, 32, 32, true}, Stretch::No, builtinPicture("NE2")};
    ImageControl AWA2{*this, "AWA2", {240, 128, 32, 32, false}, Stretch::No, builtinPicture("AWA2")};
    ImageControl NE4{*this, "NE4", {392, 96, 32, 32, true}, Stretch::No, builtinPicture("NE4")};
    // One pixel larger each way than AWA1 and AWA2 and stretched, so code that places these
    // sprites can't assume one common size.
    ImageControl AWA3{*this, "AWA3", {312, 128, 33, 33, false}, Stretch::Yes, builtinPicture("AWA3")};
    ImageControl AWA4{*this, "AWA4", {392, 136, 32, 32, false}, Stretch::No, builtinPicture("AWA4")};
    // Upper and lower case are mixed across this group. In each line the member, its name and any
    // picture name share one spelling; keep them alike when renaming.
    ImageControl awa5{*this, "awa5", {464, 128, 32, 32, false}, Stretch::No, builtinPicture("awa5")};
    ImageControl NE5{*this, "NE5", {464, 96, 32, 32, true}, Stretch::No, builtinPicture("NE5")};
    // NE3 comes after NE4 and NE5. Sorting these lines by number would change which sprite is in
    // front.
    ImageControl NE3{*this, "NE3", {312, 88, 32, 32, true}, Stretch::No, builtinPicture("NE3")};
    ImageControl NE6{*this, "NE6", {536, 96, 32, 32, true}, Stretch::No, builtinPicture("NE6")};
    ImageControl AWA6{*this, "AWA6", {536, 128, 32, 32, false}, Stretch::No, builtinPicture("AWA6")};
    ImageControl TATU1{*this, "TATU1", {648, 80, 32, 32, false}, Stretch::No, builtinPicture("TATU1")};
    ImageControl HARI1{*this, "HARI1", {648, 112, 32, 32, false}, Stretch::No, builtinPicture("HARI1")};
    // No picture at first. The box ends at 616 + 33 = 649 and HARI1 starts at 648, so they share
    // one column, with this sprite in front.
    ImageControl sonota{*this, "sonota", {616, 112, 33, 33, true}, Stretch::Yes, nullptr};
    ImageControl hira1{*this, "hira1", {616, 152, 42, 42, false}, Stretch::Yes, builtinPicture("hira1")};
    ImageControl hira2{*this, "hira2", {664, 152, 42, 42, false}, Stretch::Yes, builtinPicture("hira2")};
    ImageControl VEL1{*this, "VEL1", {0, 0, 250, 70, false}, Stretch::No, builtinPicture("VEL1")};
    ImageControl VEL2{*this, "VEL2", {96, 0, 250, 70, false}, Stretch::No, builtinPicture("VEL2")};
    ImageControl VEL3{*this, "VEL3", {232, 0, 250, 70, false}, Stretch::No, builtinPicture("VEL3")};
    ImageControl VEL4{*this, "VEL4", {368, 0, 250, 70, false}, Stretch::No, builtinPicture("VEL4")};
    // This group runs from 6 down to 1, so MIZUL1 is the front one, whereas among MIZU1 to MIZU6
    // the front one is number 6.
    ImageControl MIZUL6{*this, "MIZUL6", {104, 488, 250, 100, false}, Stretch::No, builtinPicture("MIZUL6")};
    ImageControl MIZUL5{*this, "MIZUL5", {104, 416, 250, 100, false}, Stretch::No, builtinPicture("MIZUL5")};
    ImageControl MIZUL4{*this, "MIZUL4", {104, 344, 250, 100, false}, Stretch::No, builtinPicture("MIZUL4")};
    ImageControl MIZUL3{*this, "MIZUL3", {112, 272, 250, 100, false}, Stretch::No, builtinPicture("MIZUL3")};
    ImageControl MIZUL2{*this, "MIZUL2", {104, 200, 250, 100, false}, Stretch::No, builtinPicture("MIZUL2")};
    ImageControl MIZUL1{*this, "MIZUL1", {120, 152, 250, 100, false}, Stretch::No, builtinPicture("MIZUL1")};
    ImageControl awa7{*this, "awa7", {360, 456, 32, 32, false}, Stretch::Yes, builtinPicture("awa7")};
    ImageControl awa8{*this, "awa8", {368, 496, 32, 32, false}, Stretch::Yes, builtinPicture("awa8")};
    ImageControl awa9{*this, "awa9", {368, 536, 32, 32, false}, Stretch::No, builtinPicture("awa9")};
    // Starts at row 560, while awa9 reaches down to 536 + 32 = 568, so this one covers it in eight
    // rows where their columns meet.
    ImageControl awa10{*this, "awa10", {360, 560, 32, 32, false}, Stretch::No, builtinPicture("awa10")};

    // The timers: interval in milliseconds and whether it runs from the start.
    Timer Timer0{*this, "Timer0", 500, true, [this] { OnTimer0(); }};
    Timer Timer1{*this, "Timer1", 240, false, [this] { OnTimer1(); }};
    Timer Timer2{*this, "Timer2", 180, false, [this] { OnTimer2(); }};
    Timer Timer3{*this, "Timer3", 300, true, [this] { OnTimer3(); }};
    Timer Timer4{*this, "Timer4", 250, true, [this] { OnTimer4(); }};
    Timer Timer5{*this, "Timer5", 280, true, [this] { OnTimer5(); }};
    Timer Timer6{*this, "Timer6", 310, true, [this] { OnTimer6(); }};
    Timer Timer7{*this, "Timer7", 260, true, [this] { OnTimer7(); }};
    Timer Timer8{*this, "Timer8", 230, true, [this] { OnTimer8(); }};
    Timer Timer9{*this, "Timer9", 200, false, [this] { OnTimer9(); }};
    Timer Timer40{*this, "Timer40", 1000, true, [this] { OnTimer40(); }};
    Timer Timer99{*this, "Timer99", 180, false, [this] { OnTimer99(); }};
    // clang-format on

    // The X of the last pointer move the window received; 0 while none is recorded.
    float LastMouseX = 0;

private:
    void swimSmallFish(const SmallFishMember& member);
    void swim(const SwimmerMember& member);
    void stepBubbleChain();
    void clearBubbleChain();
    void swimVisitor(float along, const VisitorMove& onRise, const VisitorMove& onSink);
    void restVisitorIf(bool passedItsEdge);

    // Declared last, so it is bound only after every sprite is built; nothing run by a sprite's
    // constructor may use it.
    FormSlot<Form2>& m_form2;
};

} // namespace veloria
