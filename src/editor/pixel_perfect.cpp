// SPDX-License-Identifier: MIT
// The pixel-perfect pencil: the corner of each L a stroke makes gets back its colour.
#include "editor/pixel_perfect.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "editor/screen.h"
#include "editor/symmetry.h"
#include "editor/undo.h"
#include "platform/mouse.h"
#include "state/editor_state.h"

namespace {

bool shareASide(CellPosition a, CellPosition b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1; }
bool touchAtACorner(CellPosition a, CellPosition b) { return std::abs(a.x - b.x) == 1 && std::abs(a.y - b.y) == 1; }

// The middle cell shares a side with each of the others, which touch only at a corner.
bool formAnL(CellPosition first, CellPosition corner, CellPosition last) {
    return shareASide(first, corner) && shareASide(corner, last) && touchAtACorner(first, last);
}

// The corner and its mirror images get their colour from before the stroke back, except an image
// that is also the L's first or last cell or one of their images: with a mirror axis between
// them, the stroke and its image run into each other, and neither may take a cell the other keeps.
void giveBackCorner(CellPosition first, CellPosition corner, CellPosition last) {
    const PencilStroke& stroke = state.paint.pencilStroke;
    Picture& picture = state.work.picture;
    // No record while P was off at the stroke's start; and work put back by undo during the
    // stroke may have another size than the record.
    if (stroke.before.width != picture.width || stroke.before.height != picture.height) return;
    MirrorImages kept = mirrorImages(first), keptToo = mirrorImages(last);
    for (CellPosition image : mirrorImages(corner)) {
        if (kept.contains(image) || keptToo.contains(image)) continue;
        std::int16_t before = stroke.before.at(image.x, image.y);
        if (picture.at(image.x, image.y) == before) continue;
        continuePictureChange();
        picture.at(image.x, image.y) = before;
        hidePointer();
        drawCell(image.x, image.y, before);
        showPointer();
    }
}

}  // namespace

// Without the mode the record stays empty, and P switched on during the stroke gives nothing back
// until the next one.
void startPixelPerfectStroke() {
    PencilStroke& stroke = state.paint.pencilStroke;
    stroke.lastCells.clear();
    if (state.modes.pixelPerfect)
        stroke.before = state.work.picture;
    else
        stroke.before = Picture{};
}

void followPixelPerfectStroke(CellPosition cell) {
    std::vector<CellPosition>& cells = state.paint.pencilStroke.lastCells;
    if (!cells.empty() && cells.back() == cell) return;  // the pointer stays on the cell
    cells.push_back(cell);
    if (cells.size() > 3) cells.erase(cells.begin());
    if (cells.size() == 3 && formAnL(cells[0], cells[1], cells[2])) {
        giveBackCorner(cells[0], cells[1], cells[2]);
        cells.erase(cells.begin() + 1);
    }
}
