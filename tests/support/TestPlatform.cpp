/*
 * Runs the program on simulated time, with scripted actions in place of a user and records of its
 * calls for tests to check. Waiting costs no real time: waitForInput and runUntil jump the clock
 * to the next deadline, timer or scripted action, and the actions due by then run in time order.
 * Ending the program, or waiting with nothing left to wake it, leaves by an exception that the
 * calling test code has to catch. Settings still pass through the real ProfileFile, in the folder
 * given at construction.
 */
#include "tests/support/TestPlatform.h"

#include "platform/posix/ProfileFile.h"
#include "toolkit/CheckBox.h"
#include "toolkit/Form.h"
#include "toolkit/WidgetControl.h"

#include <algorithm>

namespace veloria::test {

// Hands out scripted values first, in order, then falls back to a generator with a fixed seed, so
// unscripted draws repeat from run to run.
class TestPlatform::ScriptedRandom : public RandomSource {
public:
    float next() override {
        if (m_values.empty())
            return m_fallback.next();
        const float value = m_values.front();
        m_values.pop_front();
        return value;
    }
    // Reseeds the fallback alone; values already queued still come out next.
    void reseed(std::uint64_t clockReading) override { m_fallback.reseed(clockReading); }
    void script(const std::vector<float>& values) {
        m_values.insert(m_values.end(), values.begin(), values.end());
    }

private:
    std::deque<float> m_values;
    MixingRandom m_fallback{42};
};

TestPlatform::TestPlatform(std::filesystem::path settingsFolder)
    : m_settingsFolder(std::move(settingsFolder)), m_random(std::make_unique<ScriptedRandom>()) {}

// Defined here, where ScriptedRandom is a complete type, as destroying m_random needs it.
TestPlatform::~TestPlatform() = default;

void TestPlatform::setScreenPixels(int width, int height) {
    m_screenWidth = width * TwipsPerPixel;
    m_screenHeight = height * TwipsPerPixel;
}

void TestPlatform::at(Millis time, std::function<void(Application&)> action) {
    m_script.emplace(time, std::move(action));
}

void TestPlatform::endAt(Millis time) {
    at(time, [this](Application&) { endAtOnce(); });
}

void TestPlatform::scriptRandom(std::vector<float> values) {
    m_random->script(values);
}

// The seed is the simulated time, so a run that seeds at the same moment draws the same numbers.
std::uint64_t TestPlatform::seedClock() {
    ++m_reseeds;
    return static_cast<std::uint64_t>(m_now);
}

RandomSource& TestPlatform::randomSource() {
    return *m_random;
}

void TestPlatform::runScriptUpTo(Application& app, Millis time) {
    while (!m_script.empty() && m_script.begin()->first <= time) {
        // Taken out of the script before it runs, so an action that throws is not run again and
        // one that schedules more can change the script freely. Anything it adds at or before time
        // runs in this same loop.
        auto action = std::move(m_script.begin()->second);
        m_script.erase(m_script.begin());
        action(app);
    }
}

void TestPlatform::pollInput(Application& app) {
    runScriptUpTo(app, m_now);
}

// Wakes at the earlier of the deadline and the next action: at 100, with a deadline of 500 and an
// action at 300, it returns at 300.
void TestPlatform::waitForInput(Application& app, std::optional<Millis> deadline) {
    m_waits.push_back(deadline);
    std::optional<Millis> wake = deadline;
    if (!m_script.empty())
        wake = wake ? std::min(*wake, m_script.begin()->first) : m_script.begin()->first;
    if (!wake)
        throw WaitsForever{};
    // A deadline already past must not turn the clock back.
    m_now = std::max(m_now, *wake);
    runScriptUpTo(app, m_now);
}

// Steps from one due moment to the next, including one exactly at until. With until 1000, a timer
// at 400 and an action at 250, the first pass is at 250. Each pass has to use up what was due, or
// the loop finds the same moment again.
void TestPlatform::runUntil(Application& app, Millis until, const std::function<void()>& afterPass) {
    for (;;) {
        std::optional<Millis> next = app.nextTimerDue();
        if (!m_script.empty())
            next = next ? std::min(*next, m_script.begin()->first) : m_script.begin()->first;
        if (!next || *next > until)
            break;
        m_now = std::max(m_now, *next);
        app.DoEvents();
        if (afterPass)
            afterPass();
    }
    // Covers the stretch after the last due moment; this closing pass happens even when nothing
    // was due, and afterPass is not called for it.
    m_now = std::max(m_now, until);
    app.DoEvents();
}

// Keeps a count rather than a flag, so two hides need two shows to get back to the same level.
int TestPlatform::showCursor(bool show) {
    m_cursorCount += show ? 1 : -1;
    m_cursorCalls.push_back(m_cursorCount);
    return m_cursorCount;
}

void TestPlatform::endAtOnce() {
    m_ended = true;
    throw ProgramEnded{};
}

std::filesystem::path TestPlatform::settingsFile() const {
    return m_settingsFolder / "Control.ini";
}

std::int32_t TestPlatform::getPrivateProfileInt(std::string_view section, std::string_view key,
                                                std::int32_t defaultValue, std::string_view fileName) {
    m_profileReads.emplace_back(key);
    return ProfileFile(m_settingsFolder / fileName).readInt(section, key, defaultValue);
}

bool TestPlatform::writePrivateProfileString(std::string_view section, std::string_view key,
                                             std::string_view value, std::string_view fileName) {
    // Recorded before the failure check, so refused writes are listed too, though they leave the
    // file untouched.
    m_profileWrites.emplace_back(key, value);
    if (std::find(m_failingKeys.begin(), m_failingKeys.end(), key) != m_failingKeys.end())
        return false;
    return ProfileFile(m_settingsFolder / fileName).writeString(section, key, value);
}

std::unique_ptr<NativeWindow> TestPlatform::createWindow(Form& form) {
    auto window = std::make_unique<TestWindow>(
        *this, form, form.design().style == WindowStyle::Borderless ? TwipsSize{} : m_frame);
    // A non-owning pointer, since the caller gets the window; it has to be cleared through
    // forgetWindow before the window is gone. A second window of the same form name replaces the
    // first here.
    m_windows[form.name()] = window.get();
    m_created.push_back(form.name());
    return window;
}

// Null both for a form that never had a window and for one whose window was forgotten.
TestWindow* TestPlatform::window(const std::string& formName) const {
    const auto it = m_windows.find(formName);
    return it == m_windows.end() ? nullptr : it->second;
}

// Matches by pointer, not name, so forgetting an older window leaves a newer one of the same name
// in place.
void TestPlatform::forgetWindow(TestWindow* window) {
    for (auto& [name, known] : m_windows) {
        if (known == window)
            known = nullptr;
    }
}

void TestWindow::setGeometry(double outerLeft, double outerTop, double innerWidth, double innerHeight) {
    m_left = outerLeft;
    m_top = outerTop;
    m_width = innerWidth;
    m_height = innerHeight;
    m_placements.emplace_back(outerLeft, outerTop);
}

// Logs "name=state": a check box gives its value as a number, an image nothing after the sign, and
// the other kinds their caption, which requires them to be WidgetControls.
void TestWindow::controlChanged(Control& control) {
    std::string state;
    if (control.kind() == Control::Kind::CheckBox)
        state = std::to_string(static_cast<CheckBox&>(control).Value());
    else if (control.kind() != Control::Kind::Image)
        state = static_cast<WidgetControl&>(control).Caption();
    m_changes.push_back(control.name() + "=" + state);
}

void TestWindow::setVisible(bool visible) {
    m_visible = visible;
    // Stays true once set, so a window that was shown briefly and hidden again can still be
    // noticed.
    m_everVisible = m_everVisible || visible;
}

} // namespace veloria::test
