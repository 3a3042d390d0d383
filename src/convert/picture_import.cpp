// Bringing a PNG picture into the editor's colour indices and palette.
#include "convert/picture_import.h"

#include <cstdio>
#include <set>

#include "core/palette_table.h"

namespace {

bool transparentAt(const DecodedPng& png, std::size_t pixel) { return png.rgba[4 * pixel + 3] == 0; }

Rgb8 colourAt(const DecodedPng& png, std::size_t pixel) {
    return {png.rgba[4 * pixel], png.rgba[4 * pixel + 1], png.rgba[4 * pixel + 2]};
}

std::string colourText(const Rgb8& c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c[0], c[1], c[2]);
    return text;
}

ImportedPicture keepIndices(const DecodedPng& png) {
    ImportedPicture imported;
    imported.picture = blankPicture(png.width, png.height);
    for (std::size_t i = 0; i < png.indices.size(); ++i)
        imported.picture.cells[i] = transparentAt(png, i) ? 0 : png.indices[i];
    // Entries the PNG's palette lacks keep the default colours, so the editor's own drawing,
    // which uses the palette too, stays readable.
    imported.palette = defaultPalette;
    for (std::size_t i = 0; i < png.palette.size(); ++i)
        for (int c = 0; c < 3; ++c) imported.palette[3 * i + c] = narrowComponent(png.palette[i][c]);
    return imported;
}

// With exact colours, the first colour the palette lacks, described for the message.
std::string missingColour(const DecodedPng& png, const PaletteTable& palette) {
    std::set<Rgb8> colours;
    for (std::size_t i = 0; i * 4 < png.rgba.size(); ++i)
        if (!transparentAt(png, i)) colours.insert(colourAt(png, i));
    if (colours.size() > 256) return "it has " + std::to_string(colours.size()) + " colours, more than a palette's 256";
    for (std::size_t i = 0; i * 4 < png.rgba.size(); ++i) {
        if (transparentAt(png, i)) continue;
        Rgb8 c = colourAt(png, i);
        int index = nearestColourIn(palette, narrowComponent(c[0]), narrowComponent(c[1]), narrowComponent(c[2]));
        Rgb8 shown{widenComponent(palette[3 * index]), widenComponent(palette[3 * index + 1]),
                   widenComponent(palette[3 * index + 2])};
        if (shown != c) {
            int x = static_cast<int>(i % png.width), y = static_cast<int>(i / png.width);
            return "its colour " + colourText(c) + " at (" + std::to_string(x) + ", " + std::to_string(y) +
                   ") is not in the palette (nearest: index " + std::to_string(index) + ", " + colourText(shown) + ")";
        }
    }
    return {};
}

ImportedPicture mapColours(const DecodedPng& png, const ImportChoices& choices) {
    ImportedPicture imported;
    imported.palette = choices.palette ? *choices.palette : defaultPalette;
    if (choices.exact) {
        imported.failure = missingColour(png, imported.palette);
        if (!imported.failure.empty()) return imported;
    }
    imported.picture = blankPicture(png.width, png.height);
    for (std::size_t i = 0; i < imported.picture.cells.size(); ++i) {
        if (transparentAt(png, i)) continue;
        Rgb8 c = colourAt(png, i);
        imported.picture.cells[i] = static_cast<std::uint8_t>(
            nearestColourIn(imported.palette, narrowComponent(c[0]), narrowComponent(c[1]), narrowComponent(c[2])));
    }
    return imported;
}

}  // namespace

ImportedPicture importPng(const DecodedPng& png, const ImportChoices& choices) {
    if (png.width < 1 || png.height < 1 || png.width > largestSide || png.height > largestSide)
        return {{},
                {},
                "the picture is " + std::to_string(png.width) + " x " + std::to_string(png.height) +
                    " pixels; the editor's pictures are 1 to " + std::to_string(largestSide) + " a side"};
    if (png.indexed && !choices.palette && !choices.exact) return keepIndices(png);
    return mapColours(png, choices);
}
