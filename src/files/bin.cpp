// SPDX-License-Identifier: MIT
// BIN pictures (palette, size, one byte a cell) and MSK masks (0 painted, 255 empty).
#include "files/bin.h"

#include <vector>

#include "core/codepage.h"
#include "core/file_kinds.h"
#include "core/numbers.h"
#include "core/picture_formats.h"
#include "core/screen_layout.h"
#include "editor/screen.h"
#include "editor/selection.h"
#include "editor/undo.h"
#include "files/chooser.h"
#include "files/palette.h"
#include "files/saved_screen.h"
#include "platform/display.h"
#include "platform/folder.h"
#include "platform/text.h"
#include "state/editor_state.h"
#include "ui/frame.h"

namespace {

// The picture's cells as the file formats take them.
PictureCells currentCells() {
    PictureCells cells = blankPicture(state.work.picture.width, state.work.picture.height);
    for (int y = 0; y < cells.height; ++y)
        for (int x = 0; x < cells.width; ++x)
            cells.cells[static_cast<std::size_t>(y) * cells.width + x] =
                static_cast<std::uint8_t>(state.work.picture.at(x, y));
    return cells;
}

int centredAt(double centre, int size) { return roundToInt(centre - size / 2.0); }

}  // namespace

void saveBin(const std::string& name) {
    if (!isPlainFileName(name)) return showFileFailure("Bad file name");
    state.work.fileName = fixedFileName(name);
    std::string binName = name + ".BIN";
    SaveTarget target = saveTarget(binName);
    if (!target.conflict.empty()) return showNameConflict(binName);
    std::string failure = replaceFile(target.path, binFileBytes(state.work.palette, currentCells()), true);
    if (!failure.empty()) return showFileFailure(failure);
    // Saved from here on, while the confirmation still shows.
    state.work.modifiedFlag = 'F';
    noteWorkSaved();

    int w = state.work.picture.width, h = state.work.picture.height;
    BlockImage block;
    captureBlock(previewOrigin.x, previewOrigin.y, previewOrigin.x + w - 1, previewOrigin.y + h - 1, block);
    openSavedScreen();
    placeBlock(centredAt(160, w), centredAt(100, h), block);
    drawText(binName + cp865(" er gemt"), -1, 50, -1, 1, 1, 0);
    closeSavedScreen();
    flushKeys();
}

void saveMask(const std::string& name) {
    if (!isPlainFileName(name)) return showFileFailure("Bad file name");
    std::string mskName = name + ".MSK";
    SaveTarget target = saveTarget(mskName);
    if (!target.conflict.empty()) return showNameConflict(mskName);
    std::vector<std::uint8_t> file = maskFileBytes(state.work.palette, currentCells());
    std::string failure = replaceFile(target.path, file, true);
    if (!failure.empty()) return showFileFailure(failure);

    int w = state.work.picture.width, h = state.work.picture.height;
    openSavedScreen();
    int x0 = centredAt(160, w), y0 = centredAt(110, h);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) setPixel(x0 + x, y0 + y, file[772 + y * w + x]);
    drawText(cp865("Masken til ") + mskName + cp865(" er gemt"), -1, 50, -1, 1, 1, 0);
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
        showMessage(bin.refusal.message, bin.refusal.detail, 33, 2);
        return false;
    }
    int w = bin.picture.width, h = bin.picture.height;
    allocatePicture(state.work.picture, w, h);
    if (!selectionFitsPicture()) state.paint.areaSelected = 'F';
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) state.work.picture.at(x, y) = bin.picture.at(x, y);
    showResizedPicture();
    state.work.modifiedFlag = 'F';
    noteWorkSaved();
    return true;
}

void openBin() {
    ChosenFile chosen = chooseFile("BIN");
    if (!chosen.name.empty()) openBinAt(chosen.path);
}

bool openBinFile(const std::string& name) { return openBinAt(folderPath(name)); }
