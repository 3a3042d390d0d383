// SPDX-License-Identifier: MIT
// Files dropped on the window, waiting in order for the main loop to take them.
#pragma once

#include <string>

// The window back end puts each dropped file's operating-system path here.
void queueDroppedFile(std::string path);
// The main loop takes the oldest dropped file's path, or the empty text when none waits.
std::string takeDroppedFile();
// Forgets every waiting file, for a new run of the program in the same process.
void resetDroppedFiles();
