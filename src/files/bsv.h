// SPDX-License-Identifier: MIT
// BSV pictures: the 1:1 preview saved as a screen block, with the palette beside it.
#pragma once

#include <string>

// Saves the picture as name.BSV with the palette as name.PAL and shows the confirmation.
void saveBsv(const std::string& name);
// Lets the user choose a BSV picture and opens it through the 1:1 preview.
void openBsv();
// Opens a BSV picture of the current folder as the chooser's Enter does, refusing it with the
// same messages; whether it opened. Used by openBsv and for a file given from outside the editor.
bool openBsvFile(const std::string& name);
