// The confirmation screen every save shows around its own picture and texts.
#pragma once

#include <string>

// Clears the screen to colour 30 and frames the area (50, 30)-(270, 170).
void openSavedScreen();
// Waits for a key, which is not acted on, and rebuilds the editor screen.
void closeSavedScreen();

// Shows a failed file command's message, colour 4 for 3 seconds.
void showFileFailure(const std::string& message);
