// SPDX-License-Identifier: MIT
// The editor that ends as soon as its first frame of the splash is on the screen, printing the
// moment (nanoseconds of the system clock) for measuring the start-up time from outside.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "platform/backend.h"

extern "C" int __real_SDL_UpdateWindowSurface(SDL_Window* window);
extern "C" int __real_SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count);

namespace {

// Frames before the splash are black: every colour register is still 0 until the splash's
// palette is applied.
void endAtTheSplash() {
    const std::uint8_t* registers = frameColourRegisters();
    if (std::all_of(registers, registers + 768, [](std::uint8_t v) { return v == 0; })) return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
    _exit(0);
}

}  // namespace

// Linked with --wrap for both of the back end's ways to show its pixels.
extern "C" int __wrap_SDL_UpdateWindowSurface(SDL_Window* window) {
    int result = __real_SDL_UpdateWindowSurface(window);
    endAtTheSplash();
    return result;
}

extern "C" int __wrap_SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    int result = __real_SDL_UpdateWindowSurfaceRects(window, rects, count);
    endAtTheSplash();
    return result;
}
