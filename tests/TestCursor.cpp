/*
 * Checks how hiding and restoring the pointer move the platform's display counter, where a
 * negative count means hidden. The platform logs the count after each step, and the tests compare
 * those logs. Ending the saver must restore the pointer too.
 */
#include "shell/Cursor.h"
#include "tests/support/SaverFixture.h"

namespace veloria::test {
namespace {

class CursorTest : public SaverFixture {};

TEST_F(CursorTest, HidingAndRestoringStepTheCountUntilThePointerChangesState) {
    struct Case {
        int start;
        std::vector<int> hideCalls;    // the counts the calls returned, in order
        std::vector<int> restoreCalls; // from where hiding left it
    };
    const Case cases[] = {
        {0, {-1}, {0}},
        {-1, {-2}, {-1, 0}}, // already hidden: still one step down, and two back up
        {1, {0, -1}, {0}},
        {-3, {-4}, {-3, -2, -1, 0}},
    };
    for (const Case& c : cases) {
        TestPlatform counter(m_folder);
        counter.setCursorCount(c.start);
        HideMouseCursor(counter);
        EXPECT_EQ(counter.cursorCalls(), c.hideCalls) << "from " << c.start;
        const std::size_t hidden = counter.cursorCalls().size();
        RestoreMouseCursor(counter);
        // The log keeps growing, so the entries made while hiding are skipped to leave those of
        // the restore.
        const std::vector<int> restored(counter.cursorCalls().begin() + static_cast<long>(hidden),
                                        counter.cursorCalls().end());
        EXPECT_EQ(restored, c.restoreCalls) << "from " << c.start;
    }
}

TEST_F(CursorTest, EndingTheSaverShowsThePointerAndEndsAtOnce) {
    platform.setCursorCount(-2);
    EXPECT_THROW(EndSaver(app), ProgramEnded);
    EXPECT_EQ(platform.cursorCalls(), (std::vector<int>{-1, 0}));
    EXPECT_TRUE(platform.hasEnded());
}

} // namespace
} // namespace veloria::test
