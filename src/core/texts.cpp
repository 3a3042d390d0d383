// SPDX-License-Identifier: MIT
// Finding a language by its code and filling a text's placeholders.
#include "core/texts.h"

#include "core/codepage.h"

// A text is built by looking up its template by key and replacing each placeholder in one
// left-to-right pass. Wordings nested in values go back through the function that was called, so
// the whole result shares one language and encoding. An unknown language code gives null, which
// callers must check.
const Language* languageWithCode(std::string_view code) {
    for (const Language& language : languages())
        if (language.code == code) return &language;
    return nullptr;
}

std::string languageCodes() {
    std::string codes;
    for (const Language& language : languages()) codes += (codes.empty() ? "" : ", ") + std::string(language.code);
    return codes;
}

namespace {

// The text with its placeholders filled in, a value that is a text of the table put into words
// by the same procedure.
template <typename Words>
std::string filledText(std::string_view text, const std::vector<TextValue>& values, const Words& words) {
    std::string filled;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t open = text.find('{', at);
        // Without an opening brace close is npos too, so one test covers both plain remaining text
        // and an unclosed brace.
        std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
        if (close == std::string_view::npos) {
            filled += text.substr(at);
            break;
        }
        filled += text.substr(at, open - at);
        // In "{count} bytes" open is 0 and close 6, so the name is the 5 characters from 1.
        std::string_view name = text.substr(open + 1, close - open - 1);
        const TextValue* value = nullptr;
        // The last of duplicate names wins.
        for (const TextValue& candidate : values)
            if (candidate.name == name) value = &candidate;
        if (!value)
            filled += text.substr(open, close - open + 1);
        else if (!value->wording.empty())
            filled += words(value->wording.front());
        else
            filled += value->value;
        // Inserted values are not scanned again, so braces in a path stay literal.
        at = close + 1;
    }
    return filled;
}

}  // namespace

// Zero takes the text of many.
Wording countWording(std::size_t count, TextKey one, TextKey many) {
    return {count == 1 ? one : many, {{"count", std::to_string(count)}}};
}

std::string wordsIn(const Language& language, const Wording& wording) {
    return filledText(language.text(wording.key), wording.values,
                      [&](const Wording& inner) { return wordsIn(language, inner); });
}

std::string terminalWordsIn(const Language& language, const Wording& wording) {
    // Converted before filling, since converting afterwards would garble values already in UTF-8.
    return filledText(cp865ToUtf8(language.text(wording.key)), wording.values,
                      [&](const Wording& inner) { return terminalWordsIn(language, inner); });
}
