// SPDX-License-Identifier: MIT
// Mirroring a picture left to right.
#pragma once

#include "core/picture.h"

// The picture with every row reversed.
Picture mirroredPicture(const Picture& picture);
