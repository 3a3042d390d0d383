// SPDX-License-Identifier: MIT
// What the opens of pictures read as cells (BIN and PNG) do once they have them.
#pragma once

#include <string>

#include "core/picture_formats.h"

// Makes an opened picture the work: its cells and the file they came from (an operating-system
// name of the current folder), the screen built anew for its size, and the work unmodified, as
// its file holds it. A selection the picture cannot hold is dropped.
void takeOpenedPicture(const PictureCells& cells, const std::string& path);
