// SPDX-License-Identifier: MIT
// The confirmation screen every save shows around its own picture and texts.
#pragma once

#include <string>

// Clears the screen to colour 30 and frames the area (50, 30)-(270, 170).
void openSavedScreen();
// Waits for a key, which is not acted on, and rebuilds the editor screen.
void closeSavedScreen();
// The whole confirmation of a picture saved in one file: the 1:1 preview centred on (160, 100)
// and the text centred above it, until a key, which is not acted on; then the editor screen.
void showSavedPicture(const std::string& text);

// Shows a failed file command's message, colour 4 for 3 seconds.
void showFileFailure(const std::string& message);

// Tells that a save's name matches several files that differ only in case, none of them
// exactly: "Flere filer hedder 'kat.BIN'" / "med store og små bogstaver". Nothing was written.
void showNameConflict(const std::string& name);

// Tells that the first file of a save was written and the second was not, and why.
void showPartlySaved(const std::string& written, const std::string& notWritten, const std::string& failure);
