#pragma once

#include "toolkit/NativeWindow.h"
#include "toolkit/Platform.h"
#include "toolkit/Timer.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <vector>

namespace veloria::bench {

// A platform that passes everything on to the real one and times the ticks of the timers it watches. A
// tick reads the clock just before its handler runs, and only then moves the timer's due moment on; so
// when a watched timer's due moment has moved between two readings of the clock in a pass, its handler
// began at the earlier one. The due moments are whole milliseconds from origin.
class TickTimes : public Platform {
public:
    using Clock = std::chrono::steady_clock;

    TickTimes(Platform& real, Clock::time_point origin);

    void watch(std::vector<const Timer*> timers);
    // Around each pass of the event loop (Application::DoEvents).
    void beginPass();
    void endPass();
    // Per timer: ticks; the median, 99th percentile and largest lateness; and the median and largest part of
    // it that came before the pass began; in milliseconds.
    void report(std::FILE* out) const;

    Millis now() override;
    std::uint64_t seedClock() override { return m_real.seedClock(); }
    RandomSource& randomSource() override { return m_real.randomSource(); }
    void pollInput(Application& app) override { m_real.pollInput(app); }
    void waitForInput(Application& app, std::optional<Millis> deadline) override {
        m_real.waitForInput(app, deadline);
    }
    bool isPreviousInstanceRunning() override { return m_real.isPreviousInstanceRunning(); }
    std::string commandLine() override { return m_real.commandLine(); }
    double screenWidthTwips() override { return m_real.screenWidthTwips(); }
    double screenHeightTwips() override { return m_real.screenHeightTwips(); }
    int showCursor(bool show) override { return m_real.showCursor(show); }
    [[noreturn]] void endAtOnce() override {
        m_real.endAtOnce();
        std::terminate(); // the real one never returns
    }
    std::int32_t getPrivateProfileInt(std::string_view section, std::string_view key,
                                      std::int32_t defaultValue, std::string_view fileName) override {
        return m_real.getPrivateProfileInt(section, key, defaultValue, fileName);
    }
    bool writePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                                   std::string_view fileName) override {
        return m_real.writePrivateProfileString(section, key, value, fileName);
    }
    std::unique_ptr<NativeWindow> createWindow(Form& form) override { return m_real.createWindow(form); }

private:
    struct Watched {
        const Timer* timer;
        std::optional<Millis> due;      // as the pass began, until the timer ticks in it
        std::vector<double> lateMs;     // due moment to the start of the handler
        std::vector<double> wakeLateMs; // due moment to the start of the pass
    };
    // Notes the ticks that happened since the last reading, which was at `m_lastReading`.
    void noteTicks();

    Platform& m_real;
    Clock::time_point m_origin;
    std::vector<Watched> m_watched;
    bool m_inPass = false;
    Clock::time_point m_passStart;
    Clock::time_point m_lastReading;
};

} // namespace veloria::bench
