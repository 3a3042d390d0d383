// SPDX-License-Identifier: MIT
// The marks of the editing modes beside the tiling button: a lettered field in a place of its
// own for each mode that is on, and the start screen untouched while every mode is off.
#include "editor/mode_marks.h"

#include <vector>

#include "core/screen_layout.h"
#include "editor/screen.h"
#include "harness/harness.h"

namespace {

class ModeMarksTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        prepareEditor();
    }
};

struct ModeCase {
    bool ModeState::*mode;
    int slot;
};

const std::vector<ModeCase> modeCases = {
    {&ModeState::pixelPerfect, 0}, {&ModeState::mirrorAcross, 1}, {&ModeState::mirrorDown, 2},
    {&ModeState::shadingInk, 3},   {&ModeState::onionSkin, 4},    {&ModeState::gridOn, 5},
    {&ModeState::zoomOn, 6},
};

// Whether slot's mark field is drawn: its outline in colour 29 and its inside in 31 but for the
// letter.
bool markShown(int slot) {
    auto pixels = headless::screenPixels();
    auto at = [&](int x, int y) { return static_cast<int>(pixels[y * screenWidth + x]); };
    int x = modeMarksOrigin.x + modeMarkSpacing * slot, y = modeMarksOrigin.y;
    return at(x, y) == 29 && at(x + 10, y + 10) == 29 && at(x + 1, y + 1) == 31 && at(x + 9, y + 9) == 31;
}

bool slotEmpty(int slot) {
    auto pixels = headless::screenPixels();
    int x0 = modeMarksOrigin.x + modeMarkSpacing * slot, y0 = modeMarksOrigin.y;
    for (int y = y0; y <= y0 + 10; ++y)
        for (int x = x0; x <= x0 + 10; ++x)
            if (pixels[y * screenWidth + x] != 30) return false;
    return true;
}

TEST_F(ModeMarksTest, EveryModeOnShowsEveryMark) {
    for (const auto& c : modeCases) state.modes.*c.mode = true;
    buildEditorScreen();
    EXPECT_TRUE(screenMatchesGolden("mode_marks_all_on"));
}

TEST_F(ModeMarksTest, EachModeHasAPlaceOfItsOwnAndLeavesNoTraceWhenOff) {
    for (const auto& c : modeCases) {
        state.modes.*c.mode = true;
        drawModeMarks();
        for (int slot = 0; slot < static_cast<int>(modeCases.size()); ++slot)
            EXPECT_EQ(markShown(slot), slot == c.slot) << "mode of slot " << c.slot << ", slot " << slot;
        state.modes.*c.mode = false;
        drawModeMarks();
        EXPECT_TRUE(slotEmpty(c.slot)) << c.slot;
        EXPECT_TRUE(screenMatchesGolden("editor_start")) << c.slot;
    }
}

}  // namespace
