// SPDX-License-Identifier: MIT
// Cropping a picture to a rectangle.
#pragma once

#include "core/picture.h"

// The cells of an area (inside the picture, at least one cell) as a picture of their own.
Picture croppedPicture(const Picture& picture, const CellBox& area);
