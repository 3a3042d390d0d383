// SPDX-License-Identifier: MIT
// What the editor makes of a file of each kind: whether it opens it, the message it refuses it
// with, and the picture and palette it takes. One function a kind, used by the editor's opens and
// by every converter command that reads the file, so the two always agree.
#pragma once

#include <cstdint>
#include <optional>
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
    // PNG: the palette true-colour pictures map to, as the editor maps them to its current one;
    // none for the default palette.
    const PaletteTable* mapTo = nullptr;
};

// What the editor does with one file.
struct FileVerdict {
    // What the file is, for the reports: "BIN picture, 20 x 20"; none for a file that cannot be
    // read at all (the failure says why).
    std::optional<Wording> summary;
    bool editorTakes = false;  // the editor opens the picture or loads the palette
    Refusal refusal;           // the editor's own message when it refuses the file
    // Where the editor does not take the file: what it does instead, a sentence ("The editor
    // refuses it: ..."). None when it takes it.
    std::optional<Wording> instead;
    // How the editor reads it beyond the plain layout, each a phrase ("the 9 bytes after the
    // picture are not read").
    std::vector<Wording> notes;
    PictureCells picture;    // the picture as the editor shows it; none for palettes
    PaletteTable palette{};  // the palette the file brings (a BIN file's is taken even when refused)
    // Bytes the file lacks for what it says it holds, which the editor reads as 0.
    std::size_t missingBytes = 0;
    // Why the picture cannot be taken where the editor refuses the file or never opens it.
    std::optional<Wording> failure;
    bool tooLarge = false;             // refused for a picture larger than the editor's
    std::size_t opaqueZeroPixels = 0;  // PNG: refused for the pixels of its opaque index 0
    // PNG: the colours mapped to the nearest entries of the palette, which the editor asks about
    // before it opens the picture; 0 for a picture that keeps its own indices.
    std::size_t mappedColours = 0;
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

// The editor's message as a report quotes it: in quotes, with its second line when it has one.
Wording quotedRefusal(const Refusal& refusal);

// "1 byte", "5 bytes".
Wording bytesText(std::size_t count);
// "20 x 10".
std::string sizeText(int width, int height);
