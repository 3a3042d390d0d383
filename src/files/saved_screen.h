// SPDX-License-Identifier: MIT
// The confirmation screen every save shows around its own picture and texts, and the save of a
// picture in one file around it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/picture_formats.h"

// Clears the screen to colour 30 and frames the area (50, 30)-(270, 170).
void openSavedScreen();
// Waits for a key, which is not acted on, and rebuilds the editor screen.
void closeSavedScreen();
// The whole confirmation of a picture saved in one file: the 1:1 preview centred on (160, 100)
// and the text centred above it, until a key, which is not acted on; then the editor screen.
void showSavedPicture(const std::string& text);

// Saves the work in the one file name + extension, as the BIN and PNG saves do: the name becomes
// the file name, the bytes are written in full through the file layer's save (keepTail: a longer
// old file keeps its bytes after them), the work counts as saved from then on, and the
// confirmation shows "NAME.EXT er gemt". A bad name, a name of several files and a failed write
// are told instead.
void savePictureFile(const std::string& name, std::string_view extension, std::span<const std::uint8_t> bytes,
                     bool keepTail);

// Shows a failed file command's message, colour 4 for 3 seconds.
void showFileFailure(const std::string& message);
// Shows why an open refuses a file, its one or two lines in the chosen language. The pointer is
// left alone.
void showRefusal(const Refusal& refusal, int colour, float seconds);

// Tells that a save's name matches several files that differ only in case, none of them
// exactly: "Flere filer hedder 'kat.BIN'" / "med store og små bogstaver". Nothing was written.
void showNameConflict(const std::string& name);

// Tells that the first file of a save was written and the second was not, and why.
void showPartlySaved(const std::string& written, const std::string& notWritten, const std::string& failure);
