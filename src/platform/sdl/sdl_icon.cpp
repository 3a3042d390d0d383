// SPDX-License-Identifier: MIT
// The window's icon: the program's own 16 x 16 picture from the data folder, drawn twice its size
// in the default palette, with colour 0 see-through.
#include <SDL.h>

#include <array>
#include <vector>

#include "core/block_image.h"
#include "core/memory_image_format.h"
#include "core/palette_table.h"
#include "platform/folder.h"
#include "platform/sdl/sdl_platform.h"

namespace {

constexpr int iconScale = 2;

}  // namespace

void setWindowIcon(SDL_Window* window) {
    FileBytes file = readWholeFile(backendDataFolder() + "/appicon.BSV");
    BlockImage block(4 + 100 * 100);
    // Without its icon the window keeps the desktop's own.
    if (!file.failure.empty() || !copyMemoryImage(file.bytes, block)) return;
    int width = blockWidth(block), height = blockHeight(block);
    if (width < 1 || width > 100 || height < 1 || height > 100) return;
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormat(0, width * iconScale, height * iconScale, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    std::array<std::uint32_t, 256> colours = colourTableFor(defaultPalette.data());
    colours[0] = 0;
    auto* rows = static_cast<std::uint32_t*>(icon->pixels);
    int pitch = icon->pitch / 4;
    for (int y = 0; y < icon->h; ++y)
        for (int x = 0; x < icon->w; ++x)
            rows[y * pitch + x] = colours[block[4 + (y / iconScale) * width + x / iconScale]];
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}
