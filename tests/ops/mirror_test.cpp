// SPDX-License-Identifier: MIT
// Mirroring the picture left to right.
#include "app/picture_commands.h"
#include "harness/harness.h"
#include "ops_test_support.h"

using namespace ops_test;

namespace {

struct MirrorCase {
    const char* name;
    int width, height;
    std::vector<int> before, after;  // row by row
};

class MirrorTest : public HeadlessTest, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(MirrorTest, ReversesEveryRowAndTwiceGivesThePictureBack) {
    const MirrorCase& c = GetParam();
    prepareEditor();
    runExpecting(headless::Ending::returned, [&] {
        setPicture(c.width, c.height, c.before);
        state.paint.areaSelected = 'T';
        state.paint.selX1 = 0, state.paint.selY1 = 0, state.paint.selX2 = 2, state.paint.selY2 = 2;
        mirrorPicture();
    });
    EXPECT_EQ(pictureRows(), c.after);
    EXPECT_EQ(previewRows(), c.after);
    // The selection is left where it was, not mirrored.
    EXPECT_EQ(state.paint.areaSelected, 'T');
    EXPECT_EQ(state.paint.selX1, 0);
    EXPECT_EQ(state.paint.selX2, 2);

    runExpecting(headless::Ending::returned, [] { mirrorPicture(); });
    EXPECT_EQ(pictureRows(), c.before);
}

INSTANTIATE_TEST_SUITE_P(Widths, MirrorTest,
                         ::testing::Values(MirrorCase{"Even", 4, 2, {1, 2, 3, 4, 5, 6, 7, 8}, {4, 3, 2, 1, 8, 7, 6, 5}},
                                           // 3 / 2 rounds to 2: the middle column swaps with itself.
                                           MirrorCase{"OddHalfRoundsUp", 3, 2, {1, 2, 3, 4, 5, 6}, {3, 2, 1, 6, 5, 4}},
                                           // 5 / 2 rounds to 2: the middle column is left alone.
                                           MirrorCase{"OddHalfRoundsDown", 5, 1, {1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}},
                                           MirrorCase{"OneWide", 1, 3, {7, 8, 9}, {7, 8, 9}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
