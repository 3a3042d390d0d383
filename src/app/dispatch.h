// The commands of the three drop-down menus, reached from the menus and the function keys.
#pragma once

// Runs command (menu, item): menu 0 "Filer", 1 "Rediger", 2 "Størrelse"; item counts from 0.
void dispatchCommand(int menu, int item);
// The closing sequence of a command: pointer shown, full range, buttons released.
void finishCommand();
// Opens drop-down menu m from the menu bar and runs the chosen command. On return the pointer
// is shown and free, and no button is down.
void runMenu(int m);
