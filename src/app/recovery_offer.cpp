// SPDX-License-Identifier: MIT
// The recovery files of editors that ended without saving: the question after the splash, and
// what becomes of a file that cannot be read.
#include <string>

#include "app/recovery.h"
#include "core/codepage.h"
#include "editor/screen.h"
#include "editor/undo.h"
#include "files/palette.h"
#include "files/recovery_file.h"
#include "platform/display.h"
#include "platform/folder.h"
#include "platform/language.h"
#include "platform/mouse.h"
#include "platform/session.h"
#include "state/editor_state.h"
#include "ui/frame.h"
#include "ui/yes_no.h"

namespace {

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

std::string nameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// A name as a message box shows it: at most 49 characters, the box's widest line, with its
// middle left out of a longer one.
std::string shownName(const std::string& name) {
    constexpr std::size_t widest = 49;
    if (name.size() <= widest) return name;
    return name.substr(0, 23) + ".." + name.substr(name.size() - (widest - 25));
}

// A file that cannot be read is set aside, so it is told of once; one that cannot be moved is
// named, for the user to remove, and passed over.
void setUnreadableAside(const std::string& path, const std::string& why) {
    std::string failure = setRecoveryFileAside(path, state.recovery.key);
    if (failure.empty()) {
        printWarning(terminalText(TextKey::recoveryFileSetAside,
                                  {{"path", path}, {"why", why}, {"aside", state.recovery.key + ".old"}}));
        showMessage(text(TextKey::recoveryUnreadable), text(TextKey::recoverySetAside), 33, 3);
    } else {
        printWarning(
            terminalText(TextKey::recoveryFileStuck, {{"path", path}, {"why", why}, {"reason", cp865ToUtf8(failure)}}));
        showMessage(text(TextKey::recoveryStuck), shownName(nameOf(path)), 33, 3);
    }
}

enum class Offer { restored, declined, passedOver };

Offer offerRecoveryFile(const std::string& path) {
    RecoveryFile recovery = readRecoveryFileAt(path);
    if (recovery.result == RecoveryRead::gone) return Offer::passedOver;  // another editor took it
    if (recovery.result != RecoveryRead::read) {
        setUnreadableAside(path, recovery.failure);
        return Offer::declined;
    }
    // Another folder whose name gives the same key, or an editor still at work.
    if (recovery.contents.folder != state.recovery.folder || processRunning(recovery.contents.writer))
        return Offer::passedOver;
    if (askYesNo(text(TextKey::recoverQuestion)) != 1) {
        // Left where it is, it is asked about again at the next start.
        if (std::string failure = setRecoveryFileAside(path, state.recovery.key); !failure.empty())
            printWarning(
                terminalText(TextKey::recoveryNotSetAside, {{"path", path}, {"reason", cp865ToUtf8(failure)}}));
        return Offer::declined;
    }
    restoreWork(recovery.contents);
    // This editor's own file holds the work before the old one goes: at once, or with the first
    // write that reaches the disk.
    writeRecoveryNow();
    if (recoveryFileOnDisk())
        deleteFile(path);
    else
        state.recovery.formerPaths.push_back(path);
    return Offer::restored;
}

}  // namespace

void offerRecovery() {
    RecoveryRecord& recovery = state.recovery;
    if (recovery.stateFolder.empty() || recovery.key.empty()) return;
    takeInStrayRecoveryFiles(recovery.stateFolder);
    for (const std::string& path : recoveryFilesOf(recovery.stateFolder, recovery.key)) {
        if (path == recovery.path) continue;
        if (offerRecoveryFile(path) == Offer::restored) break;
    }
    setPointerPosition(100, 100);
}
