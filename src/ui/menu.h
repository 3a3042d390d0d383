// SPDX-License-Identifier: MIT
// The menu bar's drop-down menus.
#pragma once

#include <span>
#include <string>

// Opens drop-down menu m (0, 1 or 2) with its item texts, tracks the pointer over the items and
// puts back what the menu covered. Returns the chosen item, counted from 0, or -1 when the menu
// was left with Escape or the right button; the caller runs the item and frees the pointer.
int openMenu(int m, std::span<const std::string> items);
