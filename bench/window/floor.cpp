// SPDX-License-Identifier: MIT
// The least a window can do between a button press and showing it: a plain SDL program that
// waits for events and, at each press and each move with the left button held, fills its window
// with another colour and shows it at once. The input probe measures it beside the editor, as
// the floor of the latency.
#include <SDL.h>

int main(int, char**) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("Floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 600, SDL_WINDOW_SHOWN);
    if (!window) return 1;
    const Uint8 shades[][3] = {{200, 40, 40}, {40, 200, 40}, {40, 40, 200}};
    int next = 0;
    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
        if (event.type == SDL_QUIT) break;
        bool heldMove = event.type == SDL_MOUSEMOTION && (event.motion.state & SDL_BUTTON_LMASK) != 0;
        if (event.type != SDL_MOUSEBUTTONDOWN && event.type != SDL_WINDOWEVENT && !heldMove) continue;
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (!surface) continue;
        if (event.type != SDL_WINDOWEVENT) next = (next + 1) % 3;
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, shades[next][0], shades[next][1], shades[next][2]));
        SDL_UpdateWindowSurface(window);
    }
    SDL_Quit();
    return 0;
}
