// SPDX-License-Identifier: MIT
// BIN pictures (palette, size, one byte a cell) and MSK masks (0 painted, 255 empty).
#include "files/bin.h"

#include <vector>

#include "core/codepage.h"
#include "core/file_kinds.h"
#include "core/numbers.h"
#include "core/picture_formats.h"
#include "editor/frame_series.h"
#include "editor/screen.h"
#include "editor/undo.h"
#include "files/chooser.h"
#include "files/opened_picture.h"
#include "files/palette.h"
#include "files/png.h"
#include "files/saved_screen.h"
#include "platform/display.h"
#include "platform/folder.h"
#include "platform/language.h"
#include "platform/text.h"
#include "state/editor_state.h"
#include "ui/frame.h"

// A picture's side centred on a column or row.
static int centredAt(double centre, int size) { return roundToInt(centre - size / 2.0); }

void saveBin(const std::string& name) {
    savePictureFile(name, ".BIN", binFileBytes(state.work.palette, workCells()), true);
}

void saveMask(const std::string& name) {
    if (!isPlainFileName(name)) return showFileFailure(std::string(text(TextKey::badFileName)));
    std::string mskName = name + ".MSK";
    SaveTarget target = saveTarget(mskName);
    if (!target.conflict.empty()) return showNameConflict(mskName);
    std::vector<std::uint8_t> file = maskFileBytes(state.work.palette, workCells());
    std::string failure = replaceFile(target.path, file, true);
    if (!failure.empty()) return showFileFailure(failure);

    int w = state.work.picture.width, h = state.work.picture.height;
    openSavedScreen();
    int x0 = centredAt(160, w), y0 = centredAt(110, h);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) setPixel(x0 + x, y0 + y, file[772 + y * w + x]);
    drawText(text(TextKey::maskSaved, {{"name", mskName}}), -1, 50, -1, 1, 1, 0);
    closeSavedScreen();
    flushKeys();
}

// Opens the picture at an operating-system path; whether it opened.
static bool openBinAt(const std::string& path) {
    const FileKindRow& row = kindRow(FileKind::binPicture);
    FileBytes file = readFileStart(path, row.mostRead);
    if (!file.failure.empty()) {
        showFileFailure(file.failure);
        return false;
    }
    FileVerdict bin = verdictOf(row, path, file.bytes, file.length);
    // The palette is taken even when the picture is then refused.
    readPaletteBlock(bin.palette);
    if (bin.refusal.refused()) {
        showRefusal(bin.refusal, 33, 2);
        return false;
    }
    takeOpenedPicture(bin.picture, path);
    return true;
}

void openBin() {
    std::string nameBefore = state.work.fileName;
    ChosenFile chosen = chooseBinOrPng();
    if (chosen.name.empty()) return;
    if (rowByName(chosen.path).kind != FileKind::png)
        openBinAt(chosen.path);
    else if (!openPngAt(chosen.path))
        state.work.fileName = nameBefore;  // a PNG declined or refused changes nothing
}

bool openBinFile(const std::string& name) { return openBinAt(folderPath(name)); }
