// SPDX-License-Identifier: MIT
// The chosen language and the texts in it.
#include "platform/language.h"

namespace {

// Null until chooseLanguage is called. It points at the caller's object and holds no copy, so that
// Language must outlive every later lookup here.
const Language* chosen = nullptr;

}  // namespace

void chooseLanguage(const Language& language) { chosen = &language; }

// Before any choice the first entry of languages() serves, so a text can be asked for at any time.
const Language& chosenLanguage() { return chosen ? *chosen : languages().front(); }

std::string_view text(TextKey key) { return chosenLanguage().text(key); }

std::string text(TextKey key, std::initializer_list<TextValue> values) { return text(Wording{key, values}); }

std::string text(const Wording& wording) { return wordsIn(chosenLanguage(), wording); }

std::string terminalText(TextKey key, std::initializer_list<TextValue> values) {
    return terminalText(Wording{key, values});
}

std::string terminalText(const Wording& wording) { return terminalWordsIn(chosenLanguage(), wording); }
