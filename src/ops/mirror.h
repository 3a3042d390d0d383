// Mirroring the picture left to right.
#pragma once

// Reverses every row of the picture and rebuilds the screen; the dispatcher runs it for
// " Spejlvend".
void mirrorPicture();
