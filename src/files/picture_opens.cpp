// SPDX-License-Identifier: MIT
// Opening a picture of the current folder by its name, whatever its kind.
#include "files/picture_opens.h"

#include "files/bin.h"
#include "files/bsv.h"
#include "files/chooser.h"
#include "files/palette.h"
#include "files/png.h"
#include "files/saved_screen.h"
#include "platform/file_names.h"
#include "platform/folder.h"
#include "platform/language.h"
#include "state/editor_state.h"

bool openNamedPicture(FileKind kind, const std::string& name) {
    std::string nameBefore = state.work.fileName;
    state.work.fileName = fixedFileName(rowLabel(name));
    switch (kind) {
        case FileKind::bsvPicture: return openBsvFile(name);
        case FileKind::png:
            if (openPngAt(folderPath(name))) return true;
            state.work.fileName = nameBefore;
            return false;
        default: return openBinFile(name);
    }
}

bool openPictureWithColours(FileKind kind, const std::string& name) {
    bool opened = openNamedPicture(kind, name);
    std::string palette = kindRow(kind).drawing == Drawing::inPaletteBeside ? paletteBesidePath(folderPath(name)) : "";
    if (opened && !palette.empty()) loadPaletteFrom(palette);
    return opened;
}

bool openPictureOfFolder(const std::string& osName) {
    // The program's name for it as its lists show it (decomposed letters composed, an older
    // system's Latin-1 read as such); the opens find the file by it as they find every name.
    std::string name = shownFileName(osName);
    if (name.empty()) {
        showFileFailure(std::string(text(TextKey::badFileName)));
        return false;
    }
    return openPictureWithColours(rowByName(osName).kind, name);
}

void loadPaletteFrom(const std::string& path) {
    std::string failure = loadPaletteAt(path);
    if (!failure.empty()) showFileFailure(failure);
}
