// SPDX-License-Identifier: MIT
// Changing one palette entry's red, green and blue.
#include "editor/palette_entry.h"

#include "harness/harness.h"
#include "ops/ops_test_support.h"

using namespace ops_test;

namespace {

constexpr int entry = 77;

// Sets the stored palette and the colour register together, so that a later check of either starts
// from known values. An entry takes three bytes: entry 77 lies at 231 to 233.
void setEntry(int red, int green, int blue) {
    state.work.palette[3 * entry] = static_cast<std::uint8_t>(red);
    state.work.palette[3 * entry + 1] = static_cast<std::uint8_t>(green);
    state.work.palette[3 * entry + 2] = static_cast<std::uint8_t>(blue);
    setColourRegister(entry, red, green, blue);
}

std::array<int, 3> entryValues() {
    return {state.work.palette[3 * entry], state.work.palette[3 * entry + 1], state.work.palette[3 * entry + 2]};
}

std::array<int, 3> registerValues() {
    auto r = headless::colourRegister(entry);
    return {r[0], r[1], r[2]};
}

// Like answer(), this only queues input; nothing is read until runExpecting starts the edit. The
// key answers the yes/no question that precedes the three values.
void confirm() {
    headless::wait(0.2);
    headless::pressKey("j");
}

// Scripts one answer: nullptr for Escape, "" to take the default.
void answer(const char* text) {
    // The null test has to come first, because the next branch dereferences text.
    if (!text)
        escapeEntry();
    else if (*text == 0)
        acceptEntry();
    else
        answerEntry(text);
}

struct EntryCase {
    const char* name;
    const char* red;  // green and blue take their defaults
    int storedRed;    // -1: refused with the message
};

class PaletteEntryTest : public HeadlessTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(PaletteEntryTest, StoresValidValuesRoundedAndRefusesTheRest) {
    const EntryCase& c = GetParam();
    prepareEditor();
    setEntry(42, 17, 63);
    confirm();
    answer(c.red);
    answer("");
    answer("");
    // Stays -1 if the scripted call below never runs, so the comparison with 27 then fails.
    int boxCorner = -1;
    if (c.storedRed < 0) {
        headless::wait(0.5);
        // Runs while the message is still up, before the next key dismisses it. It writes to a
        // local by reference, which is fine as the script runs inside this test body.
        headless::call([&] { boxCorner = getPixel(60, 70); });  // the 30-character line sizes the box
        headless::pressKey("x");
    }
    runExpecting(headless::Ending::returned, [] { editPaletteEntry(entry); });
    // A refusal keeps the old red, 42. Green and blue equal their defaults in either case.
    std::array<int, 3> expected = {c.storedRed < 0 ? 42 : c.storedRed, 17, 63};
    EXPECT_EQ(entryValues(), expected);
    EXPECT_EQ(registerValues(), expected);
    if (c.storedRed < 0) {
        EXPECT_EQ(boxCorner, 27) << "no message box";
    }
}

// Rounding comes before the range check, with halves going to the even neighbour: 63.4 becomes 63
// and is stored, while 63.5 becomes 64, above the limit of 63, and is refused.
INSTANTIATE_TEST_SUITE_P(Values, PaletteEntryTest,
                         ::testing::Values(EntryCase{"DefaultKeepsTheValue", "", 42}, EntryCase{"Zero", "0", 0},
                                           EntryCase{"SixtyThree", "63", 63},
                                           EntryCase{"JustBelowTheLimit", "63.4", 63},
                                           EntryCase{"HalfRoundsDownToEven", "0.5", 0},
                                           EntryCase{"HalfRoundsUpToEven", "1.5", 2},
                                           EntryCase{"TrailingLetters", "12abc", 12},
                                           EntryCase{"EscapeGivesZero", nullptr, 0}, EntryCase{"TheLimit", "63.5", -1},
                                           EntryCase{"SixtyFour", "64", -1}, EntryCase{"Negative", "-1", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

using PaletteEntryQuestionsTest = HeadlessTest;

TEST_F(PaletteEntryQuestionsTest, PaletteEntryRefusalComesAfterAllThreeQuestions) {
    prepareEditor();
    setEntry(42, 17, 63);
    confirm();
    // Already out of range, yet the green prompt is expected next and no message until blue is
    // answered.
    answer("99");
    ::testing::AssertionResult greenPrompt = ::testing::AssertionFailure();
    headless::wait(0.2);
    headless::call([&] { greenPrompt = screenMatchesGolden("palette_entry_green_prompt"); });
    answer("5");
    answer("6");
    headless::wait(0.5);
    ::testing::AssertionResult message = ::testing::AssertionFailure();
    headless::call([&] { message = screenMatchesGolden("palette_entry_refused"); });
    headless::pressKey("x");
    runExpecting(headless::Ending::returned, [] { editPaletteEntry(entry); });
    EXPECT_TRUE(greenPrompt);
    EXPECT_TRUE(message);
    // The valid 5 and 6 are not stored either: one bad value rejects all three.
    EXPECT_EQ(entryValues(), (std::array<int, 3>{42, 17, 63}));
}

// No answers are queued after the "n", so the edit has to return without asking for a value.
TEST_F(PaletteEntryQuestionsTest, PaletteEntryNoAsksNothingMore) {
    prepareEditor();
    setEntry(42, 17, 63);
    headless::wait(0.2);
    headless::pressKey("n");
    runExpecting(headless::Ending::returned, [] { editPaletteEntry(entry); });
    EXPECT_EQ(entryValues(), (std::array<int, 3>{42, 17, 63}));
    EXPECT_EQ(registerValues(), (std::array<int, 3>{42, 17, 63}));
}

}  // namespace
