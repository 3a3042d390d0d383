// SPDX-License-Identifier: MIT
// Shift and Ctrl as the program reads them: each key and each pointer reading carries the keys
// as they were held at its own moment, not as they are when the program comes to read it.
#include "harness/harness.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/mouse.h"

namespace {

using ModifierKeysTest = HeadlessTest;

constexpr KeyModifiers shift{true, false};
constexpr KeyModifiers ctrl{false, true};

bool same(KeyModifiers a, KeyModifiers b) { return a.shift == b.shift && a.ctrl == b.ctrl; }

TEST_F(ModifierKeysTest, KeysKeepTheModifiersOfTheirOwnPress) {
    headless::holdModifiers(shift);
    headless::pressKey(extendedKey(scanRight));
    headless::holdModifiers(ctrl);
    headless::pressKey("a");
    headless::holdModifiers({});
    headless::pressKey("b");
    runExpecting(headless::Ending::returned, [] {
        waitForKey();
        // All three keys wait before the first is read, and Shift is long let go by then.
        for (int i = 0; i < 10; ++i) readMouse();
        EXPECT_EQ(pollKey(), extendedKey(scanRight));
        EXPECT_TRUE(same(lastKeyModifiers(), shift));
        EXPECT_EQ(pollKey(), "a");
        EXPECT_TRUE(same(lastKeyModifiers(), ctrl));
        EXPECT_EQ(pollKey(), "b");
        EXPECT_TRUE(same(lastKeyModifiers(), {}));
    });
}

TEST_F(ModifierKeysTest, ReadingsCarryTheModifiersHeldWhenTheyAreTaken) {
    headless::moveMouse(100, 50);
    headless::holdModifiers(shift);
    headless::moveMouse(100, 50, true);
    headless::holdModifiers({});
    headless::moveMouse(100, 50);
    runExpecting(headless::Ending::returned, [] {
        readMouse();
        EXPECT_TRUE(same(readingModifiers(), {}));
        readMouse();
        EXPECT_EQ(mouseReading().leftButton, -1);
        EXPECT_TRUE(same(readingModifiers(), shift));
        readMouse();
        EXPECT_TRUE(same(readingModifiers(), {}));
    });
}

TEST(LetterKeyTest, ALetterActsInEitherCaseAndNothingElseMatches) {
    EXPECT_TRUE(isLetterKey("p", 'P'));
    EXPECT_TRUE(isLetterKey("P", 'P'));
    EXPECT_FALSE(isLetterKey("o", 'P'));
    EXPECT_FALSE(isLetterKey("", 'P'));
    EXPECT_FALSE(isLetterKey(extendedKey('P'), 'P'));  // NUL and the scan code 80 (Down)
    EXPECT_FALSE(isLetterKey("\x10", 'P'));            // Ctrl+P's control character
}

}  // namespace
