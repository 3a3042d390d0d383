// SPDX-License-Identifier: MIT
// The editor's palette table and colour registers, and PAL files.
#include "files/palette.h"

#include "core/file_kinds.h"
#include "core/palette_files.h"
#include "core/picture_formats.h"
#include "editor/palette_range.h"
#include "platform/display.h"
#include "platform/folder.h"
#include "platform/language.h"
#include "state/editor_state.h"

std::string loadPalette(std::string_view name) {
    if (name.empty()) {
        readPaletteBlock(defaultPalette);
        return {};
    }
    return loadPaletteAt(folderPath(name));
}

std::string loadPaletteAt(const std::string& path) {
    // Other programs' text palettes, told by their first line, are read as the text they are;
    // anything else is the editor's 768 bytes, as the converter reads it too.
    const FileKindRow& row = kindRow(FileKind::palette);
    FileBytes file = readFileStart(path, 768);
    if (file.failure.empty() && isTextPalette(file.bytes)) file = readFileStart(path, row.mostRead);
    if (!file.failure.empty()) return file.failure;
    FileVerdict palette = verdictOf(row, path, file.bytes, file.length);
    if (palette.refusal.refused()) return text(*palette.refusal.message);
    readPaletteBlock(palette.palette);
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
    if (!target.conflict.empty()) return std::string(text(TextKey::accessError));
    return replaceFile(target.path, state.work.palette, true);
}
