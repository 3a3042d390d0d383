// SPDX-License-Identifier: MIT
// Changing the picture's size: the fixed sizes and the typed-size dialogue.
#include "app/picture_commands.h"
#include "editor/tiling.h"
#include "harness/harness.h"
#include "ops_test_support.h"

using namespace ops_test;

namespace {

// A picture whose every cell tells where it came from: 100 × column + row + 1.
int origin(int x, int y) { return (100 * x + y + 1) % 256; }

// Also sets the tile counts, because expectResizedFrom checks them even where nothing was resized.
// For the 30 × 20 picture that gives up, they must already be 100 / 30 = 3 and 100 / 20 = 5.
void setTracedPicture(int w, int h) {
    allocatePicture(state.work.picture, w, h);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) state.work.picture.at(x, y) = static_cast<std::int16_t>(origin(x, y));
    computeTileCounts();
}

// The shared top-left part keeps its colours, the rest of the new size is 0.
void expectResizedFrom(int oldW, int oldH, int newW, int newH) {
    // An ASSERT in a helper returns from the helper only. That is enough to keep the loop below
    // from reading cells outside a picture of the wrong size, while the calling test goes on.
    ASSERT_EQ(state.work.picture.width, newW);
    ASSERT_EQ(state.work.picture.height, newH);
    // From 30 × 20 to 100 × 7, cell (29, 6) lies in both sizes and keeps (2900 + 6 + 1) % 256 =
    // 91, while cell (30, 6) is new and must be 0.
    for (int x = 0; x < newW; ++x)
        for (int y = 0; y < newH; ++y)
            EXPECT_EQ(state.work.picture.at(x, y), x < oldW && y < oldH ? origin(x, y) : 0) << "cell " << x << "," << y;
    EXPECT_EQ(state.screen.tileCountX, 100 / newW);
    EXPECT_EQ(state.screen.tileCountY, 100 / newH);
}

struct SizeCase {
    const char* name;
    int oldW, oldH, newW, newH;
    int cellSize;  // as the rebuilt screen must choose it
};

class ResizeTest : public HeadlessTest, public ::testing::WithParamInterface<SizeCase> {};

// Calls the resize directly, with no dialogue and so no scripted keys. The preview is read back
// from the screen's pixels, so it matches the cells only if it was drawn again after they changed.
TEST_P(ResizeTest, KeepsTheSharedCornerAndRebuildsTheScreen) {
    const SizeCase& c = GetParam();
    prepareEditor();
    runExpecting(headless::Ending::returned, [&] {
        setTracedPicture(c.oldW, c.oldH);
        state.work.modifiedFlag = 'T';
        state.screen.cellSize = 0;  // only a rebuild sets it again
        resizePicture(c.newW, c.newH);
    });
    expectResizedFrom(c.oldW, c.oldH, c.newW, c.newH);
    EXPECT_EQ(state.screen.cellSize, c.cellSize);
    EXPECT_EQ(previewRows(), pictureRows());
    EXPECT_EQ(state.work.modifiedFlag, 'T');
}

// "Same" expects the rebuild even though the size does not change, since the test has set the cell
// size to 0. "OnlyTheHeight" keeps the width at 20 and still drops the cell size from 5 to 2, so
// the height counts in that choice too.
INSTANTIATE_TEST_SUITE_P(Sizes, ResizeTest,
                         ::testing::Values(SizeCase{"Down", 20, 20, 10, 10, 5}, SizeCase{"Up", 10, 10, 20, 20, 5},
                                           SizeCase{"Same", 20, 20, 20, 20, 5},
                                           SizeCase{"OnlyTheHeight", 20, 20, 20, 60, 2},
                                           SizeCase{"Largest", 20, 20, 100, 100, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

using ResizeCommandTest = HeadlessTest;

// The second resize works on what the first one left. Corner (9, 9) is the last cell of a 10 × 10
// picture, so the selection survives; with 9 rows the last row is 8, and the selection has to go.
TEST_F(ResizeCommandTest, ResizeKeepsASelectionThatStillFitsAndDropsOneThatDoesNot) {
    prepareEditor();
    runExpecting(headless::Ending::returned, [] {
        setTracedPicture(20, 20);
        state.paint.areaSelected = 'T';
        state.paint.selX1 = 2, state.paint.selY1 = 2, state.paint.selX2 = 9, state.paint.selY2 = 9;
        resizePicture(10, 10);
    });
    EXPECT_EQ(state.paint.areaSelected, 'T');
    runExpecting(headless::Ending::returned, [] { resizePicture(10, 9); });
    EXPECT_EQ(state.paint.areaSelected, 'F');
    EXPECT_EQ(state.paint.selX2, 9);  // the rectangle itself is left as it was
}

struct TypedCase {
    const char* name;
    const char* width;   // nullptr: Escape
    const char* height;  // nullptr: not asked
    int newW, newH;      // 0 × 0: gave up
    int messageLeft;     // left edge of the message box, or -1 for no message
};

class TypedSizeTest : public HeadlessTest, public ::testing::WithParamInterface<TypedCase> {};

// The whole script of keys, waits and calls is queued first and plays while resizeToTypedSize
// runs, so its order must follow the dialogue: width, height, then any message.
TEST_P(TypedSizeTest, ResizesOrGivesUp) {
    const TypedCase& c = GetParam();
    prepareEditor();
    if (c.width)
        answerEntry(c.width);
    else
        escapeEntry();
    // A width that is refused or escaped ends the dialogue before it asks for a height, so such
    // cases script no second answer.
    if (c.height) answerEntry(c.height);
    double answered = 0;
    int boxCorner = -1;
    headless::call([&] { answered = headless::now(); });
    if (c.messageLeft >= 0) {
        headless::wait(0.5);
        // Sampled while the message is up, because the key that follows takes it away. If the
        // script never gets here, boxCorner stays -1 and the check after the run fails.
        headless::call([&] { boxCorner = getPixel(c.messageLeft, 70); });
        headless::pressKey("x");  // a key ends the message early
    }
    bool resized = false;
    runExpecting(headless::Ending::returned, [&] {
        setTracedPicture(30, 20);
        resized = resizeToTypedSize();
    });
    EXPECT_EQ(resized, c.newW > 0);
    if (c.messageLeft >= 0) {
        EXPECT_EQ(boxCorner, 27) << "no message box at x " << c.messageLeft;
    }
    // With no message the dialogue may not poll again after the last answer, so the time is
    // checked only when it did.
    if (c.messageLeft < 0 && answered > 0) {
        EXPECT_LT(headless::now() - answered, 1.0) << "a message held it";
    }
    // Giving up is checked as a resize from 30 × 20 to the same size, so every cell and both tile
    // counts must be unchanged.
    if (c.newW > 0)
        expectResizedFrom(30, 20, c.newW, c.newH);
    else
        expectResizedFrom(30, 20, 30, 20);
}

// Answers are rounded before the limits are tested: "100.5" goes to the even 100 and passes, and
// "0.4" becomes 0 and gives up silently. " 12abc" reads as 12, so a leading blank and trailing
// letters do no harm. The left edge tells the two messages apart: 66 for the width, 69 for the
// height.
INSTANTIATE_TEST_SUITE_P(Answers, TypedSizeTest,
                         ::testing::Values(TypedCase{"HundredAccepted", "100", "7", 100, 7, -1},
                                           TypedCase{"HundredAndOneTooWide", "101", nullptr, 0, 0, 66},
                                           TypedCase{"HalfRoundsToEvenHundred", "100.5", " 12abc", 100, 12, -1},
                                           TypedCase{"RoundsToZero", "0.4", nullptr, 0, 0, -1},
                                           TypedCase{"Negative", "-3", nullptr, 0, 0, -1},
                                           TypedCase{"NoNumber", "abc", nullptr, 0, 0, -1},
                                           TypedCase{"EscapeOnTheWidth", nullptr, nullptr, 0, 0, -1},
                                           TypedCase{"HeightHundredAccepted", "30", "100", 30, 100, -1},
                                           TypedCase{"HeightHundredAndOneTooHigh", "30", "101", 0, 0, 69},
                                           TypedCase{"HeightTooHigh", "30", "250", 0, 0, 69},
                                           TypedCase{"HeightZero", "30", "0", 0, 0, -1},
                                           TypedCase{"HeightNegative", "30", "-1", 0, 0, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// One Enter takes the default width and the next the default height.
TEST_F(ResizeCommandTest, TypedSizeAcceptsTheDefaultTen) {
    prepareEditor();
    acceptEntry();
    acceptEntry();
    runExpecting(headless::Ending::returned, [] {
        setTracedPicture(30, 20);
        resizeToTypedSize();
    });
    expectResizedFrom(30, 20, 10, 10);
}

TEST_F(ResizeCommandTest, TypedWidthAboveHundredShowsItsMessage) {
    prepareEditor();
    answerEntry("101");
    headless::wait(0.5);
    ::testing::AssertionResult matches = ::testing::AssertionFailure();
    // The comparison runs inside the script, before the key ends the message. Its result starts as
    // a failure, so a script that never reaches this call cannot pass.
    headless::call([&] { matches = screenMatchesGolden("resize_too_wide"); });
    headless::pressKey("x");
    runExpecting(headless::Ending::returned, [] { resizeToTypedSize(); });
    EXPECT_TRUE(matches);
}

}  // namespace
