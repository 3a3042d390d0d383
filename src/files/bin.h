// SPDX-License-Identifier: MIT
// BIN pictures (palette, size, one byte a cell) and MSK masks (0 painted, 255 empty).
#pragma once

#include <string>

// Saves the picture as name.BIN and shows the confirmation.
void saveBin(const std::string& name);
// Saves the mask as name.MSK and shows it.
void saveMask(const std::string& name);
// Lets the user choose a BIN picture and opens it with its palette, or a PNG picture beside them.
void openBin();
// Opens a BIN picture of the current folder as the chooser's Enter does, refusing it with the
// same messages; whether it opened. Used by openBin and for a file given from outside the editor.
bool openBinFile(const std::string& name);
