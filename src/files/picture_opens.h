// SPDX-License-Identifier: MIT
// Opening a picture of the current folder by its name, whatever its kind: the one switch from a
// kind of file to its open, for the files given from outside the editor and the frames of a
// series.
#pragma once

#include <string>

#include "core/file_kinds.h"

// Opens a picture of the current folder (a name as its lists show it) as its chooser's Enter
// does: the file name becomes the row label, then the kind's open reads it. A PNG the user
// declines, or one that is refused, leaves the name as it was, as it leaves everything else.
// Whether it opened.
bool openNamedPicture(FileKind kind, const std::string& name);

// The same, with the picture's colours: a BSV's are in the PAL beside it, which is loaded too, as
// the converter and a file manager's thumbnail show the picture.
bool openPictureWithColours(FileKind kind, const std::string& name);

// Opens a picture of the current folder by its operating-system name, with its colours, as a
// file named on the command line opens; a name the code page cannot show is "Bad file name".
bool openPictureOfFolder(const std::string& osName);

// Loads a PAL file at an operating-system path as the palette, telling a failure.
void loadPaletteFrom(const std::string& path);
