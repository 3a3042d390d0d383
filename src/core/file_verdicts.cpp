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

Wording refusedText(const Refusal& refusal) { return {TextKey::editorRefuses, {{"refusal", quotedRefusal(refusal)}}}; }

// The failure of a BIN layout whose size words no picture has.
Wording sizeWordsFailure(const BinContents& bin) {
    return {TextKey::sizeWordsRefused,
            {{"size", sizeText(bin.width, bin.height)}, {"refusal", quotedRefusal(bin.refusal)}}};
}

// What a file holds beyond the size it gives, or lacks of it: the notes of a BIN layout or a PAL.
void lengthNotes(std::size_t wanted, long length, TextKey bytesAfter, FileVerdict& verdict) {
    // For a BIN with 100 cells, 872 bytes are wanted: a length of 800 records 72 missing bytes and
    // notes them, 900 notes 28 bytes after the picture, and 872 adds nothing. Only a short file
    // sets missingBytes.
    auto size = static_cast<std::size_t>(length);
    if (size < wanted) {
        verdict.missingBytes = wanted - size;
        verdict.notes.push_back({TextKey::endsEarlyReadAsZero, {{"bytes", bytesText(wanted - size)}}});
    } else if (size > wanted) {
        verdict.notes.push_back({bytesAfter, {{"bytes", bytesText(size - wanted)}}});
    }
}

// Takes a palette into the verdict, with the readers' note when its values do not all fit the
// screen's 6 bits (or, for a PAL that may be an 8-bit ACT, the note with that advice).
void takePalette(const PaletteTable& table, FileVerdict& verdict, TextKey note = TextKey::highValues) {
    // The table is taken whatever its values are; high values add a note but neither change the
    // colours nor refuse the palette.
    verdict.palette = table;
    if (holdsHighValues(table)) verdict.notes.push_back({note, {}});
}

Wording colourCountText(std::size_t count) { return countWording(count, TextKey::oneColour, TextKey::manyColours); }

// A PNG's transparency as from-png sees it: how many of its pixels become colour 0.
Wording transparencyText(const DecodedPng& png, int threshold) {
    // Two different limits are at work. With a threshold of 128, alphas 0, 100, 200 and 255 count
    // two transparent pixels, while any alpha below 255 makes the picture translucent. A picture
    // whose lowest alpha is 200 is therefore not called opaque, but reports 0 transparent pixels.
    std::size_t pixels = png.rgba.size() / 4, transparent = 0;
    bool translucent = false;
    for (std::size_t i = 0; i < pixels; ++i) {
        transparent += png.rgba[4 * i + 3] < threshold;
        translucent = translucent || png.rgba[4 * i + 3] < 255;
    }
    if (!translucent) return {TextKey::pngOpaque, {}};
    return {TextKey::pngTransparency,
            {{"transparent", std::to_string(transparent)},
             {"pixels", std::to_string(pixels)},
             {"threshold", std::to_string(threshold)}}};
}

// The palette as the editor loads it: a JASC-PAL or GPL text palette by its first line, of which
// it reads at most largestTextPaletteFile bytes and takes at most 256 colours; else the first 768
// bytes as they are.
PaletteFile editorsPalette(std::span<const std::uint8_t> start) {
    if (isTextPalette(start))
        return readPaletteFile("", start.first(std::min(start.size(), largestTextPaletteFile)), {false, 256});
    PaletteFile raw = paletteOfTable(paletteFromBytes(start));
    // The format is set here because paletteVerdict compares it with the converter's reading, and
    // tests it for PAL before it applies the 768-byte length rules.
    raw.format = PaletteFormat::pal;
    return raw;
}

}  // namespace

// The refusal must hold a message, which is dereferenced without a test; only the detail may be
// absent. Callers therefore come here with a refusal that was really made.
Wording quotedRefusal(const Refusal& refusal) {
    if (!refusal.detail) return {TextKey::quotedMessage, {{"message", *refusal.message}}};
    return {TextKey::quotedMessageAndDetail, {{"message", *refusal.message}, {"detail", *refusal.detail}}};
}

Wording bytesText(std::size_t count) { return countWording(count, TextKey::oneByte, TextKey::manyBytes); }

std::string sizeText(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

FileVerdict bsvVerdict(std::string_view, std::span<const std::uint8_t> start, long length, const ReadingChoices&) {
    FileVerdict verdict;
    BsvHeader header = readBsvHeader(start, length);
    verdict.summary = Wording{TextKey::bsvSummary, {{"size", sizeText(header.width, header.height)}}};
    verdict.refusal = bsvRefusal(header);
    // The pixels are read only once the header has been accepted. A refused file leaves with the
    // size its header gives, the refusal and a failure, but no picture.
    if (!verdict.refusal.refused()) {
        verdict.editorTakes = true;
        verdict.picture = bsvPicture(start);
        return verdict;
    }
    verdict.instead = refusedText(verdict.refusal);
    verdict.failure = Wording{TextKey::editorRefusesIt, {{"refusal", quotedRefusal(verdict.refusal)}}};
    // This mark is separate from the refusal: a refused file gets the note only if its header also
    // keeps the chooser from previewing it.
    if (!bsvPreviewShows(header))
        verdict.notes.push_back({TextKey::chooserMarksIt, {{"mark", Wording{bsvPreviewMessage(header), {}}}}});
    return verdict;
}

// The picture is filled in but editorTakes is not set, so the file can be drawn by the converter
// although the editor does not open it as its picture.
FileVerdict screenImageVerdict(std::string_view, std::span<const std::uint8_t> start, long length,
                               const ReadingChoices&) {
    FileVerdict verdict;
    long dataLength = memoryImageLength(start);
    // The header gives a data length, not a height; the height is that length divided by the fixed
    // width, and an incomplete last row is not counted.
    verdict.summary = Wording{TextKey::screenImageSummary,
                              {{"size", sizeText(screenImageWidth, static_cast<int>(dataLength / screenImageWidth))}}};
    // Quoting needs a refusal with a message. rowOfFile tries the BSV row first, so a file it
    // sends here by its contents has already been refused as a BSV.
    verdict.instead =
        Wording{TextKey::screenImageInstead, {{"refusal", quotedRefusal(bsvRefusal(readBsvHeader(start, length)))}}};
    verdict.picture = screenImagePicture(start);
    return verdict;
}

FileVerdict binVerdict(std::string_view, std::span<const std::uint8_t> start, long length, const ReadingChoices&) {
    FileVerdict verdict;
    BinContents bin = readBinFile(start);
    // The palette is taken before the size words are judged, so a BIN with a refused picture still
    // yields its palette, and the note on high values if it applies.
    takePalette(bin.palette, verdict);
    if (bin.refusal.refused()) {
        verdict.summary = Wording{TextKey::binSizeWordsSummary, {{"size", sizeText(bin.width, bin.height)}}};
        verdict.refusal = bin.refusal;
        // One side over the limit is enough. This sets a picture that is merely too large apart
        // from size words refused for another reason.
        verdict.tooLarge = bin.width > largestSide || bin.height > largestSide;
        verdict.instead = Wording{TextKey::binRefusedPaletteTaken, {{"refusal", quotedRefusal(bin.refusal)}}};
        verdict.failure = sizeWordsFailure(bin);
        return verdict;
    }
    verdict.summary = Wording{TextKey::binSummary, {{"size", sizeText(bin.width, bin.height)}}};
    verdict.editorTakes = true;
    verdict.picture = bin.picture;
    // The wanted length comes from the cells of the accepted picture, so this must stay after the
    // refusal branch, where there is no picture to measure.
    lengthNotes(binHeaderSize + bin.picture.cells.size(), length, TextKey::bytesAfterPicture, verdict);
    return verdict;
}

// The layout is read as a BIN's, but the outcome differs: editorTakes is not set even for a
// well-formed mask, and a layout refusal is reported through failure alone, with refusal left
// unset.
FileVerdict maskVerdict(std::string_view, std::span<const std::uint8_t> start, long length, const ReadingChoices&) {
    FileVerdict verdict;
    BinContents bin = readBinFile(start);
    if (bin.refusal.refused()) {
        verdict.summary = Wording{TextKey::maskSizeWordsSummary, {{"size", sizeText(bin.width, bin.height)}}};
        verdict.instead = Wording{TextKey::editorNeverOpensMasks, {}};
        verdict.failure = sizeWordsFailure(bin);
        return verdict;
    }
    verdict.summary = Wording{TextKey::maskSummary, {{"size", sizeText(bin.width, bin.height)}}};
    verdict.instead = Wording{TextKey::editorWritesMasks, {}};
    verdict.picture = bin.picture;
    // The palette is assigned directly rather than through takePalette, so a mask gets no note
    // about high values.
    verdict.palette = bin.palette;
    lengthNotes(binHeaderSize + bin.picture.cells.size(), length, TextKey::bytesAfterPicture, verdict);
    return verdict;
}

// The file is read twice, once as the converter reads it and once as the editor does. The summary
// names the converter's format; the editor's reading supplies the palette, and only when both
// agree on the format.
FileVerdict paletteVerdict(std::string_view name, std::span<const std::uint8_t> start, long length,
                           const ReadingChoices& choices) {
    FileVerdict verdict;
    // What the file is, as the converter reads it by its contents and its name.
    PaletteFile asRead = readPaletteFile(name, start, choices.palette);
    // A file longer than the bytes at hand was read only in part, so a reading that seemed to
    // succeed is turned into a failure. An earlier failure is kept, as it says more.
    if (!asRead.failure && length > static_cast<long>(start.size()))
        asRead.failure = Wording{TextKey::tooLarge, {{"bytes", bytesText(static_cast<std::size_t>(length))}}};
    PaletteFile editors = editorsPalette(start);
    std::string format(paletteFormatName(asRead.format));
    // A raw palette of 600 bytes is short but still taken by the editor, with 768 - 600 = 168
    // bytes noted as missing when the formats agree. The summary then gives no colour count, and
    // the converter's own failure is not added to the notes.
    bool shortPal = editors.format == PaletteFormat::pal && length < static_cast<long>(paletteSize);
    if (!asRead.failure && !shortPal)
        verdict.summary = Wording{TextKey::paletteSummaryColours,
                                  {{"format", format}, {"colours", colourCountText(asRead.colours.size())}}};
    else
        verdict.summary = Wording{TextKey::paletteSummary, {{"format", format}}};
    // Where the converter's reading by the name fails, what it says follows the editor's verdict.
    if (asRead.failure && !shortPal) verdict.notes.push_back(*asRead.failure);
    // When the formats differ the verdict ends without a palette and without editorTakes. The
    // advice to convert is given only if the converter could read the file.
    if (asRead.format != editors.format) {
        verdict.instead =
            Wording{asRead.failure ? TextKey::notEditorsPaletteFormat : TextKey::paletteCommandConverts, {}};
        return verdict;
    }
    if (editors.failure) {
        verdict.refusal = {Wording{TextKey::notAPalette, {}}, std::nullopt};
        verdict.instead = refusedText(verdict.refusal);
        verdict.failure = editors.failure;
        return verdict;
    }
    verdict.editorTakes = true;
    verdict.notes.insert(verdict.notes.end(), editors.notes.begin(), editors.notes.end());
    takePalette(editors.table, verdict, TextKey::highValuesMaybeAct);
    // Only a raw PAL has a fixed size to compare with; a text palette's length says nothing about
    // missing colours.
    if (editors.format == PaletteFormat::pal) lengthNotes(paletteSize, length, TextKey::bytesAfter768th, verdict);
    return verdict;
}

// A PNG the editor does not open, with its message.
FileVerdict refusedPng(FileVerdict verdict, std::optional<Wording> failure, Refusal refusal) {
    // The verdict passed in keeps what the caller has already filled in, such as the summary and
    // tooLarge; only these two fields are replaced.
    verdict.failure = std::move(failure);
    verdict.refusal = std::move(refusal);
    return verdict;
}

FileVerdict pngVerdict(std::string_view, std::span<const std::uint8_t> start, long length,
                       const ReadingChoices& choices) {
    FileVerdict verdict;
    Refusal invalid{Wording{TextKey::pngNotValid, {}}, std::nullopt};
    // A PNG cut short cannot be decoded as a whole, so a file longer than the bytes at hand is
    // refused before decoding, with its length as the reason.
    if (length > static_cast<long>(start.size()))
        return refusedPng(verdict, Wording{TextKey::tooLarge, {{"bytes", bytesText(static_cast<std::size_t>(length))}}},
                          invalid);
    DecodedPng png = decodePng(start, largestSide);
    // The size is tested before the decoder's failure. A PNG over the limit then gets the size
    // message and tooLarge, instead of being called invalid.
    if (png.width > largestSide || png.height > largestSide) {
        verdict.summary = Wording{TextKey::pngSummary, {{"size", sizeText(png.width, png.height)}}};
        verdict.instead = Wording{TextKey::pngLargerThanEditors, {{"most", std::to_string(largestSide)}}};
        verdict.tooLarge = true;
        Wording size{TextKey::pngSizeDetail,
                     {{"size", sizeText(png.width, png.height)}, {"most", std::to_string(largestSide)}}};
        return refusedPng(verdict, png.failure, {Wording{TextKey::binTooLarge, {}}, size});
    }
    if (png.failure) return refusedPng(verdict, png.failure, invalid);
    verdict.summary = Wording{TextKey::pngSummary, {{"size", sizeText(png.width, png.height)}}};
    // importPng is handed a pointer to the matcher, which must therefore live until the import is
    // done. Without a chosen palette the colours are matched to the default one.
    ColourMatcher matcher(choices.mapTo ? *choices.mapTo : defaultPalette);
    ImportedPicture imported = importPng(png, {false, false, choices.alphaThreshold, &matcher, choices.opaqueZero});
    TextValue kind("kind", Wording{png.indexed ? TextKey::pngIndexedNote : TextKey::pngTrueColourNote, {}});
    TextValue transparency("transparency", transparencyText(png, choices.alphaThreshold));
    // Any picture of the size decodes to cells; an opaque index 0 only makes the editor ask.
    verdict.editorTakes = true;
    verdict.notes.push_back({TextKey::pngTakenAs, {kind, transparency}});
    // An indexed PNG brings its own colours and needs no mapping question. In a true-colour one a
    // count of 0 means that no opaque colour is left to map, so there is nothing to ask about.
    if (!png.indexed) {
        verdict.mappedColours = opaqueColourCount(png, choices.alphaThreshold);
        if (verdict.mappedColours > 0)
            verdict.notes.push_back(
                {TextKey::pngAsksBeforeMapping, {{"colours", colourCountText(verdict.mappedColours)}}});
    }
    // The reason is taken from the import's failure, which must be present whenever opaque pixels
    // of index 0 are counted.
    if (imported.opaqueZeroPixels > 0)
        verdict.notes.push_back({TextKey::pngAsksBeforeMovingZero,
                                 {{"reason", Wording{TextKey::withOpaqueZeroHint, {{"reason", *imported.failure}}}}}});
    verdict.notes.insert(verdict.notes.end(), imported.notes.begin(), imported.notes.end());
    // The failure is copied although editorTakes is already true, so both can hold at once. Code
    // that needs a clean import must test failure too, not editorTakes alone.
    verdict.failure = imported.failure;
    verdict.opaqueZeroPixels = imported.opaqueZeroPixels;
    verdict.picture = imported.picture;
    verdict.palette = imported.palette;
    return verdict;
}

// The bytes are not looked at. The verdict holds a summary and a failure but no refusal, since the
// editor has no message of its own to quote for such a file.
FileVerdict unknownVerdict(std::string_view, std::span<const std::uint8_t>, long, const ReadingChoices&) {
    FileVerdict verdict;
    verdict.summary = Wording{TextKey::notEditorsFile, {}};
    verdict.failure = Wording{TextKey::notEditorsFileKinds, {}};
    return verdict;
}
