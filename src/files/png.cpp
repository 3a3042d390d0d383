// SPDX-License-Identifier: MIT
// PNG pictures in the editor: opened with the converter's rules, saved as an indexed PNG.
#include "files/png.h"

#include "core/png_codec.h"
#include "core/png_import.h"
#include "editor/frame_series.h"
#include "editor/undo.h"
#include "files/opened_picture.h"
#include "files/palette.h"
#include "files/saved_screen.h"
#include "platform/folder.h"
#include "platform/language.h"
#include "platform/mouse.h"
#include "state/editor_state.h"
#include "ui/frame.h"
#include "ui/yes_no.h"

namespace {

// How the editor reads a PNG: true-colour pictures map to the current palette.
ReadingChoices pngChoices(OpaqueZero opaqueZero) {
    ReadingChoices choices;
    choices.opaqueZero = opaqueZero;
    choices.mapTo = &state.work.palette;
    return choices;
}

// The opaque pixels of index 0, which would be empty cells: told as the converter tells it, then
// asked whether they may take an entry no pixel uses instead.
bool opaqueZeroMayMove(std::size_t pixels) {
    bool one = pixels == 1;
    hidePointer();
    showMessage(one ? std::string(text(TextKey::pngOpaqueZeroOne))
                    : text(TextKey::pngOpaqueZeroMany, {{"count", std::to_string(pixels)}}),
                text(TextKey::pngZeroIsEmpty), 33, 4);
    showPointer();
    return askYesNo(text(one ? TextKey::pngMoveZeroOne : TextKey::pngMoveZeroMany)) == 1;
}

// The colours of a true-colour picture, asked about before they are mapped to the palette.
bool coloursMayMap(std::size_t colours) {
    return askYesNo(colours == 1 ? std::string(text(TextKey::pngMapColoursOne))
                                 : text(TextKey::pngMapColoursMany, {{"count", std::to_string(colours)}})) == 1;
}

}  // namespace

void savePng(const std::string& name) {
    std::vector<std::uint8_t> bytes = encodePng(pngOfPicture(workCells(), state.work.palette, true));
    if (bytes.empty()) return showFileFailure(std::string(text(TextKey::badFileMode)));
    // Unlike the editor's own formats, nothing of a longer old file may stay after a PNG's end.
    savePictureFile(name, ".png", bytes, false);
}

bool openPngAt(const std::string& path) {
    FileBytes file = readFileStart(path, mostReadOf(FileKind::png));
    if (!file.failure.empty()) {
        showFileFailure(file.failure);
        return false;
    }
    const FileKindRow& row = kindRow(FileKind::png);
    FileVerdict png = verdictOf(row, path, file.bytes, file.length, pngChoices(OpaqueZero::refuse));
    if (png.refusal.refused()) {
        hidePointer();
        showRefusal(png.refusal, 33, 3);
        showPointer();
        return false;
    }
    if (png.opaqueZeroPixels > 0) {
        if (!opaqueZeroMayMove(png.opaqueZeroPixels)) return false;
        png = verdictOf(row, path, file.bytes, file.length, pngChoices(OpaqueZero::remap));
    } else if (png.mappedColours > 0 && !coloursMayMap(png.mappedColours)) {
        return false;
    }
    readPaletteBlock(png.palette);
    takeOpenedPicture(png.picture, path);
    return true;
}
