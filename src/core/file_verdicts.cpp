// SPDX-License-Identifier: MIT
// What the editor makes of a file of each kind.
#include "core/file_verdicts.h"

#include <algorithm>

#include "core/codepage.h"
#include "core/memory_image_format.h"
#include "core/palette_files.h"
#include "core/png_codec.h"

namespace {

constexpr std::size_t binHeaderSize = 768 + 4;
constexpr std::size_t paletteSize = 768;

std::string refusedText(const Refusal& refusal) { return "The editor refuses it: " + quotedRefusal(refusal); }

// What a file holds beyond the size it gives, or lacks of it: the notes of a BIN layout or a PAL.
void lengthNotes(std::size_t wanted, long length, std::string_view after, FileVerdict& verdict) {
    auto size = static_cast<std::size_t>(length);
    if (size < wanted) {
        verdict.missingBytes = wanted - size;
        verdict.notes.push_back("it ends " + bytesText(wanted - size) + " early, and they are read as 0");
    } else if (size > wanted) {
        verdict.notes.push_back("the " + bytesText(size - wanted) + " after " + std::string(after) + " are not read");
    }
}

// Takes a palette into the verdict, with the readers' note when its values do not all fit the
// screen's 6 bits (and the advice for a PAL that may be an 8-bit ACT).
void takePalette(const PaletteTable& table, FileVerdict& verdict, std::string_view advice = {}) {
    verdict.palette = table;
    if (holdsHighValues(table)) verdict.notes.push_back(std::string(highPaletteValuesNote) + std::string(advice));
}

std::string colourCountText(std::size_t count) { return std::to_string(count) + (count == 1 ? " colour" : " colours"); }

// A PNG's transparency as from-png sees it: how many of its pixels become colour 0.
std::string transparencyText(const DecodedPng& png, int threshold) {
    std::size_t pixels = png.rgba.size() / 4, transparent = 0;
    bool translucent = false;
    for (std::size_t i = 0; i < pixels; ++i) {
        transparent += png.rgba[4 * i + 3] < threshold;
        translucent = translucent || png.rgba[4 * i + 3] < 255;
    }
    if (!translucent) return "opaque";
    return "with transparency: " + std::to_string(transparent) + " of " + std::to_string(pixels) +
           " pixels have an alpha below " + std::to_string(threshold) + " and become colour 0";
}

// The palette as the editor loads it: a JASC-PAL or GPL text palette by its first line, of which
// it reads at most largestTextPaletteFile bytes and takes at most 256 colours; else the first 768
// bytes as they are.
PaletteFile editorsPalette(std::span<const std::uint8_t> start) {
    if (isTextPalette(start))
        return readPaletteFile("", start.first(std::min(start.size(), largestTextPaletteFile)), {false, 256});
    PaletteFile raw = paletteOfTable(paletteFromBytes(start));
    raw.format = PaletteFormat::pal;
    return raw;
}

}  // namespace

std::string quotedRefusal(const Refusal& refusal) {
    std::string text = "\"" + cp865ToUtf8(refusal.message) + "\"";
    if (!refusal.detail.empty()) text += " (\"" + cp865ToUtf8(refusal.detail) + "\")";
    return text;
}

std::string bytesText(std::size_t count) { return std::to_string(count) + (count == 1 ? " byte" : " bytes"); }

std::string sizeText(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

FileVerdict bsvVerdict(std::string_view, std::span<const std::uint8_t> start, long length, const ReadingChoices&) {
    FileVerdict verdict;
    BsvHeader header = readBsvHeader(start, length);
    verdict.summary = "BSV picture, " + sizeText(header.width, header.height);
    verdict.refusal = bsvRefusal(header);
    if (!verdict.refusal.refused()) {
        verdict.editorTakes = true;
        verdict.picture = bsvPicture(start);
        return verdict;
    }
    verdict.instead = refusedText(verdict.refusal);
    verdict.failure = "the editor refuses it: " + quotedRefusal(verdict.refusal);
    if (!bsvPreviewShows(header))
        verdict.notes.push_back("its chooser marks it \"" + cp865ToUtf8(bsvPreviewMessage(header)) +
                                "\" and does not offer it");
    return verdict;
}

FileVerdict screenImageVerdict(std::string_view, std::span<const std::uint8_t> start, long length,
                               const ReadingChoices&) {
    FileVerdict verdict;
    long dataLength = memoryImageLength(start);
    verdict.summary = "screen memory image, " +
                      sizeText(screenImageWidth, static_cast<int>(dataLength / screenImageWidth)) + " pixels";
    verdict.instead = "The editor shows such a picture as its splash; as a BSV picture it refuses it: " +
                      quotedRefusal(bsvRefusal(readBsvHeader(start, length)));
    verdict.picture = screenImagePicture(start);
    return verdict;
}

FileVerdict binVerdict(std::string_view, std::span<const std::uint8_t> start, long length, const ReadingChoices&) {
    FileVerdict verdict;
    BinContents bin = readBinFile(start);
    takePalette(bin.palette, verdict);
    if (bin.refusal.refused()) {
        verdict.summary = "BIN file with the size words " + sizeText(bin.width, bin.height);
        verdict.refusal = bin.refusal;
        verdict.instead = refusedText(bin.refusal) + ", but takes its palette even so";
        verdict.failure = "the size words say " + sizeText(bin.width, bin.height) +
                          "; the editor refuses it: " + quotedRefusal(bin.refusal);
        return verdict;
    }
    verdict.summary = "BIN picture, " + sizeText(bin.width, bin.height);
    verdict.editorTakes = true;
    verdict.picture = bin.picture;
    lengthNotes(binHeaderSize + bin.picture.cells.size(), length, "the picture", verdict);
    return verdict;
}

FileVerdict maskVerdict(std::string_view, std::span<const std::uint8_t> start, long length, const ReadingChoices&) {
    FileVerdict verdict;
    BinContents bin = readBinFile(start);
    if (bin.refusal.refused()) {
        verdict.summary = "MSK file with the size words " + sizeText(bin.width, bin.height) + ", which no picture has";
        verdict.instead = "The editor never opens masks";
        verdict.failure = "the size words say " + sizeText(bin.width, bin.height) +
                          "; the editor refuses it: " + quotedRefusal(bin.refusal);
        return verdict;
    }
    verdict.summary = "MSK mask, " + sizeText(bin.width, bin.height);
    verdict.instead = "The editor writes masks but never opens them";
    verdict.picture = bin.picture;
    verdict.palette = bin.palette;
    lengthNotes(binHeaderSize + bin.picture.cells.size(), length, "the picture", verdict);
    return verdict;
}

FileVerdict paletteVerdict(std::string_view name, std::span<const std::uint8_t> start, long length,
                           const ReadingChoices& choices) {
    FileVerdict verdict;
    // What the file is, as the converter reads it by its contents and its name.
    PaletteFile asRead = readPaletteFile(name, start, choices.palette);
    if (asRead.failure.empty() && length > static_cast<long>(start.size()))
        asRead.failure = "too large: " + bytesText(static_cast<std::size_t>(length));
    PaletteFile editors = editorsPalette(start);
    std::string format(paletteFormatName(asRead.format));
    bool shortPal = editors.format == PaletteFormat::pal && length < static_cast<long>(paletteSize);
    verdict.summary = format + " palette";
    if (asRead.failure.empty() && !shortPal) verdict.summary += ", " + colourCountText(asRead.colours.size());
    // Where the converter's reading by the name fails, what it says follows the editor's verdict.
    if (!asRead.failure.empty() && !shortPal) verdict.notes.push_back(asRead.failure);
    if (asRead.format != editors.format) {
        verdict.instead = "Not the editor's own palette format";
        if (asRead.failure.empty()) verdict.instead += "; the palette command converts it";
        return verdict;
    }
    if (!editors.failure.empty()) {
        verdict.refusal = {cp865("Filen er ikke en gyldig palette"), ""};
        verdict.instead = refusedText(verdict.refusal);
        verdict.failure = editors.failure;
        return verdict;
    }
    verdict.editorTakes = true;
    verdict.notes.insert(verdict.notes.end(), editors.notes.begin(), editors.notes.end());
    takePalette(editors.table, verdict, "; if it is an 8-bit ACT palette, give --act");
    if (editors.format == PaletteFormat::pal) lengthNotes(paletteSize, length, "the 768th", verdict);
    return verdict;
}

FileVerdict pngVerdict(std::string_view, std::span<const std::uint8_t> start, long length,
                       const ReadingChoices& choices) {
    FileVerdict verdict;
    if (length > static_cast<long>(start.size())) {
        verdict.failure = "too large: " + bytesText(static_cast<std::size_t>(length));
        return verdict;
    }
    DecodedPng png = decodePng(start, largestSide);
    if (png.width > largestSide || png.height > largestSide) {
        verdict.summary = "PNG picture, " + sizeText(png.width, png.height);
        verdict.failure = png.failure;
        verdict.instead = "Larger than the editor's pictures of at most " + std::to_string(largestSide) +
                          " pixels a side; from-png refuses it";
        return verdict;
    }
    if (!png.failure.empty()) {
        verdict.failure = png.failure;
        return verdict;
    }
    verdict.summary = "PNG picture, " + sizeText(png.width, png.height);
    ColourMatcher matcher(defaultPalette);
    ImportedPicture imported = importPng(png, {false, false, choices.alphaThreshold, &matcher, choices.opaqueZero});
    verdict.instead =
        std::string(png.indexed ? "Indexed" : "True colour") + ", " + transparencyText(png, choices.alphaThreshold) +
        (imported.failure.empty() ? "; from-png brings it in" : "; from-png refuses it: " + imported.failure);
    verdict.failure = imported.failure;
    verdict.opaqueZeroPixels = imported.opaqueZeroPixels;
    verdict.notes = imported.notes;
    verdict.picture = imported.picture;
    verdict.palette = imported.palette;
    return verdict;
}

FileVerdict unknownVerdict(std::string_view, std::span<const std::uint8_t>, long, const ReadingChoices&) {
    FileVerdict verdict;
    verdict.summary = "not one of the editor's files";
    verdict.failure = "not one of the editor's files (BSV, BIN, MSK, PAL or a screen memory image)";
    return verdict;
}
