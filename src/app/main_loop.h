// The main loop, the keyboard commands, the quit question and the way out.
#pragma once

#include "platform/display.h"

// Alternates between the mouse and the keyboard for the rest of the program's life.
[[noreturn]] void mainLoop();
// Runs the command of one key, if it has one.
void handleKey(const KeyCode& key);
// Asks "Vil du slutte?"; returns only when the answer is no.
void askQuit();
// Switches to the text screen, prints the exit line and ends the program.
[[noreturn]] void leaveToText();
