/*
 * Lets a test post input, run the clock and then compare what ran and when. Input and loading add
 * text to log, while timer ticks go to ticks with their time. Both lists are declared before the
 * controls and timers whose handlers write to them, so they are built first and destroyed last.
 */
#pragma once

#include "toolkit/Application.h"
#include "toolkit/CheckBox.h"
#include "toolkit/CommandButton.h"
#include "toolkit/Form.h"
#include "toolkit/ImageControl.h"
#include "toolkit/Timer.h"

#include <string>
#include <utility>
#include <vector>

namespace veloria::test {

// A small pixel form for toolkit tests: two timers that record their ticks, a sprite, a check box and a
// button whose handlers record what ran.
class TickForm : public Form {
public:
    explicit TickForm(Application& app, WindowStyle style = WindowStyle::Borderless)
        : Form(app, "TickForm", design(style)) {
        Check1.setClickHandler([this] { log.push_back("Check1 " + std::to_string(Check1.Value())); });
        Command1.setClickHandler([this] { log.push_back("Command1"); });
    }

    void OnLoad() override { log.push_back("OnLoad"); }
    void OnKeyDown(std::int16_t keyCode, std::int16_t) override {
        log.push_back("KeyDown " + std::to_string(keyCode));
    }
    void OnMouseMove(std::int16_t, std::int16_t, float x, float y) override {
        log.push_back("MouseMove " + std::to_string(static_cast<int>(x)) + "," +
                      std::to_string(static_cast<int>(y)));
    }

    std::vector<std::string> log;
    std::vector<std::pair<std::string, Millis>> ticks;

    // A move to 120,110 falls inside this image, so while it is visible dispatch drops the move
    // and nothing is logged.
    ImageControl Sprite{*this, "Sprite", {100, 100, 50, 40, true}, Stretch::Yes};
    CheckBox Check1{*this, "Check1", "Check", {0, 0, 80, 20}, CheckBox::Checked};
    CommandButton Command1{*this, "Command1", "OK", {0, 30, 60, 20}};
    Timer TimerA{*this, "TimerA", 300, true, [this] { ticks.emplace_back("A", app().now()); }};
    // After a load B is due first, at 250 against 300 for A. The time recorded is when the handler
    // ran, which may be later than the due time.
    Timer TimerB{*this, "TimerB", 250, true, [this] { ticks.emplace_back("B", app().now()); }};

private:
    static FormDesign design(WindowStyle style) {
        FormDesign d;
        d.caption = "TickForm";
        d.style = style;
        d.scaleMode = ScaleMode::Pixels;
        d.innerWidth = 640 * TwipsPerPixel;
        d.innerHeight = 480 * TwipsPerPixel;
        return d;
    }
};

} // namespace veloria::test
