// SPDX-License-Identifier: MIT
// PNG pictures in the editor: opened with the converter's rules, saved as an indexed PNG.
#include "files/png.h"

#include "core/codepage.h"
#include "core/png_codec.h"
#include "core/png_import.h"
#include "editor/frame_series.h"
#include "editor/undo.h"
#include "files/opened_picture.h"
#include "files/palette.h"
#include "files/saved_screen.h"
#include "platform/folder.h"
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
    std::string count =
        std::to_string(pixels) + (one ? std::string(cp865(" punkt,")) : std::string(cp865(" punkter,")));
    showMessage(cp865("PNG-filen viser farve 0 dækkende i ") + count, cp865("men her er farve 0 et tomt felt"), 33, 4);
    showPointer();
    std::string question = one ? cp865("Flyt det til en ubrugt farve?") : cp865("Flyt dem til en ubrugt farve?");
    return askYesNo(question) == 1;
}

// The colours of a true-colour picture, asked about before they are mapped to the palette.
bool coloursMayMap(std::size_t colours) {
    std::string rest =
        colours == 1 ? std::string(cp865(" farve til paletten?")) : std::string(cp865(" farver til paletten?"));
    return askYesNo(cp865("Tilpas billedets ") + std::to_string(colours) + rest) == 1;
}

}  // namespace

void savePng(const std::string& name) {
    std::vector<std::uint8_t> bytes = encodePng(pngOfPicture(workCells(), state.work.palette, true));
    if (bytes.empty()) return showFileFailure("Bad file mode");
    // Unlike the editor's own formats, nothing of a longer old file may stay after a PNG's end.
    savePictureFile(name, ".png", bytes, false);
}

bool openPngAt(const std::string& path) {
    FileVerdict png = readPictureFile(path, FileKind::png, pngChoices(OpaqueZero::refuse));
    if (png.summary.empty() && !png.refusal.refused()) {
        showFileFailure(png.failure);
        return false;
    }
    if (png.refusal.refused()) {
        hidePointer();
        showMessage(png.refusal.message, png.refusal.detail, 33, 3);
        showPointer();
        return false;
    }
    if (png.opaqueZeroPixels > 0) {
        if (!opaqueZeroMayMove(png.opaqueZeroPixels)) return false;
        png = readPictureFile(path, FileKind::png, pngChoices(OpaqueZero::remap));
        if (png.picture.width == 0) return false;  // the file changed meanwhile
    } else if (png.mappedColours > 0 && !coloursMayMap(png.mappedColours)) {
        return false;
    }
    readPaletteBlock(png.palette);
    takeOpenedPicture(png.picture, path);
    return true;
}
