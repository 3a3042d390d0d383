// SPDX-License-Identifier: MIT
// Fuzzes the converter's PNG reader and what from-png makes of a picture: the input is the PNG
// file. A picture that is read has as many pixels as its size says, indices within its palette,
// and comes in with its transparent pixels, and those alone, as colour 0 (an indexed one keeping
// its other indices, save an opaque 0, which is refused with its count or remapped).
#include "core/png_codec.h"
#include "core/png_import.h"
#include "fuzz_support.h"

namespace {

void checkImport(const DecodedPng& png, const ImportedPicture& imported, bool keptIndices, int threshold) {
    std::size_t pixels = static_cast<std::size_t>(png.width) * png.height;
    if (imported.picture.cells.size() != pixels) fuzzFailure("the imported picture has another size");
    for (std::size_t i = 0; i < pixels; ++i) {
        bool transparent = png.rgba[4 * i + 3] < threshold;
        std::uint8_t cell = imported.picture.cells[i];
        if (transparent && cell != 0) fuzzFailure("a transparent pixel is not colour 0");
        if (!transparent && cell == 0) fuzzFailure("an opaque pixel became the empty colour 0");
        if (keptIndices && !transparent && png.indices[i] != 0 && cell != png.indices[i])
            fuzzFailure("an indexed pixel lost its index");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DecodedPng png = decodePng(std::span(data, size), 100);
    if (png.failure) return 0;
    std::size_t pixels = static_cast<std::size_t>(png.width) * png.height;
    if (png.width < 1 || png.height < 1 || png.width > 100 || png.height > 100)
        fuzzFailure("a picture outside the size asked for was read");
    if (png.rgba.size() != 4 * pixels) fuzzFailure("the colours do not fill the picture");
    if (png.indexed && png.indices.size() != pixels) fuzzFailure("the indices do not fill the picture");
    for (std::uint8_t index : png.indices)
        if (index >= png.palette.size()) fuzzFailure("an index lies beyond the palette");
    // The threshold from the picture's first colour, so that both ends are tried.
    int threshold = png.rgba[0] == 0 ? 0 : png.rgba[0] == 255 ? 256 : png.rgba[0];
    ColourMatcher matcher(defaultPalette);
    ImportedPicture kept = importPng(png, {false, false, threshold, &matcher});
    if (kept.failure && kept.opaqueZeroPixels == 0)
        fuzzFailure("a readable picture was refused: " + said(*kept.failure));
    ImportedPicture remapped = importPng(png, {false, false, threshold, &matcher, OpaqueZero::remap});
    if (remapped.failure) fuzzFailure("a remapped picture was refused: " + said(*remapped.failure));
    checkImport(png, remapped, png.indexed, threshold);
    ImportedPicture mapped = importPng(png, {true, false, threshold, &matcher});
    checkImport(png, mapped, false, threshold);
    return 0;
}
