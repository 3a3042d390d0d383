// SPDX-License-Identifier: MIT
// The SDL back end's event handling on SDL's dummy video driver, which needs no display: a file
// dropped on the window waits for the main loop; dropped text does not.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/backend.h"
#include "platform/dropped_files.h"

namespace {

void pushDrop(const char* path, Uint32 type = SDL_DROPFILE) {
    SDL_Event event{};
    event.type = type;
    event.drop.file = SDL_strdup(path);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

}  // namespace

TEST(SdlEventsTest, DroppedFilesWaitInOrderForTheMainLoop) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    backendOpenScreen();
    pushDrop("/tmp/billeder/hus.BSV");
    pushDrop("hus.BSV er en tekst", SDL_DROPTEXT);  // text, not a file: nothing to open
    pushDrop("/tmp/billeder/hus.PAL");
    // The back end takes in its events only now and then; a few polls cover that.
    for (int i = 0; i < 20; ++i) {
        backendPoll();
        SDL_Delay(1);
    }
    EXPECT_EQ(takeDroppedFile(), "/tmp/billeder/hus.BSV");
    EXPECT_EQ(takeDroppedFile(), "/tmp/billeder/hus.PAL");
    EXPECT_EQ(takeDroppedFile(), "");
    backendCloseScreen();
}
