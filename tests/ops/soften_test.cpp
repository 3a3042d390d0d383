// SPDX-License-Identifier: MIT
// The soften filter and the nearest palette colour.
#include "app/picture_commands.h"
#include "harness/harness.h"
#include "ops_test_support.h"

using namespace ops_test;

namespace {

void setEntry(int i, int red, int green, int blue) {
    state.work.palette[3 * i] = static_cast<std::uint8_t>(red);
    state.work.palette[3 * i + 1] = static_cast<std::uint8_t>(green);
    state.work.palette[3 * i + 2] = static_cast<std::uint8_t>(blue);
}

// Entries 0..63 are the greys (i, i, i), so a grey picture's cells read as their own components;
// the rest are pure red, which no grey is nearer to than its own entry.
void setGreyPalette() {
    for (int i = 0; i < 256; ++i)
        if (i < 64)
            setEntry(i, i, i, i);
        else
            setEntry(i, 63, 0, 0);
}

// Softens the picture, answering the percentage question with the text (nullptr: the default).
void soften(const char* percent) {
    if (percent)
        answerEntry(percent);
    else
        acceptEntry();
    runExpecting(headless::Ending::returned, [] { softenPicture(); });
}

struct SoftenCase {
    const char* name;
    const char* percent;
    int width, height;
    std::vector<int> before, after;  // grey levels row by row
};

class SoftenTest : public HeadlessTest, public ::testing::WithParamInterface<SoftenCase> {};

TEST_P(SoftenTest, MovesEachCellTowardsItsNeighbourhood) {
    const SoftenCase& c = GetParam();
    prepareEditor();
    setGreyPalette();
    setPicture(c.width, c.height, c.before);
    state.work.modifiedFlag = 'F';
    soften(c.percent);
    EXPECT_EQ(pictureRows(), c.after);
    EXPECT_EQ(previewRows(), c.after);
    EXPECT_EQ(state.work.modifiedFlag, 'F');
}

// The pictures are written as their grids, before and after.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Pictures, SoftenTest, ::testing::Values(
    // Nine cells count in the middle, six along an edge, four in a corner.
    SoftenCase{"FullStrengthTakesTheAverage", "100", 3, 3, {0, 0, 0,
                                                            0, 9, 0,
                                                            0, 0, 0}, {2, 2, 2,
                                                                       2, 1, 2,
                                                                       2, 2, 2}},
    // Corner averages 10 / 4 and 14 / 4 round half to even.
    SoftenCase{"AverageTieRoundsDown", "100", 2, 2, {1, 2,
                                                     3, 4}, {2, 2,
                                                             2, 2}},
    SoftenCase{"AverageTieRoundsUp", "100", 2, 2, {2, 3,
                                                   4, 5}, {4, 4,
                                                           4, 4}},
    // 1 % is just below 0.01 in single precision: 50 steps give just under half a step.
    SoftenCase{"OnePercentOfFiftyDownStays", "1", 3, 3, {7,  7, 7,
                                                         7, 63, 7,
                                                         7,  6, 6}, {7,  7, 7,
                                                                     7, 63, 7,
                                                                     7,  6, 6}},
    SoftenCase{"OnePercentOfFiftyOneDownMoves", "1", 3, 3, {6,  6, 6,
                                                            6, 63, 6,
                                                            5,  5, 5}, {6,  6, 6,
                                                                        6, 62, 6,
                                                                        5,  5, 5}},
    SoftenCase{"OnePercentOfFiftyUpStays", "1", 3, 3, {56, 56, 56,
                                                       56,  0, 56,
                                                       56, 57, 57}, {56, 56, 56,
                                                                     56,  0, 56,
                                                                     56, 57, 57}},
    SoftenCase{"OnePercentOfFiftyOneUpMoves", "1", 3, 3, {57, 57, 57,
                                                          57,  0, 57,
                                                          57, 57, 60}, {57, 57, 57,
                                                                        57,  1, 57,
                                                                        57, 57, 60}},
    // Half a step rounds to the even neighbour: 20.5 to 20, 21.5 to 22, 22.5 to 22.
    SoftenCase{"DefaultFiftyPercentTiesToEven", nullptr, 2, 2, {20, 21,
                                                                21, 22}, {20, 21,
                                                                          21, 22}},
    SoftenCase{"FiftyPercentTiesToEven", "50", 2, 2, {21, 22,
                                                      22, 23}, {22, 22,
                                                                22, 22}},
    SoftenCase{"OneColourStays", "37", 4, 3, std::vector<int>(12, 40), std::vector<int>(12, 40)},
    SoftenCase{"OneByOneStays", "100", 1, 1, {33}, {33}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

using SoftenCommandTest = HeadlessTest;

TEST_F(SoftenCommandTest, SoftenWorksOnEachChannelApart) {
    prepareEditor();
    setGreyPalette();
    setEntry(100, 10, 20, 30);
    setEntry(101, 20, 40, 50);
    setEntry(102, 15, 30, 40);
    setPicture(2, 1, {100, 101});
    soften("100");
    EXPECT_EQ(pictureRows(), (std::vector<int>{102, 102}));
}

TEST_F(SoftenCommandTest, SoftenRemapsToTheLowestIndexOfTheSameColour) {
    prepareEditor();
    setGreyPalette();
    setEntry(50, 12, 12, 12);
    setPicture(3, 2, std::vector<int>(6, 50));
    soften("50");
    EXPECT_EQ(pictureRows(), std::vector<int>(6, 12));
}

TEST_F(SoftenCommandTest, SoftenGivesColourZeroWhenNoEntryIsNearEnough) {
    prepareEditor();
    for (int i = 0; i < 256; ++i) setEntry(i, 0, 0, 0);
    setEntry(0, 0, 63, 0);
    setEntry(7, 63, 63, 63);
    setPicture(2, 1, {7, 20});  // both soften to (32, 32, 32), 2883 or more from every entry
    soften("100");
    EXPECT_EQ(pictureRows(), (std::vector<int>{0, 0}));
}

struct InvalidCase {
    const char* name;
    const char* percent;  // nullptr: Escape
};

class SoftenRefusalTest : public HeadlessTest, public ::testing::WithParamInterface<InvalidCase> {};

TEST_P(SoftenRefusalTest, ShowsItsMessageAndLeavesThePicture) {
    prepareEditor();
    setGreyPalette();
    setPicture(3, 1, {0, 30, 60});
    if (GetParam().percent)
        answerEntry(GetParam().percent);
    else
        escapeEntry();
    headless::wait(0.5);
    int boxCorner = -1;
    headless::call([&] { boxCorner = getPixel(75, 70); });  // the 25-character line sizes the box
    headless::pressKey("x");
    runExpecting(headless::Ending::returned, [] { softenPicture(); });
    EXPECT_EQ(boxCorner, 27);
    EXPECT_EQ(pictureRows(), (std::vector<int>{0, 30, 60}));
}

INSTANTIATE_TEST_SUITE_P(Percentages, SoftenRefusalTest,
                         ::testing::Values(InvalidCase{"BelowOne", "0.5"}, InvalidCase{"AboveHundred", "101"},
                                           InvalidCase{"NoNumber", "x"}, InvalidCase{"Escape", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoftenCommandTest, SoftenRefusalMessage) {
    prepareEditor();
    answerEntry("0");
    headless::wait(0.5);
    ::testing::AssertionResult matches = ::testing::AssertionFailure();
    headless::call([&] { matches = screenMatchesGolden("soften_invalid_percentage"); });
    headless::pressKey("x");
    runExpecting(headless::Ending::returned, [] { softenPicture(); });
    EXPECT_TRUE(matches);
}

TEST(NearestColour, TakesTheLowestIndexOfTheLeastDistanceBelowAThousand) {
    struct Case {
        const char* name;
        int index;             // the one entry set near black, or -1 for none
        int red, green, blue;  // its colour
        int expected;
    };
    const Case cases[] = {
        {"ExactMatch", 9, 0, 0, 0, 9},
        {"JustBelowAThousand", 9, 31, 6, 1, 9},  // 998
        {"AThousandIsTooFar", 9, 30, 10, 0, 0},  // 1000
        {"NothingNear", -1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        state = EditorState{};
        for (int i = 0; i < 256; ++i) setEntry(i, 63, 63, 63);
        if (c.index >= 0) setEntry(c.index, c.red, c.green, c.blue);
        EXPECT_EQ(nearestColourIn(state.work.palette, 0, 0, 0), c.expected) << c.name;
    }

    // Two entries at the same distance: the lower index wins, whichever order they are found in.
    state = EditorState{};
    for (int i = 0; i < 256; ++i) setEntry(i, 63, 63, 63);
    setEntry(20, 1, 0, 0);
    setEntry(10, 0, 1, 0);
    setEntry(30, 0, 0, 1);
    EXPECT_EQ(nearestColourIn(state.work.palette, 0, 0, 0), 10);
}

}  // namespace
