// SPDX-License-Identifier: MIT
// The picture operations as commands: the questions they ask, the picture operation of ops/ and
// the redraw after it. The command table (app/dispatch.cpp) runs them.
#pragma once

// Makes the cells inside the selection outline the whole picture and rebuilds the screen; for
// " Klip til" while an area is selected.
void cropToSelection();
// Reverses every row of the picture and rebuilds the screen; for " Spejlvend".
void mirrorPicture();
// Turns the picture upside down and rebuilds the screen; for " Vend".
void flipPicture();
// Turns the picture a quarter clockwise, W x H becoming H x W, and rebuilds the screen for the
// new size; for " Drej".
void rotatePicture();
// Moves the picture by half its width and height, wrapping round, so that its edges meet in the
// middle, and rebuilds the screen; for " Forskyd".
void offsetPictureByHalf();
// Gives the picture a new size (each side 1..100), keeping the top-left part the two sizes share,
// and rebuilds the screen; for the fixed sizes of "Størrelse".
void resizePicture(int newWidth, int newHeight);
// Asks for a width and then a height and resizes to them; false when it gave up (a value of 0 or
// less, or one above 100 after its message). For " Selvvalgt".
bool resizeToTypedSize();
// Asks for a percentage (1..100) and softens the whole picture by it; for " Blødgør".
void softenPicture();
// Softens the whole picture by a strength (the percentage / 100 in single precision) and redraws
// it; softenPicture calls it once the percentage is accepted.
void softenPictureBy(float strength);
