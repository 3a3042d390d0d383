// SPDX-License-Identifier: MIT
// The marks of the editing modes: a letter in a small field beside the tiling button for each
// mode that is on, and nothing at all while every mode is off.
#pragma once

// Draws every mode's mark as the modes stand: a lettered field for a mode that is on, the
// background for one that is off. Called by the screen's rebuild and after a mode key.
void drawModeMarks();
