// SPDX-License-Identifier: MIT
// The main loop and the keyboard commands.
#pragma once

#include "platform/display.h"

// Alternates between the mouse and the keyboard for the rest of the program's life.
[[noreturn]] void mainLoop();
// Runs the command of one key, if it has one.
void handleKey(const KeyCode& key);
