// SPDX-License-Identifier: MIT
// What the converter makes of an input file, and the picture it shows.
#include "convert/file_kinds.h"

#include <algorithm>
#include <filesystem>

#include "convert/output_files.h"
#include "core/codepage.h"
#include "core/memory_image_format.h"
#include "core/palette_files.h"
#include "core/palette_table.h"
#include "core/picture_formats.h"
#include "platform/file_names.h"
#include "platform/language.h"

namespace fs = std::filesystem;

namespace {

std::string sizeText(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

// One is the singular case, so 0 gives "0 bytes" and 1 gives "1 byte".
std::string bytesText(std::size_t count) { return std::to_string(count) + (count == 1 ? " byte" : " bytes"); }

// The editor's message as the terminal shows it, in quotes, with its second line when it has one.
std::string quoted(const Refusal& refusal) {
    // Both texts go through cp865ToUtf8 because the editor's messages are in its one-byte code
    // page. The message is dereferenced untested, so callers hand over a refusal that has one; the
    // detail is optional and tested.
    std::string quoted = "\"" + cp865ToUtf8(text(*refusal.message)) + "\"";
    if (refusal.detail) quoted += " (\"" + cp865ToUtf8(text(*refusal.detail)) + "\")";
    return quoted;
}

// The palette file beside a picture, named as the editor names it.
struct Companion {
    // Filled in even when no such file exists, so found must be looked at before the path is read.
    std::string path;
    bool found = false;
};

// The palette is looked for in the picture's own folder: "pics/CAT.BSV" gives CAT.PAL in "pics".
// The error_code form of is_regular_file reports a failed look-up as false instead of throwing, so
// a path that cannot be examined counts as no palette.
Companion companionOf(const std::string& picturePath) {
    fs::path picture(picturePath);
    std::string name = paletteNameBeside(picture.filename().string());
    std::string path = pathInFolder(picture.parent_path().string(), name);
    std::error_code error;
    return {path, fs::is_regular_file(path, error)};
}

// Why the editor would not find a file in its folder listing, or the empty text.
std::string listingProblem(const std::string& path, std::string_view extension) {
    // The extension is compared with a lowercased one, so callers pass it in lower case with its
    // dot, as ".bsv"; it is put in capitals just for the message. A name that cannot be shown is
    // told first, and a second problem is then not mentioned.
    std::string name = fileNameOf(path);
    if (shownFileName(name).empty()) return "its name has characters the editor cannot show, so it is not listed";
    if (lowerExtension(name) != extension) {
        return "the editor lists only names ending in " + asciiUpperCase(std::string(extension));
    }
    return {};
}

// The verdict on a file whose contents the editor takes: it opens it, unless its name keeps it
// out of the editor's lists; details follow the verdict.
FileReport opensUnlessListed(const std::string& text, const std::string& path, std::string_view extension,
                             std::string_view verb, const std::string& details) {
    // The pieces are joined as they stand: text ends with a space, and details is empty or brings
    // its own leading punctuation. The verb comes in its "s" form, whose last letter is cut for
    // the conditional sentence: "opens" becomes "would open", "loads" becomes "would load". A verb
    // that does not form this way would read wrongly here.
    std::string problem = listingProblem(path, extension);
    if (problem.empty()) return {text + "The editor " + std::string(verb) + " it" + details + ".", true};
    return {text + "The editor would " + std::string(verb.substr(0, verb.size() - 1)) + " it" + details + ", but " +
                problem + ".",
            false};
}

// Starts with a comma because it continues the sentence after the byte count.
std::string companionText(const std::string& path) {
    Companion companion = companionOf(path);
    return companion.found ? ", palette " + fileNameOf(companion.path) + " beside it" : ", no palette beside it";
}

// A header the editor takes leaves just the name to be judged, so opensUnlessListed gives the
// verdict. A refused one is reported as not opened whatever its name, with the chooser's mark
// added when the preview would not show it either.
FileReport describeBsv(const std::string& path, std::span<const std::uint8_t> bytes) {
    BsvHeader header = readBsvHeader(bytes);
    std::string text = "BSV picture, " + sizeText(header.width, header.height) + ", " + bytesText(bytes.size()) +
                       companionText(path) + ". ";
    Refusal refusal = bsvRefusal(header);
    if (!refusal.refused()) return opensUnlessListed(text, path, ".bsv", "opens", "");
    text += "The editor refuses it: " + quoted(refusal);
    // The leading :: on text below is needed: the local string of that name hides the function
    // that fetches a message.
    if (!bsvPreviewShows(header))
        text +=
            "; its chooser marks it \"" + cp865ToUtf8(::text(bsvPreviewMessage(header))) + "\" and does not offer it";
    return {text + ".", false};
}

FileReport describeScreenImage(const std::string& path, std::span<const std::uint8_t> bytes) {
    // The height is not stored but derived: the image's length divided by the fixed row width, in
    // whole rows.
    long length = memoryImageLength(bytes);
    std::string text =
        "screen memory image, " + sizeText(screenImageWidth, static_cast<int>(length / screenImageWidth)) +
        " pixels, " + bytesText(bytes.size()) + companionText(path) + ". The editor shows such a picture as its splash";
    // kindOf calls a .bsv file a screen image just when its BSV header is refused, so there is a
    // message here for quoted to show.
    if (lowerExtension(path) == ".bsv")
        text += "; as a BSV picture it refuses it: " + quoted(bsvRefusal(readBsvHeader(bytes)));
    return {text + ".", false};
}

// What a file with a BIN layout holds beyond the size it gives, or lacks of it.
std::string lengthNote(const BinContents& bin, std::size_t fileSize) {
    // Missing bytes are told first, since a file cut short has nothing after its picture.
    // Otherwise the picture ends at 772 bytes plus one for each cell: with 100 cells that is 872,
    // so a file of 880 bytes has 8 that are not read.
    if (bin.missingBytes > 0) return "; it ends " + bytesText(bin.missingBytes) + " early, and they are read as 0";
    std::size_t used = 772 + bin.picture.cells.size();
    if (fileSize > used) return "; the " + bytesText(fileSize - used) + " after the picture are not read";
    return {};
}

// Unlike the BSV report this says nothing of a palette beside the file, because a BIN carries its
// own. A file that ends early is still reported as opened, with lengthNote telling what is read as
// 0.
FileReport describeBin(const std::string& path, std::span<const std::uint8_t> bytes) {
    BinContents bin = readBinFile(bytes);
    if (bin.refusal.refused())
        return {"BIN file with the size words " + sizeText(bin.width, bin.height) + ", " + bytesText(bytes.size()) +
                    ". The editor refuses it: " + quoted(bin.refusal) + ", but takes its palette even so.",
                false};
    return opensUnlessListed("BIN picture, " + sizeText(bin.width, bin.height) + ", " + bytesText(bytes.size()) + ". ",
                             path, ".bin", "opens", lengthNote(bin, bytes.size()));
}

// Masks share the BIN layout and its reader, so the size words and length notes work alike. The
// verdict is false on both paths, which is why no path is passed for a check of the name.
FileReport describeMask(std::span<const std::uint8_t> bytes) {
    BinContents bin = readBinFile(bytes);
    if (bin.refusal.refused())
        return {"MSK file with the size words " + sizeText(bin.width, bin.height) + ", which no picture has, " +
                    bytesText(bytes.size()) + ". The editor never opens masks.",
                false};
    return {"MSK mask, " + sizeText(bin.width, bin.height) + ", " + bytesText(bytes.size()) +
                ". The editor writes masks but never opens them" + lengthNote(bin, bytes.size()) + ".",
            false};
}

FileReport describePalette(const std::string& path, std::span<const std::uint8_t> bytes,
                           const PaletteReading& reading) {
    PaletteFile palette = readPaletteFile(fileNameOf(path), bytes, reading);
    bool editorsOwn = palette.format == PaletteFormat::pal;
    // Tested before the failure: the editor loads a short PAL and takes the rest as 0, so it is
    // described that way whatever the reader says of it. A file of 700 bytes is reported with 68
    // missing.
    if (editorsOwn && bytes.size() < 768)
        return opensUnlessListed("PAL palette, " + bytesText(bytes.size()) + ". ", path, ".pal", "loads",
                                 ", reading the missing " + bytesText(768 - bytes.size()) + " as 0");
    if (!palette.failure.empty())
        return {
            std::string(paletteFormatName(palette.format)) + " palette that cannot be read: " + palette.failure + ".",
            false};
    std::string text = std::string(paletteFormatName(palette.format)) + " palette, " +
                       std::to_string(palette.colours.size()) + " colours, " + bytesText(bytes.size()) + ". ";
    // Other formats leave here, before the length notes, since the 768 bytes are a measure of the
    // editor's own format.
    if (!editorsOwn) return {text + "Not the editor's own palette format; the palette command converts it.", false};
    std::string details;
    if (bytes.size() > 768) details += "; the " + bytesText(bytes.size() - 768) + " after the 768th are not read";
    for (const std::string& note : palette.notes) details += "; " + note;
    return opensUnlessListed(text, path, ".pal", "loads", details);
}

// What from-png would make empty of a PNG: its pixels of an alpha below the threshold.
std::string transparencyText(const DecodedPng& png, int threshold) {
    // Two separate questions are asked of the alphas, each the fourth byte of its pixel. Any alpha
    // under 255 makes the picture not opaque, while just those under the threshold are counted as
    // becoming colour 0. At a threshold of 128, an alpha of 127 is counted and 128 is not, so a
    // picture whose alphas are all 200 reports transparency with 0 pixels below.
    std::size_t pixels = png.rgba.size() / 4, transparent = 0;
    bool translucent = false;
    for (std::size_t i = 0; i < pixels; ++i) {
        transparent += png.rgba[4 * i + 3] < threshold;
        translucent = translucent || png.rgba[4 * i + 3] < 255;
    }
    if (!translucent) return ", opaque";
    return ", with transparency: " + std::to_string(transparent) + " of " + std::to_string(pixels) +
           " pixels have an alpha below " + std::to_string(threshold) + " and become colour 0";
}

FileReport describePng(std::span<const std::uint8_t> bytes, int alphaThreshold) {
    DecodedPng png = decodePng(bytes, largestSide);
    std::string text = "PNG picture, " + sizeText(png.width, png.height);
    // The size is tested before the failure, so an oversized PNG gets this message whatever the
    // decoder reports about it.
    if (png.width > largestSide || png.height > largestSide)
        return {
            text + ", larger than the editor's pictures of at most " + std::to_string(largestSide) + " pixels a side.",
            false};
    if (!png.failure.empty()) return {png.failure + ".", false};
    return {text + ". " + (png.indexed ? "Indexed" : "True colour") + transparencyText(png, alphaThreshold) +
                "; from-png brings it in.",
            false};
}

// There are three outcomes: no file gives the default palette and a note, a readable file gives
// its palette, and a file that is there but unreadable sets failure. In the last case the returned
// palette must not be used, which pictureInPalette sees to by testing failure. On success failure
// is left as it was.
PaletteFile companionPalette(const std::string& picturePath, std::vector<std::string>& notes, std::string& failure) {
    Companion companion = companionOf(picturePath);
    if (!companion.found) {
        notes.push_back("no " + paletteNameBeside(fileNameOf(picturePath)) +
                        " beside it, so it is shown in the default palette");
        return paletteOfTable(defaultPalette);
    }
    FileBytes file = readInput(companion.path);
    PaletteFile palette;
    if (file.failure.empty())
        palette = readPaletteFile(fileNameOf(companion.path), file.bytes, {});
    else
        palette.failure = file.failure;
    // The palette's name is put in front so that the reader does not take the fault for one of the
    // picture's.
    if (!palette.failure.empty()) failure = "its palette " + fileNameOf(companion.path) + ": " + palette.failure;
    return palette;
}

// Colour 0 is the empty cell, which other programs see as transparent.
std::vector<std::uint8_t> zeroTransparent(const PngChoices& choices) {
    // The list holds alphas by palette index, so a single 0 makes index 0 transparent; in a PNG
    // the entries beyond the list are opaque. An empty list leaves the whole palette opaque.
    return choices.transparentZero ? std::vector<std::uint8_t>{0} : std::vector<std::uint8_t>{};
}

// Cells become pixels unchanged: a cell's value is already its index in the palette.
IndexedPng pngOfCells(const PictureCells& cells, const PaletteFile& palette, const PngChoices& choices) {
    return {cells.width, cells.height, cells.cells, palette.colours, zeroTransparent(choices)};
}

// Pictures shown in a palette: their own, the one chosen instead, or the one beside them.
PictureForPng pictureInPalette(const std::string& path, const PictureCells& cells, const PngChoices& choices,
                               bool ownPalette, const PaletteTable& own) {
    PictureForPng result;
    PaletteFile palette;
    // The order matters: with a chosen palette the file beside the picture is not even looked for,
    // so a damaged one cannot make the picture fail. The argument own is used just when ownPalette
    // is true; other callers pass an empty table.
    if (choices.palette)
        palette = paletteOfTable(*choices.palette);
    else if (ownPalette)
        palette = paletteOfTable(own);
    else
        palette = paletteOfTable(companionPalette(path, result.notes, result.failure).table);
    if (result.failure.empty()) result.png = pngOfCells(cells, palette, choices);
    return result;
}

// Hands back the contents through bin and, in the result, nothing but a possible failure; the
// caller draws the picture. It is stricter than the info report: a file that ends early is
// described there as opened but refused here, so no invented zeros reach a PNG.
PictureForPng binPictureFile(std::span<const std::uint8_t> bytes, BinContents& bin) {
    PictureForPng result;
    bin = readBinFile(bytes);
    if (bin.refusal.refused())
        result.failure =
            "the size words say " + sizeText(bin.width, bin.height) + "; the editor refuses it: " + quoted(bin.refusal);
    else if (bin.missingBytes > 0)
        result.failure =
            "too short: it ends " + bytesText(bin.missingBytes) + " early (the editor would read them as 0)";
    return result;
}

// A mask as a black and white picture: index 0 white (and transparent) for the empty cells, 1
// black for the painted ones, so that bringing the PNG back as a mask gives the same mask.
PictureForPng maskPicture(std::span<const std::uint8_t> bytes, const PngChoices& choices) {
    BinContents bin;
    PictureForPng result = binPictureFile(bytes, bin);
    if (!result.failure.empty()) return result;
    result.png = {bin.width, bin.height, {}, {Rgb8{255, 255, 255}, Rgb8{0, 0, 0}}, zeroTransparent(choices)};
    // The values swap over: in a mask 0 is a painted cell and anything else an empty one, so cells
    // 0, 255, 0 become indexes 1, 0, 1.
    for (std::uint8_t cell : bin.picture.cells) result.png.pixels.push_back(cell == 0 ? 1 : 0);
    return result;
}

// A palette as a swatch of 16 colours a row in index order; a last row the colours do not fill
// is filled with an extra black entry after them.
PictureForPng swatchPicture(const std::string& path, std::span<const std::uint8_t> bytes,
                            const PaletteReading& reading) {
    PictureForPng result;
    PaletteFile palette = readPaletteFile(fileNameOf(path), bytes, reading);
    if (!palette.failure.empty()) {
        result.failure = palette.failure;
        return result;
    }
    result.notes = palette.notes;
    result.swatch = true;
    int count = static_cast<int>(palette.colours.size());
    // Rounds up to whole rows: 20 colours give (20 + 15) / 16 = 2 rows, and 32 give exactly 2 as
    // well.
    int rows = (count + 15) / 16;
    // No alphas are given, so colour 0 shows as itself in a swatch whatever transparentZero says.
    result.png = {16, rows, {}, palette.colours, {}};
    if (count % 16 != 0) result.png.palette.push_back({0, 0, 0});
    // Indexes past the last colour are held at count, the extra black entry: with 20 colours,
    // pixels 20 to 31 all get index 20. When the colours fill their rows, i stays below count and
    // no extra entry is needed.
    for (int i = 0; i < 16 * rows; ++i) result.png.pixels.push_back(static_cast<std::uint8_t>(std::min(i, count)));
    return result;
}

// Gives the picture at its own size; a file that shows none comes back with failure set and an
// empty png. The braced returns fill PictureForPng in the order png, notes, failure, so a field
// added before failure would break them.
PictureForPng unscaledPicture(const std::string& path, std::span<const std::uint8_t> bytes, const PngChoices& choices) {
    switch (kindOf(fileNameOf(path), bytes)) {
        case FileKind::bsvPicture: {
            // The header is judged before the cells are read, so bsvPicture is given just files
            // the editor would take.
            Refusal refusal = bsvRefusal(readBsvHeader(bytes));
            if (refusal.refused()) return {{}, {}, "the editor refuses it: " + quoted(refusal)};
            return pictureInPalette(path, bsvPicture(bytes), choices, false, {});
        }
        case FileKind::screenImage: return pictureInPalette(path, screenImagePicture(bytes), choices, false, {});
        case FileKind::binPicture: {
            BinContents bin;
            PictureForPng result = binPictureFile(bytes, bin);
            return result.failure.empty() ? pictureInPalette(path, bin.picture, choices, true, bin.palette) : result;
        }
        case FileKind::mask: return maskPicture(bytes, choices);
        case FileKind::palette: return swatchPicture(path, bytes, choices.reading);
        case FileKind::png: return {{}, {}, "already a PNG picture"};
        case FileKind::unknown: break;
    }
    return {{}, {}, "not one of the editor's files (BSV, BIN, MSK, PAL or a screen memory image)"};
}

bool looksLikeBin(std::span<const std::uint8_t> bytes) {
    BinContents bin = readBinFile(bytes);
    // The length must match exactly, though readBinFile itself accepts shorter and longer files.
    // With no extension to go by, this is what keeps other data with plausible size words from
    // passing as a picture.
    return !bin.refusal.refused() && bytes.size() == 772 + bin.picture.cells.size();
}

bool looksLikePalette(std::string_view fileName, std::span<const std::uint8_t> bytes) {
    std::string extension = lowerExtension(fileName);
    // These extensions settle it without a look at the bytes, so a damaged file of such a name is
    // reported as a palette that cannot be read rather than as unknown. Other names must read
    // without failure.
    if (extension == ".act" || extension == ".gpl" || extension == ".jasc" || extension == ".psppalette") return true;
    return readPaletteFile(fileName, bytes, {}).failure.empty();
}

}  // namespace

std::string paletteNameBeside(const std::string& pictureFileName) {
    // Four characters, not bytes: the name is UTF-8, and the editor counts characters of its
    // one-byte code page.
    std::size_t end = pictureFileName.size();
    // Each turn steps back over one whole character: bytes of the form 10xxxxxx continue a
    // character, so the inner loop goes on to its first byte. "CAT.BSV" gives "CAT.PAL",
    // "CAT.JPEG" gives "CAT..PAL", and a name of four characters or fewer gives just ".PAL".
    for (int taken = 0; taken < 4 && end > 0; ++taken) {
        do --end;
        while (end > 0 && (static_cast<unsigned char>(pictureFileName[end]) & 0xC0) == 0x80);
    }
    return pictureFileName.substr(0, end) + ".PAL";
}

FileKind kindOf(std::string_view fileName, std::span<const std::uint8_t> bytes) {
    std::string extension = lowerExtension(fileName);
    bool bsvOpens = !bsvRefusal(readBsvHeader(bytes)).refused();
    // A valid BSV header wins over a screen image. A .bsv file that is neither stays a BSV
    // picture, so that the editor's refusal is reported instead of an unknown kind.
    if (extension == ".bsv") return !bsvOpens && isScreenImage(bytes) ? FileKind::screenImage : FileKind::bsvPicture;
    if (extension == ".bin") return FileKind::binPicture;
    if (extension == ".msk") return FileKind::mask;
    if (extension == ".pal") return FileKind::palette;
    // From here the contents decide, and the order ranks the tests: the PNG signature first, then
    // the headers, then the BIN size match, and palettes last. The extensions above come before
    // all of these, so a PNG named X.BIN is treated as a BIN file.
    if (looksLikePng(bytes)) return FileKind::png;
    if (bsvOpens) return FileKind::bsvPicture;
    if (isScreenImage(bytes)) return FileKind::screenImage;
    if (looksLikeBin(bytes)) return FileKind::binPicture;
    if (looksLikePalette(fileName, bytes)) return FileKind::palette;
    return FileKind::unknown;
}

FileReport describeFile(const std::string& path, std::span<const std::uint8_t> bytes, const DescribeChoices& choices) {
    FileReport report;
    switch (kindOf(fileNameOf(path), bytes)) {
        case FileKind::bsvPicture: report = describeBsv(path, bytes); break;
        case FileKind::screenImage: report = describeScreenImage(path, bytes); break;
        case FileKind::binPicture: report = describeBin(path, bytes); break;
        case FileKind::mask: report = describeMask(bytes); break;
        case FileKind::palette: report = describePalette(path, bytes, choices.reading); break;
        case FileKind::png: report = describePng(bytes, choices.alphaThreshold); break;
        case FileKind::unknown:
            report = {"not one of the editor's files, " + bytesText(bytes.size()) + ".", false};
            break;
    }
    // The kind was told from the file name alone, but the line shows the path as given, so files
    // of one name in different folders can be told apart.
    report.text = path + ": " + report.text;
    return report;
}

PictureForPng pictureOfFile(const std::string& path, std::span<const std::uint8_t> bytes, const PngChoices& choices) {
    PictureForPng result = unscaledPicture(path, bytes, choices);
    if (!result.failure.empty()) return result;
    // Checked before scaling, so no oversized pixel buffer is built. A picture 320 wide passes at
    // scale 25 (8000) and fails at 26 (8320). The check holds at scale 1 too.
    if (static_cast<long>(result.png.width) * choices.scale > largestPngSide ||
        static_cast<long>(result.png.height) * choices.scale > largestPngSide) {
        result.failure = "at --scale " + std::to_string(choices.scale) + " the PNG would be larger than " +
                         std::to_string(largestPngSide) + " pixels a side";
        return result;
    }
    result.png = scaledPng(result.png, choices.scale);
    return result;
}

IndexedPng scaledPng(const IndexedPng& picture, int factor) {
    if (factor == 1) return picture;
    // Palette and alphas are carried over as they are, since enlarging repeats indexes and makes
    // no new colours.
    IndexedPng scaled{picture.width * factor, picture.height * factor, {}, picture.palette, picture.alphas};
    scaled.pixels.reserve(static_cast<std::size_t>(scaled.width) * scaled.height);
    // Whole division maps each new pixel back to its source. With factor 3 and a picture 4 wide,
    // the pixel at x 7, y 4 comes from column 2 of row 1, which is index 1 * 4 + 2 = 6.
    for (int y = 0; y < scaled.height; ++y)
        for (int x = 0; x < scaled.width; ++x)
            scaled.pixels.push_back(picture.pixels[static_cast<std::size_t>(y / factor) * picture.width + x / factor]);
    return scaled;
}
