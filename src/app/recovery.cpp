// SPDX-License-Identifier: MIT
// The recovery file: when it is written and removed, and the question after the splash.
#include "app/recovery.h"

#include <string>

#include "editor/screen.h"
#include "editor/undo.h"
#include "files/palette.h"
#include "files/recovery_file.h"
#include "platform/files_behind.h"
#include "platform/folder.h"
#include "platform/language.h"
#include "platform/mouse.h"
#include "platform/session.h"
#include "state/editor_state.h"
#include "ui/frame.h"
#include "ui/yes_no.h"

// The file is written from the program's poll, whatever the program waits in: a change made
// after a second without a write is written at the next poll, and a burst of changes (a stroke,
// quick clicks) once a second, so the file is at most about a second behind the work. The poll
// only makes the file's bytes, some microseconds' work; the file is replaced and synced behind
// the program's back, since on a busy disk that can take a tenth of a second or more. Only the
// ends of the program, and the restore that removes an older file, wait until it is on the disk.

namespace {

constexpr double writeInterval = 1.0;

double secondsBetween(double earlier, double later) {
    double elapsed = later - earlier;
    return elapsed < 0 ? elapsed + 86400 : elapsed;  // the clock falls back to 0 at midnight
}

RecoveryContents contentsOf(const WorkState& work) {
    RecoveryContents contents;
    contents.writer = state.recovery.writer;
    contents.folder = state.recovery.folder;
    contents.fileName = work.fileName;
    contents.modifiedFlag = work.modifiedFlag;
    contents.width = work.picture.width;
    contents.height = work.picture.height;
    for (int y = 0; y < work.picture.height; ++y)
        for (int x = 0; x < work.picture.width; ++x)
            contents.cells.push_back(static_cast<std::uint8_t>(work.picture.at(x, y)));
    contents.palette = work.palette;
    return contents;
}

void writeRecoveryFile() {
    RecoveryRecord& recovery = state.recovery;
    long edits = state.undoHistory.edits;
    recovery.lastWrite = recovery.now;
    // The folder is made with the first file: a user who never changes a picture gets neither.
    if (!makeStateFolder()) return;
    writeFileBehind(recovery.path, recoveryFileBytes(contentsOf(wholeWork())));
    recovery.written = true;
    recovery.writtenEdits = edits;
}

// A failed write (a full disk) is tried again a second later.
void noteFailedWrite() {
    if (fileBehindFailed()) state.recovery.writtenEdits = -1;
}

// Whether the file written last is on the disk, waiting for it.
bool writtenToDisk() {
    finishFilesBehind();
    noteFailedWrite();
    return state.recovery.writtenEdits >= 0;
}

// After any write still under way, so the file is never written again once it is gone.
void removeRecoveryFile() {
    RecoveryRecord& recovery = state.recovery;
    if (!recovery.written) return;
    deleteFileBehind(recovery.path);
    recovery.written = false;
    recovery.writtenEdits = -1;
}

// The work of the recovery file becomes the editor's, unsaved, on a screen built for it.
void restoreWork(const RecoveryContents& contents) {
    allocatePicture(state.work.picture, contents.width, contents.height);
    for (int y = 0; y < contents.height; ++y)
        for (int x = 0; x < contents.width; ++x)
            state.work.picture.at(x, y) = contents.cells[static_cast<std::size_t>(y) * contents.width + x];
    readPaletteBlock(contents.palette);
    state.work.fileName = fixedFileName(contents.fileName);
    state.work.modifiedFlag = 'T';
    state.paint.areaSelected = 'F';
    noteWorkRestored();
    showResizedPicture();
}

enum class Offer { restored, declined, passedOver };

Offer offerRecoveryFile(const std::string& path) {
    FileBytes file = readWholeFile(path);
    if (!file.failure.empty()) return Offer::passedOver;
    RecoveryFile recovery = readRecoveryFile(file.bytes);
    if (recovery.result != RecoveryRead::read) {
        showMessage(text(TextKey::recoveryUnreadable), text(TextKey::recoverySetAside), 33, 3);
        setRecoveryFileAside(path, state.recovery.key);
        return Offer::declined;
    }
    // Another folder whose name gives the same key, or an editor still at work.
    if (recovery.contents.folder != state.recovery.folder || processRunning(recovery.contents.writer))
        return Offer::passedOver;
    if (askYesNo(text(TextKey::recoverQuestion)) != 1) {
        setRecoveryFileAside(path, state.recovery.key);
        return Offer::declined;
    }
    restoreWork(recovery.contents);
    // This editor's own file holds the work before the old one goes.
    writeRecoveryFile();
    if (state.recovery.written && writtenToDisk()) deleteFile(path);
    return Offer::restored;
}

}  // namespace

void startRecovery() {
    RecoveryRecord& recovery = state.recovery;
    recovery = RecoveryRecord{};
    recovery.folder = currentFolderPath();
    std::string folder = stateFolder();
    if (recovery.folder.empty() || folder.empty()) return;
    recovery.key = recoveryKey(recovery.folder);
    recovery.writer = thisProcess();
    recovery.path = folder + "/" + recovery.key + "." + std::to_string(recovery.writer.pid) + ".recovery";
}

void keepRecoveryCurrent(double seconds) {
    RecoveryRecord& recovery = state.recovery;
    recovery.now = seconds;
    if (recovery.path.empty()) return;
    noteFailedWrite();
    if (!unsavedWork()) return removeRecoveryFile();
    if (recovery.written && recovery.writtenEdits == state.undoHistory.edits) return;
    if (secondsBetween(recovery.lastWrite, seconds) >= writeInterval) writeRecoveryFile();
}

void writeRecoveryNow() {
    if (!state.recovery.path.empty() && unsavedWork()) writeRecoveryFile();
    finishFilesBehind();
}

void discardRecovery() {
    if (!state.recovery.path.empty()) removeRecoveryFile();
    finishFilesBehind();
}

void offerRecovery() {
    RecoveryRecord& recovery = state.recovery;
    if (recovery.path.empty()) return;
    std::string folder = recovery.path.substr(0, recovery.path.rfind('/'));
    for (const std::string& path : recoveryFilesOf(folder, recovery.key)) {
        if (path == recovery.path) continue;
        if (offerRecoveryFile(path) == Offer::restored) break;
    }
    setPointerPosition(100, 100);
}
