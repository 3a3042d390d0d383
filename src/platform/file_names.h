// SPDX-License-Identifier: MIT
// File names between the operating system and the program: which names the code page can show,
// and the order the lists show them in.
#pragma once

#include <string>
#include <string_view>

// The code page 865 text of a name as the folder holds it, or the empty text when the code page
// cannot show it. UTF-8 names are composed first (an "a" followed by a combining ring is "å"),
// as some systems write them decomposed; a name that is not UTF-8 is read as Latin-1.
std::string shownFileName(std::string_view osName);

// A code page 865 text in lower case, Danish letters included.
std::string lowerCaseName(std::string_view name);

// A text whose byte order is the Danish alphabetical order of names, for sorting many names: case
// is not regarded, a..z come before æ, ø and å, and letters with accents sort with their base
// letters (ä with æ, ö with ø).
std::string danishSortKey(std::string_view name);
