// SPDX-License-Identifier: MIT
// The chosen language and the texts in it.
#include "platform/language.h"

#include "core/codepage.h"

namespace {

const Language* chosen = nullptr;

}  // namespace

void chooseLanguage(const Language& language) { chosen = &language; }

const Language& chosenLanguage() { return chosen ? *chosen : languages().front(); }

std::string_view text(TextKey key) { return chosenLanguage().text(key); }

std::string text(TextKey key, std::initializer_list<TextValue> values) { return filledText(text(key), values); }

std::string text(const Wording& wording) { return filledText(text(wording.key), wording.values); }

std::string terminalText(TextKey key, std::initializer_list<TextValue> values) {
    return filledText(cp865ToUtf8(text(key)), values);
}

std::string terminalText(const Wording& wording) { return filledText(cp865ToUtf8(text(wording.key)), wording.values); }
