// SPDX-License-Identifier: MIT
// The language the program speaks: Danish unless the command line or the settings choose
// another, once, at start.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/texts.h"

// Speaks that language from now on.
void chooseLanguage(const Language& language);
// The language chosen, Danish until one is.
const Language& chosenLanguage();

// The text of the key in the chosen language, in code page 865.
std::string_view text(TextKey key);
// The same with its placeholders filled in: text(TextKey::deleteQuestion, {{"name", shown}}).
std::string text(TextKey key, std::initializer_list<TextValue> values);
std::string text(const Wording& wording);

// A text for the terminal: in UTF-8, its placeholders filled with values that are UTF-8 already
// (paths, the system's own messages).
std::string terminalText(TextKey key, std::initializer_list<TextValue> values = {});
std::string terminalText(const Wording& wording);
