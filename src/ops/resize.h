// SPDX-License-Identifier: MIT
// Changing a picture's size without scaling it.
#pragma once

#include "core/picture.h"

// The picture at a new size (each side 1..100), keeping the top-left part the two sizes share;
// the cells the old picture lacks are 0.
Picture resizedPicture(const Picture& picture, int newWidth, int newHeight);
