// The editor screen: layout, canvas, previews, tools, palette strip and colour panel.
#include "editor/screen.h"

#include "app/editor_state.h"
#include "platform/display.h"

// FIXME: the screen layout is still to be drawn.
void buildEditorScreen() {}
void drawAllCells() {}
void drawCell(int, int, int) {}
float cellOrNone(int x, int y) {
    if (x < 0 || x > state.picture.width - 1 || y < 0 || y > state.picture.height - 1) return -1;
    return state.picture.at(x, y);
}
void showCoordinates(int, int) {}
void selectColour(int colour) { state.currentColour = colour; }
void selectTool(int tool) { state.currentTool = tool; }
