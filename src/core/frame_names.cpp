// SPDX-License-Identifier: MIT
// The names of numbered frames.
#include "core/frame_names.h"

namespace {

// Enough digits for any number a file name holds, few enough to add up without overflow.
constexpr std::size_t mostDigits = 18;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

FrameName frameNameOf(std::string_view name) {
    FrameName frame;
    std::size_t dot = name.rfind('.');
    std::string_view stem = dot == std::string_view::npos ? name : name.substr(0, dot);
    if (dot != std::string_view::npos) frame.extension = name.substr(dot);
    std::size_t digits = 0;
    while (digits < stem.size() && isDigit(stem[stem.size() - 1 - digits])) ++digits;
    if (digits == 0 || digits > mostDigits) return frame;
    frame.numbered = true;
    frame.series = stem.substr(0, stem.size() - digits);
    for (char c : stem.substr(stem.size() - digits)) frame.number = frame.number * 10 + static_cast<unsigned>(c - '0');
    return frame;
}

bool sameSeries(const FrameName& a, const FrameName& b) {
    return a.numbered && b.numbered && a.series == b.series && a.extension == b.extension;
}
