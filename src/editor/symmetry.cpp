// SPDX-License-Identifier: MIT
// The mirror modes: the images of a painted cell.
#include "editor/symmetry.h"

#include <algorithm>
#include <cstdint>

#include "editor/screen.h"
#include "state/editor_state.h"

namespace {

void addImage(MirrorImages& images, CellPosition cell) {
    if (!images.contains(cell)) images.cells[images.count++] = cell;
}

}  // namespace

bool MirrorImages::contains(CellPosition cell) const { return std::find(begin(), end(), cell) != end(); }

MirrorImages mirrorImages(CellPosition cell) {
    int w = state.work.picture.width, h = state.work.picture.height;
    MirrorImages images;
    addImage(images, cell);
    if (state.modes.mirrorAcross) addImage(images, {w - 1 - cell.x, cell.y});
    if (state.modes.mirrorDown) {
        int across = images.count;
        for (int i = 0; i < across; ++i) addImage(images, {images.cells[i].x, h - 1 - images.cells[i].y});
    }
    return images;
}

static bool paintOne(CellPosition cell) {
    std::int16_t& stored = state.work.picture.at(cell.x, cell.y);
    bool changed = stored != state.paint.currentColour;
    stored = static_cast<std::int16_t>(state.paint.currentColour);
    drawCell(cell.x, cell.y, state.paint.currentColour);
    return changed;
}

// A filled rectangle of the whole picture paints every cell through here: without the modes the
// cell alone, with no images to work out.
bool paintWithMirrorImages(CellPosition cell) {
    if (!state.modes.mirrorAcross && !state.modes.mirrorDown) return paintOne(cell);
    bool changed = false;
    for (CellPosition image : mirrorImages(cell)) changed = paintOne(image) || changed;
    return changed;
}
