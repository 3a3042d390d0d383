// The soften filter: each cell moved towards the average colour of its neighbourhood.
#include "ops/soften.h"

#include <cstdint>
#include <vector>

#include "core/codepage.h"
#include "core/numbers.h"
#include "core/palette_table.h"
#include "editor/screen.h"
#include "state/editor_state.h"
#include "ui/frame.h"
#include "ui/text_entry.h"

namespace {

// The softened red, green and blue of every cell, three bytes a cell, column by column.
struct ChannelBuffer {
    int height = 0;
    std::vector<std::uint8_t> values;

    std::uint8_t& at(int x, int y, int c) { return values[(static_cast<std::size_t>(x) * height + y) * 3 + c]; }
};

int component(int colour, int c) { return state.palette[3 * colour + c]; }

// Channel c of cell (x, y) moved by the strength towards the rounded average of its neighbourhood.
int softenedComponent(int x, int y, int c, float strength) {
    int centre = component(state.picture.at(x, y), c);
    int sum = 0, count = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            float v = cellOrNone(x + dx, y + dy);
            if (v == -1) continue;
            ++count;
            sum += component(static_cast<int>(v), c);
        }
    int average = roundToInt(static_cast<double>(sum) / count);
    int difference = average - centre;
    // In double the product with the single-precision strength is exact, so the rounding sees the
    // true value: at 1 % a difference of 50 gives just under 0.5 and stays put.
    return roundToInt(centre + difference * static_cast<double>(strength));
}

}  // namespace

void softenPicture() {
    std::string answer = enterText(cp865("Hvor mange procent skal billedet blødgøres?"), "TAL", "50");
    float percent = static_cast<float>(readNumber(answer));
    if (percent < 1 || percent > 100) {
        showMessage(cp865("Ugyldig værdi!"), cp865("Kun tal mellem 1% og 100%"), 4, 3);
        return;
    }
    softenPictureBy(percent / 100.0f);
}

void softenPictureBy(float strength) {
    int w = state.picture.width, h = state.picture.height;
    ChannelBuffer softened{h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 3)};
    // The picture stays untouched through this pass, so every average sees the colours from before.
    for (int c = 0; c < 3; ++c)
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                softened.at(x, y, c) = static_cast<std::uint8_t>(softenedComponent(x, y, c, strength));

    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            state.picture.at(x, y) = static_cast<std::int16_t>(
                nearestColour(softened.at(x, y, 0), softened.at(x, y, 1), softened.at(x, y, 2)));
    // Drawn whole, which lays the tiled copies once rather than after every cell.
    drawAllCells();
}

int nearestColour(int red, int green, int blue) { return nearestColourIn(state.palette, red, green, blue); }
