// SPDX-License-Identifier: MIT
// The move command: the selected area slid with the arrow keys and dropped on Enter.
#include "app/move_command.h"

#include "editor/screen.h"
#include "harness/harness.h"
#include "ops/ops_test_support.h"
#include "platform/keys.h"

using namespace ops_test;

namespace {

// Arrow keys come as extended keys, told apart by their scan code, so 'K' here is the left arrow
// and not a typed letter.
const KeyCode left = extendedKey('K'), right = extendedKey('M'), up = extendedKey('H'), down = extendedKey('P');

// A 5 × 5 picture numbered 1..25 row by row; the frame (0,0)-(3,3) selects the block 7 8 / 12 13.
// clang-format off
const std::vector<int> numbered = { 1,  2,  3,  4,  5,
                                    6,  7,  8,  9, 10,
                                   11, 12, 13, 14, 15,
                                   16, 17, 18, 19, 20,
                                   21, 22, 23, 24, 25};
// clang-format on

// Sets up the numbered picture with its selection, its frame drawn on the canvas as the select
// tool leaves it.
void selectBlock() {
    // The order matters: the picture is set before the screen is built from it, and the frame is
    // drawn last so that it lies over the picture's cells.
    setPicture(5, 5, numbered);
    buildEditorScreen();
    state.paint.areaSelected = 'T';
    // These are the corners of the frame, not of the block. The selected cells lie strictly
    // inside, in columns and rows 1 to 2, so the first of them is index 1 * 5 + 1 = 6, which holds
    // 7.
    state.paint.selX1 = 0, state.paint.selY1 = 0, state.paint.selX2 = 3, state.paint.selY2 = 3;
    // One pass draws all four sides, the corners twice. Colour 95 occurs nowhere in the numbered
    // picture, so a frame cell left on the screen shows up as a difference in the preview.
    for (int i = 0; i <= 3; ++i) {
        drawCell(i, 0, 95), drawCell(i, 3, 95);
        drawCell(0, i, 95), drawCell(3, i, 95);
    }
}

// One run of the move. The name becomes the end of the test's name, so it may hold no spaces.
struct MoveCase {
    const char* name;
    std::vector<KeyCode> keys;  // Enter follows
    // The whole picture row by row: 0 where the block was lifted and not covered again, and the
    // block's own numbers over whatever lay where it was dropped.
    std::vector<int> after;
};

class MoveTest : public HeadlessTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveTest, DropsTheBlockWhereTheArrowsLeftIt) {
    const MoveCase& c = GetParam();
    prepareEditor();
    // The set-up runs to its end before any key is scripted, so the keys below are there for the
    // move alone.
    runExpecting(headless::Ending::returned, [] { selectBlock(); });
    // Presses that would push the block over an edge change nothing. Of three rights only two
    // count, taking columns 1 and 2 to 3 and 4; in the corner case one of two lefts and two of
    // five downs count.
    for (const KeyCode& key : c.keys) headless::pressKey(key);
    // Enter is what ends the move. Without it the move would go on waiting for a key and the run
    // would not end as returned.
    headless::pressKey("\r");
    runExpecting(headless::Ending::returned, [] { moveSelection(); });
    EXPECT_EQ(pictureRows(), c.after);
    EXPECT_EQ(previewRows(), c.after);  // the frame is gone from the screen too
    EXPECT_EQ(state.paint.areaSelected, 'F');
    // Only the flag is cleared. The corners keep the values from the selection and do not follow
    // the block to where it was dropped.
    EXPECT_EQ(state.paint.selX1, 0);
    EXPECT_EQ(state.paint.selX2, 3);
}

// The pictures are written as their 5 × 5 grids.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Keys, MoveTest, ::testing::Values(
    MoveCase{"EnterAtOnce", {}, numbered},
    MoveCase{"OneRight", {right}, { 1,  2,  3,  4,  5,
                                    6,  0,  7,  8, 10,
                                   11,  0, 12, 13, 15,
                                   16, 17, 18, 19, 20,
                                   21, 22, 23, 24, 25}},
    MoveCase{"RightUntilTheEdge", {right, right, right}, { 1,  2,  3,  4,  5,
                                                           6,  0,  0,  7,  8,
                                                          11,  0,  0, 12, 13,
                                                          16, 17, 18, 19, 20,
                                                          21, 22, 23, 24, 25}},
    MoveCase{"UpUntilTheEdge", {up, up}, { 1,  7,  8,  4,  5,
                                           6, 12, 13,  9, 10,
                                          11,  0,  0, 14, 15,
                                          16, 17, 18, 19, 20,
                                          21, 22, 23, 24, 25}},
    MoveCase{"LeftThenDownIntoTheCorner", {left, left, down, down, down, down, down}, { 1,  2,  3,  4,  5,
                                                                                        6,  0,  0,  9, 10,
                                                                                       11,  0,  0, 14, 15,
                                                                                        7,  8, 18, 19, 20,
                                                                                       12, 13, 23, 24, 25}},
    // Escape, letters and other extended keys neither cancel nor end the move.
    MoveCase{"OtherKeysIgnored", {"\x1b", "x", extendedKey(scanF1), right}, { 1,  2,  3,  4,  5,
                                                                          6,  0,  7,  8, 10,
                                                                         11,  0, 12, 13, 15,
                                                                         16, 17, 18, 19, 20,
                                                                         21, 22, 23, 24, 25}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

using MoveCommandTest = HeadlessTest;

TEST_F(MoveCommandTest, MoveShowsTheFloatingBlockWhileThePictureHoldsTheHole) {
    prepareEditor();
    runExpecting(headless::Ending::returned, [] { selectBlock(); });
    // Filled from within the run and compared after it, so they are declared out here where they
    // outlive the scripted call that holds references to them.
    std::vector<int> pictureWhileFloating, screenWhileFloating;
    headless::pressKey(right);
    // Gives the move time to handle the arrow before the next step looks at the result.
    headless::wait(0.1);
    // Runs while the move is waiting for its next key, the only time when picture and screen
    // differ.
    headless::call([&] {
        pictureWhileFloating = pictureRows();
        screenWhileFloating = previewRows();
    });
    headless::pressKey("\r");
    runExpecting(headless::Ending::returned, [] { moveSelection(); });
    // clang-format off
    EXPECT_EQ(pictureWhileFloating, (std::vector<int>{ 1,  2,  3,  4,  5,
                                                       6,  0,  0,  9, 10,
                                                      11,  0,  0, 14, 15,
                                                      16, 17, 18, 19, 20,
                                                      21, 22, 23, 24, 25}));
    // The block is only on the screen so far: cell (3, 1) shows 8 but the picture still holds 9
    // there. The picture takes the block in at Enter, so the cells it passes over on the way are
    // not lost.
    EXPECT_EQ(screenWhileFloating, (std::vector<int>{ 1,  2,  3,  4,  5,
                                                      6,  0,  7,  8, 10,
                                                     11,  0, 12, 13, 15,
                                                     16, 17, 18, 19, 20,
                                                     21, 22, 23, 24, 25}));
    // clang-format on
}

TEST_F(MoveCommandTest, MoveOfASelectionOutsideThePictureOnlyClearsTheSelection) {
    prepareEditor();
    // No key is scripted, so a move that waited for one would run the script dry and miss the
    // expected ending.
    runExpecting(headless::Ending::returned, [] {
        setPicture(5, 5, numbered);
        state.paint.areaSelected = 'T';
        // The inside of this frame runs from 3 to 8, while the picture's last column and row are
        // 4. A block reaching past the picture is not moved, even though its upper left corner
        // lies within.
        state.paint.selX1 = 2, state.paint.selY1 = 2, state.paint.selX2 = 9, state.paint.selY2 = 9;
        moveSelection();  // returns without reading a key
    });
    EXPECT_EQ(state.paint.areaSelected, 'F');
    // Nothing was lifted either: there is no hole of zeros.
    EXPECT_EQ(pictureRows(), numbered);
}

}  // namespace
