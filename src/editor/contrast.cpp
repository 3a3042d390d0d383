// SPDX-License-Identifier: MIT
// The palette entries that stand out over the picture's colours.
#include "editor/contrast.h"

#include "state/editor_state.h"

namespace {

// The brightness of an entry as the eye weighs red, green and blue, 0 to 63 000.
int brightness(int colour) {
    const PaletteTable& palette = state.work.palette;
    return 299 * palette[3 * colour] + 587 * palette[3 * colour + 1] + 114 * palette[3 * colour + 2];
}

constexpr int halfBrightness = 63 * 1000 / 2;

}  // namespace

// Read from the palette each time, so that a loaded or edited palette counts at once.
ContrastColours contrastColours() {
    ContrastColours found{0, 0};
    int darkest = brightness(0), lightest = darkest;
    for (int colour = 1; colour < 256; ++colour) {
        int b = brightness(colour);
        if (b < darkest) found.darkest = colour, darkest = b;
        if (b > lightest) found.lightest = colour, lightest = b;
    }
    return found;
}

int standOutColour(int colour, const ContrastColours& colours) {
    return brightness(colour) >= halfBrightness ? colours.darkest : colours.lightest;
}

int standOutColour(int colour) { return standOutColour(colour, contrastColours()); }
