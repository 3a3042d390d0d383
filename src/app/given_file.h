// SPDX-License-Identifier: MIT
// Files given to the editor from outside: the one named on the command line and those dropped
// on the window.
#pragma once

#include <string>

// Opens the file named on the command line, in the current folder, right after start-up: a BSV
// picture with the PAL beside it when there is one, a BIN or PNG picture, or a PAL as the
// palette, each told by its extension (the file kinds' rows). A file that is not there is "File not found"; one
// the editor cannot open gets the message its chooser's open gives, and the editor goes on.
void openStartFile(const std::string& name);

// Acts on a file dropped on the window (an operating-system path): a BSV, BIN or PNG picture
// opens as if chosen in its chooser, after the question whether to drop unsaved changes, and the
// editor works in its folder from then on; a PAL loads as the palette from where it lies; any
// other file is refused with a message box.
void openDroppedFile(const std::string& path);
