// The scheduler: now and then, by chance, it starts a swimmer (while none runs, and only one the settings
// allow) and a visitor (while none runs). It never stops anything: the runs switch themselves off.
#include "common/SwitchText.h"
#include "scene/Form1.h"
#include "settings_dialog/Form2.h"

#include <iterator>

namespace veloria {

namespace {

// Where a sprite comes in: just beyond the right edge (its Left at the scene's width), or at a fixed Left
// beyond the left edge.
struct Entry {
    bool fromRight;
    float left; // when it comes from the left
};

struct SwimmerStart {
    Label Form2::*allowedBy;
    Timer Form1::*timer;
    ImageControl Form1::*sprite;
    Entry entry;
    float topAboveBottom; // Top = H - this, unless divided below
    float heightDivisor;  // Top = H / this, when not 0
};

struct VisitorStart {
    ImageControl Form1::*image; // whose picture the visitor takes
    Entry entry;
    float size;
};

constexpr Entry FromRight{true, 0};

// clang-format off
// By the swimmer draw, 1 to 7; any other draw starts nothing.
constexpr SwimmerStart SwimmerStarts[] = {
    {&Form2::Label1, &Form1::Timer1, &Form1::VEL,  FromRight,       220, 0},
    {&Form2::Label1, &Form1::Timer1, &Form1::VEL,  FromRight,       0,   2},
    {&Form2::Label1, &Form1::Timer1, &Form1::VEL,  FromRight,       0,   3},
    {&Form2::label2, &Form1::Timer2, &Form1::MIZU, FromRight,       280, 0},
    {&Form2::label2, &Form1::Timer2, &Form1::MIZU, FromRight,       0,   4},
    {&Form2::Label3, &Form1::Timer9, &Form1::MIZU, {false, -250},   280, 0},
    {&Form2::Label3, &Form1::Timer9, &Form1::MIZU, {false, -250},   0,   4},
};

// By the visitor draw, 1 to 3: the seahorse, the porcupinefish, the flatfish.
constexpr VisitorStart VisitorStarts[] = {
    {&Form1::TATU1, FromRight,    32},
    {&Form1::HARI1, {false, -32}, 32},
    {&Form1::hira1, FromRight,    42},
};
// clang-format on

constexpr int SwimmerDraw = 50;
constexpr int VisitorDraw = 100;

// A label's caption read as a number; a caption that is not a number forbids, like any number but 1.
bool allows(const Label& label) {
    return SwitchNumber(label.Caption()) == 1.0;
}

} // namespace

void Form1::OnTimer0() {
    app().random().reseedFromClock();
    const auto leftOf = [this](const Entry& entry) { return entry.fromRight ? SceneWidth() : entry.left; };

    const bool swimmerRuns = Timer1.Enabled() || Timer2.Enabled() || Timer9.Enabled();
    if (!swimmerRuns) {
        const std::int16_t draw = app().random().draw(SwimmerDraw);
        if (draw >= 1 && draw <= static_cast<int>(std::size(SwimmerStarts))) {
            const SwimmerStart& start = SwimmerStarts[draw - 1];
            // The first read loads the settings form, hidden, with its labels filled from the switches.
            if (allows(m_form2.get().*start.allowedBy)) {
                ImageControl& sprite = this->*start.sprite;
                (this->*start.timer).setEnabled(true);
                sprite.setLeft(leftOf(start.entry));
                sprite.setTop(start.heightDivisor != 0 ? SceneHeight() / start.heightDivisor
                                                       : SceneHeight() - start.topAboveBottom);
            }
        }
    }

    if (!Timer99.Enabled()) {
        const std::int16_t draw = app().random().draw(VisitorDraw);
        if (draw >= 1 && draw <= static_cast<int>(std::size(VisitorStarts))) {
            const VisitorStart& start = VisitorStarts[draw - 1];
            sonota.setLeft(leftOf(start.entry));
            sonota.setPicture((this->*start.image).Picture()); // the very object: frames go by identity
            sonota.setWidth(start.size);
            sonota.setHeight(start.size);
            Timer99.setEnabled(true);
        }
    }
}

} // namespace veloria
