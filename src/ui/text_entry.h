// SPDX-License-Identifier: MIT
// The text entry dialog.
#pragma once

#include <string>
#include <string_view>

// Asks for up to 8 characters under a prompt, starting from a default text; returns the text on
// Enter and the empty text on Escape. The kind word ("TAL" or "TEKST") changes nothing typed.
std::string enterText(std::string_view prompt, std::string_view kind, std::string_view defaultText);
