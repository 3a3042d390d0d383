// SPDX-License-Identifier: MIT
// The editor without the window back end's pacing: every wait for the next frame or event
// returns at once, so the program polls as fast as it can, the way its design reads.
#include <SDL.h>

// Linked with --wrap=SDL_WaitEventTimeout: the back end's only sleep becomes a plain poll.
extern "C" int __wrap_SDL_WaitEventTimeout(SDL_Event* event, int) { return SDL_PollEvent(event); }
