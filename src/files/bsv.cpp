// BSV pictures: the 1:1 preview saved as a screen block, with the palette beside it.
#include "files/bsv.h"

#include "core/codepage.h"
#include "core/memory_image_format.h"
#include "core/numbers.h"
#include "core/picture_formats.h"
#include "editor/screen.h"
#include "editor/tiling.h"
#include "editor/undo.h"
#include "files/chooser.h"
#include "files/palette.h"
#include "files/saved_screen.h"
#include "ops/selection.h"
#include "platform/display.h"
#include "platform/folder.h"
#include "platform/mouse.h"
#include "platform/text.h"
#include "state/editor_state.h"
#include "ui/frame.h"

void saveBsv(const std::string& name) {
    if (!isPlainFileName(name)) return showFileFailure("Bad file name");
    int w = state.picture.width, h = state.picture.height;
    BlockImage block;
    captureBlock(205, 25, 204 + w, 24 + h, block);
    state.fileName = fixedFileName(name);

    std::string bsvName = name + ".BSV", palName = name + ".PAL";
    std::string bsvPath = folderPath(bsvName);
    std::string failure = replaceFile(bsvPath, bsvFileBytes(block), false);
    if (failure.empty()) failure = savePaletteFile(palName);
    // What the confirmation shows is what was read back from the file.
    FileBytes back;
    if (failure.empty()) back = readWholeFile(bsvPath);
    if (failure.empty()) failure = back.failure;
    if (failure.empty() && !copyMemoryImage(back.bytes, block)) failure = "Bad file mode";
    if (!failure.empty()) return showFileFailure(failure);

    openSavedScreen();
    placeBlock(roundToInt((320 - w) / 2.0), roundToInt((200 - h) / 2.0), block);
    drawText(bsvName + cp865(" er gemt"), -1, 40, -1, 1, 1, 0);
    drawText(palName + cp865(" er gemt"), -1, 155, -1, 1, 1, 0);
    closeSavedScreen();
    state.modifiedFlag = 'F';
    noteWorkSaved();
}

void openBsv() {
    std::string name = choosePictureFile("BSV");
    if (!name.empty()) openBsvFile(name);
}

bool openBsvFile(const std::string& name) {
    BsvHeader header = checkBsvHeader(name);
    int w = header.width, h = header.height;
    Refusal refusal = bsvSizeRefusal(header);
    if (refusal.refused()) {
        showMessage(refusal.message, refusal.detail, 4, 3);
        return false;
    }
    FileBytes file = readWholeFile(folderPath(name));
    if (!file.failure.empty()) {
        showFileFailure(file.failure);
        return false;
    }
    state.previewBlock.assign(4 + 100 * 100, 0);
    if (bsvRefusal(header).refused() || !copyMemoryImage(file.bytes, state.previewBlock)) {
        refusal = invalidBsvFile(header);
        showMessage(refusal.message, refusal.detail, 4, 3);
        return false;
    }

    allocatePicture(state.picture, w, h);
    if (!selectionFitsPicture()) state.areaSelected = 'F';
    computeTileCounts();
    buildEditorScreen();
    hidePointer();
    placeBlock(205, 25, state.previewBlock);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) state.picture.at(x, y) = static_cast<std::int16_t>(getPixel(205 + x, 25 + y));
    drawAllCells();
    showPointer();
    state.modifiedFlag = 'F';
    noteWorkSaved();
    return true;
}
