// The editor that ends as soon as its first frame of the splash is on the screen, printing the
// moment (nanoseconds of the system clock) for measuring the start-up time from outside.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "platform/backend.h"

extern "C" void __real_SDL_RenderPresent(SDL_Renderer* renderer);

// Linked with --wrap=SDL_RenderPresent. Frames before the splash are black: every colour
// register is still 0 until the splash's palette is applied.
extern "C" void __wrap_SDL_RenderPresent(SDL_Renderer* renderer) {
    __real_SDL_RenderPresent(renderer);
    const std::uint8_t* registers = frameColourRegisters();
    if (std::all_of(registers, registers + 768, [](std::uint8_t v) { return v == 0; })) return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
    _exit(0);
}
