// SPDX-License-Identifier: MIT
// Undo and redo: snapshots of the work kept in the editor state's history, swapped with the
// current work.
#include "editor/undo.h"

#include <cstddef>
#include <utility>

#include "editor/screen.h"
#include "platform/display.h"
#include "state/editor_state.h"

// Each step keeps only the work before it: the work after the latest step is the current one, so
// undo moves the current work to the redo side and takes the step's in its place, and redo does
// the opposite. Every step thus costs one picture and one palette, at most about 21 KB.
//
// Each state of the work has a version number. The files hold the clean version; undo and redo
// compare the version they put back with it to set the modified flag, so work that differs from
// every file the editor knows of never shows as saved.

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

// Whether the work's picture or palette differs from a snapshot's.
bool changedSince(const UndoSnapshot& snapshot) {
    return !samePicture(snapshot.work.picture, state.work.picture) || snapshot.work.palette != state.work.palette;
}

UndoSnapshot currentWork() {
    const UndoHistory& history = state.undoHistory;
    return {state.work, history.version, history.cleanVersion};
}

// The flag as it was when the snapshot was taken, unless a file has been written or read since:
// then only the work a file holds is unmodified.
Flag modifiedFlagOf(const UndoSnapshot& snapshot) {
    const UndoHistory& history = state.undoHistory;
    if (snapshot.version == history.cleanVersion) return 'F';
    if (snapshot.cleanThen == history.cleanVersion) return snapshot.work.modifiedFlag;
    return 'T';
}

// The work put back may have another size and palette, so the whole screen is built anew, and a
// selection made on another picture must not be cropped or moved. A zoomed view stays while the
// size does.
void putBack(UndoSnapshot snapshot) {
    UndoHistory& history = state.undoHistory;
    Flag modifiedFlag = modifiedFlagOf(snapshot);
    bool sameSize = snapshot.work.picture.width == state.work.picture.width &&
                    snapshot.work.picture.height == state.work.picture.height;
    state.work = std::move(snapshot.work);
    state.work.modifiedFlag = modifiedFlag;
    history.version = snapshot.version;
    ++history.edits;
    setColourRegisters(state.work.palette);
    state.paint.areaSelected = 'F';
    if (sameSize)
        buildEditorScreen();
    else
        showResizedPicture();
}

}  // namespace

void beginPictureChange() {
    endPictureChange();
    state.undoHistory.before = currentWork();
    state.undoHistory.changeOpen = true;
}

void continuePictureChange() {
    UndoHistory& history = state.undoHistory;
    if (!history.changeOpen) {
        beginPictureChange();
        history.strokeOpen = true;
    }
    ++history.edits;
}

void endPictureChange() {
    UndoHistory& history = state.undoHistory;
    if (!history.changeOpen) return;
    bool stroke = std::exchange(history.strokeOpen, false);
    history.changeOpen = false;
    UndoSnapshot before = std::exchange(history.before, UndoSnapshot{});
    if (changedSince(before)) {
        history.undoSteps.push_back(std::move(before));
        if (history.undoSteps.size() > undoDepth) history.undoSteps.pop_front();
        history.redoSteps.clear();
        history.version = ++history.lastVersion;
        // A stroke counted each of its cells as it painted them: its end changes nothing more.
        if (!stroke) ++history.edits;
    }
    if (std::exchange(history.savedInChange, false)) noteWorkSaved();
}

void undoPictureChange() {
    endPictureChange();  // a stroke still held is the latest step
    UndoHistory& history = state.undoHistory;
    if (history.undoSteps.empty()) return;
    history.redoSteps.push_back(currentWork());
    UndoSnapshot snapshot = std::move(history.undoSteps.back());
    history.undoSteps.pop_back();
    putBack(std::move(snapshot));
}

void redoPictureChange() {
    endPictureChange();  // a stroke still held is a new action, which drops what could be redone
    UndoHistory& history = state.undoHistory;
    if (history.redoSteps.empty()) return;
    history.undoSteps.push_back(currentWork());
    UndoSnapshot snapshot = std::move(history.redoSteps.back());
    history.redoSteps.pop_back();
    putBack(std::move(snapshot));
}

void noteWorkSaved() {
    UndoHistory& history = state.undoHistory;
    // An open's new work gets its version only when its change ends. A save's work is the one
    // its command began with, and it is on the disk from now on: it counts as saved at once, so
    // that nothing (a signal, a kill, the recovery file) takes it for unsaved while the command
    // still shows that it is saved.
    if (history.changeOpen && changedSince(history.before)) {
        history.savedInChange = true;
        return;
    }
    history.cleanVersion = history.version;
    ++history.edits;
}

void noteWorkRestored() {
    UndoHistory& history = state.undoHistory;
    history.version = ++history.lastVersion;
    ++history.edits;
}

bool unsavedWork() {
    const UndoHistory& history = state.undoHistory;
    if (history.strokeOpen) return true;
    return history.version != history.cleanVersion;
}

WorkState wholeWork() {
    const UndoHistory& history = state.undoHistory;
    return history.changeOpen && !history.strokeOpen ? history.before.work : state.work;
}
