// SPDX-License-Identifier: MIT
// The names of numbered frames: a picture whose name ends in digits before its extension
// ("walk12.BIN") is frame 12 of the series "walk" of its kind, beside "walk1.BIN", "walk13.BIN".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A file name as a frame of a series.
struct FrameName {
    bool numbered = false;     // the name ends in digits before its extension
    std::string series;        // the name before the digits: "walk" (may be empty: "12.BIN")
    std::string extension;     // from the last dot on: ".bin"; empty for a name without one
    std::uint64_t number = 0;  // the digits' value: "walk007" is frame 7
};

// The frame a name is, compared as it is given (the callers give names in lower case, so that
// "Walk2.bin" and "walk3.BIN" are frames of one series). A run of more than 18 digits numbers
// nothing.
FrameName frameNameOf(std::string_view name);

// Whether two names are frames of one series: both numbered, with the same series and extension.
bool sameSeries(const FrameName& a, const FrameName& b);
