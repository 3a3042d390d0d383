// SPDX-License-Identifier: MIT
// Number texts and reading numbers from typed text.
#include "core/numbers.h"

#include <cmath>
#include <cstdlib>

std::string numberText(int n) { return n >= 0 ? " " + std::to_string(n) : std::to_string(n); }

std::string trimmedNumberText(int n) { return std::to_string(n); }

double readNumber(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ') ++at;
    double sign = 1;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        if (text[at] == '-') sign = -1;
        ++at;
    }
    // Digits are gathered into a plain decimal text so the conversion rounds exactly once.
    std::string digits;
    bool any = false;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        digits.push_back(text[at++]);
        any = true;
    }
    if (at < text.size() && text[at] == '.') {
        digits.push_back('.');
        ++at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            digits.push_back(text[at++]);
            any = true;
        }
    }
    if (!any) return 0;
    return sign * std::strtod(digits.c_str(), nullptr);
}

int roundToInt(double value) {
    // lrint rounds in the current mode, which the program never changes from to-nearest-even.
    if (value > 2147483647.0) return 2147483647;
    if (value < -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(std::lrint(value));
}
