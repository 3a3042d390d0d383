// SPDX-License-Identifier: MIT
// Turning a picture upside down.
#pragma once

#include "core/picture.h"

// The picture with its rows in the opposite order: cell (x, y) goes to (x, H - 1 - y).
Picture flippedPicture(const Picture& picture);
