// SPDX-License-Identifier: MIT
// Finding a language by its code and filling a text's placeholders.
#include "core/texts.h"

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

std::string filledText(std::string_view text, std::span<const TextValue> values) {
    std::string filled;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t open = text.find('{', at);
        std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
        if (close == std::string_view::npos) {
            filled += text.substr(at);
            break;
        }
        filled += text.substr(at, open - at);
        std::string_view name = text.substr(open + 1, close - open - 1);
        const TextValue* value = nullptr;
        for (const TextValue& candidate : values)
            if (candidate.name == name) value = &candidate;
        filled += value ? std::string_view(value->value) : text.substr(open, close - open + 1);
        at = close + 1;
    }
    return filled;
}
