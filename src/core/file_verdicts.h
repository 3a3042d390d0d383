// SPDX-License-Identifier: MIT
// What the editor makes of a file of each kind: whether it opens it, the message it refuses it
// with, and the picture and palette it takes. One function a kind, used by the editor's opens and
// by every converter command that reads the file, so the two always agree.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/palette_files.h"
#include "core/palette_table.h"
#include "core/picture_formats.h"
#include "core/png_import.h"

// How files are read beyond what the editor does by itself; the editor reads with the defaults.
struct ReadingChoices {
    PaletteReading palette;                      // palettes: how the converter reads them beside the editor
    int alphaThreshold = 128;                    // PNG: a pixel of lower alpha is colour 0
    OpaqueZero opaqueZero = OpaqueZero::refuse;  // PNG: the pixels of an opaque index 0
};

// What the editor does with one file.
struct FileVerdict {
    // What the file is, for the reports: "BIN picture, 20 x 20"; empty for a file that cannot be
    // read at all (the failure says why).
    std::string summary;
    bool editorTakes = false;  // the editor opens the picture or loads the palette
    Refusal refusal;           // the editor's own message when it refuses the file (code page 865)
    // Where the editor does not take the file: what it does instead, a sentence ("The editor
    // refuses it: ..."). Empty when it takes it.
    std::string instead;
    // How the editor reads it beyond the plain layout, each a phrase ("the 9 bytes after the
    // picture are not read").
    std::vector<std::string> notes;
    PictureCells picture;    // the picture as the editor shows it; none for palettes
    PaletteTable palette{};  // the palette the file brings (a BIN file's is taken even when refused)
    // Bytes the file lacks for what it says it holds, which the editor reads as 0.
    std::size_t missingBytes = 0;
    // Why the picture cannot be taken where the editor refuses the file or never opens it.
    std::string failure;
    std::size_t opaqueZeroPixels = 0;  // PNG: refused for the pixels of its opaque index 0
};

// The verdict of each kind on a file's name, its first bytes and its whole length; verdictOf
// (core/file_kinds.h) hands each no more bytes than the editor reads of such a file.
FileVerdict bsvVerdict(std::string_view name, std::span<const std::uint8_t> start, long length,
                       const ReadingChoices& choices);
FileVerdict screenImageVerdict(std::string_view name, std::span<const std::uint8_t> start, long length,
                               const ReadingChoices& choices);
FileVerdict binVerdict(std::string_view name, std::span<const std::uint8_t> start, long length,
                       const ReadingChoices& choices);
FileVerdict maskVerdict(std::string_view name, std::span<const std::uint8_t> start, long length,
                        const ReadingChoices& choices);
FileVerdict paletteVerdict(std::string_view name, std::span<const std::uint8_t> start, long length,
                           const ReadingChoices& choices);
FileVerdict pngVerdict(std::string_view name, std::span<const std::uint8_t> start, long length,
                       const ReadingChoices& choices);
FileVerdict unknownVerdict(std::string_view name, std::span<const std::uint8_t> start, long length,
                           const ReadingChoices& choices);

// The editor's message as a terminal shows it: in quotes, with its second line when it has one.
std::string quotedRefusal(const Refusal& refusal);

// "1 byte", "5 bytes".
std::string bytesText(std::size_t count);
// "20 x 10".
std::string sizeText(int width, int height);
