// SPDX-License-Identifier: MIT
// The gettext files the program's texts are kept in: the template (po/vorpel.pot, the keys with
// the Danish texts) and one translation a language (po/en.po ...), read as far as the texts need.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// One entry: msgctxt is the text's key, msgid the Danish text, msgstr the translation.
struct PoEntry {
    std::string key;
    std::string danish;
    std::string translation;              // empty: not translated
    std::vector<std::string> directions;  // the extracted comments ("#. ..."), one a line
    bool fuzzy = false;                   // flagged "#, fuzzy": a guess that counts as untranslated
    int line = 0;                         // where the entry starts in its file
};

struct PoFile {
    std::vector<PoEntry> entries;     // in file order, the header entry (empty msgid) left out
    std::vector<std::string> errors;  // each "path:line: what", in file order
};

// Reads a PO file's text; path names it in the errors. Obsolete entries ("#~") are skipped;
// plural forms and an entry without a key are errors.
PoFile readPoFile(const std::string& path, std::string_view contents);
