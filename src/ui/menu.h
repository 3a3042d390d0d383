// The menu bar's drop-down menus.
#pragma once

// Opens drop-down menu m (0, 1 or 2), tracks the pointer over its items and runs the chosen
// command. On return the pointer is shown and free, and no button is down.
void openMenu(int m);
