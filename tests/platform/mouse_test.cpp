// SPDX-License-Identifier: MIT
// The mouse driver: the pointer's visibility counter, its range and position, and the readings.
#include "platform/mouse.h"

#include <string>

#include "harness/harness.h"
#include "platform/backend.h"
#include "state/editor_state.h"

namespace {

using MouseTest = HeadlessTest;

TEST_F(MouseTest, ResetAnswersMinusOneOnlyWithADriverAndLeavesThePointerHidden) {
    EXPECT_EQ(resetMouse(), -1);
    EXPECT_FALSE(pointerShown());
    // The first answer has to be checked before the driver goes away. Without a driver the test
    // asks just for something other than -1 and leaves the value open.
    headless::setMousePresent(false);
    EXPECT_NE(resetMouse(), -1);
}

TEST_F(MouseTest, HidesNestAndExtraShowsAreHarmless) {
    struct Sequence {
        const char* calls;  // h: hidePointer, s: showPointer, from a visible pointer
        bool shown;
    };
    // Hides add up and need as many shows to undo them: "hhs" still has one hide outstanding,
    // "hhss" has none. Shows on a visible pointer are not saved up, so in "sssh" a single hide is
    // enough.
    const Sequence sequences[] = {
        {"", true}, {"hhs", false}, {"hhss", true}, {"sh", false}, {"sssh", false}, {"hs", true}, {"hhhsss", true},
    };
    for (const Sequence& sequence : sequences) {
        // A reset leaves the pointer hidden, so one show follows to reach the visible start.
        // Without the reset, the hide outstanding after "hhs" would carry over into the next
        // sequence.
        resetMouse();
        showPointer();
        for (const char* call = sequence.calls; *call; ++call) *call == 'h' ? hidePointer() : showPointer();
        EXPECT_EQ(pointerShown(), sequence.shown) << "after \"" << sequence.calls << "\"";
    }
}

TEST_F(MouseTest, ReadingsStayInsideTheRangeAndTheRangePullsThePointerIn) {
    headless::moveMouse(700, 250);
    runExpecting(headless::Ending::returned, [] {
        resetMouse();
        readMouse();  // a reset gives the range of the whole screen
        EXPECT_EQ(mouseReading().mouseX, 639);
        EXPECT_EQ(mouseReading().mouseY, 199);
        setPointerRange(0, 0, 638, 198);
        readMouse();
        EXPECT_EQ(mouseReading().mouseX, 638);
        EXPECT_EQ(mouseReading().mouseY, 198);

        setPointerPosition(600, 150);
        setPointerRange(20, 12, 140, 52);  // a drop-down menu's range
        // Checked before the next reading, because setting the range must itself move the pointer:
        // 600 comes down to 140 and 150 to 52.
        EXPECT_EQ(driverPointer().x, 140);
        EXPECT_EQ(driverPointer().y, 52);
        readMouse();
        EXPECT_EQ(mouseReading().mouseX, 140);
        EXPECT_EQ(mouseReading().mouseY, 52);

        setPointerPosition(0, 0);
        readMouse();
        EXPECT_EQ(mouseReading().mouseX, 20);
        EXPECT_EQ(mouseReading().mouseY, 12);

        setPointerRange(0, 0, 638, 198);
        setPointerPosition(100, 100);
        readMouse();
        EXPECT_EQ(mouseReading().mouseX, 100);
        EXPECT_EQ(mouseReading().mouseY, 100);
    });
}

TEST_F(MouseTest, ButtonsReadAsMinusOneWhileDown) {
    struct Buttons {
        bool left, right;
        int leftButton, rightButton;
    };
    const Buttons readings[] = {{true, true, -1, -1}, {true, false, -1, 0}, {false, true, 0, -1}, {false, false, 0, 0}};
    // Four steps are queued up front. A step waits until the one before it has been read, so the
    // n-th readMouse below meets the n-th row.
    for (const Buttons& b : readings) headless::moveMouse(300, 80, b.left, b.right);
    runExpecting(headless::Ending::returned, [&] {
        resetMouse();
        for (const Buttons& b : readings) {
            readMouse();
            EXPECT_EQ(mouseReading().leftButton, b.leftButton) << b.left << b.right;
            EXPECT_EQ(mouseReading().rightButton, b.rightButton) << b.left << b.right;
            EXPECT_EQ(mouseReading().mouseX, 300);
            EXPECT_EQ(mouseReading().mouseY, 80);
        }
    });
}

TEST_F(MouseTest, WaitButtonsReleasedReadsAtLeastOnceAndUntilBothAreUp) {
    headless::moveMouse(30, 40);
    runExpecting(headless::Ending::returned, [] {
        resetMouse();
        waitButtonsReleased();
        EXPECT_EQ(mouseReading().mouseX, 30) << "a reading with no button down was not taken";
        EXPECT_EQ(mouseReading().mouseY, 40);
    });

    // Three steps for one wait: both buttons down, then the right one alone, then neither. A wait
    // that ended at x = 52, with just the left button up, would fail the checks below.
    headless::moveMouse(50, 60, true, true);
    headless::moveMouse(52, 60, false, true);
    headless::moveMouse(54, 60);
    runExpecting(headless::Ending::returned, [] {
        waitButtonsReleased();
        EXPECT_EQ(mouseReading().mouseX, 54);
        EXPECT_EQ(mouseReading().leftButton, 0);
        EXPECT_EQ(mouseReading().rightButton, 0);
    });
}

}  // namespace
