// The real program in a real X server: which runs open a window, and the one-instance rule.
#include "tests/e2e/XSession.h"

#include <gtest/gtest.h>

#include <csignal>

namespace veloria::e2e {
namespace {

using namespace std::chrono_literals;

// The longest a start or exit may take. The waits return as soon as the event comes, so a generous
// limit costs time only on failure.
constexpr auto StartLimit = 10s;

TEST(Startup, RunsWithoutASwitchOpenNoWindowAndExitAtOnce) {
    XSession session;
    // Capital letters are no switches here, so "/S" and "/C" must end like a start without
    // arguments.
    const std::vector<std::vector<std::string>> lines{{}, {"/p", "42"}, {"/S"}, {"/a", "42"}, {"/C"}};
    for (const auto& arguments : lines) {
        const pid_t pid = session.start(arguments);
        EXPECT_EQ(session.waitForExit(pid, StartLimit), 0) << testing::PrintToString(arguments);
    }
    // Such a run never touches the display: it also ends cleanly with none to connect to.
    const pid_t headless = session.start({"/p", "42"}, false);
    EXPECT_EQ(session.waitForExit(headless, StartLimit), 0);
}

// Tries each kind of first instance against each kind of second start, including those that would
// open no window anyway. The first must still show exactly the one window it had, so neither a
// second window nor a replaced one goes unnoticed.
TEST(Startup, ASecondStartEndsAtOnceAndTheFirstRunsOnUndisturbed) {
    for (const char* firstMode : {"/s", "/c"}) {
        XSession session;
        const pid_t first = session.start({firstMode});
        // The window must be up before another start. Otherwise the two processes would race, and
        // the later one might become the first instance.
        const auto window = session.waitForWindow(first, StartLimit);
        ASSERT_TRUE(window) << firstMode << ": the first window appears";

        for (const std::vector<std::string>& arguments :
             std::vector<std::vector<std::string>>{{"/s"}, {"/c"}, {}, {"/p", "42"}}) {
            const pid_t second = session.start(arguments);
            EXPECT_EQ(session.waitForExit(second, StartLimit), 0)
                << firstMode << testing::PrintToString(arguments);
        }
        EXPECT_TRUE(session.isRunning(first)) << firstMode;
        EXPECT_EQ(session.visibleWindows(first), std::vector<std::string>{*window});
        EXPECT_FALSE(std::filesystem::exists(session.settingsFile())) << "nobody wrote the settings file";
    }
}

TEST(Startup, ADeadInstanceDoesNotBlockTheNextStart) {
    XSession session;
    const pid_t first = session.start({"/s"});
    ASSERT_TRUE(session.waitForWindow(first, StartLimit));
    // SIGKILL cannot be caught, so the program gets no chance to tidy up. Whatever marks it as
    // running has to vanish with the process itself.
    session.kill(first, SIGKILL);
    // The next start must come after the old process has really ended, or it could still find it
    // running.
    ASSERT_TRUE(session.waitForExit(first, StartLimit));

    const pid_t next = session.start({"/s"});
    EXPECT_TRUE(session.waitForWindow(next, StartLimit)) << "the lock died with the first instance";
}

// The switch carries a number after a colon and must still open the dialog. Opening it must not
// write settings either.
TEST(Startup, TheSettingsDialogOpensForSlashC) {
    XSession session;
    const pid_t dialog = session.start({"/c:42"});
    const auto window = session.waitForWindow(dialog, StartLimit);
    ASSERT_TRUE(window);
    // Asks the X server for the title, so the check covers what the window really shows to others.
    EXPECT_NE(session.run("xdotool getwindowname " + *window).find("Veloria"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(session.settingsFile()));
}

} // namespace
} // namespace veloria::e2e
