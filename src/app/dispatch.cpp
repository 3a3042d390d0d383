// The commands of the three drop-down menus, reached from the menus and the function keys.
#include "app/dispatch.h"

#include "platform/mouse.h"

// FIXME: the commands arrive with the editing work.
void dispatchCommand(int, int) { finishCommand(); }

void finishCommand() {
    showPointer();
    setPointerRange(0, 0, 638, 198);
    waitButtonsReleased();
}
