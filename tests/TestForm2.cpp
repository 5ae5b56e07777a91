/*
 * Checks how the settings dialog turns three stored switches into ticked or unticked boxes, and
 * what closing it leaves in the settings file. A test sets program.settings first and then touches
 * program.Form2, because the first reference runs the load that reads them. Results come from the
 * test platform's records of window changes, placements and profile writes, and from the file
 * itself. OK writes the label captions, which a box's click has turned into "1" or "-1", and
 * leaves the switches alone. Posted clicks wait in a queue until DoEvents or the program's own
 * main loop handles them.
 */
#include "settings_dialog/Form2.h"
#include "shell/SettingsFile.h"
#include "tests/support/SaverFixture.h"

#include <array>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace veloria::test {
namespace {

using Log = std::vector<std::string>;
using Writes = std::vector<std::pair<std::string, std::string>>;

const std::string Section = "[Screen Saver.Veloria]\r\n";
const std::string Girl1 = std::string(KeyGirl1);
const std::string Girl2 = std::string(KeyGirl2);

// Values are passed as text, so a test can store something that is no number, such as "abc". The
// comment and the sections on both sides let a whole-file comparison show that a write left its
// surroundings alone.
std::string storedSwitches(const char* veloria, const char* girl1, const char* girl2) {
    return "; kept\r\n[Desktop]\r\nWallpaper=sea.bmp\r\n" + Section + "Veloria=" + veloria + "\r\n" + Girl1 +
           "=" + girl1 + "\r\n" + Girl2 + "=" + girl2 + "\r\n[After]\r\nx=y\r\n";
}

class Form2Test : public SaverFixture {
protected:
    // The settings must be in place before get(), since the load takes them from there; setting
    // them after it would leave the form showing the earlier values.
    Form2& loadWith(std::int16_t veloria, std::int16_t girl1, std::int16_t girl2) {
        program.settings = {veloria, girl1, girl2};
        return program.Form2.get();
    }
    TestWindow& window() { return *platform.window("Form2"); }
    // A user's click, handled as the event loop handles it.
    void click(const Control& control) {
        app.postClick(control);
        app.DoEvents();
    }
};

// A program of its own on the fixture's settings folder, for cases that each need a fresh start.
struct FreshProgram {
    explicit FreshProgram(const std::filesystem::path& folder) : platform(folder) {}
    // Members are built in this order and destroyed in reverse: app holds on to platform and
    // program to app, so the order of declaration matters.
    TestPlatform platform;
    Application app{platform};
    SaverProgram program{app};
};

// Pointers to members, not references, so one table serves whichever Form2 a test has loaded.
struct Binding {
    CheckBox Form2::*box;
    Label Form2::*label;
};
// In the order of the switches in program.settings; the load test uses one index for both, so
// reordering one side alone would pair a switch with the wrong box.
const std::array<Binding, 3> Bindings{
    {{&Form2::Check1, &Form2::Label1}, {&Form2::Check2, &Form2::label2}, {&Form2::Check3, &Form2::Label3}}};

// The label's caption at the moment its box changed, from the window's record of changes; the caption at the
// end of the record when the box never changed.
std::string captionWhenBoxChanged(const Log& changes, const Form2& form, const Binding& binding) {
    // The "=" is part of the prefix, so an entry matches on the control's whole name.
    const std::string box = (form.*binding.box).name() + "=";
    const std::string label = (form.*binding.label).name() + "=";
    std::string caption = "1"; // as designed
    for (const std::string& change : changes) {
        // rfind with position 0 is a "starts with" test. For a stored 5 the first switch gives
        // Label1=5, Check1=0, Label1=-1: the loop keeps "5" and returns it at the box's entry,
        // before the click's "-1" is reached.
        if (change.rfind(box, 0) == 0)
            return caption;
        if (change.rfind(label, 0) == 0)
            caption = change.substr(label.size());
    }
    return caption;
}

struct LoadCase {
    std::int16_t stored;
    int box;
    const char* captionBetween; // after the label is set and before the box is
    const char* caption;        // when the load has ended
};

// Only a stored 1 ticks the box. The others show their raw number first and end at "-1"; for -1
// both captions are the same.
const LoadCase loadCases[] = {
    {1, CheckBox::Checked, "1", "1"},
    {0, CheckBox::Unchecked, "0", "-1"},
    {-1, CheckBox::Unchecked, "-1", "-1"},
    {5, CheckBox::Unchecked, "5", "-1"},
    {32767, CheckBox::Unchecked, "32767", "-1"},
    {-32768, CheckBox::Unchecked, "-32768", "-1"},
};

// GoogleTest finds this by argument-dependent lookup and prints it in place of the struct's raw
// bytes.
void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << "stored " << c.stored;
}

class Form2LoadTest : public Form2Test, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(Form2LoadTest, EachSwitchSetsItsLabelThenItsBoxWhoseClickMakesTheLabelFollow) {
    const LoadCase& c = GetParam();
    for (std::size_t which = 0; which < Bindings.size(); ++which) {
        FreshProgram run(m_folder);
        // The other two switches stay at 1, which matches the design, so a change in their boxes
        // or labels could only come from the switch under test.
        std::array<std::int16_t, 3> stored{1, 1, 1};
        stored[which] = c.stored;
        run.program.settings = {stored[0], stored[1], stored[2]};
        const Form2& form = run.program.Form2.get();
        const Binding& binding = Bindings[which];
        EXPECT_EQ(captionWhenBoxChanged(run.platform.window("Form2")->changes(), form, binding),
                  c.captionBetween)
            << "switch " << which;
        EXPECT_EQ((form.*binding.box).Value(), c.box) << "switch " << which;
        EXPECT_EQ((form.*binding.label).Caption(), c.caption) << "switch " << which;
        for (std::size_t otherSwitch = 0; otherSwitch < Bindings.size(); ++otherSwitch) {
            if (otherSwitch == which)
                continue;
            EXPECT_EQ((form.*Bindings[otherSwitch].box).Value(), CheckBox::Checked);
            EXPECT_EQ((form.*Bindings[otherSwitch].label).Caption(), "1");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(StoredValues, Form2LoadTest, ::testing::ValuesIn(loadCases),
                         [](const ::testing::TestParamInfo<LoadCase>& c) {
                             // Test names may not hold a minus sign, and 1 and -1 need different
                             // names: they become "1" and "Minus1". The int16_t is promoted to int
                             // before std::abs, so -32768 gives 32768 without overflow.
                             return (c.param.stored < 0 ? "Minus" : "") +
                                    std::to_string(std::abs(c.param.stored));
                         });

TEST_F(Form2Test, LoadingTakesTheSwitchesInOrderAndChangesOnlyWhatDiffersFromTheDesign) {
    Form2& form = loadWith(1, 0, 1);
    // Switches 1 and 3 equal the design and leave no entry, as setting a value already there is
    // not recorded. Switch 2 leaves three: the raw 0, the box, then the caption set by the box's
    // click.
    EXPECT_EQ(window().changes(), (Log{"label2=0", "Check2=0", "label2=-1"}));
    EXPECT_EQ(form.Check1.Value(), CheckBox::Checked);
    EXPECT_EQ(form.Check3.Value(), CheckBox::Checked);
    EXPECT_TRUE(platform.profileWrites().empty()) << "loading writes nothing";
    EXPECT_FALSE(window().wasEverVisible()) << "loading shows nothing";
}

TEST_F(Form2Test, ClicksFromTheUserOrFromCodeKeepEachLabelInStepWithItsBox) {
    Form2& form = loadWith(1, 1, 1);
    // A greyed box counts as not ticked here, so its label must read "-1".
    const auto inStep = [&](const char* step) {
        for (const Binding& binding : Bindings) {
            const bool ticked = (form.*binding.box).Value() == CheckBox::Checked;
            EXPECT_EQ((form.*binding.label).Caption(), ticked ? "1" : "-1")
                << step << ": " << (form.*binding.label).name();
        }
    };
    click(form.Check2);
    EXPECT_EQ(form.Check2.Value(), CheckBox::Unchecked);
    inStep("user unticks Check2");
    click(form.Check2);
    EXPECT_EQ(form.Check2.Value(), CheckBox::Checked);
    inStep("user ticks Check2 again");
    // Both clicks on Check1 are queued before either is handled, so they must cancel out rather
    // than merge into one.
    app.postClick(form.Check1);
    app.postClick(form.Check1);
    app.postClick(form.Check3);
    app.DoEvents();
    EXPECT_EQ(form.Check1.Value(), CheckBox::Checked);
    EXPECT_EQ(form.Check3.Value(), CheckBox::Unchecked);
    inStep("three quick clicks");
    // No DoEvents follows: a value set from code must update the label before setValue returns.
    form.Check3.setValue(CheckBox::Checked);
    inStep("code ticks Check3");
    form.Check1.setValue(CheckBox::Grayed);
    inStep("code greys Check1");
}

TEST_F(Form2Test, OkWritesAllThreeLabelsInOrderAndUnloadsEvenWhenNothingChanged) {
    // The stored 0 is the telling value: loading turns its label into "-1", so OK changes the file
    // though nobody clicked.
    writeSettings(storedSwitches("1", "0", "1"));
    program.settings = ReadSwitches(platform);
    platform.setCommandLine("/c");
    // Scheduled beforehand, because runSaverMain returns only once the dialog is gone.
    platform.at(1000, [&](Application&) {
        EXPECT_TRUE(window().isVisible());
        app.postClick(program.Form2->Command1);
    });

    EXPECT_FALSE(runSaverMain()) << "the program ends when the dialog is gone";

    EXPECT_EQ(platform.profileWrites(), (Writes{{"Veloria", "1"}, {Girl1, "-1"}, {Girl2, "1"}}));
    EXPECT_EQ(readSettings(), storedSwitches("1", "-1", "1")) << "every other byte as it was";
    EXPECT_FALSE(program.Form2.isLoaded());
    EXPECT_EQ(program.settings.AllowGirl1, 0) << "OK writes the file, not the switches";
}

TEST_F(Form2Test, OkWritesWhatTheBoxesShowAfterTheUserChangedThem) {
    // 5 and -1 load unticked and 1 ticked. Clicking the second and third boxes leaves unticked,
    // unticked, ticked, hence -1, -1, 1.
    writeSettings(storedSwitches("5", "1", "-1"));
    program.settings = ReadSwitches(platform);
    Form2& form = program.Form2.get();
    app.postClick(form.Check2);
    app.postClick(form.Check3);
    app.postClick(form.Command1);
    EXPECT_EQ(app.DoEvents(), 0);
    EXPECT_EQ(platform.profileWrites(), (Writes{{"Veloria", "-1"}, {Girl1, "-1"}, {Girl2, "1"}}));
    EXPECT_EQ(readSettings(), storedSwitches("-1", "-1", "1"));
}

struct FailCase {
    const char* name;
    std::vector<std::string> failing;
    const char* veloria; // what the file holds afterwards
    const char* girl1;
    const char* girl2;
};

void PrintTo(const FailCase& c, std::ostream* out) {
    *out << c.name;
}

class Form2FailedWriteTest : public Form2Test, public ::testing::WithParamInterface<FailCase> {};

TEST_P(Form2FailedWriteTest, AFailedWriteStopsNeitherTheWritesAfterItNorTheClosing) {
    writeSettings(storedSwitches("1", "1", "1"));
    for (const std::string& key : GetParam().failing)
        platform.failWritesOf(key);
    Form2& form = loadWith(1, 1, 1);
    // Unticking every box makes each new value "-1" differ from the stored "1", so the file shows
    // which writes failed.
    for (const Binding& binding : Bindings)
        app.postClick(form.*binding.box);
    app.postClick(form.Command1);
    EXPECT_EQ(app.DoEvents(), 0) << "the dialog closed";
    // The record holds attempts, including the failed ones, so all three appear in every case.
    EXPECT_EQ(platform.profileWrites(), (Writes{{"Veloria", "-1"}, {Girl1, "-1"}, {Girl2, "-1"}}));
    EXPECT_EQ(readSettings(), storedSwitches(GetParam().veloria, GetParam().girl1, GetParam().girl2))
        << "a failed key keeps its old value";
}

// Must stand below Girl1 and Girl2, which are built at start-up in order of definition, and above
// the instantiation, which copies these rows.
const FailCase failCases[] = {
    {"First", {"Veloria"}, "1", "-1", "-1"},
    {"Middle", {Girl1}, "-1", "1", "-1"},
    {"All", {"Veloria", Girl1, Girl2}, "1", "1", "1"},
};

INSTANTIATE_TEST_SUITE_P(Writes, Form2FailedWriteTest, ::testing::ValuesIn(failCases),
                         [](const ::testing::TestParamInfo<FailCase>& c) {
                             return std::string(c.param.name);
                         });

TEST_F(Form2Test, CancelAndTheCloseBoxUnloadWithoutWriting) {
    // OK would replace both "0" and "abc", so even a save without clicks would show.
    const std::string before = storedSwitches("1", "0", "abc");
    for (const bool useCancel : {true, false}) {
        writeSettings(before);
        Form2& form = loadWith(1, 0, 0);
        form.showModeless();
        app.postClick(form.Check1);
        app.postClick(form.Check2);
        if (useCancel)
            app.postClick(form.Command2);
        else
            app.postClose(form);
        EXPECT_EQ(app.DoEvents(), 0) << (useCancel ? "Cancel" : "close box");
        EXPECT_TRUE(platform.profileWrites().empty()) << (useCancel ? "Cancel" : "close box");
        EXPECT_EQ(readSettings(), before) << (useCancel ? "Cancel" : "close box");
    }
}

TEST_F(Form2Test, ReadingALabelLoadsTheDialogHiddenWithItsLoadDone) {
    // 0 and 5 would still be visible as raw captions if the reference returned before the load had
    // finished.
    program.settings = {0, 1, 5};
    EXPECT_EQ(program.Form2->Label1.Caption(), "-1") << "the first reference finds the load done";
    EXPECT_EQ(program.Form2->label2.Caption(), "1");
    EXPECT_EQ(program.Form2->Label3.Caption(), "-1");
    EXPECT_EQ(app.loadedFormCount(), 1);
    EXPECT_EQ(platform.windowsCreated(), Log{"Form2"}) << "loaded once";
    EXPECT_FALSE(window().wasEverVisible());
    // At 15 twips a pixel the screen is 15360 x 11520, so left is (15360 - 4590) / 2 = 5385 and
    // top is (11520 - 2550) / 2 = 4485.
    EXPECT_EQ(window().outerLeft(), 5385) << "centred on 1024x768: the load ran to its end";
    EXPECT_EQ(window().outerTop(), 4485);
    EXPECT_TRUE(platform.profileWrites().empty());
}

// Worked for 640x480 with frame {90, 405}: left is (9600 - 4680) / 2 = 2460 and top (7200 - 2955)
// / 2 = 2122.5. On a 200x100 screen the dialog is larger than the screen, so both go negative
// instead of stopping at 0.
struct CentringCase {
    int screenWidth;
    int screenHeight;
    TwipsSize frame;
    double left;
    double top;
};

TEST_F(Form2Test, OpensCentredOnTheScreenFromItsOuterSizeTopFirst) {
    // The inner area is 4590 x 2550 twips; the frame adds to it. Halves are kept: the window system rounds.
    const CentringCase cases[] = {
        {1024, 768, {0, 0}, 5385, 4485},     {1920, 1080, {90, 390}, 12060, 6630},
        {640, 480, {90, 405}, 2460, 2122.5}, {1366, 768, {120, 465}, 7890, 4252.5},
        {200, 100, {0, 0}, -795, -525},
    };
    for (const CentringCase& c : cases) {
        FreshProgram run(m_folder);
        // Screen and frame are set before get(), as the load computes the position from them.
        run.platform.setScreenPixels(c.screenWidth, c.screenHeight);
        run.platform.setFrameTwips(c.frame);
        const Form2& form = run.program.Form2.get();
        // The designed position comes first, then one entry for each coordinate set; the middle
        // pair, new top with old left, is what proves the order.
        const std::vector<std::pair<double, double>> placements{{6270, 3810}, {6270, c.top}, {c.left, c.top}};
        EXPECT_EQ(run.platform.window("Form2")->placements(), placements)
            << c.screenWidth << "x" << c.screenHeight;
        EXPECT_EQ(form.Left(), c.left);
        EXPECT_EQ(form.Top(), c.top);
    }
}

} // namespace
} // namespace veloria::test
