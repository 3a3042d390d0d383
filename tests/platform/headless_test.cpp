// SPDX-License-Identifier: MIT
// The headless back end itself: where a stuck program waited, and the order of scripted steps.
#include <string>

#include "harness/harness.h"
#include "platform/display.h"
#include "platform/mouse.h"
#include "state/editor_state.h"

// Outside any namespace, not static and not inlined, so that the backtrace can name it.
[[gnu::noinline]] void waitForAKeyThatNeverComes() {
    while (pollKey().empty()) {
    }
}

namespace {

using HeadlessBackEndTest = HeadlessTest;

TEST_F(HeadlessBackEndTest, ScriptThatRunsDryNamesWhereTheProgramWaited) {
    headless::pressKey("a");
    auto outcome = runExpecting(headless::Ending::scriptRanDry, [] {
        EXPECT_EQ(pollKey(), "a");
        waitForAKeyThatNeverComes();
    });
    EXPECT_NE(outcome.waitingIn.find("pollKey"), std::string::npos) << outcome.waitingIn;
    EXPECT_NE(outcome.waitingIn.find("waitForAKeyThatNeverComes"), std::string::npos) << outcome.waitingIn;
}

TEST_F(HeadlessBackEndTest, WaitLongerThanTheDryLimitIsNoStall) {
    headless::setDryAfter(1.0);
    headless::wait(3.0);
    headless::pressKey("q");
    double start = headless::now();
    runExpecting(headless::Ending::returned, waitForAKeyThatNeverComes);
    EXPECT_NEAR(headless::now() - start, 3.0, 0.01);
}

TEST_F(HeadlessBackEndTest, MouseStepWaitsUntilThePreviousOneWasRead) {
    headless::moveMouse(10, 10, true);
    headless::moveMouse(20, 20);
    runExpecting(headless::Ending::returned, [] {
        // Polls that are no mouse readings must not let the press go by unseen, in a pass of a
        // loop that reads the mouse, however long the pass takes.
        headless::setPollStep(0.05);
        for (int i = 0; i < 8; ++i) pollKey();
        headless::setPollStep(0.001);
        readMouse();
        EXPECT_EQ(mouseReading().mouseX, 10);
        EXPECT_EQ(mouseReading().leftButton, -1);
        readMouse();
        EXPECT_EQ(mouseReading().mouseX, 20);
        EXPECT_EQ(mouseReading().leftButton, 0);
    });
}

TEST_F(HeadlessBackEndTest, MouseStepsGoByUnseenWhileTheProgramReadsOnlyTheKeys) {
    headless::moveMouse(10, 10, true);
    headless::moveMouse(20, 20, true);
    headless::moveMouse(30, 30);
    runExpecting(headless::Ending::returned, [] {
        readMouse();
        EXPECT_EQ(mouseReading().mouseX, 10);
        // A step that takes only the keys, such as the text entry, for a fifth of a second.
        for (int i = 0; i < 200; ++i) pollKey();
        readMouse();
        EXPECT_EQ(mouseReading().mouseX, 30);
        EXPECT_EQ(mouseReading().leftButton, 0);
    });
}

TEST_F(HeadlessBackEndTest, CallRunsAtItsPlaceInTheScript) {
    headless::typeText("ab", 0.5);
    std::string seen;
    headless::call([&] { seen = "called"; });
    runExpecting(headless::Ending::returned, [&] {
        KeyCode key;
        while ((key = pollKey()).empty()) {
        }
        EXPECT_EQ(key, "a");
        EXPECT_EQ(seen, "");
        while ((key = pollKey()).empty()) {
        }
        EXPECT_EQ(key, "b");
        pauseUnlessKey(1.0);
        EXPECT_EQ(seen, "called");
    });
}

}  // namespace
