// SPDX-License-Identifier: MIT
// The editor's palette table and colour registers, and PAL files.
#include "files/palette.h"

#include "core/codepage.h"
#include "core/palette_files.h"
#include "core/picture_formats.h"
#include "editor/palette_range.h"
#include "platform/display.h"
#include "platform/folder.h"
#include "state/editor_state.h"

std::string loadPalette(std::string_view name) {
    if (name.empty()) {
        readPaletteBlock(defaultPalette);
        return {};
    }
    return loadPaletteAt(folderPath(name));
}

std::string loadPaletteAt(const std::string& path) {
    FileBytes file = readFileStart(path, 768);
    if (!file.failure.empty()) return file.failure;
    // Other programs' text palettes, told by their first line, are read as the text they are,
    // through the converter's own readers; anything else is the editor's 768 bytes.
    if (isTextPalette(file.bytes)) {
        file = readFileStart(path, largestTextPaletteFile);
        if (!file.failure.empty()) return file.failure;
        PaletteFile palette = readPaletteFile(path, file.bytes, {false, 256});
        if (!palette.failure.empty()) return cp865("Filen er ikke en gyldig palette");
        readPaletteBlock(palette.table);
        return {};
    }
    readPaletteBlock(file.bytes);
    return {};
}

// A palette from outside says nothing of the marked range's entries: the marks go.
void readPaletteBlock(std::span<const std::uint8_t> bytes) {
    state.work.palette = paletteFromBytes(bytes);
    setColourRegisters(state.work.palette);
    clearPaletteRange();
}

void writePaletteBlock(std::vector<std::uint8_t>& file) {
    file.insert(file.end(), state.work.palette.begin(), state.work.palette.end());
}

std::string savePaletteFile(std::string_view name) {
    SaveTarget target = saveTarget(name);
    if (!target.conflict.empty()) return "Path/File access error";
    return replaceFile(target.path, state.work.palette, true);
}
