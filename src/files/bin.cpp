// BIN pictures (palette, size, one byte a cell) and MSK masks (0 painted, 255 empty).
#include "files/bin.h"

#include <vector>

#include "app/codepage.h"
#include "app/editor_state.h"
#include "app/numbers.h"
#include "editor/screen.h"
#include "editor/tiling.h"
#include "files/chooser.h"
#include "files/folder.h"
#include "files/palette.h"
#include "files/saved_screen.h"
#include "ops/selection.h"
#include "platform/display.h"
#include "platform/text.h"
#include "ui/frame.h"

namespace {

void appendWord(std::vector<std::uint8_t>& file, int word) {
    file.push_back(static_cast<std::uint8_t>(word));
    file.push_back(static_cast<std::uint8_t>(word >> 8));
}

// The palette, the size and one byte a cell, rows from the top, each from the left.
std::vector<std::uint8_t> pictureFile(bool mask) {
    std::vector<std::uint8_t> file;
    writePaletteBlock(file);
    appendWord(file, state.picture.width);
    appendWord(file, state.picture.height);
    for (int y = 0; y < state.picture.height; ++y)
        for (int x = 0; x < state.picture.width; ++x) {
            int cell = state.picture.at(x, y);
            file.push_back(mask ? (cell != 0 ? 0 : 255) : static_cast<std::uint8_t>(cell));
        }
    return file;
}

int centredAt(double centre, int size) { return roundToInt(centre - size / 2.0); }

}  // namespace

void saveBin(const std::string& name) {
    if (!isPlainFileName(name)) return showFileFailure("Bad file name");
    state.fileName = fixedFileName(name);
    std::string binName = name + ".BIN";
    std::string failure = replaceFile(folderPath(binName), pictureFile(false), true);
    if (!failure.empty()) return showFileFailure(failure);

    int w = state.picture.width, h = state.picture.height;
    BlockImage block;
    captureBlock(205, 25, 204 + w, 24 + h, block);
    openSavedScreen();
    placeBlock(centredAt(160, w), centredAt(100, h), block);
    drawText(binName + cp865(" er gemt"), -1, 50, -1, 1, 1, 0);
    closeSavedScreen();
    flushKeys();
    state.modifiedFlag = 'F';
}

void saveMask(const std::string& name) {
    if (!isPlainFileName(name)) return showFileFailure("Bad file name");
    std::string mskName = name + ".MSK";
    std::vector<std::uint8_t> file = pictureFile(true);
    std::string failure = replaceFile(folderPath(mskName), file, true);
    if (!failure.empty()) return showFileFailure(failure);

    int w = state.picture.width, h = state.picture.height;
    openSavedScreen();
    int x0 = centredAt(160, w), y0 = centredAt(110, h);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) setPixel(x0 + x, y0 + y, file[772 + y * w + x]);
    drawText(cp865("Masken til ") + mskName + cp865(" er gemt"), -1, 50, -1, 1, 1, 0);
    closeSavedScreen();
    flushKeys();
}

void openBin() {
    std::string name = chooseFile("BIN");
    if (name.empty()) return;
    FileBytes file = readWholeFile(folderPath(name));
    if (!file.failure.empty()) return showFileFailure(file.failure);
    // What a short file lacks counts as 0: palette entries, the size words or cells.
    file.bytes.resize(std::max<std::size_t>(file.bytes.size(), 772), 0);
    readPaletteBlock(std::span(file.bytes).first(768));
    auto w = static_cast<std::int16_t>(file.bytes[768] | file.bytes[769] << 8);
    auto h = static_cast<std::int16_t>(file.bytes[770] | file.bytes[771] << 8);
    // A side of 0 or less can hold no picture; it is refused like one that is too large.
    if (w > 100 || h > 100 || w < 1 || h < 1) {
        showMessage(cp865("Billedet er for stort"), "", 33, 2);
        return;
    }
    allocatePicture(state.picture, w, h);
    if (!selectionFitsPicture()) state.areaSelected = 'F';
    file.bytes.resize(std::max<std::size_t>(file.bytes.size(), 772 + static_cast<std::size_t>(w) * h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) state.picture.at(x, y) = file.bytes[772 + y * w + x];
    computeTileCounts();
    buildEditorScreen();
    state.modifiedFlag = 'F';
}
