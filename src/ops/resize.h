// Changing the picture's size without scaling it.
#pragma once

// Gives the picture a new size (each side 1..100), keeping the top-left part the two sizes share,
// and rebuilds the screen; the dispatcher runs it for the fixed sizes of "Størrelse".
void resizePicture(int newWidth, int newHeight);

// Asks for a width and then a height and resizes to them; false when it gave up (a value of 0 or
// less, or one above 100 after its message). The dispatcher runs it for " Selvvalgt".
bool resizeToTypedSize();
