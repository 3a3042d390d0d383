// SPDX-License-Identifier: MIT
// The text renderer: the program's own font drawn pixel by pixel on the graphics screen.
#include "platform/text.h"

#include "platform/backend.h"
#include "platform/display.h"

// The font the texts are drawn in, empty until loadFont.
static FontTable font{};

void loadFont() { font = builtInFont; }

void resetFont() { font = FontTable{}; }

// The glyph pixel of one row and column at its place, with its shadow after it.
static void drawGlyphPixel(int column, int row, int x, int y, int colour, int scale, int shadow) {
    if (scale == 1) {
        setPixel(x + column + 1, y + row, colour);
        if (shadow != 0) setPixel(x + column + 2, y + row + 1, 0);
        return;
    }
    int X = x + column * scale, Y = y + row * scale;
    fillBox(X, Y, X + scale - 1, Y + scale - 1, colour);
    if (shadow != 0) fillBox(X + scale, Y + scale, X + 2 * scale - 1, Y + 2 * scale - 1, 0);
}

void drawText(std::string_view text, int x, int y, int colour, int scale, int shadow, float seconds) {
    // Its polls take keys in to discard them; they are no point where the program waits.
    backendBeginDrawing();
    flushKeys();
    int length = static_cast<int>(text.size());
    if (x == -1) x = (320 - length * scale * 6) / 2;

    for (int k = 0; k < length; ++k) {
        int g = static_cast<unsigned char>(text[k]) - 33;
        if (g < 0 || g > 139) continue;
        for (int j = 0; j < 6; ++j) {
            int bits = font[6 * g + j];
            for (int r = 0; r < 8; ++r)
                if (bits & (1 << r))
                    drawGlyphPixel(6 * k + j, r, x, y, colour == -1 ? 90 + 3 * r : colour, scale, shadow);
        }
    }

    // A pause is a wait of its own; the single poll without one belongs to the drawing.
    if (seconds > 0) backendEndDrawing();
    pauseUnlessKey(seconds);
    if (seconds <= 0) backendEndDrawing();
}
