// SPDX-License-Identifier: MIT
// The palette edits through the main loop: the range marked on the strip and what clears it,
// swap and sort keeping every colour the picture shows, the ramp, and undo of each as one step.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "app/palette_commands_test_support.h"
#include "editor/mouse_tools_test_support.h"
#include "ops/palette_order.h"
#include "platform/dropped_files.h"
#include "platform/keys.h"

using namespace palette_test;
namespace fs = std::filesystem;

namespace {

bool rangeCornersShown(int low, int high) {
    for (int i = 0; i < 256; ++i) {
        int x = paletteStripOrigin.x + 4 * (i % 64), y = paletteStripOrigin.y + 4 * (i / 64);
        bool inRange = low <= i && i <= high;
        // The current colour's mark covers its box's border; the range shows by the corners alone.
        if (i == state.paint.currentColour) continue;
        int light = inRange ? 255 : i, dark = inRange ? 0 : i;
        if (getPixel(x, y) != light || getPixel(x + 3, y + 3) != light || getPixel(x + 3, y) != dark ||
            getPixel(x, y + 3) != dark)
            return false;
        for (auto [dx, dy] : {std::pair{1, 0}, {2, 1}, {0, 2}, {3, 1}, {1, 3}})
            if (getPixel(x + dx, y + dy) != i) return false;
    }
    return true;
}

TEST_F(PaletteCommandsTest, ShiftAndAClickMarkTheRangeFromTheCurrentColourInEitherOrder) {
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

struct RemapCase {
    std::string name;
    std::function<void()> edit;
    // The current colour afterwards, from the work before: it follows its colour.
    std::function<int(const WorkState&)> currentAfter;
};

int sortedPlaceOf12(const WorkState& before) {
    return sortedByLightness({before.picture, before.palette}, 10, 12).moved[12];
}

class RemapTest : public PaletteCommandsTest, public ::testing::WithParamInterface<RemapCase> {};

TEST_P(RemapTest, EveryShownColourStaysAndUndoAndRedoTakeTheWholeStep) {
    putUpSamplePicture();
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
        EXPECT_NE(state.work.palette, before.palette);
        EXPECT_NE(state.work.picture.cells, before.picture.cells);
        EXPECT_EQ(shownCanvas(), shownBefore);
        EXPECT_TRUE(mouse_tools_test::screenShowsPicture());
        EXPECT_EQ(state.paint.currentColour, GetParam().currentAfter(before));
        EXPECT_EQ(state.work.modifiedFlag, 'T');
    });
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

INSTANTIATE_TEST_SUITE_P(Edits, RemapTest,
                         ::testing::Values(
                             // The clicked entry becomes current: the same colour the current one was.
                             RemapCase{"CtrlClickSwapsWithTheCurrentColour", [] { clickPaletteWith(ctrlHeld, 17); },
                                       [](const WorkState&) { return 17; }},
                             RemapCase{"SSortsTheRangeByLightness", [] { pressKeyAlone("s"); }, sortedPlaceOf12},
                             RemapCase{"ACapitalSSortsToo", [] { pressKeyAlone("S"); }, sortedPlaceOf12}),
                         [](const auto& info) { return info.param.name; });

struct RampKeyCase {
    std::string name;
    int from, to;  // the current colour, then the entry clicked with Shift
};

class RampKeyTest : public PaletteCommandsTest, public ::testing::WithParamInterface<RampKeyCase> {};

TEST_P(RampKeyTest, RGradesTheRangeTheCellsKeepTheirEntriesAndUndoAndRedoTakeTheStep) {
    const RampKeyCase& c = GetParam();
    putUpSamplePicture();
    markRange(c.from, c.to);
    settle();
    WorkState before;
    PaletteTable ramped;
    headless::call([&] {
        before = state.work;
        ramped = rampedPalette(before.palette, std::min(c.from, c.to), std::max(c.from, c.to));
    });
    pressKeyAlone("r");
    headless::call([&] {
        EXPECT_EQ(state.work.palette, ramped);
        EXPECT_EQ(state.work.picture.cells, before.picture.cells);
        EXPECT_EQ(headless::colourRegister(13)[0], state.work.palette[3 * 13]);
    });
    pressKeyAlone("\x1a");
    headless::call([&] {
        EXPECT_EQ(state.work.palette, before.palette);
        EXPECT_EQ(headless::colourRegister(13)[0], before.palette[3 * 13]);
    });
    pressKeyAlone("\x19");
    runSession();
    EXPECT_EQ(state.work.palette, ramped);
    EXPECT_EQ(state.work.picture.cells, before.picture.cells);
}

INSTANTIATE_TEST_SUITE_P(Ranges, RampKeyTest,
                         ::testing::Values(RampKeyCase{"EightEntries", 10, 17}, RampKeyCase{"MarkedFromTheTop", 17, 10},
                                           RampKeyCase{"ThreeEntries", 12, 14}),
                         [](const auto& info) { return info.param.name; });

// Every palette that comes from a file goes through one reading, which clears the marks: a PAL
// dropped on the window and the palette of a BIN picture opened.
TEST_F(PaletteCommandsTest, APaletteFromAFileClearsTheMarks) {
    writeFile("kat.BIN", std::string(768, '\x14') + std::string("\x06\0\x05\0", 4) + std::string(30, '\x03'));
    writeFile("gr\xc3\xa5.PAL", std::string(768, '\x21'));
    for (const char* file : {"gr\xc3\xa5.PAL", "kat.BIN"}) {
        markRange(40, 47);
        settle();
        headless::call([file, this] {
            EXPECT_TRUE(state.paint.paletteRange.marked);
            queueDroppedFile((fs::path(folder) / fs::u8path(file)).string());
        });
        headless::wait(1);
        headless::call([file] {
            EXPECT_FALSE(state.paint.paletteRange.marked) << file;
            EXPECT_FALSE(rangeCornersShown(40, 47)) << file;
        });
    }
    runSession();
    EXPECT_EQ(state.work.picture.width, 6);
}

TEST_F(PaletteCommandsTest, WithoutARangeTheEditsSaySoAndChangeNothing) {
    putUpSamplePicture();
    WorkState before;
    headless::call([&] { before = state.work; });
    for (const char* key : {"s", "r"}) {
        headless::wait(0.3);
        headless::pressKey(key);
        headless::wait(0.5);
        headless::call([] { EXPECT_TRUE(screenMatchesGolden("palette_no_range")); });
        headless::wait(2);
    }
    runSession();
    EXPECT_EQ(state.work.palette, before.palette);
    EXPECT_EQ(state.work.picture.cells, before.picture.cells);
    EXPECT_TRUE(state.undoHistory.undoSteps.empty());
}

}  // namespace
