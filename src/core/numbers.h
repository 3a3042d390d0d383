// SPDX-License-Identifier: MIT
// Number texts and reading numbers from typed text.
#pragma once

#include <string>
#include <string_view>

// The decimal digits of n after one blank when n >= 0, after "-" when n < 0.
std::string numberText(int n);

// The number text without its leading blank.
std::string trimmedNumberText(int n);

// The number at the start of a text: leading blanks skipped, an optional sign, digits with an
// optional decimal point; anything after it is ignored. The empty text, and a text that does not
// begin with a number, read as 0.
double readNumber(std::string_view text);

// A real to the nearest integer, ties to the even neighbour.
int roundToInt(double value);
