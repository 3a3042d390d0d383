// SPDX-License-Identifier: MIT
// The editor screen: canvas geometry, the fixed layout, the colour panel, tools and cells.
#include "editor/screen.h"

#include <string>
#include <vector>

#include "core/codepage.h"
#include "editor/tiling.h"
#include "harness/harness.h"
#include "platform/display.h"
#include "platform/text.h"

namespace {

// The tests here call the drawing functions directly on a prepared editor and then read the
// screen, with no scripted session. The base set-up runs before prepareEditor.
class EditorScreenTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        prepareEditor();
    }
};

int pixel(int x, int y) { return headless::screenPixels()[y * screenWidth + x]; }

// Whether every pixel of the rectangle has the colour; says where the first one differs.
::testing::AssertionResult filled(int x1, int y1, int x2, int y2, int colour) {
    // Both corners are inclusive, so equal coordinates check a single line, as the frame tests do.
    // A rectangle with its corners swapped has no pixels and passes.
    auto pixels = headless::screenPixels();
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (pixels[y * screenWidth + x] != colour)
                return ::testing::AssertionFailure()
                       << "(" << x << ", " << y << ") is " << int(pixels[y * screenWidth + x]) << ", not " << colour;
    return ::testing::AssertionSuccess();
}

// Whether the screen shows icon k with its top-left corner at (x, y).
::testing::AssertionResult showsIcon(int x, int y, int k) {
    // The icon's pixels start at index 4 and follow row by row, 20 to a row: row 1, column 0 is at
    // index 24.
    auto icon = state.screen.icons.icon(k);
    auto pixels = headless::screenPixels();
    for (int row = 0; row < 20; ++row)
        for (int column = 0; column < 20; ++column)
            if (pixels[(y + row) * screenWidth + x + column] != icon[4 + row * 20 + column])
                return ::testing::AssertionFailure() << "icon " << k << " is not at (" << x << ", " << y << ")";
    return ::testing::AssertionSuccess();
}

// A rectangle's pixels as they are now, row by row.
std::vector<int> rectangle(int x1, int y1, int x2, int y2) {
    // The result carries no width, so compare only rectangles of the same shape; 30 x 15 and 15 x
    // 30 both give 450 values.
    auto pixels = headless::screenPixels();
    std::vector<int> out;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) out.push_back(pixels[y * screenWidth + x]);
    return out;
}

// The pixels of a field as filling it and drawing the text on it alone would leave them; the
// screen is put back afterwards.
std::vector<int> fieldWithText(int x1, int y1, int x2, int y2, int fill, const std::string& text, int x, int y,
                               int colour) {
    // The capture has to precede the clearing, and the field has to be read before the screen is
    // put back. Callers pass this and rectangle() as two arguments of one EXPECT_EQ, whose
    // evaluation order is not fixed; restoring the screen makes either order give the same result.
    // Text may start outside the field, as the colour number does at x = 171 for a field from 175:
    // only what falls inside is returned.
    BlockImage screen;
    captureBlock(0, 0, 319, 199, screen);
    clearScreen();
    fillBox(x1, y1, x2, y2, fill);
    drawText(text, x, y, colour, 1, 1, 0);
    std::vector<int> field = rectangle(x1, y1, x2, y2);
    placeBlock(0, 0, screen);
    return field;
}

// The palette box of colour i.
struct Box {
    int x, y;
};
// Boxes are 4 pixels square, 64 to a row. Colour 130 is in column 2 of row 2, so its corner is
// (40, 188).
Box paletteBox(int i) { return {32 + 4 * (i % 64), 180 + 4 * (i / 64)}; }

::testing::AssertionResult markedBox(int i) {
    Box b = paletteBox(i);
    for (int dy = 0; dy < 4; ++dy)
        for (int dx = 0; dx < 4; ++dx) {
            // The mark is the one-pixel edge in 255 around a 2 x 2 centre in the box's own colour.
            // For colour 255 the two are the same, so there this check cannot tell a marked box
            // from a plain one.
            bool centre = dx >= 1 && dx <= 2 && dy >= 1 && dy <= 2;
            int want = centre ? i : 255;
            if (pixel(b.x + dx, b.y + dy) != want)
                return ::testing::AssertionFailure() << "box " << i << " at (" << b.x + dx << ", " << b.y + dy
                                                     << ") is " << pixel(b.x + dx, b.y + dy) << ", not " << want;
        }
    return ::testing::AssertionSuccess();
}

}  // namespace

struct CanvasCase {
    int w, h;
    int cellSize;
    int x1, y1, x2, y2;  // the canvas, corners inclusive
};

// The expected values fit a cell size of 150 divided by the larger side, rounded down and at most
// 5, and a canvas centred on (90, 98). Halves go to the even number: 21 cells of 5 pixels start at
// 90 - 52.5 = 37.5, giving 38, while 99 cells of 1 pixel start at 40.5, giving 40.
TEST_F(EditorScreenTest, CellSizeComesFromTheLargerSideAndTheCanvasIsCentredTiesToEven) {
    const CanvasCase cases[] = {
        {20, 20, 5, 40, 48, 139, 147}, {100, 100, 1, 40, 48, 139, 147}, {75, 75, 2, 15, 23, 164, 172},
        {50, 50, 3, 15, 23, 164, 172}, {1, 1, 5, 88, 96, 92, 100},      {21, 20, 5, 38, 48, 142, 147},
        {99, 99, 1, 40, 48, 138, 146}, {97, 97, 1, 42, 50, 138, 146},   {100, 10, 1, 40, 93, 139, 102},
        {31, 37, 4, 28, 24, 151, 171},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        allocatePicture(state.work.picture, c.w, c.h);
        // Colour 7 in every cell makes the canvas edge distinct from the background, 30.
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) state.work.picture.at(x, y) = 7;
        // The tile counts depend on the picture's size, so they are renewed after each allocation
        // and before the screen is built.
        computeTileCounts();
        buildEditorScreen();
        EXPECT_EQ(state.screen.cellSize, c.cellSize);
        EXPECT_EQ(state.screen.canvasOriginX, c.x1);
        EXPECT_EQ(state.screen.canvasOriginY, c.y1);
        EXPECT_TRUE(filled(c.x1, c.y1, c.x2, c.y2, 7));
        // Just outside the canvas the background shows.
        EXPECT_EQ(pixel(c.x1 - 1, c.y1), 30);
        EXPECT_EQ(pixel(c.x2 + 1, c.y2), 30);
        EXPECT_EQ(pixel(c.x1, c.y1 - 1), 30);
        EXPECT_EQ(pixel(c.x2, c.y2 + 1), 30);
        // The preview keeps one pixel per cell and its corner at (205, 25), whatever the cell
        // size.
        EXPECT_TRUE(filled(205, 25, 205 + c.w - 1, 25 + c.h - 1, 7));
    }
}

// The golden image covers the whole screen; the checks after it tell which part of the layout has
// moved or changed colour.
TEST_F(EditorScreenTest, StartScreenMatchesGoldenAndHasTheFixedLayout) {
    EXPECT_TRUE(screenMatchesGolden("editor_start"));

    // The background, between and around the panels.
    for (auto [x, y] : {std::pair{2, 100}, {318, 100}, {173, 100}, {20, 190}, {312, 150}, {100, 13}})
        EXPECT_EQ(pixel(x, y), 30) << x << ", " << y;

    // The canvas frame's bevel (the outline itself is in the background colour).
    EXPECT_TRUE(filled(9, 19, 171, 19, 31));
    EXPECT_TRUE(filled(9, 19, 9, 175, 31));
    EXPECT_TRUE(filled(11, 21, 169, 21, 29));
    EXPECT_TRUE(filled(171, 20, 171, 175, 29));
    // The outer frame, whose lower edge lies below the screen.
    EXPECT_TRUE(filled(4, 14, 316, 14, 31));
    // The side lines run to row 199, the last on the screen, with no bottom line to close them.
    EXPECT_TRUE(filled(4, 14, 4, 199, 31));
    EXPECT_TRUE(filled(6, 16, 314, 16, 29));
    EXPECT_TRUE(filled(316, 15, 316, 199, 29));
    // The preview frame.
    EXPECT_TRUE(filled(199, 19, 311, 19, 31));
    EXPECT_TRUE(filled(311, 20, 311, 130, 29));

    // An empty 20 × 20 picture: canvas and 1:1 preview in colour 0.
    EXPECT_TRUE(filled(40, 48, 139, 147, 0));
    EXPECT_TRUE(filled(205, 25, 224, 44, 0));
    // With tiling off, the column right after the 20-pixel preview is background.
    EXPECT_EQ(pixel(225, 25), 30);

    // Icons: tool 0 highlighted, the others plain, tiling off, palette load.
    EXPECT_TRUE(showsIcon(175, 20, 1));
    for (int t = 1; t < 6; ++t) EXPECT_TRUE(showsIcon(175, 20 + 20 * t, 2 * t));
    EXPECT_TRUE(showsIcon(200, 155, iconTilingOff));
    EXPECT_TRUE(showsIcon(293, 180, iconPaletteLoad));

    // The palette strip, with the mark on colour 0.
    EXPECT_TRUE(markedBox(0));
    for (int i = 1; i < 256; ++i) {
        Box b = paletteBox(i);
        EXPECT_TRUE(filled(b.x, b.y, b.x + 3, b.y + 3, i));
    }

    // Swatch and the corners of the colour number field.
    EXPECT_TRUE(filled(175, 140, 195, 160, 0));
    // Only corners are checked here, because the number is drawn inside the field.
    EXPECT_EQ(pixel(175, 165), 31);
    EXPECT_EQ(pixel(195, 173), 31);

    // Title bar: filled in 29 between the texts, outlined in 31.
    EXPECT_TRUE(filled(1, 1, 9, 10, 29));
    EXPECT_TRUE(filled(200, 1, 221, 10, 29));
    EXPECT_TRUE(filled(0, 0, 319, 0, 31));
    EXPECT_TRUE(filled(0, 11, 319, 11, 31));
    EXPECT_TRUE(filled(0, 0, 0, 11, 31));
    EXPECT_TRUE(filled(319, 0, 319, 11, 31));

    // Coordinate display: outlines and divider in 29, fields in 31 outside the texts.
    EXPECT_TRUE(filled(199, 133, 269, 133, 29));
    EXPECT_TRUE(filled(199, 133, 199, 143, 29));
    EXPECT_TRUE(filled(234, 133, 234, 143, 29));
    EXPECT_TRUE(filled(269, 133, 269, 143, 29));
    // The first row of each field lies above the text, and the strips at x = 228 and 263 lie to
    // the right of it, so both must be plain fill.
    EXPECT_TRUE(filled(200, 134, 233, 134, 31));
    EXPECT_TRUE(filled(235, 134, 268, 134, 31));
    EXPECT_TRUE(filled(228, 135, 233, 142, 31));
    EXPECT_TRUE(filled(263, 135, 268, 142, 31));
    // R/G/B display below it.
    EXPECT_TRUE(filled(199, 153, 289, 153, 29));
    EXPECT_TRUE(filled(229, 143, 229, 153, 29));
    EXPECT_TRUE(filled(259, 143, 259, 153, 29));
    EXPECT_TRUE(filled(289, 143, 289, 153, 29));
    EXPECT_TRUE(filled(200, 144, 228, 144, 31));
    EXPECT_TRUE(filled(230, 144, 258, 144, 31));
    EXPECT_TRUE(filled(260, 144, 288, 144, 31));
}

TEST_F(EditorScreenTest, NonSquareTiledPictureMatchesGolden) {
    allocatePicture(state.work.picture, 30, 15);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 30; ++x) state.work.picture.at(x, y) = (x + y) % 3 == 0 ? 40 + x : 0;
    // The pattern leaves this last cell at 0, since 29 + 14 = 43 is not a multiple of 3. A colour
    // of its own shows where each preview copy ends.
    state.work.picture.at(29, 14) = 4;
    // Tiling, tool and colour are set directly in the state, so nothing is redrawn until
    // buildEditorScreen picks them up.
    state.screen.tilingOn = 'T';
    state.paint.currentTool = 3;
    state.paint.currentColour = 100;
    computeTileCounts();
    buildEditorScreen();
    EXPECT_TRUE(screenMatchesGolden("editor_tiled"));

    EXPECT_EQ(state.screen.tilingOn, 'T');
    EXPECT_TRUE(showsIcon(200, 155, iconTilingOn));
    EXPECT_TRUE(showsIcon(175, 80, 7));
    EXPECT_TRUE(markedBox(100));
    // 3 × 6 copies of the 1:1 preview, and nothing past them.
    std::vector<int> original = rectangle(205, 25, 234, 39);
    // The copies fill a 100 x 100 area with whole pictures only: 100 / 30 gives 3 across and 100 /
    // 15 gives 6 down. The last copy ends at (205 + 89, 25 + 89) = (294, 114), and the 10 columns
    // and 10 rows left over stay background.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 6; ++j)
            EXPECT_EQ(rectangle(205 + 30 * i, 25 + 15 * j, 234 + 30 * i, 39 + 15 * j), original) << i << ", " << j;
    EXPECT_EQ(pixel(234, 39), 4);
    EXPECT_EQ(pixel(294, 114), 4);
    EXPECT_TRUE(filled(295, 25, 304, 124, 30));
    EXPECT_TRUE(filled(205, 115, 304, 124, 30));
}

TEST_F(EditorScreenTest, DrawnCellRenewsCanvasPreviewAndTiledCopiesButNotThePicture) {
    allocatePicture(state.work.picture, 30, 15);
    state.screen.tilingOn = 'T';
    computeTileCounts();
    buildEditorScreen();
    drawCell(2, 3, 77);
    // drawCell changes the screen alone; storing the colour is up to the caller.
    EXPECT_EQ(state.work.picture.at(2, 3), 0);
    // A 30 x 15 picture has 5-pixel cells from (15, 60), so cell (2, 3) covers (25, 75) to (29,
    // 79).
    EXPECT_TRUE(filled(15 + 10, 60 + 15, 15 + 14, 60 + 19, 77));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 6; ++j) EXPECT_EQ(pixel(207 + 30 * i, 28 + 15 * j), 77) << i << ", " << j;

    // Switching the flag without a rebuild leaves the old copies on the screen. The first preview
    // takes the new colour, while the copy 30 pixels to the right keeps its 0.
    state.screen.tilingOn = 'F';
    drawCell(3, 3, 78);
    EXPECT_EQ(pixel(208, 28), 78);
    EXPECT_EQ(pixel(238, 28), 0);
}

// Storage has one column and one row more than the picture. The 9s put there would come back if
// the bounds were taken from the storage instead of the width and height.
TEST_F(EditorScreenTest, CellOrNoneIsMinusOneOutsideThePicture) {
    allocatePicture(state.work.picture, 7, 4);
    state.work.picture.at(6, 3) = 42;
    state.work.picture.at(7, 0) = 9;  // the spare column is storage, not picture
    state.work.picture.at(0, 4) = 9;  // nor is the spare row
    EXPECT_EQ(cellOrNone(6, 3), 42.0f);
    EXPECT_EQ(cellOrNone(0, 0), 0.0f);
    for (auto [x, y] : {std::pair{7, 0}, {-1, 0}, {0, 4}, {0, -1}, {-1, -1}, {7, 4}})
        EXPECT_EQ(cellOrNone(x, y), -1.0f) << x << ", " << y;
}

TEST_F(EditorScreenTest, SelectingTheCurrentColourDrawsNothing) {
    // These starting values matter: colour 0 must already be current for the call to be a repeat,
    // and a previous colour of 5 would turn into 0 if the repeat were handled as a change.
    ASSERT_EQ(state.paint.currentColour, 0);
    ASSERT_EQ(state.paint.previousColour, 5);
    auto before = headless::screenPixels();
    selectColour(0);
    EXPECT_EQ(headless::screenPixels(), before);
    EXPECT_EQ(state.paint.previousColour, 5);
}

TEST_F(EditorScreenTest, SelectingAColourMovesTheMarkAndRenewsThePanel) {
    selectColour(130);
    EXPECT_EQ(state.paint.currentColour, 130);
    EXPECT_EQ(state.paint.previousColour, 0);
    Box old = paletteBox(0);
    // The box left behind must be its own colour right to the edge, with no trace of the mark.
    EXPECT_TRUE(filled(old.x, old.y, old.x + 3, old.y + 3, 0));
    EXPECT_TRUE(markedBox(130));
    EXPECT_TRUE(filled(175, 140, 195, 160, 130));
}

// Selecting the current colour draws nothing, so a rebuild selects another colour and then comes
// back, which leaves that other one as the previous colour. The four cases fit (current + 5) %
// 255: 100 goes through 105, 250 through 0 and 255 through 5.
TEST_F(EditorScreenTest, RebuildDetoursThroughAnotherColour) {
    const struct { int current, previous; } cases[] = {{0, 5}, {250, 0}, {255, 5}, {100, 105}};
    for (auto c : cases) {
        SCOPED_TRACE(c.current);
        selectColour(c.current);
        buildEditorScreen();
        EXPECT_EQ(state.paint.currentColour, c.current);
        EXPECT_EQ(state.paint.previousColour, c.previous);
        EXPECT_TRUE(markedBox(c.current));
        // The detour's box was marked for a moment, so it must be plain again.
        Box detour = paletteBox(c.previous);
        EXPECT_TRUE(filled(detour.x, detour.y, detour.x + 3, detour.y + 3, c.previous));
    }
}

TEST_F(EditorScreenTest, PanelNumbersAreNumberTextsAndComponentsAreTrimmed) {
    // Set before the selection, because selecting the colour is what draws its components in the
    // panel.
    state.work.palette[3 * 100] = 0;
    state.work.palette[3 * 100 + 1] = 63;
    state.work.palette[3 * 100 + 2] = 10;
    selectColour(100);
    // A number that is not negative has a space where the minus sign would be, hence " 100" here
    // and "X: 3" beside "Y:-12" below. The components are drawn without it, as in "R:0".
    EXPECT_EQ(rectangle(175, 165, 195, 173), fieldWithText(175, 165, 195, 173, 31, " 100", 171, 166, -1));
    EXPECT_EQ(rectangle(200, 144, 228, 152), fieldWithText(200, 144, 228, 152, 31, "R:0", 201, 145, 150));
    EXPECT_EQ(rectangle(230, 144, 258, 152), fieldWithText(230, 144, 258, 152, 31, "G:63", 231, 145, 150));
    EXPECT_EQ(rectangle(260, 144, 288, 152), fieldWithText(260, 144, 288, 152, 31, "B:10", 261, 145, 150));

    // Going from three digits to one shows that the field is cleared first; otherwise remains of "
    // 100" would be left in it.
    selectColour(7);
    EXPECT_EQ(rectangle(175, 165, 195, 173), fieldWithText(175, 165, 195, 173, 31, " 7", 171, 166, -1));

    EXPECT_EQ(rectangle(200, 134, 233, 142), fieldWithText(200, 134, 233, 142, 31, "X: 0", 202, 135, 150));
    // The numbers are shown as given, with no limit to the picture's cells.
    showCoordinates(3, -12);
    EXPECT_EQ(rectangle(200, 134, 233, 142), fieldWithText(200, 134, 233, 142, 31, "X: 3", 202, 135, 150));
    EXPECT_EQ(rectangle(235, 134, 268, 142), fieldWithText(235, 134, 268, 142, 31, "Y:-12", 237, 135, 150));
}

// Tool 0 returns to its plain icon, 0, and tool 4 gets 2 * 4 + 1 = 9 at y = 20 + 80. Selecting the
// same tool again must leave every pixel alone.
TEST_F(EditorScreenTest, SelectingAToolSwapsTheTwoIcons) {
    selectTool(4);
    EXPECT_EQ(state.paint.currentTool, 4);
    EXPECT_TRUE(showsIcon(175, 20, 0));
    EXPECT_TRUE(showsIcon(175, 100, 9));
    auto before = headless::screenPixels();
    selectTool(4);
    EXPECT_EQ(headless::screenPixels(), before);
}
