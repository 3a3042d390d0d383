// SPDX-License-Identifier: MIT
// Cropping a picture to a rectangle.
#pragma once

#include "core/picture.h"

// The cells strictly inside the outline (x1, y1)-(x2, y2) as a picture of their own; the outline
// must lie inside the picture with at least one cell inside it.
Picture croppedPicture(const Picture& picture, int x1, int y1, int x2, int y2);
