// SPDX-License-Identifier: MIT
// Palette edits that keep the picture's look: swapping two entries and sorting a range by
// lightness move colours and remap the cells with them; a ramp grades a range between its ends.
#pragma once

#include <array>

#include "core/palette_table.h"
#include "core/picture.h"

// A picture and its palette, as the palette edits take and give them.
struct ColouredPicture {
    Picture picture;
    PaletteTable palette{};
};

// Which index each index becomes; the identity but for the entries an edit moved.
using IndexMap = std::array<int, 256>;

// The edit's result and where each colour went.
struct RemappedPicture {
    ColouredPicture coloured;
    IndexMap moved{};
};

// Entries a and b exchange their red, green and blue, and every cell of either takes the other.
RemappedPicture swappedEntries(const ColouredPicture& coloured, int a, int b);
// The entries low..high sorted by lightness (299 R + 587 G + 114 B), the darkest at low, entries
// of equal lightness in their present order; the cells follow their colours.
RemappedPicture sortedByLightness(const ColouredPicture& coloured, int low, int high);
// The entries strictly between low and high set to the straight line between the two ends,
// each component rounded to the nearest integer, ties to even. The cells keep their indices.
PaletteTable rampedPalette(const PaletteTable& palette, int low, int high);
// Which entries the picture's cells use.
std::array<bool, 256> usedEntries(const Picture& picture);
