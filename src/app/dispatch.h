// SPDX-License-Identifier: MIT
// The commands of the three drop-down menus as one table, reached from the menus and the
// function keys.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>

#include "core/texts.h"
#include "platform/display.h"

// One row of a menu: its text (the build makes sure it fits the row in every language), what it
// does, and the function key that also runs it.
// What a command does: its procedure, which ends with its own closing sequence.
using Procedure = void (*)();

struct Command {
    TextKey text;
    Procedure run;
    int functionKey = 0;  // the key's scan code; 0 for none
};

// A drop-down menu: its title on the menu bar and its rows, at most 7.
struct Menu {
    TextKey title;
    std::span<const Command> items;
};

// "Filer", "Rediger" and "Størrelse", in the order of the menu bar.
extern const std::array<Menu, 3> menus;

// Runs a command as one action for undo, then the command's own closing sequence.
void runCommand(Procedure run);
void runCommand(const Command& command);
// Runs command (menu, item) of the table: menu 0 "Filer", 1 "Rediger", 2 "Størrelse"; item
// counts from 0.
void dispatchCommand(int menu, int item);
// The command a key runs: a menu command's function key, or a command of a key alone (F9's PNG
// save, PgDn and PgUp for the frames); none for any other key.
Procedure commandForKey(const KeyCode& key);
// Opens drop-down menu m from the menu bar and runs the chosen command. On return the pointer
// is shown and free, and no button is down.
void runMenu(int m);
// The closing sequence of a command: pointer shown, full range, buttons released.
void finishCommand();
