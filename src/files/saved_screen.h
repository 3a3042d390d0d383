// SPDX-License-Identifier: MIT
// The confirmation screen every save shows around its own picture and texts.
#pragma once

#include <string>

#include "core/picture_formats.h"

// Clears the screen to colour 30 and frames the area (50, 30)-(270, 170).
void openSavedScreen();
// Waits for a key, which is not acted on, and rebuilds the editor screen.
void closeSavedScreen();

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
