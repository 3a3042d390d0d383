// Mouse editing: the tools on the canvas, the palette strip, the tool column, the menu bar and
// the two on-screen buttons.
#pragma once

// One pass of mouse handling on the reading just taken; called by the main loop.
void handleMouse();
// Draws or erases the border of the rectangle being dragged.
void drawRubberBand(int px, int py);
