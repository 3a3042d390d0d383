// SPDX-License-Identifier: MIT
// The recovery file: when it is written and removed, where it goes, and what the user is told
// when it cannot be written.
#include "app/recovery.h"

#include <string>
#include <utility>

#include "core/codepage.h"
#include "editor/undo.h"
#include "files/recovery_file.h"
#include "platform/display.h"
#include "platform/files_behind.h"
#include "platform/language.h"
#include "platform/mouse.h"
#include "platform/session.h"
#include "state/editor_state.h"
#include "ui/frame.h"

// The file is written from the program's poll, whatever the program waits in: a change made
// after a second without a write is written at the next poll, and a burst of changes (a stroke,
// quick clicks) once a second, so the file is at most about a second behind the work. The poll
// only makes the file's bytes, some microseconds' work; the file is replaced and synced behind
// the program's back, since on a busy disk that can take a tenth of a second or more. Only the
// ends of the program, and the restore that removes an older file, wait until it is on the disk.
//
// A write that fails (a full disk, a state folder the user may not write in) is tried again a
// second later, for as long as there is unsaved work. The user is told once on the screen and
// on standard error, and again once it is written after all.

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

// The file cannot be written: the screen's words for why (a message box's second line, code page
// 865), and the line for standard error with what the box has no room for.
void noteFailure(const std::string& shown, const Wording& told) {
    RecoveryRecord& recovery = state.recovery;
    bool first = recovery.failure.empty();
    recovery.failure = shown;
    if (!first) return;
    printWarning(terminalText(told));
    recovery.notice = RecoveryNotice::notWritten;
}

void noteWritten() {
    RecoveryRecord& recovery = state.recovery;
    if (recovery.failure.empty()) return;
    recovery.failure.clear();
    printWarning(terminalText(TextKey::recoveryWrittenAgain, {{"path", recovery.path}}));
    // Gone before the screen could tell it, the trouble needs no word that it is over.
    recovery.notice =
        recovery.notice == RecoveryNotice::notWritten ? RecoveryNotice::none : RecoveryNotice::writtenAgain;
}

// What the writer finished since the last poll: a write of this editor's file that failed is
// tried again, and once it is on the disk the files under earlier folders' names go.
void takeOutcomes() {
    RecoveryRecord& recovery = state.recovery;
    for (const FileBehindOutcome& outcome : takeFileBehindOutcomes()) {
        if (outcome.path != recovery.path) continue;
        if (!outcome.failure.empty()) {
            recovery.writtenEdits = -1;
            noteFailure(outcome.failure, {TextKey::recoveryCannotBeWritten,
                                          {{"path", recovery.path}, {"reason", cp865ToUtf8(outcome.failure)}}});
            continue;
        }
        noteWritten();
        for (const std::string& former : recovery.formerPaths) deleteFileBehind(former);
        recovery.formerPaths.clear();
    }
}

// Where the file goes. The working folder may have changed since the last write (a dropped
// file's folder): the file follows it, and the one under the old folder's name goes once the
// new one is on the disk.
void placeRecoveryFile() {
    RecoveryRecord& recovery = state.recovery;
    std::string here = currentFolderPath();
    if (here.empty()) here = recovery.folder;  // a folder taken away: the work still counts as its
    std::string folder = stateFolder();
    std::string path =
        here.empty() || folder.empty() ? std::string() : recoveryFilePath(folder, here, recovery.writer.pid);
    recovery.folder = here;
    recovery.key = here.empty() ? std::string() : recoveryKey(here);
    recovery.stateFolder = folder;
    if (path == recovery.path) return;
    if (recovery.written) recovery.formerPaths.push_back(recovery.path);
    std::erase(recovery.formerPaths, path);
    recovery.path = path;
    recovery.written = false;
    recovery.writtenEdits = -1;
}

void writeRecoveryFile() {
    RecoveryRecord& recovery = state.recovery;
    long edits = state.undoHistory.edits;
    recovery.lastWrite = recovery.now;
    placeRecoveryFile();
    if (recovery.path.empty()) {
        // The tests' runs that keep no state have no reason for it.
        std::string missing = stateFolderMissing();
        if (recovery.folder.empty()) missing = terminalText(TextKey::noWorkingFolder);
        if (!missing.empty())
            noteFailure(std::string(text(TextKey::pathNotFound)), {TextKey::noPlaceForRecovery, {{"reason", missing}}});
        return;
    }
    // The folder is made with the first file: a user who never changes a picture gets neither.
    if (std::string failure = makeStateFolder(); !failure.empty())
        return noteFailure(failure, {TextKey::recoveryFolderNotMade,
                                     {{"folder", recovery.stateFolder}, {"reason", cp865ToUtf8(failure)}}});
    writeFileBehind(recovery.path, recoveryFileBytes(contentsOf(wholeWork())));
    recovery.written = true;
    recovery.writtenEdits = edits;
}

// After any write still under way, so the file is never written again once it is gone.
void removeRecoveryFile() {
    RecoveryRecord& recovery = state.recovery;
    if (recovery.written) deleteFileBehind(recovery.path);
    for (const std::string& former : recovery.formerPaths) deleteFileBehind(former);
    recovery.formerPaths.clear();
    recovery.written = false;
    recovery.writtenEdits = -1;
}

// Whether the working folder is another than the file's, looked at once a second at most: a
// move to another folder (a dropped file's) with no change of the work moves the file too.
bool workingFolderMoved() {
    RecoveryRecord& recovery = state.recovery;
    if (secondsBetween(recovery.folderLooked, recovery.now) < writeInterval) return false;
    recovery.folderLooked = recovery.now;
    std::string here = currentFolderPath();
    return !here.empty() && here != recovery.folder;
}

bool fileHoldsTheWork() {
    const RecoveryRecord& recovery = state.recovery;
    return recovery.written && recovery.writtenEdits == state.undoHistory.edits;
}

// The file as the work asks, at once: written when the work is unsaved and the file lacks it,
// removed when nothing is unsaved.
void keepFileInStep() {
    if (!unsavedWork()) return removeRecoveryFile();
    if (!fileHoldsTheWork()) writeRecoveryFile();
}

}  // namespace

void startRecovery() {
    state.recovery = RecoveryRecord{};
    state.recovery.writer = thisProcess();
    placeRecoveryFile();
}

void keepRecoveryCurrent(double seconds) {
    RecoveryRecord& recovery = state.recovery;
    recovery.now = seconds;
    takeOutcomes();
    if (!unsavedWork()) return removeRecoveryFile();
    if (fileHoldsTheWork() && !workingFolderMoved()) return;
    if (secondsBetween(recovery.lastWrite, seconds) >= writeInterval)
        writeRecoveryFile();
    else if (recovery.failure.empty())
        waitingOnTheClock();  // a poll that slept on would write it late; a retry may be late
}

void writeRecoveryNow() {
    keepFileInStep();
    finishFilesBehind();
    takeOutcomes();
    // A write that failed is tried once more, and the files under earlier folders' names go.
    keepFileInStep();
    finishFilesBehind();
    takeOutcomes();
}

bool recoveryFileOnDisk() { return fileHoldsTheWork(); }

void discardRecovery() {
    removeRecoveryFile();
    finishFilesBehind();
}

void showRecoveryNotice() {
    RecoveryRecord& recovery = state.recovery;
    if (recovery.notice == RecoveryNotice::none) return;
    // Not in the middle of a stroke or a drag, which the box would cut short.
    if (mouseReading().leftButton != 0 || mouseReading().rightButton != 0) return;
    RecoveryNotice notice = std::exchange(recovery.notice, RecoveryNotice::none);
    hidePointer();
    if (notice == RecoveryNotice::notWritten)
        showMessage(text(TextKey::recoveryUnprotected), recovery.failure, 4, 3);
    else
        showMessage(text(TextKey::recoveryProtectedAgain), "", 33, 2);
    showPointer();
}
