// SPDX-License-Identifier: MIT
// The marks of the editing modes: a letter in a small field beside the tiling button for each
// mode that is on, ticks beside the canvas at each mirror axis that is on, and nothing at all while
// every mode is off.
#pragma once

// Draws every mode's mark as the modes stand: a lettered field for a mode that is on and the
// ticks of a mirror axis, the background for one that is off. Called by the screen's rebuild and
// after a mode key.
void drawModeMarks();
// Draws the ticks that mark the mirror axes of H and V beside the canvas as the modes stand, at
// the canvas's place and for the part of the picture it shows. The canvas's redraw calls it.
void drawMirrorAxes();
