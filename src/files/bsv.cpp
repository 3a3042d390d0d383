// SPDX-License-Identifier: MIT
// BSV pictures: the 1:1 preview saved as a screen block, with the palette beside it.
#include "files/bsv.h"

#include "core/memory_image_format.h"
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
#include "platform/language.h"
#include "platform/mouse.h"
#include "platform/text.h"
#include "state/editor_state.h"
#include "ui/frame.h"

void saveBsv(const std::string& name) {
    if (!isPlainFileName(name)) return showFileFailure(std::string(text(TextKey::badFileName)));
    int w = state.work.picture.width, h = state.work.picture.height;
    BlockImage block;
    captureBlock(previewOrigin.x, previewOrigin.y, previewOrigin.x + w - 1, previewOrigin.y + h - 1, block);
    state.work.fileName = fixedFileName(name);

    std::string bsvName = name + ".BSV", palName = name + ".PAL";
    SaveTarget bsv = saveTarget(bsvName), pal = saveTarget(palName);
    if (!bsv.conflict.empty()) return showNameConflict(bsvName);
    if (!pal.conflict.empty()) return showNameConflict(palName);
    // The picture takes its name before its palette: after a crash between the two the drawing
    // on the disk is the new one, at worst beside the old palette.
    std::vector<std::uint8_t> bsvBytes = bsvFileBytes(block);
    const FileToSave files[] = {{bsv.path, bsvBytes, false}, {pal.path, state.work.palette, true}};
    SaveOutcome outcome = saveFiles(files);
    if (outcome.filesWritten == 1) return showPartlySaved(bsvName, palName, outcome.failure);
    if (!outcome.failure.empty()) return showFileFailure(outcome.failure);
    // What the confirmation shows is what was read back from the file.
    FileBytes back = readFileStart(bsv.path, bsvLargestFile);
    if (!back.failure.empty()) return showFileFailure(back.failure);
    if (!copyMemoryImage(back.bytes, block)) return showFileFailure(std::string(text(TextKey::badFileMode)));
    // Saved from here on, while the confirmation still shows.
    state.work.file = bsv.path;
    state.work.modifiedFlag = 'F';
    noteWorkSaved();

    openSavedScreen();
    placeBlock(roundToInt((320 - w) / 2.0), roundToInt((200 - h) / 2.0), block);
    drawText(text(TextKey::fileSaved, {{"name", bsvName}}), -1, 40, -1, 1, 1, 0);
    drawText(text(TextKey::fileSaved, {{"name", palName}}), -1, 155, -1, 1, 1, 0);
    closeSavedScreen();
}

// Opens the picture at an operating-system path; whether it opened.
static bool openBsvAt(const std::string& path) {
    // One read gives the size, the length and the block, so the checks and the picture agree
    // even when the file changes meanwhile.
    FileBytes file = readFileStart(path, bsvLargestFile);
    if (!file.failure.empty()) {
        showFileFailure(file.failure);
        return false;
    }
    BsvHeader header = readBsvHeader(file.bytes, file.length);
    int w = header.width, h = header.height;
    Refusal refusal = bsvSizeRefusal(header);
    if (refusal.refused()) {
        showRefusal(refusal, 4, 3);
        return false;
    }
    state.scratch.previewBlock.assign(4 + 100 * 100, 0);
    if (bsvRefusal(header).refused() || !copyMemoryImage(file.bytes, state.scratch.previewBlock)) {
        showRefusal(invalidBsvFile(header), 4, 3);
        return false;
    }

    allocatePicture(state.work.picture, w, h);
    if (!selectionFitsPicture()) state.paint.areaSelected = 'F';
    state.work.file = path;
    showResizedPicture();
    hidePointer();
    placeBlock(previewOrigin.x, previewOrigin.y, state.scratch.previewBlock);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            state.work.picture.at(x, y) = static_cast<std::int16_t>(getPixel(previewOrigin.x + x, previewOrigin.y + y));
    drawAllCells();
    showPointer();
    state.work.modifiedFlag = 'F';
    noteWorkSaved();
    return true;
}

void openBsv() {
    ChosenFile chosen = choosePictureFile("BSV");
    if (!chosen.name.empty()) openBsvAt(chosen.path);
}

bool openBsvFile(const std::string& name) { return openBsvAt(folderPath(name)); }
