// SPDX-License-Identifier: MIT
// A pencil stroke still held is unsaved work before its step is made at the release: the
// recovery file keeps it, and a signal writes it.
#include <gtest/gtest.h>
#include <signal.h>

#include "app/recovery_test_support.h"
#include "app/start_up.h"

using namespace recovery_test;

namespace {

// Cell (cx, cy) of the 20 × 20 canvas with the left button held down.
void holdOn(int cx, int cy) {
    headless::moveMouse(2 * (40 + 5 * cx + 2), 48 + 5 * cy + 2, true);
    headless::wait(0.05);
}

}  // namespace

using HeldStrokeTest = RecoveryTest;

TEST_F(HeldStrokeTest, IsUnsavedWorkTheRecoveryFileKeeps) {
    passTheSplash();
    pickColour(4);
    holdOn(1, 1);
    holdOn(2, 1);
    headless::wait(1.5);
    headless::call([&] {
        RecoveryContents file = ownFile();
        ASSERT_EQ(file.cells.size(), 400u);
        EXPECT_EQ(file.cells[1 * 20 + 1], 4);
        EXPECT_EQ(file.cells[1 * 20 + 2], 4);
    });
    holdOn(3, 1);
    headless::sendSignal(SIGTERM);
    auto outcome = headless::run(startUp);
    ASSERT_EQ(outcome.ending, headless::Ending::exited) << describe(outcome);
    EXPECT_EQ(ownFile().cells[1 * 20 + 3], 4);
}
