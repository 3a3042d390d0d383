// Mouse editing: the tools on the canvas, the palette strip, the tool column, the menu bar and
// the two on-screen buttons.
#include "editor/mouse_tools.h"

// FIXME: the tools arrive with the editing work; until then the mouse only moves the pointer.
void handleMouse() {}
