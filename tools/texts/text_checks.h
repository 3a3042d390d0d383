// SPDX-License-Identifier: MIT
// The program's texts as the build takes them from the PO files: every key with its place, every
// language's texts in code page 865, and whatever does not fit its place, named by key and
// language.
#pragma once

#include <map>
#include <string>
#include <vector>

// Where a text is shown, as the template's directions ("#. screen: 49") say.
struct TextPlace {
    bool onScreen = false;                    // drawn with the program's font, so every code needs a glyph
    int width = 0;                            // the characters a line holds
    std::map<std::string, int> placeholders;  // each {name} and the characters it stands for
    bool letter = false;                      // one letter A to Z: an answer key
    std::string unlike;                       // a key whose text this one must differ from
};

struct TextKeyInfo {
    std::string key;
    std::string danish;  // UTF-8, as the template gives it
    TextPlace place;
};

struct LanguageTexts {
    std::string code;                // "da", "en"
    std::vector<std::string> texts;  // code page 865, by key; Danish where the language lacks one
    int untranslated = 0;
    std::string path;        // the file the texts come from
    std::vector<int> lines;  // each text's line there; the template's where the language lacks one
};

struct TextTables {
    std::vector<TextKeyInfo> keys;         // in the template's order
    std::vector<LanguageTexts> languages;  // Danish first, then the translations in the order given
    std::vector<std::string> errors;       // "path:line: key (language): what"
};

// A PO file to read: its path for the messages and its contents.
struct PoSource {
    std::string path;
    std::string contents;
};

// The tables from the template and the translations; each translation's language is its file's
// name without ".po". The languages named complete must translate every key.
TextTables buildTextTables(const PoSource& templateFile, const std::vector<PoSource>& translations,
                           const std::vector<std::string>& complete);
