// SPDX-License-Identifier: MIT
// The letter keys of the modes and edits belong to the main loop alone: in a name being typed
// they are letters of the name, and a question waits for its own answer past them.
#include <gtest/gtest.h>

#include <string>

#include "editor/mouse_tools_test_support.h"
#include "platform/keys.h"

using namespace mouse_tools_test;

namespace {

void typeKey(const KeyCode& key) {
    headless::pressKey(key);
    headless::wait(0.1);
}

bool anyModeOn() {
    const ModeState& m = state.modes;
    return m.pixelPerfect || m.mirrorAcross || m.mirrorDown || m.shadingInk || m.onionSkin || m.gridOn || m.zoomOn;
}

TEST_F(MouseToolsTest, TheModeKeysAreLettersOfANameAndNoAnswerToAQuestion) {
    settle();
    headless::pressKey(extendedKey(scanF5));
    headless::wait(0.5);
    for (int i = 0; i < 7; ++i) typeKey("\b");  // the offered name, "Navnløs"
    for (const char* key : {"p", "Z", "g", "o", "i", "h", "V", "a"}) typeKey(key);
    headless::pressKey("\r");
    headless::wait(0.5);
    headless::pressKey(" ");  // ends the confirmation
    headless::wait(0.5);
    headless::call([] {
        EXPECT_EQ(state.work.fileName, "pZgoihVa");
        EXPECT_FALSE(anyModeOn());
    });
    headless::pressKey("\x1b");  // "Vil du slutte?"
    headless::wait(0.5);
    for (const char* key : {"u", "s", "r", "z", "G"}) typeKey(key);
    headless::wait(0.5);
    headless::call([] { EXPECT_FALSE(anyModeOn()); });
    headless::pressKey("n");
    runSession();
    EXPECT_FALSE(anyModeOn());
    EXPECT_TRUE(state.undoHistory.undoSteps.empty());
}

}  // namespace
