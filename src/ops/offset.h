// SPDX-License-Identifier: MIT
// Offsetting a picture by half its size, wrapping round: what were its edges meet in the middle,
// where a tile's seams show.
#pragma once

#include "core/picture.h"

// The picture moved by half its width and half its height (rounded down), the cells pushed past
// an edge coming in at the opposite one: cell (x, y) goes to ((x + W div 2) mod W,
// (y + H div 2) mod H).
Picture offsetByHalf(const Picture& picture);
