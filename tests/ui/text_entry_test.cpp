// SPDX-License-Identifier: MIT
// The text entry dialog: what it returns for typed keys, the field it redraws and the box.
#include "ui/text_entry.h"

#include <string>
#include <vector>

#include "core/codepage.h"
#include "harness/harness.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "ui/ui_test_support.h"

namespace {

const KeyCode backspaceKey(1, backspaceCode);

// Scripted input and the dialog meet here: wait, pressKey and call queue steps first, and enter
// then runs the dialog, which consumes them. A test must therefore queue a closing Enter or Escape
// before it calls enter, or the dialog has nothing to end it.
class TextEntryTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        prepareEditor();
    }

    // Runs the dialog against the script and gives what it returned.
    static std::string enter(const std::string& prompt, const std::string& defaultText) {
        // Escape gives an empty text, so the starting value has to be something else for a run
        // that ended without returning to be told from an Escape.
        std::string result = "(not returned)";
        auto outcome = headless::run([&] { result = enterText(prompt, "TEKST", defaultText); });
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions that return
        // void.
        EXPECT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
        return result;
    }

    // Presses the keys one at a time, each after the field drawn for the one before.
    static void pressKeys(const std::vector<KeyCode>& keys) {
        // The first wait gives the dialog time to draw itself before the first key; the one after
        // each key covers the redraw, during which a further key would be dropped.
        headless::wait(0.1);
        for (const KeyCode& key : keys) {
            headless::pressKey(key);
            headless::wait(0.1);
        }
    }
};

struct TypingCase {
    const char* what;
    std::string defaultText;
    std::vector<KeyCode> keys;
    std::string result;
};

// WithParamInterface adds just the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one from TextEntryTest.
class TextEntryTypingTest : public TextEntryTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(TextEntryTypingTest, ReturnsTheFieldOnEnterAndTheEmptyTextOnEscape) {
    pressKeys(GetParam().keys);
    EXPECT_EQ(enter(cp865("Hvad skal BSV-filen hedde?"), GetParam().defaultText), GetParam().result) << GetParam().what;
}

// The cases fix three rules. The field holds eight characters: with "abcdefgh" full, "i" is
// dropped, Backspace leaves "abcdefg" and "j" makes "abcdefgj". Codes from 32 (space) to 172
// (0xAC) are accepted, and 173 (0xAD) and above are ignored, as are control characters and
// extended keys. Backspace in an empty field does nothing, so the third one over "ab" is harmless
// and "x" still goes in.
INSTANTIATE_TEST_SUITE_P(
    Keys, TextEntryTypingTest,
    ::testing::Values(
        TypingCase{"Enter at once", "50", {enterKey}, "50"},
        TypingCase{"Escape over a default", "50", {"7", escapeKey}, ""},
        TypingCase{"typed after the default", "ab", {"c", " ", "1", enterKey}, "abc 1"},
        TypingCase{"Backspace past the start", "ab", {backspaceKey, backspaceKey, backspaceKey, "x", enterKey}, "x"},
        TypingCase{"Backspace emptying the field", "a", {backspaceKey, backspaceKey, enterKey}, ""},
        TypingCase{"the ninth character", "", {"a", "b", "c", "d", "e", "f", "g", "h", "i", enterKey}, "abcdefgh"},
        TypingCase{"room again after Backspace", "abcdefgh", {"i", backspaceKey, "j", enterKey}, "abcdefgj"},
        TypingCase{"Danish letters", "", {cp865("æ"), cp865("ø"), cp865("å"), cp865("Å"), enterKey}, cp865("æøåÅ")},
        TypingCase{"the lowest and highest accepted codes", "", {" ", "\xAC", enterKey}, " \xAC"},
        TypingCase{"codes above 172", "", {"\xAD", "\xC8", "\xFF", "a", enterKey}, "a"},
        TypingCase{"control characters", "", {"\t", "\n", "\x01", "b", enterKey}, "b"},
        TypingCase{"keys without a character",
                   "5",
                   {extendedKey(scanUp), extendedKey(scanLeft), extendedKey(scanF2), extendedKey(scanDelete), enterKey},
                   "5"}));

TEST_F(TextEntryTest, KeyArrivingWhileTheFieldIsRedrawnIsLost) {
    headless::wait(0.1);
    headless::pressKey("a");
    // No wait stands between "a" and "b", so "b" comes while the field is being drawn for "a" and
    // is dropped, not kept for later.
    headless::pressKey("b");
    // Without this wait Enter would fall into the same redraw and be lost too, leaving the dialog
    // open.
    headless::wait(0.1);
    headless::pressKey(enterKey);
    EXPECT_EQ(enter(cp865("Hvad skal BSV-filen hedde?"), ""), "a");
}

struct FieldCase {
    std::string defaultText;
    KeyCode key;  // the key that makes the field be drawn again
    // First and last column of the field, both inclusive.
    int left, right;
};

class TextEntryFieldTest : public TextEntryTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(TextEntryFieldTest, FieldIsClearedCentredForItsLength) {
    const FieldCase& c = GetParam();
    // Must differ from every colour the field draws, since a pixel counts as redrawn when it no
    // longer has this value.
    constexpr int marker = 7;
    headless::wait(0.1);
    // Painted over the open dialog, so whatever changes afterwards comes from the redraw that the
    // key causes.
    headless::call([] { fillBox(100, 75, 220, 95, marker); });
    headless::pressKey(c.key);
    headless::wait(0.1);
    headless::call([&] {
        auto screen = headless::screenPixels();
        for (int y = 75; y <= 95; ++y)
            for (int x = 100; x <= 220; ++x) {
                bool inField = x >= c.left && x <= c.right && y >= 80 && y <= 90;
                // Compares both ways: a field pixel that keeps the marker fails, and so does a
                // pixel outside the field that loses it.
                EXPECT_EQ(pixelOf(screen, x, y) != marker, inField) << "at (" << x << ", " << y << ")";
            }
        EXPECT_EQ(pixelOf(screen, c.left, 80), 30);
        EXPECT_EQ(pixelOf(screen, c.right, 90), 30);
    });
    headless::pressKey(escapeKey);
    enter(cp865("Hvor mange procent skal billedet blødgøres?"), c.defaultText);
}

// The lengths are those after the key. Both fit 160 ± (5 + 3 × length): "a" less its letter has
// length 0 and gives 155..165, and "abcdefg" with "h" has length 8 and gives 160 ± 29, which is
// 131..189.
INSTANTIATE_TEST_SUITE_P(Lengths, TextEntryFieldTest,
                         ::testing::Values(FieldCase{"a", backspaceKey, 155, 165},
                                           FieldCase{"abcdefg", "h", 131, 189}));

TEST_F(TextEntryTest, BoxCoversItsRectangleAndIsPutBackOnEnterAndEscape) {
    const std::string prompt = cp865("Hvad skal BIN-filen hedde?");  // 26 characters: x 72..248
    for (const KeyCode& closing : {enterKey, escapeKey}) {
        auto before = headless::screenPixels();
        headless::wait(0.1);
        headless::call([&] {
            auto open = headless::screenPixels();
            EXPECT_EQ(changesOutside(before, open, 72, 50, 248, 100), 0);
            for (int y : {50, 75, 100}) {
                EXPECT_EQ(pixelOf(open, 72, y), 0);
                EXPECT_EQ(pixelOf(open, 248, y), 0);
                // Looks one pixel inside the frame. Rows 50 and 100 are frame themselves, so the
                // probe also moves a row inwards, to 51 and 99; row 75 needs just the column step.
                EXPECT_EQ(pixelOf(open, 73, y == 75 ? 75 : y == 50 ? 51 : 99), 30);
            }
        });
        headless::pressKey(closing);
        enter(prompt, "navn");
        EXPECT_EQ(headless::screenPixels(), before);
    }
}

TEST_F(TextEntryTest, LeavesThePointerAlone) {
    setPointerRange(100, 100, 200, 150);
    hidePointer();
    pressKeys({enterKey});
    enter(cp865("Ny rød værdi?"), "63");
    EXPECT_FALSE(pointerShown());
    // The parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(pointerRange(), (PointerBox{100, 100, 200, 150}));
}

TEST_F(TextEntryTest, DialogLooksRight) {
    fillBox(0, 0, 319, 199, 7);  // a plain ground that shows the edges
    // Backspace takes the "s" off "Navnløs" and "ø" takes its place. The picture is compared after
    // the last wait, with the dialog still open.
    pressKeys({backspaceKey, cp865("ø")});
    headless::call([] { EXPECT_TRUE(screenMatchesGolden("dialog_text_entry")); });
    headless::pressKey(enterKey);
    EXPECT_EQ(enter(cp865("Hvad skal BSV-filen hedde?"), cp865("Navnløs")), std::string(cp865("Navnløø")));
}

}  // namespace
