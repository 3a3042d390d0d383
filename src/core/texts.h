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
#include <utility>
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

struct Wording;

// The value of a placeholder: {name} in a text becomes the value, or another text of the table
// put into words in the same language ("the editor refuses it: {refusal}").
struct TextValue {
    // Defined below Wording, which a value's vector needs whole.
    TextValue(std::string_view name, std::string value);
    TextValue(std::string_view name, Wording wording);

    std::string_view name;
    std::string value;
    std::vector<Wording> wording;  // the one text the value is, or none
};

// A text of the table with the values of its placeholders, for a caller to put into words in
// the language the program speaks. Each message is one whole text, never pieces glued round a
// value, so that a translation orders its words as its language does.
struct Wording {
    TextKey key;
    std::vector<TextValue> values;
};

inline TextValue::TextValue(std::string_view name, std::string value) : name(name), value(std::move(value)) {}
inline TextValue::TextValue(std::string_view name, Wording wording) : name(name), wording{std::move(wording)} {}

// "1 byte", "5 bytes": a count in the text of one or in that of more, {count} the number.
Wording countWording(std::size_t count, TextKey one, TextKey many);

// The wording in a language, for the screen: in code page 865, each value as it stands. A
// placeholder without a value stays as it is.
std::string wordsIn(const Language& language, const Wording& wording);
// The same for the terminal: in UTF-8, the language's texts converted and each value UTF-8
// already (a path, the system's own message).
std::string terminalWordsIn(const Language& language, const Wording& wording);
