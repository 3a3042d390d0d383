// SPDX-License-Identifier: MIT
// Turning a picture a quarter round.
#pragma once

#include "core/picture.h"

// The picture turned a quarter clockwise: H wide and W high, cell (x, y) at (H - 1 - y, x).
Picture rotatedPicture(const Picture& picture);
