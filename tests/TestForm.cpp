/*
 * Tests how a form slot, its form and the application's event queue work together. Each test
 * starts with its own platform, application and empty slot; using the slot makes a TickForm, whose
 * log the tests compare with the expected order of handlers. Posted input waits for DoEvents,
 * while changes made by code take effect at once.
 */
#include "tests/support/TestPlatform.h"
#include "tests/support/TickForm.h"
#include "toolkit/FormSlot.h"

#include <gtest/gtest.h>

namespace veloria::test {
namespace {

using Log = std::vector<std::string>;

class FormTest : public ::testing::Test {
protected:
    // The order of these members matters: app takes platform and the slot takes app, and
    // destruction runs in reverse.
    TestPlatform platform{std::filesystem::temp_directory_path()};
    Application app{platform};
    // Counts the factory's runs, which tells a second reference to a loaded form from a fresh
    // load.
    int made = 0;
    FormSlot<TickForm> form{app, [this] {
                                ++made;
                                return std::make_unique<TickForm>(app);
                            }};
};

TEST_F(FormTest, ReferringToAControlLoadsTheFormHiddenWithItsLoadHandlerDone) {
    EXPECT_EQ(app.loadedFormCount(), 0);
    const int value = form->Check1.Value();
    EXPECT_EQ(value, CheckBox::Checked);
    EXPECT_EQ(form->log, Log{"OnLoad"});
    EXPECT_EQ(app.loadedFormCount(), 1);
    ASSERT_NE(platform.window("TickForm"), nullptr);
    EXPECT_FALSE(platform.window("TickForm")->wasEverVisible());
    form->Check1.Value(); // a second reference loads nothing
    EXPECT_EQ(made, 1);
}

TEST_F(FormTest, ACheckBoxChangedByCodeRunsItsClickInsideTheStatement) {
    TickForm& f = form.get();
    f.Check1.setValue(CheckBox::Unchecked);
    f.log.push_back("after");
    f.Check1.setValue(CheckBox::Unchecked); // no change, no click
    EXPECT_EQ(f.log, (Log{"OnLoad", "Check1 0", "after"}));
}

TEST_F(FormTest, UserInputRunsHandlersInTheNextPassInOrder) {
    TickForm& f = form.get();
    app.postClick(f.Check1);
    app.postKeyDown(f, 65, 0);
    app.postClick(f.Command1);
    app.postClick(f.Check1); // a quick second click is a second change
    EXPECT_EQ(f.log, Log{"OnLoad"}) << "nothing runs before DoEvents";
    app.DoEvents();
    EXPECT_EQ(f.log, (Log{"OnLoad", "Check1 0", "KeyDown 65", "Command1", "Check1 1"}));
}

TEST_F(FormTest, APointerMoveOverAVisibleImageIsLost) {
    TickForm& f = form.get();
    struct Move {
        float x, y;
        bool spriteVisible;
        bool reachesForm;
    };
    // The sprite covers columns 100-149 and rows 100-139, picture or not.
    const Move moves[] = {{99, 120, true, true},  {100, 120, true, false}, {149, 139, true, false},
                          {150, 120, true, true}, {120, 140, true, true},  {120, 120, false, true}};
    for (const Move& move : moves) {
        f.Sprite.setVisible(move.spriteVisible);
        // Clearing also removes the load entry, so the log's size afterwards depends on this move
        // alone.
        f.log.clear();
        app.postMouseMove(f, 0, 0, move.x, move.y);
        app.DoEvents();
        EXPECT_EQ(f.log.size(), move.reachesForm ? 1u : 0u) << move.x << "," << move.y;
    }
}

TEST_F(FormTest, UnloadingFromItsOwnHandlerIsSafeAndTheNextReferenceLoadsAFreshForm) {
    TickForm& first = form.get();
    first.Command1.setClickHandler([&first] { first.unload(); });
    first.Check1.setValue(CheckBox::Unchecked);
    app.postClick(first.Command1);
    app.postKeyDown(first, 1, 0); // for the unloaded form: dropped
    // The result is 0 because the only form is gone; the loop in SaverMain ends on the same value.
    // From here on the reference first must not be used.
    EXPECT_EQ(app.DoEvents(), 0);
    EXPECT_EQ(platform.window("TickForm"), nullptr) << "the window goes with the form";
    EXPECT_EQ(form->Check1.Value(), CheckBox::Checked) << "design values again";
    EXPECT_EQ(made, 2);
}

TEST_F(FormTest, AControlThatGoesLeavesItsFormsLists) {
    TickForm& f = form.get();
    const std::size_t images = f.images().size();
    {
        // The inner block ends the control's life while its form lives on, so the checks after it
        // see what the form still lists.
        ImageControl passing(f, "Passing", {0, 0, 640, 480, true}, Stretch::Yes);
        EXPECT_EQ(f.imageAt(5, 5), &passing);
    }
    EXPECT_EQ(f.images().size(), images);
    EXPECT_EQ(f.imageAt(5, 5), nullptr);
}

TEST_F(FormTest, TheCloseBoxUnloadsAFormThatHasNoHandlerForIt) {
    TickForm& f = form.get();
    f.showModeless();
    app.postClose(f);
    EXPECT_EQ(app.DoEvents(), 0);
    EXPECT_FALSE(form.isLoaded());
}

TEST_F(FormTest, AModalShowReturnsOnceTheFormIsUnloaded) {
    // The close has to be scheduled before showModal, because the test does not continue until
    // that call returns.
    platform.at(5000, [&](Application&) { app.postClose(form.get()); });
    form->showModal();
    // The clock stands exactly at the scheduled close, so the call returned neither before it nor
    // at a later time.
    EXPECT_EQ(platform.now(), 5000);
    EXPECT_FALSE(form.isLoaded());
    EXPECT_FALSE(platform.waits().empty());
}

} // namespace
} // namespace veloria::test
