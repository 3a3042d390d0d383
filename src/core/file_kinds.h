// SPDX-License-Identifier: MIT
// The kinds of file the editor and the converter know, one row each: the extension the editor
// goes by, how the kind is told by its contents, what the editor does with it, how it is drawn
// as a picture, and the one verdict function that reads it. The editor's opening of files given
// or dropped, its lists and every converter command read these rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/file_verdicts.h"

enum class FileKind { png, bsvPicture, screenImage, binPicture, mask, palette, unknown };

// What the editor does with a kind of file.
enum class EditorUse {
    opensPicture,  // opens it as the picture, from its chooser or given from outside
    loadsPalette,  // loads it as the palette
    showsSplash,   // shows such a picture as its splash, never as the picture
    writesOnly,    // writes such files but never opens them
    none,          // none of the editor's files
};

// How a file of the kind is drawn as a picture (the converter's PNGs, the thumbnails).
enum class Drawing {
    inPaletteBeside,  // its cells in the palette file beside it, else the default palette
    inOwnPalette,     // its cells in the palette it holds
    blackAndWhite,    // a mask: black where painted, white where empty
    swatch,           // a palette: its colours in index order, 16 a row
    none,             // not drawn
};

struct FileKindRow {
    FileKind kind;
    std::string_view extension;  // lower case, with its dot; empty for none
    EditorUse editorUse;
    Drawing drawing;
    // The most bytes of such a file that are read (the editor reads no more, and neither does the
    // verdict); 0 for the whole file.
    std::size_t mostRead;
    // Whether a file's name and first bytes make it one of the kind; null where only the name
    // tells.
    bool (*looksLike)(std::string_view name, std::span<const std::uint8_t> start, long length);
    FileVerdict (*verdict)(std::string_view name, std::span<const std::uint8_t> start, long length,
                           const ReadingChoices& choices);
};

// The row of a kind.
const FileKindRow& kindRow(FileKind kind);

// The row of a file by its name alone, as the editor takes files given to it: the first row of
// its extension (without regard to case), else the unknown row.
const FileKindRow& rowByName(std::string_view name);

// The row of a file by its name and its first bytes: an extension the rows know decides among
// the rows that have it (the first whose contents fit, else the first of them); other names are
// told by their contents, in the rows' order.
const FileKindRow& rowOfFile(std::string_view name, std::span<const std::uint8_t> start, long length);

// The verdict of a file through its row.
FileVerdict verdictOf(const FileKindRow& row, std::string_view name, std::span<const std::uint8_t> start, long length,
                      const ReadingChoices& choices = {});

// The name of a picture's palette file as the editor forms it: the picture's UTF-8 file name
// without its last four characters (its extension), then ".PAL".
std::string paletteNameBeside(std::string_view pictureName);
