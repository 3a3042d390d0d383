// SPDX-License-Identifier: MIT
// The cost of one whole present in a real window: the back end's steps from the frame's indices
// to the renderer's present, with the window at its opening size of 3 ×. Needs a display.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/display.h"
#include "platform/sdl/sdl_mapping.h"

namespace {

// Holds the window, renderer and texture for one benchmark run. Each step of the constructor needs
// the one before it, and a failed step leaves the later pointers null, so a caller need only test
// the texture.
struct PresentWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;

    explicit PresentWindow(Uint32 rendererFlags) {
        // SDL reads this hint when a texture is created, so it has to be set before the texture
        // is.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("Vorpel present", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 3 * screenWidth,
                                  3 * screenHeight, SDL_WINDOW_RESIZABLE);
        if (window) renderer = SDL_CreateRenderer(window, -1, rendererFlags);
        if (renderer)
            texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, screenWidth,
                                        screenHeight);
    }
    // Torn down in the reverse order of creation: destroying a renderer also frees its textures,
    // so the texture has to go first.
    ~PresentWindow() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

// Arg: 0 for the renderer SDL picks (as the program does), 1 for SDL's software renderer.
void presentFrame(benchmark::State& run) {
    // Neither set of flags asks for vsync, which would make the loop time the display's refresh
    // instead of the work.
    PresentWindow shown(run.range(0) == 0 ? 0 : SDL_RENDERER_SOFTWARE);
    if (!shown.texture) {
        run.SkipWithError("no window: run it with a display (DISPLAY, or under xvfb-run)");
        return;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(shown.renderer, &info) == 0) run.SetLabel(info.name);
    std::vector<std::uint8_t> pixels(screenWidth * screenHeight), registers(768);
    // The cast wraps at 256, so neighbours differ in both directions: pixel 1 gets 7, pixel 37
    // gets 259 - 256 = 3, and pixel 320 gets 2241, which wraps to 193.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7 + i / 320);
    for (std::size_t i = 0; i < registers.size(); ++i) registers[i] = static_cast<std::uint8_t>(i % 64);
    int step = 0;
    for (auto _ : run) {
        void* memory = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(shown.texture, nullptr, &memory, &pitch) == 0) {
            auto* rows = static_cast<std::uint32_t*>(memory);
            // SDL gives the pitch in bytes while the rows are 32-bit pixels, hence the division by
            // 4. The whole frame is written each time because a locked streaming texture need not
            // still hold its old pixels.
            convertFrameRect(pixels.data(), colourTableFor(registers.data()), rows, pitch / 4, 1,
                             {0, 0, screenWidth, screenHeight});
            // Drawn after the conversion, which would otherwise paint over it.
            drawArrowPointer(rows, pitch / 4, step % screenWidth, 100);
            SDL_UnlockTexture(shown.texture);
        }
        Letterbox box = letterboxFor(3 * screenWidth, 3 * screenHeight);
        SDL_Rect target{box.x, box.y, box.width, box.height};
        SDL_SetRenderDrawColor(shown.renderer, 0, 0, 0, 255);
        SDL_RenderClear(shown.renderer);
        SDL_RenderCopy(shown.renderer, shown.texture, nullptr, &target);
        SDL_RenderPresent(shown.renderer);
        SDL_PumpEvents();
        ++step;
    }
}
BENCHMARK(presentFrame)->ArgName("software")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The back end's own present: the frame converted at the whole scale straight into the window's
// pixels, without GL. Arg: 0 for the whole frame, 1 for the rectangle a pointer move changes.
void presentToWindowSurface(benchmark::State& run) {
    // Has to come before the window's surface is first asked for, as SDL settles then how the
    // surface reaches the screen.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        run.SkipWithError("no window: run it with a display (DISPLAY, or under xvfb-run)");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("Vorpel present", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          3 * screenWidth, 3 * screenHeight, SDL_WINDOW_RESIZABLE);
    // The surface belongs to the window and is not freed here. A missing window gives a null
    // surface, so the test below covers both.
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    // The loop writes whole 32-bit values, so a surface of another pixel size cannot be used.
    if (!surface || surface->format->BytesPerPixel != 4) {
        run.SkipWithError("no 32-bit window surface");
        SDL_Quit();
        return;
    }
    std::vector<std::uint8_t> pixels(screenWidth * screenHeight), registers(768);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7 + i / 320);
    for (std::size_t i = 0; i < registers.size(); ++i) registers[i] = static_cast<std::uint8_t>(i % 64);
    bool whole = run.range(0) == 0;
    int step = 0;
    for (auto _ : run) {
        // Stops short of the right edge: on a frame 320 wide the column runs from 0 to 307, and
        // the arrow, drawn one further on, reaches 308.
        int column = step % (screenWidth - 12);
        // One rectangle spans the arrow's old place and its new one, so a single conversion both
        // wipes the old arrow and renews the ground under the new.
        FrameRect rect = whole ? FrameRect{0, 0, screenWidth, screenHeight}
                               : unite(arrowRect(column, 100), arrowRect(column + 1, 100));
        int pitch = surface->pitch / 4;
        auto* origin = static_cast<std::uint32_t*>(surface->pixels);
        convertFrameRect(pixels.data(), colourTableFor(registers.data()), origin, pitch, 3, rect);
        drawArrowPointer(origin, pitch, column + 1, 100, 3);
        // The rectangle is in frame pixels but SDL wants window pixels: x = 10 becomes 30 at the
        // scale of 3.
        SDL_Rect changed{rect.x * 3, rect.y * 3, rect.width * 3, rect.height * 3};
        SDL_UpdateWindowSurfaceRects(window, &changed, 1);
        SDL_PumpEvents();
        ++step;
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
}
BENCHMARK(presentToWindowSurface)->ArgName("pointerMove")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
