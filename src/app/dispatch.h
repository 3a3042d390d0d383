// SPDX-License-Identifier: MIT
// The commands of the three drop-down menus as one table, reached from the menus and the
// function keys.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>

#include "core/codepage.h"
#include "platform/display.h"

// A menu's title or item: exactly 10 characters of code page 865.
struct MenuText {
    char bytes[10]{};

    std::string text() const { return {bytes, sizeof bytes}; }
};

void menuTextLongerThanTenCharacters();  // not constexpr: naming it stops the compile

// menuText(" Gem BSV"): a readable UTF-8 literal as a menu text, padded with blanks at compile time.
template <std::size_t N>
consteval MenuText menuText(const char (&utf8)[N]) {
    auto converted = codepage_detail::literalOf(utf8);
    if (converted.size > sizeof(MenuText::bytes)) menuTextLongerThanTenCharacters();
    MenuText text;
    for (std::size_t i = 0; i < sizeof text.bytes; ++i) text.bytes[i] = i < converted.size ? converted.bytes[i] : ' ';
    return text;
}

// One row of a menu: its text, what it does, and the function key that also runs it.
struct Command {
    MenuText text;
    void (*run)();
    int functionKey = 0;  // the key's scan code; 0 for none
};

// A drop-down menu: its title on the menu bar and its rows, at most 7.
struct Menu {
    MenuText title;
    std::span<const Command> items;
};

// "Filer", "Rediger" and "Størrelse", in the order of the menu bar.
extern const std::array<Menu, 3> menus;

// Runs a command as one action for undo, then the command's own closing sequence.
void runCommand(const Command& command);
// Runs command (menu, item) of the table: menu 0 "Filer", 1 "Rediger", 2 "Størrelse"; item
// counts from 0.
void dispatchCommand(int menu, int item);
// The command a key runs as its function key, or none.
const Command* commandForKey(const KeyCode& key);
// Opens drop-down menu m from the menu bar and runs the chosen command. On return the pointer
// is shown and free, and no button is down.
void runMenu(int m);
// The closing sequence of a command: pointer shown, full range, buttons released.
void finishCommand();
