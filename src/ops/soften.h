// The soften filter: each cell moved towards the average colour of its neighbourhood.
#pragma once

// Asks for a percentage (1..100) and softens the whole picture by it, redrawing each cell as it
// changes; the dispatcher runs it for " Blødgør".
void softenPicture();

// Softens the whole picture by a strength (the percentage / 100 in single precision), redrawing
// each cell as it changes; softenPicture calls it once the percentage is accepted.
void softenPictureBy(float strength);

// The palette index nearest to a colour of components 0..63: the lowest index of the least
// squared distance, or 0 when every entry lies 1000 or more away. Used by the soften filter.
int nearestColour(int red, int green, int blue);
