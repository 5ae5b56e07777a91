/*
 * Runs the saver from its command line to its end on a scripted platform with a virtual clock,
 * then checks which windows came up, what was read from the settings and how the run ended.
 * Command line, events and end time must be in place before runSaverMain, because it returns only
 * when the run is over. Its result is true when the scripted end cut the run off and false when
 * the loop finished by itself. The platform's records of reads, windows and waits are examined
 * afterwards.
 */
#include "shell/SettingsFile.h"
#include "tests/support/SaverFixture.h"

#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace veloria::test {
namespace {

enum class Shown { Nothing, Dialog, Scene };

struct ModeCase {
    const char* commandLine;
    Shown shown;
};

// The rows fix the matching rule: a lower-case switch counts wherever it stands in the text
// ("x/sy" gives the scene, "abc/c" the dialog), capitals do not count, and /c wins over /s in
// either order.
const ModeCase modeCases[] = {
    {"/s", Shown::Scene},      {"/c", Shown::Dialog},     {"", Shown::Nothing},   {"/c:42", Shown::Dialog},
    {"/p 42", Shown::Nothing}, {"/a 42", Shown::Nothing}, {"/S", Shown::Nothing}, {"/C", Shown::Nothing},
    {"/c /s", Shown::Dialog},  {"/s /c", Shown::Dialog},  {"x/sy", Shown::Scene}, {"/C /S", Shown::Nothing},
    {"/s:1 /p", Shown::Scene}, {"abc/c", Shown::Dialog},
};

// googletest finds this by argument-dependent lookup and prints the command line in its messages
// instead of the struct's bytes.
void PrintTo(const ModeCase& c, std::ostream* out) {
    *out << '"' << c.commandLine << '"';
}

class ModeTest : public SaverFixture, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeTest, ChoosesTheWindowFromTheCommandLineAfterReadingTheSwitches) {
    const ModeCase& mode = GetParam();
    platform.setCommandLine(mode.commandLine);
    // After a second the user closes the dialog, if it is up; the scene runs until the program is ended.
    platform.at(1000, [&](Application&) {
        // During a scene Form2 may be loaded but hidden, so being loaded is not reason enough to
        // close it.
        if (program.Form2.isLoaded() && program.Form2->isVisible())
            app.postClose(program.Form2.get());
    });
    platform.endAt(5000);

    const bool endedAtOnce = runSaverMain();

    const std::vector<std::string> keys{std::string(KeyVeloria), std::string(KeyGirl1),
                                        std::string(KeyGirl2)};
    // The lists are compared whole: each key is read once, in this order, even on a command line
    // that shows nothing.
    EXPECT_EQ(platform.profileReads(), keys);
    TestWindow* dialog = platform.window("Form2");
    // This record keeps windows that are already gone, so the dialog case finds Form2 here
    // although window("Form2") is null by then.
    const auto created = platform.windowsCreated();
    switch (mode.shown) {
    case Shown::Nothing:
        EXPECT_TRUE(created.empty());
        EXPECT_FALSE(endedAtOnce) << "the loop ends at its first test";
        EXPECT_TRUE(platform.waits().empty());
        break;
    case Shown::Dialog:
        EXPECT_EQ(created, std::vector<std::string>{"Form2"}) << "no scene follows the dialog";
        EXPECT_EQ(dialog, nullptr) << "the closed dialog's window is gone";
        EXPECT_FALSE(endedAtOnce) << "the program ends when the dialog is unloaded";
        // The clock still stands at the moment of the close, so nothing kept the loop going until
        // the end set for 5000.
        EXPECT_EQ(platform.now(), 1000);
        break;
    case Shown::Scene:
        // The scheduler may load the dialog, hidden, to read its labels; it never shows.
        ASSERT_FALSE(created.empty());
        EXPECT_EQ(created.front(), "Form1");
        EXPECT_TRUE(created.size() == 1 || (created.size() == 2 && created[1] == "Form2"))
            << testing::PrintToString(created);
        EXPECT_TRUE(dialog == nullptr || !dialog->wasEverVisible());
        ASSERT_NE(platform.window("Form1"), nullptr);
        EXPECT_TRUE(platform.window("Form1")->isVisible());
        EXPECT_TRUE(endedAtOnce) << "the scene runs until the program is ended";
        break;
    }
}

// Test names may hold only letters, digits and underscores and must be unique, so other characters
// become underscores and the index goes in front: "/c:42" at index 3 gives "3__c_42", and the
// empty line at index 2 gives "2_".
std::string caseName(const ::testing::TestParamInfo<ModeCase>& c) {
    std::string name = std::to_string(c.index) + "_";
    for (const char ch : std::string(c.param.commandLine))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(CommandLines, ModeTest, ::testing::ValuesIn(modeCases), caseName);

class SaverMainTest : public SaverFixture {};

TEST_F(SaverMainTest, AnotherRunningInstanceEndsTheProgramBeforeAnythingIsReadOrShown) {
    for (const char* line : {"/s", "/c", ""}) {
        // Each command line gets its own platform and program, so the records checked below hold
        // nothing from an earlier round.
        TestPlatform second(m_folder);
        second.setCommandLine(line);
        second.setPreviousInstanceRunning(true);
        Application secondApp(second);
        SaverProgram secondProgram(secondApp);
        EXPECT_THROW(SaverMain(secondProgram), ProgramEnded) << line;
        EXPECT_TRUE(second.profileReads().empty()) << line;
        EXPECT_TRUE(second.windowsCreated().empty()) << line;
    }
}

TEST_F(SaverMainTest, TheSwitchesAreInPlaceWhenTheDialogLoads) {
    writeSettings("[Screen Saver.Veloria]\r\nVeloria=0\r\n");
    platform.setCommandLine("/c");
    // Set inside the callback, this flag proves that the callback ran while the dialog was
    // visible; without it the expectations in there could be skipped unnoticed.
    bool dialogWasUp = false;
    platform.at(10, [&](Application&) {
        dialogWasUp = program.Form2.isLoaded() && program.Form2->isVisible();
        EXPECT_EQ(program.settings.AllowVeloria, 0);
        EXPECT_EQ(program.settings.AllowGirl1, 1);
        app.postClose(program.Form2.get());
    });
    EXPECT_FALSE(runSaverMain());
    EXPECT_TRUE(dialogWasUp);
}

TEST_F(SaverMainTest, TheLoopSleepsBetweenPassesInsteadOfSpinning) {
    platform.setCommandLine("/s");
    // Two moves along one column (they end nothing) and then nothing but the scene's own ticks.
    constexpr Millis End = 60'000;
    platform.at(1000, [&](Application&) { app.postMouseMove(program.Form1.get(), 0, 0, 5, 5); });
    platform.at(2000, [&](Application&) { app.postMouseMove(program.Form1.get(), 0, 0, 5, 9); });
    platform.endAt(End);

    EXPECT_TRUE(runSaverMain());

    // Every wait sleeps until the next moment something is due, each later than the one before: the loop
    // never waits twice for the same moment, and never goes round without waiting.
    const auto& waits = platform.waits();
    ASSERT_FALSE(waits.empty());
    for (std::size_t i = 0; i < waits.size(); ++i) {
        ASSERT_TRUE(waits[i].has_value()) << i;
        if (i > 0) {
            ASSERT_GT(*waits[i], *waits[i - 1]) << i;
        }
    }
    // And it wakes for every one of them: the fish alone are due this often.
    std::set<Millis> fishMoments;
    // A set, because moments coincide: the timers of 300 and 250 both fall due at 1500, and one
    // wait serves both. Other timers add waits of their own, hence "at least" below.
    for (const int interval : {300, 250, 280, 310, 260, 230})
        for (Millis t = interval; t <= End; t += interval)
            fishMoments.insert(t);
    EXPECT_GE(waits.size(), fishMoments.size());
    EXPECT_EQ(platform.now(), End);
}

} // namespace
} // namespace veloria::test
