// SPDX-License-Identifier: MIT
// What the opens of pictures read as cells do once they have them.
#include "files/opened_picture.h"

#include "editor/screen.h"
#include "editor/selection.h"
#include "editor/undo.h"
#include "state/editor_state.h"

void takeOpenedPicture(const PictureCells& cells, const std::string& path) {
    allocatePicture(state.work.picture, cells.width, cells.height);
    if (!selectionFitsPicture()) state.paint.areaSelected = 'F';
    for (int y = 0; y < cells.height; ++y)
        for (int x = 0; x < cells.width; ++x) state.work.picture.at(x, y) = cells.at(x, y);
    state.work.file = path;
    showResizedPicture();
    state.work.modifiedFlag = 'F';
    noteWorkSaved();
}
