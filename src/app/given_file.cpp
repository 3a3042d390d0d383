// SPDX-License-Identifier: MIT
// Files given to the editor from outside: the one named on the command line and those dropped
// on the window.
#include "app/given_file.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "app/dispatch.h"
#include "core/codepage.h"
#include "core/file_kinds.h"
#include "editor/undo.h"
#include "files/picture_opens.h"
#include "files/saved_screen.h"
#include "platform/file_access.h"
#include "platform/file_names.h"
#include "platform/folder.h"
#include "platform/language.h"
#include "platform/mouse.h"
#include "state/editor_state.h"
#include "ui/frame.h"
#include "ui/yes_no.h"

namespace fs = std::filesystem;

namespace {

// The program's name for an operating-system file name as its lists show it (decomposed letters
// composed, an older system's Latin-1 read as such), or the empty text when the code page cannot
// show it (such a file cannot be named inside the editor). The opens find the file by it as they
// find every name.
std::string programName(const std::string& osName) { return shownFileName(osName); }

void refuseKind(const std::string& osName) {
    std::string name = utf8ToCp865(osName).substr(0, 12);
    hidePointer();
    showMessage(text(TextKey::onlyTheseKinds), text(TextKey::givenFileName, {{"name", name}}), 4, 3);
    showPointer();
}

}  // namespace

void openStartFile(const std::string& osName) {
    std::error_code error;
    if (!fs::exists(pathInFolder("", osName), error)) return showFileFailure(failureMessage(ENOENT));
    const FileKindRow& row = rowByName(osName);
    if (row.editorUse != EditorUse::opensPicture && row.editorUse != EditorUse::loadsPalette) return refuseKind(osName);
    std::string name = programName(osName);
    if (name.empty()) return showFileFailure(std::string(text(TextKey::badFileName)));
    beginPictureChange();
    if (row.editorUse == EditorUse::loadsPalette)
        loadPaletteFrom(folderPath(name));
    else
        openPictureWithColours(row.kind, name);
    endPictureChange();
}

void openDroppedFile(const std::string& path) {
    fs::path file(path);
    const FileKindRow& row = rowByName(file.filename().string());
    if (row.editorUse != EditorUse::opensPicture && row.editorUse != EditorUse::loadsPalette)
        return refuseKind(file.filename().string());
    if (row.editorUse == EditorUse::loadsPalette) {
        beginPictureChange();
        loadPaletteFrom(path);
        endPictureChange();
        return;
    }
    std::string name = programName(file.filename().string());
    if (name.empty()) return showFileFailure(std::string(text(TextKey::badFileName)));

    freePointer();
    if (state.work.modifiedFlag == 'T' && askYesNo(text(TextKey::openUnsavedQuestion)) != 1) return;
    std::error_code error;
    if (file.has_parent_path()) fs::current_path(file.parent_path(), error);
    if (error) return showFileFailure(failureMessage(error.value()));
    beginPictureChange();
    openNamedPicture(row.kind, name);
    endPictureChange();
    finishCommand();
}
