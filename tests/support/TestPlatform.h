#pragma once

#include "toolkit/Application.h"
#include "toolkit/NativeWindow.h"
#include "toolkit/Platform.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace veloria::test {

// Thrown by endAtOnce: the program has ended, and nothing of it runs any more.
struct ProgramEnded {};

// Thrown when the program would wait for input that the test never gives.
struct WaitsForever {};

class TestWindow;

// A platform on a virtual clock: time passes only while the program waits, input and the end come from
// a script, random numbers may be scripted, and the settings file lives in a temporary folder.
class TestPlatform : public Platform {
public:
    explicit TestPlatform(std::filesystem::path settingsFolder);
    ~TestPlatform() override;

    // Test set-up.
    void setCommandLine(std::string line) { m_commandLine = std::move(line); }
    void setPreviousInstanceRunning(bool running) { m_previousInstance = running; }
    void setScreenPixels(int width, int height);
    void setCursorCount(int count) { m_cursorCount = count; }
    void setFrameTwips(TwipsSize frame) { m_frame = frame; }
    // At virtual time `at`, runs action while the program waits (to post input, close a window, ...).
    void at(Millis at, std::function<void(Application&)> action);
    // Ends the program at virtual time `at`, as a kill from outside would.
    void endAt(Millis at);
    // The next random numbers the program draws, each in [0, 1); after them, a fixed-seed generator.
    void scriptRandom(std::vector<float> values);
    // Writes of this key fail: they report failure and leave the file as it was.
    void failWritesOf(std::string key) { m_failingKeys.push_back(std::move(key)); }
    // Lets time pass inside a handler, as a slow one would.
    void spend(Millis duration) { m_now += duration; }
    // Advances the clock step by step to `until`, running every tick that falls due on the way; afterPass,
    // when given, runs after every pass of the loop (each moment at which something was due).
    void runUntil(Application& app, Millis until, const std::function<void()>& afterPass = {});

    // What happened.
    bool hasEnded() const { return m_ended; }
    int cursorCount() const { return m_cursorCount; }
    const std::vector<int>& cursorCalls() const { return m_cursorCalls; }
    const std::vector<std::optional<Millis>>& waits() const { return m_waits; }
    const std::vector<std::string>& profileReads() const { return m_profileReads; }
    // Every write asked for, key and value, in order; failed ones too.
    const std::vector<std::pair<std::string, std::string>>& profileWrites() const { return m_profileWrites; }
    std::filesystem::path settingsFile() const;
    // The window made for the form of that name most recently, or nullptr.
    TestWindow* window(const std::string& formName) const;
    std::vector<std::string> windowsCreated() const { return m_created; }
    int reseedCount() const { return m_reseeds; }

    // Platform.
    Millis now() override { return m_now; }
    std::uint64_t seedClock() override;
    RandomSource& randomSource() override;
    void pollInput(Application& app) override;
    void waitForInput(Application& app, std::optional<Millis> deadline) override;
    bool isPreviousInstanceRunning() override { return m_previousInstance; }
    std::string commandLine() override { return m_commandLine; }
    double screenWidthTwips() override { return m_screenWidth; }
    double screenHeightTwips() override { return m_screenHeight; }
    int showCursor(bool show) override;
    [[noreturn]] void endAtOnce() override;
    std::int32_t getPrivateProfileInt(std::string_view section, std::string_view key,
                                      std::int32_t defaultValue, std::string_view fileName) override;
    bool writePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                                   std::string_view fileName) override;
    std::unique_ptr<NativeWindow> createWindow(Form& form) override;

    void forgetWindow(TestWindow* window);

private:
    class ScriptedRandom;
    void runScriptUpTo(Application& app, Millis time);

    std::filesystem::path m_settingsFolder;
    Millis m_now = 0;
    std::string m_commandLine;
    bool m_previousInstance = false;
    double m_screenWidth = 1024 * TwipsPerPixel;
    double m_screenHeight = 768 * TwipsPerPixel;
    TwipsSize m_frame;
    int m_cursorCount = 0;
    std::vector<int> m_cursorCalls;
    bool m_ended = false;
    std::multimap<Millis, std::function<void(Application&)>> m_script;
    std::unique_ptr<ScriptedRandom> m_random;
    int m_reseeds = 0;
    std::vector<std::optional<Millis>> m_waits;
    std::vector<std::string> m_profileReads;
    std::vector<std::pair<std::string, std::string>> m_profileWrites;
    std::vector<std::string> m_failingKeys;
    std::map<std::string, TestWindow*> m_windows;
    std::vector<std::string> m_created;
};

// A window that records what the toolkit asks of it.
class TestWindow : public NativeWindow {
public:
    TestWindow(TestPlatform& platform, Form& form, TwipsSize frame)
        : m_platform(platform), m_form(form), m_frame(frame) {}
    ~TestWindow() override { m_platform.forgetWindow(this); }

    void setGeometry(double outerLeft, double outerTop, double innerWidth, double innerHeight) override;
    TwipsSize frameSize() const override { return m_frame; }
    void setVisible(bool visible) override;
    void invalidate(const PixelRect& area) override { m_invalidated.push_back(area); }
    void controlChanged(Control& control) override;

    Form& form() const { return m_form; }
    bool isVisible() const { return m_visible; }
    bool wasEverVisible() const { return m_everVisible; }
    double outerLeft() const { return m_left; }
    double outerTop() const { return m_top; }
    double innerWidth() const { return m_width; }
    double innerHeight() const { return m_height; }
    const std::vector<PixelRect>& invalidated() const { return m_invalidated; }
    // Each change of a control's state from code, as "name=caption" or, for a check box, "name=value".
    const std::vector<std::string>& changes() const { return m_changes; }
    // Each outer top left corner the window was given, in twips.
    const std::vector<std::pair<double, double>>& placements() const { return m_placements; }
    void clearInvalidated() { m_invalidated.clear(); }

private:
    TestPlatform& m_platform;
    Form& m_form;
    TwipsSize m_frame;
    bool m_visible = false;
    bool m_everVisible = false;
    double m_left = 0;
    double m_top = 0;
    double m_width = 0;
    double m_height = 0;
    std::vector<PixelRect> m_invalidated;
    std::vector<std::string> m_changes;
    std::vector<std::pair<double, double>> m_placements;
};

} // namespace veloria::test
