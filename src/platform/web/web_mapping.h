// SPDX-License-Identifier: MIT
// Pure mappings of the browser back end: the page's key presses as the program gets them, and
// the files the page may put into the working folder. Each key press goes through the window
// back end's own mapping (sdl_mapping.h), so a key gives the same code page 865 key in the page
// as in the window. No browser needed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/texts.h"
#include "platform/display.h"

// The modifier keys held at one of the page's events.
struct PageModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool altGraph = false;  // AltGr, which composes characters ("@", "€") in the Danish layout
};

// The modifiers of the bits the page gives with each event: 1 Shift, 2 Ctrl, 4 Alt, 8 AltGr.
PageModifiers pageModifiersOf(int bits);

// Shift and Ctrl as the program sees them, as the window tells them from the same keys: an AltGr
// that the system reports as Ctrl and Alt held as well is AltGr alone.
KeyModifiers heldModifiers(const PageModifiers& modifiers);

// A key press as the page's keydown event tells it.
struct PageKeyPress {
    std::string code;  // the physical key: "KeyA", "F5", "Numpad7", "Enter"...
    std::string key;   // what it means in the layout: "a", "æ", "F5", "Home"..., in UTF-8
    PageModifiers modifiers;
};

struct PageKeyAction {
    std::vector<KeyCode> keys;      // for the keyboard buffer, in order
    KeyModifiers held;              // Shift and Ctrl with them
    bool toggleFullScreen = false;  // F11 or Alt+Enter: the page's own, never the program's
};

PageKeyAction actionForPageKey(const PageKeyPress& press);

// Why an uploaded file is not put into the working folder under that name; none when it is
// taken. Only a plain name of a kind of file the editor opens or writes, by the table of file
// kinds, and of a size the editor reads of such a file.
std::optional<Wording> uploadRefusal(const std::string& name, std::size_t length);
// The extensions of the files taken, lower case with their dots, in the table's order.
std::vector<std::string> uploadExtensions();
// The same for the page's file input to offer ("accept"), in either case.
std::string uploadAccept();
