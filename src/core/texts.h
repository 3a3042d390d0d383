// SPDX-License-Identifier: MIT
// The program's texts: one table a language, made by the build from the PO files in po/, each
// text found by its key. Danish is the first language, and every table has every key: where a
// translation lacks a text, the table holds the Danish one.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_keys.h"

// One language's texts in code page 865, by key.
struct Language {
    std::string_view code;  // "da", "en": the name the command line and the settings give it
    std::span<const std::string_view, textKeyCount> texts;

    std::string_view text(TextKey key) const { return texts[static_cast<std::size_t>(key)]; }
};

// Every language the program speaks, Danish first.
std::span<const Language> languages();
// The language of that code, or none.
const Language* languageWithCode(std::string_view code);
// The codes of the languages, "da, en", for the message that names them.
std::string languageCodes();

// The value of a placeholder: {name} in a text becomes the value.
struct TextValue {
    std::string_view name;
    std::string value;
};

// The text with its placeholders filled in. A placeholder without a value stays as it is.
std::string filledText(std::string_view text, std::span<const TextValue> values);

// A text of the table with the values of its placeholders, for a caller to put into words in
// the language the program speaks.
struct Wording {
    TextKey key;
    std::vector<TextValue> values;
};
