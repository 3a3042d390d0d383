// SPDX-License-Identifier: MIT
// Bevelled frames and the message box: the frame's lines and corners, the box's geometry, what it
// leaves behind, and how long it stays.
#include "ui/frame.h"

#include <array>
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
#include "platform/text.h"

namespace {

using Screen = std::vector<std::uint8_t>;

int pixelOf(const Screen& screen, int x, int y) { return screen[y * screenWidth + x]; }

// A screen with the state, palette and font as start-up leaves them.
class FrameTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        prepareBlankScreen();
    }

    static void runToEnd(const std::function<void()>& body) { runExpecting(headless::Ending::returned, body); }

    // Tiles of the colours 1..15, so a box put back in the wrong place or cut short shows.
    static void paintTiles() {
        for (int y = 0; y < screenHeight; y += 10)
            for (int x = 0; x < screenWidth; x += 16) fillBox(x, y, x + 15, y + 9, 1 + (x / 16 + 3 * (y / 10)) % 15);
    }
};

// --- drawFrame

TEST_F(FrameTest, SmallFrameOnAPlainPanel) {
    runToEnd([] {
        fillBox(0, 0, screenWidth - 1, screenHeight - 1, 5);
        drawFrame(3, 2, 8, 6, 30);
    });
    // 'c' the outline colour 30, '+' 31, '-' 29, '.' the panel left alone. The corners at (10, 3),
    // (2, 9), (12, 1) and (4, 7) show which line was drawn last.
    const std::array<const char*, 11> expected = {
        // clang-format off
        "..............",
        "..+++++++++++.",
        "..+ccccccccc-.",
        "..+c-------c-.",
        "..+c-.....+c-.",
        "..+c-.....+c-.",
        "..+c-.....+c-.",
        "..+c+++++++c-.",
        "..+ccccccccc-.",
        "..-----------.",
        "..............",
        // clang-format on
    };
    Screen screen = headless::screenPixels();
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) {
            char c = y < 11 && x < 14 ? expected[y][x] : '.';
            int colour = c == 'c' ? 30 : c == '+' ? 31 : c == '-' ? 29 : 5;
            ASSERT_EQ(pixelOf(screen, x, y), colour) << "at (" << x << ", " << y << ")";
        }
}

TEST_F(FrameTest, PanelFrameLinesAndCorners) {
    runToEnd([] { drawFrame(10, 20, 160, 155, 30); });
    Screen screen = headless::screenPixels();
    struct Run {
        int x1, y1, x2, y2, colour;
    };
    const Run runs[] = {
        {10, 20, 170, 20, 30},  {10, 175, 170, 175, 30}, {10, 20, 10, 175, 30},  {170, 20, 170, 175, 30},
        {9, 19, 171, 19, 31},   {9, 19, 9, 175, 31},     {11, 21, 169, 21, 29},  {171, 20, 171, 175, 29},
        {169, 21, 169, 21, 29}, {9, 176, 9, 176, 29},    {171, 19, 171, 19, 31}, {11, 174, 11, 174, 31},
    };
    for (const Run& run : runs)
        for (int y = run.y1; y <= run.y2; ++y)
            for (int x = run.x1; x <= run.x2; ++x)
                ASSERT_EQ(pixelOf(screen, x, y), run.colour) << "at (" << x << ", " << y << ")";
}

// --- showMessage

struct LineOfText {
    int top;          // the row of the glyphs' top
    int firstColumn;  // the screen column of the first character's first glyph column
};

struct MessageCase {
    const char* name;
    std::string line1, line2;
    int x1, x2;
    std::vector<LineOfText> lines;
    bool golden;
};

void PrintTo(const MessageCase& c, std::ostream* out) { *out << c.name; }

class MessageGeometryTest : public FrameTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(MessageGeometryTest, BoxSizedByTheLongerLineAndPutBack) {
    const MessageCase& c = GetParam();
    runToEnd(paintTiles);
    Screen before = headless::screenPixels(), during;
    headless::wait(0.5);
    headless::call([&] {
        during = headless::screenPixels();
        if (c.golden) {
            EXPECT_TRUE(screenMatchesGolden(std::string("message_") + c.name));
        }
    });
    KeyCode left = "?";
    runToEnd([&] {
        showMessage(c.line1, c.line2, 33, 2);
        left = pollKey();
    });
    ASSERT_FALSE(during.empty());

    // The box on rows 70..99 with its edge in 27, the darker inner top and left in 31 and the
    // shadow in 31 one pixel beyond the right and bottom edges.
    EXPECT_EQ(pixelOf(during, c.x1, 70), 27);
    EXPECT_EQ(pixelOf(during, c.x2 - 1, 99), 27);
    EXPECT_EQ(pixelOf(during, c.x1 + 1, 72), 31);
    EXPECT_EQ(pixelOf(during, c.x2 - 2, 71), 31);
    EXPECT_EQ(pixelOf(during, c.x2, 71), 31);
    EXPECT_EQ(pixelOf(during, c.x2, 100), 31);
    EXPECT_EQ(pixelOf(during, c.x1 + 1, 100), 31);
    EXPECT_EQ(pixelOf(during, c.x1, 100), pixelOf(before, c.x1, 100));
    EXPECT_EQ(pixelOf(during, c.x2, 70), pixelOf(before, c.x2, 70));
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x)
            if (x < c.x1 || x > c.x2 || y < 70 || y > 100) {
                ASSERT_EQ(pixelOf(during, x, y), pixelOf(before, x, y))
                    << "outside the box at (" << x << ", " << y << ")";
            }

    // The text colour only on the lines' rows, each line starting where centring puts it.
    for (int y = 70; y <= 100; ++y)
        for (int x = c.x1; x <= c.x2; ++x) {
            if (pixelOf(during, x, y) != 33) continue;
            bool onALine = false;
            for (const LineOfText& line : c.lines) onALine = onALine || (y >= line.top && y < line.top + 8);
            ASSERT_TRUE(onALine) << "text pixel at (" << x << ", " << y << ")";
        }
    for (const LineOfText& line : c.lines) {
        int first = -1;
        for (int x = c.x1; x <= c.x2 && first < 0; ++x)
            for (int y = line.top; y < line.top + 8; ++y)
                if (pixelOf(during, x, y) == 33) first = x;
        EXPECT_EQ(first, line.firstColumn) << "line at row " << line.top;
    }

    EXPECT_EQ(headless::screenPixels(), before);
    EXPECT_EQ(left, "");
}

// "Vælg et område først!" is 21 characters: x1 = 150 - 63, x2 = 170 + 63, and the centred text
// starts at x = 97. Lines of 17 and 30 characters make a box for 30: x1 = 60, x2 = 260.
const std::string chooseFirst = cp865("Vælg et område først!");
const std::string wrongValues = cp865("Forkerte værdier!");                // 17 characters
const std::string allowedRange = cp865("Alle skal være mellem 0 og 63!");  // 30 characters

const MessageCase messageCases[] = {
    {"one_line", chooseFirst, "", 87, 233, {{80, 98}}, true},
    {"two_lines", wrongValues, allowedRange, 60, 260, {{75, 110}, {88, 71}}, true},
    {"longer_first_line", allowedRange, wrongValues, 60, 260, {{75, 71}, {88, 110}}, false},
};

INSTANTIATE_TEST_SUITE_P(Messages, MessageGeometryTest, ::testing::ValuesIn(messageCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct MessageTimeCase {
    const char* name;
    bool keyBefore;
    double keyAfter;  // seconds until a key comes while the box is up, or -1 for none
    float seconds;
    double shown;
    int keysTogether = 1;  // keys that arrive at once at keyAfter
};

void PrintTo(const MessageTimeCase& c, std::ostream* out) { *out << c.name; }

class MessageTimeTest : public FrameTest, public ::testing::WithParamInterface<MessageTimeCase> {};

TEST_P(MessageTimeTest, StaysItsTimeOrUntilAKey) {
    const MessageTimeCase& c = GetParam();
    runToEnd(paintTiles);
    Screen before = headless::screenPixels();
    if (c.keyBefore) headless::pressKey("a");
    if (c.keyAfter >= 0) {
        headless::wait(c.keyAfter);
        for (int i = 0; i < c.keysTogether; ++i) headless::pressKey("b");
    }
    double start = 0;
    KeyCode left = "?";
    runToEnd([&] {
        start = headless::now();
        showMessage(chooseFirst, "", 33, c.seconds);
        left = pollKey();
    });
    // The clock is read in single precision, a few milliseconds coarse at this time of day.
    EXPECT_NEAR(headless::now() - start, c.shown, 0.02);
    EXPECT_EQ(left, "");
    EXPECT_EQ(headless::screenPixels(), before);
}

INSTANTIATE_TEST_SUITE_P(Times, MessageTimeTest,
                         ::testing::Values(MessageTimeCase{"FullTime", false, -1, 2, 2},
                                           MessageTimeCase{"KeyBeforeIsFlushed", true, -1, 2, 2},
                                           MessageTimeCase{"KeyWhileShownEndsIt", false, 0.7, 2, 0.7},
                                           MessageTimeCase{"KeysWhileShownAreAllTaken", false, 0.7, 2, 0.7, 2},
                                           MessageTimeCase{"ZeroSeconds", false, -1, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
