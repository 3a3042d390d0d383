// SPDX-License-Identifier: MIT
// Flip, rotate and offset as the commands of the "Rediger" menu: the picture they leave, the
// rebuilt screen, the modified flag and the selection.
#include <gtest/gtest.h>

#include "app/dispatch.h"
#include "editor/tiling.h"
#include "harness/harness.h"
#include "ops_test_support.h"

using namespace ops_test;

namespace {

struct TurnCase {
    const char* name;
    int item;  // of the "Rediger" menu
    int width, height;
    std::vector<int> after;  // row by row, from the picture 1 2 3 / 4 5 6 / 7 8 9 / 10 11 12
    bool selectionKept;      // the selection (0, 0)-(2, 2) still fits the picture
};

class TurnCommandTest : public HeadlessTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnCommandTest, ChangesThePictureAndRebuildsTheScreen) {
    const TurnCase& c = GetParam();
    prepareEditor();
    auto outcome = headless::run([&] {
        setPicture(3, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        computeTileCounts();
        state.paint.areaSelected = 'T';
        state.paint.selX1 = 0, state.paint.selY1 = 0, state.paint.selX2 = 2, state.paint.selY2 = 3;
        dispatchCommand(1, c.item);
    });
    ASSERT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    EXPECT_EQ(state.work.picture.width, c.width);
    EXPECT_EQ(state.work.picture.height, c.height);
    EXPECT_EQ(pictureRows(), c.after);
    EXPECT_EQ(previewRows(), c.after);
    EXPECT_EQ(state.screen.tileCountX, 100 / c.width);
    EXPECT_EQ(state.screen.tileCountY, 100 / c.height);
    EXPECT_EQ(state.work.modifiedFlag, 'T');
    EXPECT_EQ(state.paint.areaSelected, c.selectionKept ? 'T' : 'F');
    EXPECT_EQ(state.undoHistory.undoSteps.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(, TurnCommandTest,
                         ::testing::Values(TurnCase{"Vend", 4, 3, 4, {10, 11, 12, 7, 8, 9, 4, 5, 6, 1, 2, 3}, true},
                                           // 4 rows become 4 columns: the selection's row 3 is no longer there.
                                           TurnCase{"Drej", 5, 4, 3, {10, 7, 4, 1, 11, 8, 5, 2, 12, 9, 6, 3}, false},
                                           TurnCase{"Forskyd", 6, 3, 4, {9, 7, 8, 12, 10, 11, 3, 1, 2, 6, 4, 5}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A picture the command leaves as it was is no change to ask about.
using TurnCommandLeavingTheCellsTest = HeadlessTest;

TEST_F(TurnCommandLeavingTheCellsTest, StaysUnmodified) {
    prepareEditor();
    for (int item : {4, 5, 6}) {
        auto outcome = headless::run([&] {
            setPicture(2, 2, {5, 5, 5, 5});
            state.work.modifiedFlag = 'F';
            dispatchCommand(1, item);
        });
        ASSERT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
        EXPECT_EQ(state.work.modifiedFlag, 'F') << item;
        EXPECT_EQ(pictureRows(), (std::vector<int>{5, 5, 5, 5})) << item;
    }
}

}  // namespace
