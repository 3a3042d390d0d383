// SPDX-License-Identifier: MIT
// PNG pictures in the editor: opened with the converter's rules, and saved as an indexed PNG
// with the palette, colour 0 transparent.
#pragma once

#include <string>

// Saves the picture as name.png, an 8-bit indexed PNG of the palette's 256 colours with entry 0
// transparent, and shows the confirmation.
void savePng(const std::string& name);

// Opens a PNG at an operating-system path of the current folder; whether it opened. An indexed
// PNG brings its indices and palette; one whose opaque pixels use index 0 is told so first and
// asked whether they may move to an entry no pixel uses; any other is asked whether its colours
// may be mapped to the nearest of the current palette. A "Nej" leaves everything as it was, and
// a PNG the editor cannot take is refused with its message.
bool openPngAt(const std::string& path);
