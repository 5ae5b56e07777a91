#pragma once

#include "toolkit/Picture.h"
#include "toolkit/Random.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace veloria {

class Application;
class Form;
class NativeWindow;

// Milliseconds on the application's monotonic clock.
using Millis = std::int64_t;

enum class WindowStyle {
    Borderless, // the full-screen scene: no frame, no title bar, not in the task bar
    FixedDialog // a fixed-size dialog with a title bar and a close box, not in the task bar
};

// What the toolkit needs from the machine it runs on. The real platform sits on Qt and POSIX; the test
// platform runs on a virtual clock with scripted input.
class Platform {
public:
    virtual ~Platform() = default;

    // The monotonic clock that timers run on.
    virtual Millis now() = 0;
    // A reading of the wall clock for re-seeding the random-number generator.
    virtual std::uint64_t seedClock() = 0;
    // The program's random-number generator.
    virtual RandomSource& randomSource() = 0;

    // Hands every pending input event to app (through Application::post*) without waiting.
    virtual void pollInput(Application& app) = 0;
    // Blocks until input arrives or the clock reaches deadline (no deadline: until input), handing any
    // input to app as pollInput does.
    virtual void waitForInput(Application& app, std::optional<Millis> deadline) = 0;

    // True when another copy of this program, started earlier, is still running. Asked once, at start.
    virtual bool isPreviousInstanceRunning() = 0;
    // The argument text after the program's own path, the arguments joined by single blanks.
    virtual std::string commandLine() = 0;
    virtual double screenWidthTwips() = 0;
    virtual double screenHeightTwips() = 0;

    // Raises (show) or lowers the pointer's display count and returns the new count; the pointer shows
    // while the count is 0 or more.
    virtual int showCursor(bool show) = 0;
    // Ends the program immediately: no handler runs after this.
    [[noreturn]] virtual void endAtOnce() = 0;

    // The profile functions on the settings file named fileName in the platform's own settings folder.
    // Section, key and value texts are code page 932 bytes.
    virtual std::int32_t getPrivateProfileInt(std::string_view section, std::string_view key,
                                              std::int32_t defaultValue, std::string_view fileName) = 0;
    virtual bool writePrivateProfileString(std::string_view section, std::string_view key,
                                           std::string_view value, std::string_view fileName) = 0;

    // A hidden native window for form.
    virtual std::unique_ptr<NativeWindow> createWindow(Form& form) = 0;
};

} // namespace veloria
