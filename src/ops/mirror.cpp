// Mirroring the picture left to right.
#include "ops/mirror.h"

#include <utility>

#include "core/numbers.h"
#include "editor/screen.h"
#include "state/editor_state.h"

void mirrorPicture() {
    int w = state.picture.width;
    // Rounding half to even: an odd width either swaps its middle column with itself or leaves it.
    int half = roundToInt(w / 2.0);
    for (int y = 0; y < state.picture.height; ++y)
        for (int x = 0; x < half; ++x) std::swap(state.picture.at(x, y), state.picture.at(w - 1 - x, y));
    buildEditorScreen();
}
