// SPDX-License-Identifier: MIT
// The onion skin (O): the previous frame of the picture's series shown through the canvas's empty
// cells. A cell of colour 0 where that frame has a colour shows it in a checkerboard with colour
// 0, every other pixel of the screen, which no painted cell ever looks like: a painted cell is
// one colour all over. It is drawn on the canvas alone; the picture, the 1:1 preview, the picker,
// the fill and every save see only the picture's own cells.
#pragma once

#include <array>
#include <cstdint>

// What a redraw of the canvas looks up once: whether the onion shows, and the entries of the
// palette as it is now that show the frame's cells.
struct OnionSkin {
    bool shown = false;  // the onion is on and there is a previous frame
    const std::array<std::uint8_t, 256>* entries = nullptr;

    // The colour the onion shows at a cell of the picture, 0 for none.
    int colourAt(int x, int y) const;
};
OnionSkin onionSkin();

// Whether a screen pixel of an empty cell shows the onion's colour: one of the checkerboard's.
inline bool onionPixel(int screenX, int screenY) { return (screenX + screenY) % 2 == 0; }

// Reads the previous frame of the work's series anew while the onion is on (the work, its file or
// the folder may have changed), or lets it go while the onion is off. The screen's rebuild and
// the O key call it.
void renewOnionFrame();
