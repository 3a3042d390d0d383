// SPDX-License-Identifier: MIT
// Start-up: filling the editor state, the checks, the splash and the first editor screen.
#pragma once

#include <string>

// Sets every field of the editor state to its start value and loads the icon sheet.
void initialiseState();
// The start-up's steps before the splash: the state filled, the mouse driver checked, the
// graphics screen opened.
void prepareStartUp();
// The start-up's steps after the splash: the default palette, the font, the whole editor screen
// and the pointer at its starting place.
void openEditorScreen();
// Runs the start-up sequence and enters the main loop; never returns.
[[noreturn]] void startUp();
// The same, opening a file of the current folder (from the command line) after the editor screen
// is built; no file for the empty text.
[[noreturn]] void startUpWith(const std::string& file);
