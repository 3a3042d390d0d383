// SPDX-License-Identifier: MIT
// The soften filter: each cell moved towards the average colour of its neighbourhood.
#pragma once

#include "core/palette_table.h"
#include "core/picture.h"

// The picture softened by a strength (a percentage / 100 in single precision): each channel of
// each cell moved by the strength towards the rounded average of its neighbourhood within the
// picture, then mapped back to the palette's nearest colour.
Picture softenedPicture(const Picture& picture, const PaletteTable& palette, float strength);
