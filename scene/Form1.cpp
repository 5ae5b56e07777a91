/*
 * Sets up a borderless form that covers the whole screen, places its figures once at load, and
 * ends the saver on a key, a horizontal pointer movement or a close. The three ways out all go
 * through EndSaver.
 */
#include "scene/Form1.h"

#include "shell/Cursor.h"

namespace veloria {

namespace {

// The position and size given here last only until OnLoad moves the form over the whole screen.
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

void Form1::OnLoad() {
    Platform& platform = app().platform();
    // Comes before the placing below, which reads the scene's size again at each step.
    move(0, 0, platform.screenWidthTwips(), platform.screenHeightTwips());
    HideMouseCursor(platform);

    // Heights count up from the bottom edge; the fish stand at fixed fractions of the width. The size is
    // read for every step, and 1.3 and 1.6 divide in double precision.
    kaitei1.setTop(SceneHeight() - 150);
    kaitei1.setLeft(SceneWidth() / 2);
    kaitei2.setTop(SceneHeight() - 140);
    // Derived from kaitei1's left edge, so kaitei1 has to be placed first.
    kaitei2.setLeft(kaitei1.Left() - SeabedSpacing);
    NE1.setTop(SceneHeight() - 70);
    // For a width of 1920 this gives about 1476.9; the double result is narrowed to float only at
    // the end.
    NE1.setLeft(static_cast<float>(SceneWidth() / 1.3));
    NE2.setTop(SceneHeight() - 60);
    NE2.setLeft(SceneWidth() / 2);
    NE3.setTop(SceneHeight() - 100);
    NE3.setLeft(SceneWidth() / 3);
    NE4.setTop(SceneHeight() - 110);
    NE4.setLeft(SceneWidth() / 4);
    NE5.setTop(SceneHeight() - 90);
    NE5.setLeft(static_cast<float>(SceneWidth() / 1.6));
    NE6.setTop(SceneHeight() - 80);
    NE6.setLeft(SceneWidth() / 5);
    sonota.setTop(SceneHeight() - 90);

    app().random().reseedFromClock();
}

void Form1::OnKeyDown(std::int16_t, std::int16_t) {
    EndSaver(app());
}

// While LastMouseX is 0 an event only records its x. After that, x going from 400 to 400 changes
// nothing and 400 to 401 ends the saver; the vertical position plays no part.
void Form1::OnMouseMove(std::int16_t, std::int16_t, float x, float) {
    if (LastMouseX != 0 && LastMouseX != x)
        EndSaver(app());
    LastMouseX = x;
}

void Form1::OnClose() {
    EndSaver(app());
}

} // namespace veloria
