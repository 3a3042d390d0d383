// SPDX-License-Identifier: MIT
// The window back end on SDL's dummy video driver, through the events the window system sends
// and the pixels of the window: a fast stroke reaches the program's readings whole and in order, a
// button held when the window loses focus is let go, the arrow goes when the pointer leaves the
// window, every colour register's change shows in the window's pixels, and a change drawn over two
// passes shows whole.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>

#include "core/palette_table.h"
#include "core/screen_layout.h"
#include "platform/backend.h"
#include "platform/display.h"
#include "platform/mouse.h"
#include "platform/sdl/sdl_platform.h"

namespace {

void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

// The frame pixel (column, row) in the window's coordinates: the middle of its square.
SDL_Event motionTo(int column, int row, bool held) {
    Letterbox box = windowLetterbox();
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = box.x + column * box.scale + box.scale / 2;
    event.motion.y = box.y + row * box.scale + box.scale / 2;
    event.motion.state = held ? SDL_BUTTON_LMASK : 0;
    return event;
}

SDL_Event button(Uint32 type, int column, int row) {
    Letterbox box = windowLetterbox();
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = box.x + column * box.scale + box.scale / 2;
    event.button.y = box.y + row * box.scale + box.scale / 2;
    return event;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

// A few polls, as a pass of the main loop makes between two readings of the pointer.
void takeInEvents() {
    for (int i = 0; i < 4; ++i) {
        backendPoll();
        SDL_Delay(1);
    }
}

// Polls until the window shows what the check looks for, or for two seconds; whether it did.
bool shownSoon(const std::function<bool()>& check) {
    for (Uint32 start = SDL_GetTicks(); SDL_GetTicks() - start < 2000;) {
        backendPoll();
        if (check()) return true;
    }
    return false;
}

// The colour the window shows at the middle of frame pixel (column, row), as 8-bit red, green
// and blue packed into one number.
std::uint32_t shownAt(int column, int row) {
    SDL_Surface* surface = SDL_GetWindowSurface(sdl.window.window);
    Letterbox box = windowLetterbox();
    int x = box.x + column * box.scale + box.scale / 2, y = box.y + row * box.scale + box.scale / 2;
    const auto* line = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(line)[x];
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(pixel, surface->format, &r, &g, &b);
    return std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | b;
}

std::uint32_t widened(int red, int green, int blue) {
    return std::uint32_t(widenComponent(red)) << 16 | std::uint32_t(widenComponent(green)) << 8 | widenComponent(blue);
}

class WindowBackEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        resetPlatformState();
        backendOpenScreen();
        ASSERT_EQ(resetMouse(), -1);
        setPointerRange(wholeScreenPointer);
        readMouse();  // the program reads the pointer, as its loops do
    }
    void TearDown() override { backendCloseScreen(); }
};

}  // namespace

TEST_F(WindowBackEndTest, AFastStrokeReachesTheReadingsWholeAndInOrder) {
    push(button(SDL_MOUSEBUTTONDOWN, 10, 20));
    for (int column = 11; column <= 40; ++column) push(motionTo(column, 20 + column % 3, true));
    push(button(SDL_MOUSEBUTTONUP, 40, 21));
    takeInEvents();
    readMouse();
    EXPECT_EQ(mouseReading().leftButton, -1);
    EXPECT_EQ(mouseReading().mouseX, 20);
    for (int column = 11; column <= 40; ++column) {
        readMouse();
        ASSERT_EQ(mouseReading().leftButton, -1) << "column " << column;
        EXPECT_EQ(mouseReading().mouseX, 2 * column);
        EXPECT_EQ(mouseReading().mouseY, 20 + column % 3);
    }
    readMouse();
    EXPECT_EQ(mouseReading().leftButton, 0);
    EXPECT_EQ(mouseReading().mouseX, 80);
}

TEST_F(WindowBackEndTest, AButtonHeldWhenTheWindowLosesFocusIsLetGo) {
    push(button(SDL_MOUSEBUTTONDOWN, 50, 60));
    takeInEvents();
    readMouse();
    ASSERT_EQ(mouseReading().leftButton, -1);
    // The release happens over another window, which gets it instead.
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    takeInEvents();
    readMouse();
    EXPECT_EQ(mouseReading().leftButton, 0);
}

TEST_F(WindowBackEndTest, TheArrowGoesWhenThePointerLeavesTheWindow) {
    setColourRegister(7, 63, 0, 0);
    fillBox(0, 0, 319, 199, 7);
    showPointer();
    push(motionTo(100, 80, false));
    takeInEvents();
    readMouse();
    auto arrowShown = [] {
        for (int row = 80; row < 80 + arrowHeight; ++row)
            for (int column = 100; column < 100 + arrowWidth; ++column)
                if (shownAt(column, row) != widened(63, 0, 0)) return true;
        return false;
    };
    ASSERT_TRUE(shownSoon(arrowShown));
    push(windowEvent(SDL_WINDOWEVENT_LEAVE));
    EXPECT_TRUE(shownSoon([&] { return !arrowShown(); }));
}

// Each register's change redraws the window, not only those of the editor's own colours.
TEST_F(WindowBackEndTest, EveryColourRegistersChangeReachesTheWindow) {
    const int entries[] = {0, 85, 86, 128, 200, 255};
    for (int i = 0; i < 6; ++i) {
        setColourRegister(entries[i], 0, 0, 0);
        fillBox(10 * i, 0, 10 * i + 9, 9, entries[i]);
    }
    ASSERT_TRUE(shownSoon([] { return shownAt(55, 5) == 0; }));
    for (int i = 0; i < 6; ++i) {
        setColourRegister(entries[i], 10 + i, 63 - i, 30 + 2 * i);
        EXPECT_TRUE(shownSoon([&] { return shownAt(10 * i + 5, 5) == widened(10 + i, 63 - i, 30 + 2 * i); }))
            << "register " << entries[i];
    }
}

// A rectangle's outline is taken off at its old corner in one pass and drawn at the new corner in
// the next: the window shows the new outline as soon as it is drawn, and never the picture without
// either. On a machine so loaded that the two passes take longer than the wait allows, the outline
// is left to the display's rate, and the attempt does not count.
TEST_F(WindowBackEndTest, AnOutlineRedrawnOverTwoPassesShowsWholeAtOnce) {
    const std::uint32_t red = widened(63, 0, 0);
    setColourRegister(0, 0, 0, 0);
    setColourRegister(7, 63, 0, 0);
    fillBox(0, 0, 319, 199, 0);
    setPixel(20, 20, 7);
    ASSERT_TRUE(shownSoon([&] { return shownAt(20, 20) == red; }));
    int timely = 0;
    for (int corner = 20; corner < 40 && timely < 3; ++corner) {
        // Held still: the window's last present is long past.
        for (Uint32 start = SDL_GetTicks(); SDL_GetTicks() - start < 40;) backendPoll();
        auto began = std::chrono::steady_clock::now();
        bool outlineGone = false;
        setPixel(corner, 20, 0);
        for (int poll = 0; poll < 2; ++poll) {  // the erasing pass's last poll, the next pass's first
            backendPoll();
            outlineGone = outlineGone || (shownAt(corner, 20) != red && shownAt(corner + 1, 20) != red);
        }
        setPixel(corner + 1, 20, 7);
        bool passesTimely = std::chrono::steady_clock::now() - began < gatherSpan;
        backendPoll();
        if (!passesTimely) continue;
        ++timely;
        EXPECT_FALSE(outlineGone) << "the old outline went out alone, at column " << corner;
        EXPECT_EQ(shownAt(corner + 1, 20), red) << "the new outline waits, at column " << corner + 1;
    }
    if (timely == 0) GTEST_SKIP() << "no two passes within " << gatherSpan.count() << " ms on this machine";
}

// A click the window takes in while the program reads only the keys (a text entry, a chooser) is
// not seen by the reading after that step, nor one queued just before the step began.
TEST_F(WindowBackEndTest, ClicksWhileOnlyTheKeysAreReadAreNotReadAfterwards) {
    push(button(SDL_MOUSEBUTTONDOWN, 30, 40));
    push(button(SDL_MOUSEBUTTONUP, 30, 40));
    takeInEvents();
    bool clicked = false;
    for (Uint32 start = SDL_GetTicks(); SDL_GetTicks() - start < 400;) {
        if (!clicked && SDL_GetTicks() - start > 150) {
            push(button(SDL_MOUSEBUTTONDOWN, 60, 40));
            push(button(SDL_MOUSEBUTTONUP, 60, 40));
            clicked = true;
        }
        pollKey();
    }
    readMouse();
    EXPECT_EQ(mouseReading().leftButton, 0);
    EXPECT_EQ(mouseReading().mouseX, 120);
    readMouse();
    EXPECT_EQ(mouseReading().leftButton, 0);
}
