// SPDX-License-Identifier: MIT
// The palette edits through the main loop: the range marked on the strip and what clears it,
// swap and sort keeping every colour the picture shows, the ramp, and undo of each as one step.
#include <functional>
#include <string>

#include "app/palette_commands_test_support.h"
#include "editor/mouse_tools_test_support.h"
#include "platform/keys.h"
#include "ops/palette_order.h"

using namespace palette_test;

namespace {

// Drives the palette edits with clicks and keys, and compares the palette, the cells and the
// colours on screen before and after. The sessions are queued first and played by runSession, so
// values taken along the way are filled in by headless::call and can be read only in later calls
// or after the run. The checks rest on the difference between an entry's index and its colour:
// swap and sort move both palette entries and cells, the ramp only the palette. The function here
// reads the range's marks off the strip, pixel by pixel.
bool rangeCornersShown(int low, int high) {
    for (int i = 0; i < 256; ++i) {
        // The strip has 64 boxes of 4 by 4 pixels to a row: entry 70 is in column 6 of row 1, 24
        // pixels right of the origin and 4 below it.
        int x = paletteStripOrigin.x + 4 * (i % 64), y = paletteStripOrigin.y + 4 * (i / 64);
        bool inRange = low <= i && i <= high;
        // The current colour's mark covers its box's border; the range shows by the corners alone.
        if (i == state.paint.currentColour) continue;
        // In the range the top left and bottom right corners are 255 and the other two 0; outside
        // it all four have the box's own index.
        int light = inRange ? 255 : i, dark = inRange ? 0 : i;
        if (getPixel(x, y) != light || getPixel(x + 3, y + 3) != light || getPixel(x + 3, y) != dark ||
            getPixel(x, y + 3) != dark)
            return false;
        // Samples from the rest of the box, which must keep its own colour in the range and
        // outside it.
        for (auto [dx, dy] : {std::pair{1, 0}, {2, 1}, {0, 2}, {3, 1}, {1, 3}})
            if (getPixel(x + dx, y + dy) != i) return false;
    }
    return true;
}

TEST_F(PaletteCommandsTest, ShiftAndAClickMarkTheRangeFromTheCurrentColourInEitherOrder) {
    // The first click makes 70 current and Shift with the second marks down to 60; low and high
    // come out in order while 70 stays current.
    markRange(70, 60);
    settle();
    headless::call([] {
        EXPECT_TRUE(state.paint.paletteRange.marked);
        EXPECT_EQ(state.paint.paletteRange.low, 60);
        EXPECT_EQ(state.paint.paletteRange.high, 70);
        EXPECT_EQ(state.paint.currentColour, 70);
        EXPECT_TRUE(rangeCornersShown(60, 70));
        EXPECT_TRUE(screenMatchesGolden("palette_range_marked"));
    });
    markRange(60, 70);  // the other way round marks the same range
    settle();
    runSession();
    EXPECT_EQ(state.paint.paletteRange.low, 60);
    EXPECT_EQ(state.paint.paletteRange.high, 70);
    EXPECT_TRUE(rangeCornersShown(60, 70));
}

struct ClearingCase {
    std::string name;
    std::function<void()> steps;
};

class RangeClearingTest : public PaletteCommandsTest, public ::testing::WithParamInterface<ClearingCase> {};

TEST_P(RangeClearingTest, TheMarksGoWithoutATrace) {
    // Entry 40 is made current before the screen is captured, so that the plain click on 40 in one
    // of the cases leads back to the very same screen.
    clickPalette(40);
    settle();
    BlockImage before;
    headless::call([&] { captureBlock(0, 0, 319, 199, before); });
    clickPaletteWith(shiftHeld, 47);
    settle();
    GetParam().steps();
    settle();
    runSession();
    EXPECT_FALSE(state.paint.paletteRange.marked);
    BlockImage after;
    captureBlock(0, 0, 319, 199, after);
    EXPECT_TRUE(after == before);
}

INSTANTIATE_TEST_SUITE_P(Ways, RangeClearingTest,
                         ::testing::Values(ClearingCase{"APlainClickOnTheStrip", [] { clickPalette(40); }},
                                           // Escape still asks whether to quit.
                                           ClearingCase{"EscapeAnsweredNo",
                                                        [] {
                                                            pressKeyAlone("\x1b");
                                                            pressKeyAlone("n");
                                                        }},
                                           ClearingCase{"APaletteLoad", [] { pressKeyAlone(extendedKey(scanF8)); }}),
                         [](const auto& info) { return info.param.name; });

// One edit that moves palette entries, with the place where the current colour should end up.
struct RemapCase {
    std::string name;
    std::function<void()> edit;
    // The current colour afterwards, from the work before: it follows its colour.
    std::function<int(const WorkState&)> currentAfter;
};

// Entry 12 is the current one in RemapTest, and moved tells where the sort put it. The expected
// place is worked out from the work as it was before the edit.
int sortedPlaceOf12(const WorkState& before) {
    return sortedByLightness({before.picture, before.palette}, 10, 12).moved[12];
}

class RemapTest : public PaletteCommandsTest, public ::testing::WithParamInterface<RemapCase> {};

TEST_P(RemapTest, EveryShownColourStaysAndUndoAndRedoTakeTheWholeStep) {
    putUpSamplePicture();
    // Marked from 12 down to 10, so that 12 is current: the sort covers 10 to 12, and the swap
    // exchanges 12 with 17, outside the range.
    markRange(12, 10);
    settle();
    std::vector<int> shownBefore;
    WorkState before;
    headless::call([&] {
        shownBefore = shownCanvas();
        before = state.work;
    });
    GetParam().edit();
    settle();
    WorkState edited;
    headless::call([&] {
        edited = state.work;
        // Palette and cells must both have changed while the canvas looks the same; an edit that
        // did nothing would pass the comparison of colours alone.
        EXPECT_NE(state.work.palette, before.palette);
        EXPECT_NE(state.work.picture.cells, before.picture.cells);
        EXPECT_EQ(shownCanvas(), shownBefore);
        EXPECT_TRUE(mouse_tools_test::screenShowsPicture());
        // Worked out inside the script, as the work before the edit is filled in only when the
        // script runs.
        EXPECT_EQ(state.paint.currentColour, GetParam().currentAfter(before));
        EXPECT_EQ(state.work.modifiedFlag, 'T');
    });
    // Ctrl+Z, pressed once: palette and cells must come back together. Ctrl+Y below then brings
    // both forward again.
    pressKeyAlone("\x1a");
    headless::call([&] {
        EXPECT_EQ(state.work.palette, before.palette);
        EXPECT_EQ(state.work.picture.cells, before.picture.cells);
        EXPECT_EQ(shownCanvas(), shownBefore);
    });
    pressKeyAlone("\x19");
    runSession();
    EXPECT_EQ(state.work.palette, edited.palette);
    EXPECT_EQ(state.work.picture.cells, edited.picture.cells);
    EXPECT_EQ(shownCanvas(), shownBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, RemapTest,
    ::testing::Values(
        // The clicked entry becomes current: the same colour the current one was.
        RemapCase{"CtrlClickSwapsWithTheCurrentColour", [] { clickPaletteWith(ctrlHeld, 17); },
                  [](const WorkState&) { return 17; }},
        RemapCase{"SSortsTheRangeByLightness", [] { pressKeyAlone("s"); }, sortedPlaceOf12},
        RemapCase{"ACapitalSSortsToo", [] { pressKeyAlone("S"); }, sortedPlaceOf12}),
    [](const auto& info) { return info.param.name; });

TEST_F(PaletteCommandsTest, RGradesTheRangeAndTheCellsKeepTheirEntries) {
    putUpSamplePicture();
    markRange(10, 17);
    settle();
    WorkState before;
    headless::call([&] { before = state.work; });
    pressKeyAlone("r");
    headless::call([&] {
        // The cells keep their indices here, so the picture's colours change with the palette,
        // unlike after a swap or sort.
        EXPECT_EQ(state.work.palette, rampedPalette(before.palette, 10, 17));
        EXPECT_EQ(state.work.picture.cells, before.picture.cells);
        // The display must have the new colours too, not just the work: entry 13 begins at byte 39
        // of the palette.
        EXPECT_EQ(headless::colourRegister(13)[0], state.work.palette[3 * 13]);
    });
    pressKeyAlone("\x1a");
    runSession();
    EXPECT_EQ(state.work.palette, before.palette);
}

TEST_F(PaletteCommandsTest, WithoutARangeTheEditsSaySoAndChangeNothing) {
    putUpSamplePicture();
    WorkState before;
    headless::call([&] { before = state.work; });
    for (const char* key : {"s", "r"}) {
        // The message is compared half a second after the key, and two more seconds pass before
        // the next key is tried.
        headless::wait(0.3);
        headless::pressKey(key);
        headless::wait(0.5);
        headless::call([] { EXPECT_TRUE(screenMatchesGolden("palette_no_range")); });
        headless::wait(2);
    }
    runSession();
    EXPECT_EQ(state.work.palette, before.palette);
    EXPECT_EQ(state.work.picture.cells, before.picture.cells);
    // The sample picture is written straight into the state, so a step found here could only come
    // from the refused edits.
    EXPECT_TRUE(state.undoHistory.undoSteps.empty());
}

}  // namespace
