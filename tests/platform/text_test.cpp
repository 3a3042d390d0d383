// SPDX-License-Identifier: MIT
// The built-in font and the text renderer: glyph bytes, placement, scale, shadow, gradient, keys.
#include "platform/text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/start_up.h"
#include "core/codepage.h"
#include "files/palette.h"
#include "harness/harness.h"
#include "platform/display.h"

namespace {

using Screen = std::vector<std::uint8_t>;

int pixelOf(const Screen& screen, int x, int y) { return screen[y * screenWidth + x]; }

// The glyph's six column bytes in the built-in font.
std::array<std::uint8_t, 6> glyphOf(int code) {
    std::array<std::uint8_t, 6> columns{};
    for (int j = 0; j < 6; ++j) columns[j] = builtInFont[6 * (code - 33) + j];
    return columns;
}

// Every code of the font table, 40 to a line, so each line fits on the screen.
std::vector<std::string> allGlyphLines() {
    std::vector<std::string> lines(1);
    for (int code = 33; code <= 172; ++code) {
        if (lines.back().size() == 40) lines.emplace_back();
        lines.back().push_back(static_cast<char>(code));
    }
    return lines;
}

// A black 256-colour screen with the state, palette and font as start-up leaves them.
class TextTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        prepareBlankScreen();
    }

    // Runs a body against the script and expects it to return.
    static void runToEnd(const std::function<void()>& body) { runExpecting(headless::Ending::returned, body); }

    // The screen after clearing it to a colour and drawing one text.
    static Screen drawnOn(int background, std::string_view text, int x, int y, int colour, int scale, int shadow) {
        runToEnd([&] {
            fillBox(0, 0, screenWidth - 1, screenHeight - 1, background);
            drawText(text, x, y, colour, scale, shadow, 0);
        });
        return headless::screenPixels();
    }
};

// --- The built-in glyphs

TEST(BuiltInFont, KeepsTheGivenGlyphsByteForByte) {
    struct Given {
        int code;
        std::array<std::uint8_t, 6> columns;
    };
    const Given given[] = {
        {33, {0, 2, 47, 47, 2, 0}},        {48, {30, 33, 33, 33, 30, 0}},  {65, {60, 10, 9, 10, 60, 0}},
        {103, {0, 156, 162, 162, 126, 0}}, {155, {64, 60, 50, 38, 30, 1}},
    };
    for (const Given& g : given) EXPECT_EQ(glyphOf(g.code), g.columns) << "code " << g.code;
}

TEST(BuiltInFont, DrawsExactlyTheListedCodes) {
    const std::array<int, 12> nordic = {130, 134, 143, 145, 146, 148, 149, 155, 156, 157, 171, 172};
    for (int code = 33; code <= 172; ++code) {
        bool listed = code <= 127 || std::find(nordic.begin(), nordic.end(), code) != nordic.end();
        bool drawn = glyphOf(code) != std::array<std::uint8_t, 6>{};
        EXPECT_EQ(drawn, listed) << "code " << code;
    }
}

// --- Placement and scale

struct CentringCase {
    const char* name;
    std::string text;
    int scale;
    int firstColumn;  // the leftmost drawn screen column
    int lastColumn;   // the rightmost
};

void PrintTo(const CentringCase& c, std::ostream* out) { *out << c.name; }

class CentringTest : public TextTest, public ::testing::WithParamInterface<CentringCase> {};

TEST_P(CentringTest, CentresOnTheScreen) {
    const CentringCase& c = GetParam();
    Screen screen = drawnOn(0, c.text, -1, 50, 15, c.scale, 0);
    int first = screenWidth, last = -1;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x)
            if (pixelOf(screen, x, y) != 0) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    EXPECT_EQ(first, c.firstColumn);
    EXPECT_EQ(last, c.lastColumn);
}

// "Vil du slutte?" is 84 pixels wide at scale 1, so x = 118; "V" draws its first column and "?"
// its fifth. At scale 2, x = 76 and the first column lies at x itself. Sixty letters are 360
// pixels wide: x = -20, and the text is cut at both edges.
INSTANTIATE_TEST_SUITE_P(Texts, CentringTest,
                         ::testing::Values(CentringCase{"Question", cp865("Vil du slutte?"), 1, 119, 201},
                                           CentringCase{"QuestionAtScale2", cp865("Vil du slutte?"), 2, 76, 241},
                                           CentringCase{"WiderThanTheScreen", std::string(60, 'H'), 1, 0, 319}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextTest, CodesWithoutGlyphsAdvanceSixAndDrawNothing) {
    runToEnd([] {
        drawText("A", 20, 30, 15, 1, 1, 0);
        drawText("A", 32, 30, 15, 1, 1, 0);
    });
    Screen apart = headless::screenPixels();
    // Control codes, the blank, empty glyphs inside the table and the codes past its end.
    for (int code : {0, 1, 9, 10, 13, 27, 31, 32, 128, 131, 150, 170, 173, 200, 255}) {
        std::string text = {'A', static_cast<char>(code), 'A'};
        EXPECT_EQ(drawnOn(0, text, 20, 30, 15, 1, 1), apart) << "code " << code;
    }
}

TEST_F(TextTest, GradientColoursEachRowWhateverTheCharacter) {
    std::vector<std::string> lines = allGlyphLines();
    runToEnd([&] {
        for (std::size_t i = 0; i < lines.size(); ++i)
            drawText(lines[i], 0, 10 + 20 * static_cast<int>(i), -1, 1, 0, 0);
    });
    Screen screen = headless::screenPixels();
    std::array<int, 8> pixelsOnRow{};
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (int r = 0; r < 8; ++r)
            for (int x = 0; x < screenWidth; ++x) {
                int colour = pixelOf(screen, x, 10 + 20 * static_cast<int>(i) + r);
                if (colour == 0) continue;
                ++pixelsOnRow[r];
                ASSERT_EQ(colour, 90 + 3 * r) << "line " << i << ", row " << r << ", x " << x;
            }
    EXPECT_GT(pixelsOnRow[0], 0);
    EXPECT_GT(pixelsOnRow[7], 0);
    // No two glyph pixels of a line share a place, so every set bit of the font shows once.
    int bits = 0;
    for (std::uint8_t column : builtInFont) bits += std::popcount(column);
    int drawn = 0;
    for (int count : pixelsOnRow) drawn += count;
    EXPECT_EQ(drawn, bits);
}

// "!" drawn with its shadow, by font pixels from the glyph's first column and top row: '#' the
// glyph, 'o' the shadow, '.' the background left alone.
const std::array<const char*, 8> shadowedExclamation = {
    // clang-format off
    "..##...",
    ".####..",
    "..##oo.",
    "..##o..",
    "...oo..",
    "..##...",
    "...oo..",
    ".......",
    // clang-format on
};

class ShadowScaleTest : public TextTest, public ::testing::WithParamInterface<int> {};

// At scale 1 the glyph's first column falls at x + 1; at any other scale at x itself, each font
// pixel a scale × scale block.
TEST_P(ShadowScaleTest, ExclamationMarkWithShadow) {
    int scale = GetParam();
    Screen screen = drawnOn(7, "!", 10, 20, 15, scale, 1);
    int originX = scale == 1 ? 11 : 10, originY = 20;
    Screen expected(screen.size(), 7);
    for (int row = 0; row < static_cast<int>(shadowedExclamation.size()); ++row)
        for (int column = 0; shadowedExclamation[row][column] != '\0'; ++column) {
            char pixel = shadowedExclamation[row][column];
            if (pixel == '.') continue;
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                    expected[(originY + row * scale + dy) * screenWidth + originX + column * scale + dx] =
                        pixel == '#' ? 15 : 0;
        }
    EXPECT_EQ(screen, expected);
    if (scale == 1) {
        EXPECT_EQ(pixelOf(screen, 13, 25), 15);
        EXPECT_EQ(pixelOf(screen, 14, 25), 15);
        EXPECT_EQ(pixelOf(screen, 14, 26), 0);
        EXPECT_EQ(pixelOf(screen, 15, 26), 0);
        EXPECT_EQ(pixelOf(screen, 14, 24), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, ShadowScaleTest, ::testing::Values(1, 2, 3));

// The shadow of each glyph pixel lands one down and one right; a glyph pixel drawn later covers
// it, so no glyph pixel of any character is ever lost to a shadow.
TEST_F(TextTest, ShadowsFallBelowRightAndNeverCoverGlyphs) {
    std::vector<std::string> lines = allGlyphLines();
    auto drawAll = [&](int shadow) {
        runToEnd([&] {
            fillBox(0, 0, screenWidth - 1, screenHeight - 1, 7);
            for (std::size_t i = 0; i < lines.size(); ++i)
                drawText(lines[i], 0, 10 + 20 * static_cast<int>(i), 15, 1, shadow, 0);
        });
        return headless::screenPixels();
    };
    Screen plain = drawAll(0), shadowed = drawAll(1);
    for (int y = 1; y < screenHeight; ++y)
        for (int x = 1; x < screenWidth; ++x) {
            int was = pixelOf(plain, x, y), now = pixelOf(shadowed, x, y);
            if (was == 15) {
                ASSERT_EQ(now, 15) << "glyph pixel covered at (" << x << ", " << y << ")";
            } else if (pixelOf(plain, x - 1, y - 1) == 15) {
                ASSERT_EQ(now, 0) << "shadow missing at (" << x << ", " << y << ")";
            } else {
                ASSERT_EQ(now, 7) << "stray pixel at (" << x << ", " << y << ")";
            }
        }
}

// --- The keyboard and the wait

struct KeysAround {
    bool blankWhenEarlyKeyCame = false;
    bool drawnWhenLateKeysCame = false;
    std::vector<KeyCode> left;
};

// Draws a text with one key waiting before the call and two arriving once the flush has found the
// buffer empty. Each poll moves the virtual clock a second, so the pause puts the two after it.
KeysAround keysAround(std::string_view text) {
    KeysAround seen;
    headless::setPollStep(1);
    headless::pressKey("a");
    headless::call([&] { seen.blankWhenEarlyKeyCame = getPixel(119, 50) == 0; });
    headless::wait(1.5);
    headless::pressKey("b");
    headless::pressKey("c");
    headless::call([&] { seen.drawnWhenLateKeysCame = getPixel(119, 50) == 15; });
    runExpecting(headless::Ending::returned, [&] {
        drawText(text, -1, 50, 15, 1, 0, 0);
        for (KeyCode key = pollKey(); !key.empty(); key = pollKey()) seen.left.push_back(key);
    });
    return seen;
}

TEST_F(TextTest, FlushesKeysFirstAndTakesOneKeyAfterDrawing) {
    KeysAround seen = keysAround(cp865("Vil du slutte?"));
    EXPECT_TRUE(seen.blankWhenEarlyKeyCame);
    EXPECT_TRUE(seen.drawnWhenLateKeysCame);
    EXPECT_EQ(seen.left, std::vector<KeyCode>{"c"});
}

TEST_F(TextTest, EmptyTextStillFlushesAndPollsOnce) {
    KeysAround seen = keysAround("");
    EXPECT_EQ(seen.left, std::vector<KeyCode>{"c"});
    EXPECT_EQ(headless::screenPixels(), Screen(screenWidth * screenHeight, 0));
}

struct WaitCase {
    const char* name;
    float seconds;
    double keyAfter;  // seconds until a key comes, or -1 for none
    double elapsed;
};

void PrintTo(const WaitCase& c, std::ostream* out) { *out << c.name; }

class TextWaitTest : public TextTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(TextWaitTest, WaitsTheSecondsUnlessAKeyComes) {
    const WaitCase& c = GetParam();
    if (c.keyAfter >= 0) {
        headless::wait(c.keyAfter);
        headless::pressKey("x");
    }
    double start = 0;
    KeyCode left = "?";
    runToEnd([&] {
        start = headless::now();
        drawText("Vent", 10, 10, 15, 1, 0, c.seconds);
        left = pollKey();
    });
    // The clock is read in single precision, a few milliseconds coarse at this time of day.
    EXPECT_NEAR(headless::now() - start, c.elapsed, 0.02);
    EXPECT_EQ(left, "");
}

INSTANTIATE_TEST_SUITE_P(Waits, TextWaitTest,
                         ::testing::Values(WaitCase{"FullTime", 2, -1, 2}, WaitCase{"EndedByAKey", 2, 0.5, 0.5},
                                           WaitCase{"ZeroSeconds", 0, -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
