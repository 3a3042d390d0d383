// SPDX-License-Identifier: MIT
// Tests of undo and redo: scripted sessions through the main loop that make each kind of step,
// undo and redo it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor/undo_test_support.h"
#include "files/bin.h"
#include "files/bsv.h"
#include "files/file_test_support.h"
#include "ops/ops_test_support.h"
#include "platform/keys.h"

using namespace undo_test;

namespace {

// --- Each kind of step

struct StepCase {
    const char* name;
    int width, height;              // the picture the action starts from
    std::function<void()> prepare;  // makes the files an open takes, before that picture is painted
    std::function<void()> act;      // scripts the action
    Flag modifiedAfterUndo;         // the flag as it was before the action, or set when a file
    Flag modifiedAfterRedo;         // was read or written since, unless the work is the file's
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class UndoStepTest : public UndoTest, public ::testing::WithParamInterface<StepCase> {};

// The work as a step keeps it, in the state and on the screen's colour registers; the modified
// flag is each case's own.
::testing::AssertionResult workEquals(const WorkState& expected) {
    if (auto same = picturesEqual(state.work.picture, expected.picture); !same) return same;
    for (int i = 0; i < 256; ++i) {
        auto shown = headless::colourRegister(i);
        for (int c = 0; c < 3; ++c) {
            if (state.work.palette[3 * i + c] != expected.palette[3 * i + c])
                return ::testing::AssertionFailure() << "palette entry " << i << " is not the step's";
            if (shown[c] != (expected.palette[3 * i + c] & 63))
                return ::testing::AssertionFailure() << "colour register " << i << " is not the palette's";
        }
    }
    if (state.work.fileName != expected.fileName)
        return ::testing::AssertionFailure()
               << "the file name is '" << state.work.fileName << "' instead of '" << expected.fileName << "'";
    return ::testing::AssertionSuccess();
}

TEST_P(UndoStepTest, UndoPutsBackTheWorkBeforeAndRedoTheWorkAfter) {
    const StepCase& c = GetParam();
    if (c.prepare) c.prepare();
    paintStartPicture(c.width, c.height);
    const WorkState before = state.work;
    releaseAway();  // off the canvas first: there the coordinate display would discard a key
    c.act();
    releaseAway();
    runSession();
    ASSERT_FALSE(picturesEqual(state.work.picture, before.picture) && state.work.palette == before.palette)
        << "the action changed nothing";
    const WorkState after = state.work;

    pressCtrl('Z');
    runSession();
    EXPECT_TRUE(workEquals(before));
    EXPECT_EQ(state.paint.areaSelected, 'F');
    EXPECT_EQ(state.work.modifiedFlag, c.modifiedAfterUndo);
    EXPECT_TRUE(screenIsRebuilt());

    pressCtrl('Y');
    runSession();
    EXPECT_TRUE(workEquals(after));
    EXPECT_EQ(state.work.modifiedFlag, c.modifiedAfterRedo);
    EXPECT_TRUE(screenIsRebuilt());

    pressCtrl('Z');  // the step stays in the history after its redo
    runSession();
    EXPECT_TRUE(workEquals(before));
}

void saveFileToOpen(void (*save)(const std::string&), int w, int h) {
    paintTestPicture(w, h);
    auto outcome = runConfirmedSave([&] { save("andet"); });
    ASSERT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
}

void openFirstFileWith(int functionKey) {
    pressKeyAlone(extendedKey(functionKey));
    headless::wait(0.2);
    pressKeyAlone("\r");
    headless::wait(4);
}

constexpr int paletteLoadX = 600, paletteLoadY = 188;

// A palette that differs from the default one in entry 40, on the registers too.
void changePaletteEntry40() {
    headless::run([] {
        state.work.palette[3 * 40] = 1;
        setColourRegister(40, 1, 0, 0);
    });
}

void loadPaletteFileWithTheButton() {
    std::string bytes(768, '\0');
    bytes[3 * 40] = 10, bytes[3 * 40 + 1] = 20, bytes[3 * 40 + 2] = 30;
    writeFile("ROD.PAL", bytes);
    headless::moveMouse(paletteLoadX, paletteLoadY, true);
    headless::wait(0.5);
    headless::pressKey("j");
    headless::wait(0.5);
    headless::pressKey("\r");
    headless::wait(0.2);
}

// A right click on entry 40 of the strip, answered "Ja" and then red 5, green and blue kept.
void editPaletteEntry40() {
    headless::moveMouse(paletteDriverX(40), paletteY(40), false, true);
    headless::wait(0.3);
    headless::pressKey("j");
    ops_test::answerEntry("5");
    ops_test::answerEntry("");
    ops_test::answerEntry("");
    headless::moveMouse(paletteDriverX(40), paletteY(40));
}

const StepCase stepCases[] = {
    // The stroke leaves the canvas for the palette strip, which makes another colour current,
    // and comes back: still one stroke, so one step.
    {"PencilStrokeOverManyCells", 20, 20, nullptr,
     [] {
         clickPaletteColour(4);
         for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {15, 15}}) holdOnCell(x, y);
         headless::moveMouse(paletteDriverX(9), paletteY(9), true);
         settle();
         for (auto [x, y] : {std::pair{8, 8}, {9, 8}, {19, 0}}) holdOnCell(x, y);
     },
     'F', 'T'},
    {"Fill", 20, 20, nullptr,
     [] {
         clickTool(1);
         clickPaletteColour(5);
         clickCell(5, 5);
     },
     'F', 'T'},
    {"FilledRectangle", 20, 20, nullptr,
     [] {
         clickPaletteColour(5);
         dragRectangle(4, 2, 2, 6, 8);
     },
     'F', 'T'},
    {"RectangleOutline", 20, 20, nullptr,
     [] {
         clickPaletteColour(6);
         dragRectangle(5, 1, 3, 16, 17);
     },
     'F', 'T'},
    {"LineDraggedWithShift", 20, 20, nullptr,
     [] {
         clickPaletteColour(4);
         headless::holdModifiers({true, false});
         holdOnCell(1, 2);
         headless::holdModifiers({});
         holdOnCell(17, 9);
     },
     'F', 'T'},
    {"EllipseDraggedWithShift", 20, 20, nullptr,
     [] {
         clickPaletteColour(5);
         clickTool(5);
         headless::holdModifiers({true, false});
         holdOnCell(15, 16);
         headless::holdModifiers({});
         holdOnCell(2, 1);
         hoverOnCell(2, 1);
     },
     'F', 'T'},
    // The fill with its mirrored presses, one step.
    {"MirroredFill", 20, 20, nullptr,
     [] {
         pressKeyAlone("h");
         pressKeyAlone("v");
         clickTool(1);
         clickPaletteColour(6);
         clickCell(1, 2);
     },
     'F', 'T'},
    {"PixelPerfectStroke", 20, 20, nullptr,
     [] {
         pressKeyAlone("P");
         clickPaletteColour(4);
         for (auto [x, y] : {std::pair{15, 1}, {16, 1}, {16, 2}, {17, 2}, {17, 3}}) holdOnCell(x, y);
     },
     'F', 'T'},
    {"ReplaceColour", 20, 20, nullptr,
     [] {
         clickPaletteColour(7);
         clickTool(2);
         clickPaletteColour(30);
     },
     'F', 'T'},
    {"New", 20, 20, nullptr, [] { pressKeyAlone(extendedKey(scanF2)); }, 'T', 'F'},
    {"OpenBsv", 20, 20, [] { saveFileToOpen(saveBsv, 12, 7); }, [] { openFirstFileWith(61); }, 'T', 'F'},
    {"OpenBin", 20, 20, [] { saveFileToOpen(saveBin, 9, 13); }, [] { openFirstFileWith(62); }, 'T', 'F'},
    {"Crop", 20, 20, nullptr,
     [] {
         dragRectangle(3, 2, 2, 9, 8);
         chooseMenuItem(1, 0);
     },
     'F', 'F'},
    {"Mirror", 20, 20, nullptr, [] { chooseMenuItem(1, 1); }, 'F', 'F'},
    {"Move", 20, 20, nullptr,
     [] {
         dragRectangle(3, 2, 2, 9, 8);
         pressMenuItem(1, 2);
         headless::wait(0.2);
         for (const KeyCode& key : {extendedKey('M'), extendedKey('M'), extendedKey('P'), KeyCode("\r")}) {
             headless::pressKey(key);
             headless::wait(0.05);
         }
     },
     'F', 'F'},
    {"Soften", 20, 20, nullptr,
     [] {
         pressMenuItem(1, 3);
         ops_test::answerEntry("50");
     },
     'F', 'F'},
    // A picture turned or offset counts as changed, as a painted one does.
    {"Flip", 20, 20, nullptr, [] { chooseMenuItem(1, 4); }, 'F', 'T'},
    {"RotateANonSquarePicture", 33, 14, nullptr, [] { chooseMenuItem(1, 5); }, 'F', 'T'},
    {"OffsetByHalf", 20, 20, nullptr, [] { chooseMenuItem(1, 6); }, 'F', 'T'},
    {"Resize10", 20, 20, nullptr, [] { resizeTo(0); }, 'F', 'F'},
    {"Resize20", 33, 14, nullptr, [] { resizeTo(1); }, 'F', 'F'},
    {"Resize50", 20, 20, nullptr, [] { resizeTo(2); }, 'F', 'F'},
    {"Resize75", 20, 20, nullptr, [] { resizeTo(3); }, 'F', 'F'},
    {"Resize100", 20, 20, nullptr, [] { resizeTo(4); }, 'F', 'F'},
    {"ResizeToATypedSize", 20, 20, nullptr,
     [] {
         pressMenuItem(2, 5);
         ops_test::answerEntry("30");
         ops_test::answerEntry("12");
     },
     'F', 'F'},
    {"DefaultPaletteByF8", 20, 20, changePaletteEntry40, [] { pressKeyAlone(extendedKey(scanF8)); }, 'F', 'F'},
    {"DefaultPaletteByTheButton", 20, 20, changePaletteEntry40,
     [] {
         headless::moveMouse(paletteLoadX, paletteLoadY, false, true);
         settle();
     },
     'F', 'F'},
    {"PaletteFile", 20, 20, nullptr, loadPaletteFileWithTheButton, 'F', 'F'},
    {"PaletteEntry", 20, 20, nullptr, editPaletteEntry40, 'F', 'F'},
};

INSTANTIATE_TEST_SUITE_P(Steps, UndoStepTest, ::testing::ValuesIn(stepCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
