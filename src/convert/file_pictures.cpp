// SPDX-License-Identifier: MIT
// The picture the converter draws of an input file.
#include "convert/file_pictures.h"

#include <algorithm>

#include "core/codepage.h"
#include "core/file_kinds.h"
#include "core/picture_formats.h"
#include "core/png_import.h"

namespace {

// A file that ends before the bytes it says it holds.
Wording tooShort(std::size_t missing) { return {TextKey::tooShortReadAsZero, {{"bytes", bytesText(missing)}}}; }

// Colour 0 is the empty cell, which other programs see as transparent.
std::vector<std::uint8_t> zeroTransparent(const PngChoices& choices) {
    return choices.transparentZero ? std::vector<std::uint8_t>{0} : std::vector<std::uint8_t>{};
}

// The palette beside a picture as the editor loads it, or the default palette when there is
// none. A palette cut short is refused rather than filled with zeros.
PaletteTable paletteBeside(const std::string& picturePath, RunFiles& run, PictureForPng& result) {
    std::string path = picturePath == "-" ? std::string() : paletteBesidePath(picturePath, &run.folders);
    if (path.empty()) {
        result.notes.push_back({TextKey::noPaletteBeside, {{"palette", paletteNameBeside(fileNameOf(picturePath))}}});
        return defaultPalette;
    }
    std::string name = fileNameOf(path);
    FileBytes file = readInput(path, run);
    if (!file.failure.empty()) {
        result.failure = Wording{TextKey::itsPalette, {{"name", name}, {"reason", cp865ToUtf8(file.failure)}}};
        return defaultPalette;
    }
    FileVerdict verdict = verdictOf(kindRow(FileKind::palette), name, file.bytes, file.length);
    if (verdict.failure)
        result.failure = Wording{TextKey::itsPalette, {{"name", name}, {"reason", *verdict.failure}}};
    else if (verdict.missingBytes > 0)
        result.failure = Wording{TextKey::itsPalette, {{"name", name}, {"reason", tooShort(verdict.missingBytes)}}};
    for (const Wording& text : verdict.notes)
        result.notes.push_back({TextKey::itsPalette, {{"name", name}, {"reason", text}}});
    return verdict.palette;
}

// A picture's cells in a palette: the one chosen instead, or its own.
PictureForPng pictureInPalette(const PictureCells& cells, const PaletteTable& palette, const PngChoices& choices,
                               PictureForPng result) {
    if (!result.failure)
        result.png = pngOfPicture(cells, choices.palette ? *choices.palette : palette, choices.transparentZero);
    return result;
}

// A mask as a black and white picture: index 0 white (and transparent) for the empty cells, 1
// black for the painted ones, so that bringing the PNG back as a mask gives the same cells.
PictureForPng maskPicture(const PictureCells& mask, const PngChoices& choices) {
    PictureForPng result;
    result.png = {mask.width, mask.height, {}, {Rgb8{255, 255, 255}, Rgb8{0, 0, 0}}, zeroTransparent(choices)};
    for (std::uint8_t cell : mask.cells) result.png.pixels.push_back(cell == 0 ? 1 : 0);
    return result;
}

// A palette as a swatch of 16 colours a row in index order; a last row the colours do not fill
// is filled with an extra black entry after them.
PictureForPng swatchPicture(const std::string& path, const FileBytes& file, const PaletteReading& reading) {
    PictureForPng result;
    if (file.length > static_cast<long>(file.bytes.size())) {
        result.failure = Wording{TextKey::tooLarge, {{"bytes", bytesText(static_cast<std::size_t>(file.length))}}};
        return result;
    }
    PaletteFile palette = readPaletteFile(fileNameOf(path), file.bytes, reading);
    if (palette.failure) {
        result.failure = palette.failure;
        return result;
    }
    result.notes = palette.notes;
    result.swatch = true;
    int count = static_cast<int>(palette.colours.size());
    int rows = (count + 15) / 16;
    result.png = {16, rows, {}, palette.colours, {}};
    if (count % 16 != 0) result.png.palette.push_back({0, 0, 0});
    for (int i = 0; i < 16 * rows; ++i) result.png.pixels.push_back(static_cast<std::uint8_t>(std::min(i, count)));
    return result;
}

PictureForPng unscaledPicture(const std::string& path, const FileBytes& file, const PngChoices& choices,
                              RunFiles& run) {
    std::string name = fileNameOf(path);
    const FileKindRow& row = rowOfFile(name, file.bytes, file.length);
    if (row.drawing == Drawing::swatch) return swatchPicture(path, file, choices.reading);
    FileVerdict verdict = verdictOf(row, name, file.bytes, file.length, {choices.reading});
    PictureForPng result;
    result.notes = verdict.notes;
    if (row.kind == FileKind::png)
        result.failure = Wording{TextKey::alreadyAPng, {}};
    else if (verdict.failure)
        result.failure = verdict.failure;
    else if (verdict.missingBytes > 0)
        result.failure = tooShort(verdict.missingBytes);
    if (result.failure) return result;
    switch (row.drawing) {
        case Drawing::inPaletteBeside: {
            PaletteTable palette = choices.palette ? *choices.palette : paletteBeside(path, run, result);
            return pictureInPalette(verdict.picture, palette, choices, result);
        }
        case Drawing::inOwnPalette: return pictureInPalette(verdict.picture, verdict.palette, choices, result);
        case Drawing::blackAndWhite: return maskPicture(verdict.picture, choices);
        case Drawing::swatch:
        case Drawing::none: break;
    }
    result.failure = verdict.failure;
    return result;
}

}  // namespace

PictureForPng pictureOfFile(const std::string& path, const FileBytes& file, const PngChoices& choices, RunFiles& run) {
    PictureForPng result = unscaledPicture(path, file, choices, run);
    if (result.failure) return result;
    if (static_cast<long>(result.png.width) * choices.scale > largestPngSide ||
        static_cast<long>(result.png.height) * choices.scale > largestPngSide) {
        result.failure = Wording{TextKey::scaledTooLarge,
                                 {{"scale", std::to_string(choices.scale)}, {"most", std::to_string(largestPngSide)}}};
        return result;
    }
    result.png = scaledPng(result.png, choices.scale);
    return result;
}

IndexedPng scaledPng(const IndexedPng& picture, int factor) {
    if (factor == 1) return picture;
    IndexedPng scaled{picture.width * factor, picture.height * factor, {}, picture.palette, picture.alphas};
    scaled.pixels.reserve(static_cast<std::size_t>(scaled.width) * scaled.height);
    for (int y = 0; y < scaled.height; ++y)
        for (int x = 0; x < scaled.width; ++x)
            scaled.pixels.push_back(picture.pixels[static_cast<std::size_t>(y / factor) * picture.width + x / factor]);
    return scaled;
}
