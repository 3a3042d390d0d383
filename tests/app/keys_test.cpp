// SPDX-License-Identifier: MIT
// The colour keys "+" and "-", the palette key F8 and the mode letters of the main loop.
#include "platform/keys.h"

#include <string>
#include <vector>

#include "app/main_loop.h"
#include "editor/screen.h"
#include "files/palette.h"
#include "harness/harness.h"
#include "platform/display.h"

namespace {

class KeysTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        prepareEditor();
    }
};

int pixel(int x, int y) { return headless::screenPixels()[y * screenWidth + x]; }

std::vector<std::uint8_t> registers() {
    std::vector<std::uint8_t> out;
    for (int i = 0; i < 256; ++i)
        for (auto v : headless::colourRegister(i)) out.push_back(v);
    return out;
}

}  // namespace

TEST_F(KeysTest, PlusAndMinusStepTheColourWithinItsRange) {
    const struct {
        int from;
        const char* key;
        int to;
    } cases[] = {{255, "+", 255}, {0, "-", 0}, {7, "+", 8}, {7, "-", 6}, {254, "+", 255}, {1, "-", 0}};
    for (auto c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + c.key);
        selectColour(c.from == 0 ? 1 : 0);  // a known previous colour
        selectColour(c.from);
        int previous = state.paint.previousColour;
        auto before = headless::screenPixels();
        runExpecting(headless::Ending::returned, [&] { handleKey(c.key); });
        EXPECT_EQ(state.paint.currentColour, c.to);
        if (c.to == c.from) {
            EXPECT_EQ(state.paint.previousColour, previous);
            EXPECT_EQ(headless::screenPixels(), before);
        } else {
            EXPECT_EQ(state.paint.previousColour, c.from);
            EXPECT_EQ(pixel(185, 150), c.to);  // the swatch
            int x = 32 + 4 * (c.to % 64), y = 180 + 4 * (c.to / 64);
            EXPECT_EQ(pixel(x, y), 255);  // the mark
        }
    }
}

TEST_F(KeysTest, F8RestoresTheDefaultColoursAndLeavesThePictureAlone) {
    std::string other(768, '\0');
    for (int i = 0; i < 768; ++i) other[i] = static_cast<char>((i * 7) % 64);
    writeFile("ANDEN.PAL", other);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) state.work.picture.at(x, y) = (x * 13 + y) % 256;
    runExpecting(headless::Ending::returned, [] {
        drawAllCells();
        loadPalette("ANDEN.PAL");
    });
    Picture cells = state.work.picture;
    auto screen = headless::screenPixels();
    ASSERT_NE(registers(), std::vector<std::uint8_t>(defaultPalette.begin(), defaultPalette.end()));

    runExpecting(headless::Ending::returned, [] { handleKey(extendedKey(scanF8)); });
    EXPECT_EQ(registers(), std::vector<std::uint8_t>(defaultPalette.begin(), defaultPalette.end()));
    EXPECT_EQ(state.work.palette, defaultPalette);
    EXPECT_EQ(state.work.picture.cells, cells.cells);
    EXPECT_EQ(headless::screenPixels(), screen);
}

// Two "+" keys and the seconds between them; 0 puts both in the buffer at once.
struct TwoPlusCase {
    double gap;
    int colour;
};

class TwoPlusTest : public KeysTest, public ::testing::WithParamInterface<TwoPlusCase> {};

// The first step redraws the colour number, and drawing a text discards a key already waiting.
TEST_P(TwoPlusTest, SecondPlusWaitingWhileTheFirstRedrawsIsLost) {
    // The first passes show the coordinates of the cell under the pointer, which draws a text too.
    headless::wait(0.1);
    headless::pressKey("+");
    if (GetParam().gap > 0) headless::wait(GetParam().gap);
    headless::pressKey("+");
    runUntilScriptEnds([] { mainLoop(); });
    EXPECT_EQ(state.paint.currentColour, GetParam().colour);
}

INSTANTIATE_TEST_SUITE_P(Gaps, TwoPlusTest, ::testing::Values(TwoPlusCase{0, 1}, TwoPlusCase{0.5, 2}));

// P, H and V switch their modes in either case and show or take away their marks; a letter no
// mode has does nothing.
TEST_F(KeysTest, ModeLettersSwitchTheirModesInEitherCase) {
    const struct {
        const char* key;
        bool ModeState::*mode;
    } cases[] = {{"p", &ModeState::pixelPerfect}, {"P", &ModeState::pixelPerfect}, {"h", &ModeState::mirrorAcross},
                 {"H", &ModeState::mirrorAcross}, {"v", &ModeState::mirrorDown},   {"V", &ModeState::mirrorDown}};
    auto start = headless::screenPixels();
    for (auto c : cases) {
        SCOPED_TRACE(c.key);
        runExpecting(headless::Ending::returned, [&] { handleKey(c.key); });
        EXPECT_TRUE(state.modes.*c.mode);
        EXPECT_NE(headless::screenPixels(), start);
        runExpecting(headless::Ending::returned, [&] { handleKey(c.key); });
        EXPECT_FALSE(state.modes.*c.mode);
        EXPECT_EQ(headless::screenPixels(), start);
    }
    for (const char* other : {"q", "x", "k", "1"}) {
        runExpecting(headless::Ending::returned, [&] { handleKey(other); });
        EXPECT_EQ(headless::screenPixels(), start) << other;
    }
    EXPECT_FALSE(state.modes.pixelPerfect || state.modes.mirrorAcross || state.modes.mirrorDown);
}
