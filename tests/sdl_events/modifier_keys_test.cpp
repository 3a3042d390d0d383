// SPDX-License-Identifier: MIT
// Shift and Ctrl in the window's events, on SDL's dummy video driver: a click or a key keeps
// the modifiers of its own event when a release of Shift follows in the same batch of events.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/backend.h"
#include "platform/keys.h"
#include "platform/mouse.h"

namespace {

void pushKey(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void pushButton(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void takeInEvents() {
    for (int i = 0; i < 20; ++i) {
        backendPoll();
        SDL_Delay(1);
    }
}

}  // namespace

TEST(SdlEventsTest, ClicksAndKeysKeepTheModifiersOfTheirOwnEvents) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    backendOpenScreen();
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT);
    pushButton(SDL_MOUSEBUTTONDOWN);
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_LSHIFT);
    pushKey(SDL_KEYUP, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_NONE);
    pushButton(SDL_MOUSEBUTTONUP);
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE);
    takeInEvents();

    readMouse();
    EXPECT_EQ(mouseReading().leftButton, -1);
    EXPECT_TRUE(readingModifiers().shift);
    readMouse();
    EXPECT_EQ(mouseReading().leftButton, 0);
    EXPECT_FALSE(readingModifiers().shift);

    EXPECT_EQ(pollKey(), extendedKey(scanRight));
    EXPECT_TRUE(lastKeyModifiers().shift);
    EXPECT_EQ(pollKey(), extendedKey(scanRight));
    EXPECT_FALSE(lastKeyModifiers().shift);
    backendCloseScreen();
}
