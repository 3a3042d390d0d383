// Undo and redo: pictures kept in the editor state's history, swapped with the current one.
#include "editor/undo.h"

#include <cstddef>
#include <utility>

#include "app/editor_state.h"
#include "editor/screen.h"
#include "editor/tiling.h"

// Each step keeps only the picture before it: the picture after the latest step is the current
// one, so undo moves the current picture to the redo side and takes the step's in its place, and
// redo does the opposite. Every step thus costs one picture, at most about 20 KB.

namespace {

// The steps kept; when one more is made, the oldest goes.
constexpr std::size_t undoDepth = 100;

// Only the cells of the picture count; the spare column and row are not part of what a user sees.
bool samePicture(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height) return false;
    for (int x = 0; x < a.width; ++x)
        for (int y = 0; y < a.height; ++y)
            if (a.at(x, y) != b.at(x, y)) return false;
    return true;
}

// The picture put back may have another size, so the whole screen is built anew, and a selection
// made on another picture must not be cropped or moved. The picture put back may differ from the
// one last saved, so New and the opens ask again.
void showSwappedPicture() {
    state.areaSelected = 'F';
    state.modifiedFlag = 'T';
    computeTileCounts();
    buildEditorScreen();
}

}  // namespace

void beginPictureChange() {
    endPictureChange();
    state.undoHistory.before = state.picture;
    state.undoHistory.changeOpen = true;
}

void continuePictureChange() {
    if (!state.undoHistory.changeOpen) beginPictureChange();
}

void endPictureChange() {
    UndoHistory& history = state.undoHistory;
    if (!history.changeOpen) return;
    history.changeOpen = false;
    Picture before = std::exchange(history.before, Picture{});
    if (samePicture(before, state.picture)) return;
    history.undoSteps.push_back(std::move(before));
    if (history.undoSteps.size() > undoDepth) history.undoSteps.pop_front();
    history.redoSteps.clear();
}

void undoPictureChange() {
    endPictureChange();  // a stroke still held is the latest step
    UndoHistory& history = state.undoHistory;
    if (history.undoSteps.empty()) return;
    history.redoSteps.push_back(std::exchange(state.picture, std::move(history.undoSteps.back())));
    history.undoSteps.pop_back();
    showSwappedPicture();
}

void redoPictureChange() {
    endPictureChange();  // a stroke still held is a new action, which drops what could be redone
    UndoHistory& history = state.undoHistory;
    if (history.redoSteps.empty()) return;
    history.undoSteps.push_back(std::exchange(state.picture, std::move(history.redoSteps.back())));
    history.redoSteps.pop_back();
    showSwappedPicture();
}
