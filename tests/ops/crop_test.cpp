// SPDX-License-Identifier: MIT
// Cropping the picture to the selected area.
#include <array>

#include "app/picture_commands.h"
#include "harness/harness.h"
#include "ops_test_support.h"

using namespace ops_test;

namespace {

// A picture whose every cell tells where it came from: 10 × row + column + 1.
int origin(int x, int y) { return 10 * y + x + 1; }

void setTracedPicture(int w, int h) {
    allocatePicture(state.work.picture, w, h);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) state.work.picture.at(x, y) = static_cast<std::int16_t>(origin(x, y));
}

struct CropCase {
    const char* name;
    int x1, y1, x2, y2;  // the selection frame on a 9 × 8 picture
    int width, height;   // the cropped picture
};

class CropTest : public HeadlessTest, public ::testing::WithParamInterface<CropCase> {};

TEST_P(CropTest, KeepsOnlyTheCellsInsideTheFrame) {
    const CropCase& c = GetParam();
    prepareEditor();
    runExpecting(headless::Ending::returned, [&] {
        setTracedPicture(9, 8);
        state.paint.areaSelected = 'T';
        state.paint.selX1 = c.x1, state.paint.selY1 = c.y1, state.paint.selX2 = c.x2, state.paint.selY2 = c.y2;
        state.paint.lastCellX = 5, state.paint.lastCellY = 5;
        state.work.modifiedFlag = 'T';
        cropToSelection();
    });
    ASSERT_EQ(state.work.picture.width, c.width);
    ASSERT_EQ(state.work.picture.height, c.height);
    for (int x = 0; x < c.width; ++x)
        for (int y = 0; y < c.height; ++y)
            EXPECT_EQ(state.work.picture.at(x, y), origin(c.x1 + 1 + x, c.y1 + 1 + y)) << "cell " << x << "," << y;

    EXPECT_EQ(state.paint.areaSelected, 'F');
    EXPECT_EQ(state.paint.selX1, c.x1);
    EXPECT_EQ(state.paint.selY1, c.y1);
    EXPECT_EQ(state.paint.selX2, c.width);
    EXPECT_EQ(state.paint.selY2, c.height);
    EXPECT_EQ(state.paint.lastCellX, 0);
    EXPECT_EQ(state.paint.lastCellY, 0);
    EXPECT_EQ(state.work.modifiedFlag, 'T');
    EXPECT_EQ(state.screen.tileCountX, 100 / c.width);
    EXPECT_EQ(state.screen.tileCountY, 100 / c.height);
    // The screen was rebuilt for the new size: canvas geometry and preview follow the picture.
    EXPECT_EQ(state.screen.cellSize, 5);
    EXPECT_EQ(previewRows(), pictureRows());
}

INSTANTIATE_TEST_SUITE_P(Frames, CropTest,
                         ::testing::Values(CropCase{"Inner", 2, 3, 7, 6, 4, 2},
                                           CropCase{"TouchingTheBorder", 0, 0, 8, 7, 7, 6},
                                           CropCase{"OneCellInTheFarCorner", 6, 5, 8, 7, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

using CropCommandTest = HeadlessTest;

TEST_F(CropCommandTest, CropOfASelectionOutsideThePictureOnlyClearsTheSelection) {
    prepareEditor();
    // Left over from a larger picture, or with no cell inside it since a new drag moved its first
    // corner next to the other.
    for (auto [x1, y1, x2, y2] : {std::array{5, 5, 12, 12}, std::array{5, 2, 6, 7}, std::array{2, 5, 7, 6}}) {
        SCOPED_TRACE(testing::Message() << x1 << "," << y1 << " " << x2 << "," << y2);
        runExpecting(headless::Ending::returned, [&] {
            setTracedPicture(9, 8);
            state.paint.areaSelected = 'T';
            state.paint.selX1 = x1, state.paint.selY1 = y1, state.paint.selX2 = x2, state.paint.selY2 = y2;
            cropToSelection();
        });
        EXPECT_EQ(state.paint.areaSelected, 'F');
        ASSERT_EQ(state.work.picture.width, 9);
        ASSERT_EQ(state.work.picture.height, 8);
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 8; ++y) EXPECT_EQ(state.work.picture.at(x, y), origin(x, y));
    }
}

}  // namespace
