// SPDX-License-Identifier: MIT
// Files given to the editor from outside: the one named on the command line and those dropped
// on the window.
#include "app/given_file.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "app/dispatch.h"
#include "core/codepage.h"
#include "editor/undo.h"
#include "files/bin.h"
#include "files/bsv.h"
#include "files/chooser.h"
#include "files/palette.h"
#include "files/saved_screen.h"
#include "platform/file_access.h"
#include "platform/folder.h"
#include "platform/language.h"
#include "platform/mouse.h"
#include "state/editor_state.h"
#include "ui/frame.h"
#include "ui/yes_no.h"

namespace fs = std::filesystem;

namespace {

// The program's name for an operating-system file name, or the empty text when the code page
// cannot write it (such a file cannot be named inside the editor).
std::string programName(const std::string& osName) {
    std::string name = utf8ToCp865(osName);
    return cp865ToUtf8(name) == osName ? name : std::string();
}

void refuseKind(const std::string& osName) {
    std::string name = utf8ToCp865(osName).substr(0, 12);
    hidePointer();
    showMessage(text(TextKey::onlyTheseKinds), text(TextKey::givenFileName, {{"name", name}}), 4, 3);
    showPointer();
}

// Opens a picture of the current folder as its chooser's Enter does: the file name becomes the
// row label, then the open reads it.
bool openChosenPicture(GivenKind kind, const std::string& name) {
    state.work.fileName = fixedFileName(rowLabel(name));
    return kind == GivenKind::bsv ? openBsvFile(name) : openBinFile(name);
}

void loadPaletteFrom(const std::string& path) {
    std::string failure = loadPaletteAt(path);
    if (!failure.empty()) showFileFailure(failure);
}

// The name of the PAL beside a BSV picture of the current folder, or the empty text.
std::string paletteBeside(const std::string& bsvName) {
    std::string palName = bsvName.substr(0, bsvName.size() - 4) + ".PAL";
    std::error_code error;
    return fs::is_regular_file(folderPath(palName), error) ? palName : std::string();
}

}  // namespace

GivenKind givenKind(std::string_view name) {
    if (name.size() < 4 || name[name.size() - 4] != '.') return GivenKind::other;
    std::string extension = asciiUpperCase(std::string(name.substr(name.size() - 3)));
    if (extension == "BSV") return GivenKind::bsv;
    if (extension == "BIN") return GivenKind::bin;
    if (extension == "PAL") return GivenKind::pal;
    return GivenKind::other;
}

void openStartFile(const std::string& osName) {
    GivenKind kind = givenKind(osName);
    if (kind == GivenKind::other) return refuseKind(osName);
    std::string name = programName(osName);
    if (name.empty()) return showFileFailure(std::string(text(TextKey::badFileName)));
    std::error_code error;
    if (!fs::exists(folderPath(name), error)) return showFileFailure(failureMessage(ENOENT));
    beginPictureChange();
    if (kind == GivenKind::pal) {
        loadPaletteFrom(folderPath(name));
    } else {
        bool opened = openChosenPicture(kind, name);
        // The picture in its own colours, as the converter and a file manager's thumbnail show it.
        std::string palName = paletteBeside(name);
        if (opened && kind == GivenKind::bsv && !palName.empty()) loadPaletteFrom(folderPath(palName));
    }
    endPictureChange();
}

void openDroppedFile(const std::string& path) {
    fs::path file(path);
    GivenKind kind = givenKind(file.filename().string());
    if (kind == GivenKind::other) return refuseKind(file.filename().string());
    if (kind == GivenKind::pal) {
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
    openChosenPicture(kind, name);
    endPictureChange();
    finishCommand();
}
