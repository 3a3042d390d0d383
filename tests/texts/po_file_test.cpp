// SPDX-License-Identifier: MIT
// Reading PO files as the translation tools write them.
#include "po_file.h"

#include <gtest/gtest.h>

// Only two of the four entries in this text count. The header, whose msgid is empty, needs no
// msgctxt and gives neither an entry nor an error, and the one behind "#~" is skipped.
TEST(PoFile, EntriesKeepTheirKeyTextsDirectionsAndFlags) {
    PoFile file = readPoFile("po/en.po", R"(# A translator's comment.
msgid ""
msgstr ""
"Language: en\n"

#. screen: 49
#. {name}: 12
#: src/files/chooser.cpp:177
#, fuzzy, c-format
msgctxt "deleteQuestion"
msgid "Vil du slette filen: '{name}' ?"
msgstr ""
"Delete "
"\"{name}\"?\t\\"

#~ msgctxt "oldKey"
#~ msgid "Gammel"
#~ msgstr "Old"
msgctxt "fileMenu"
msgid "Filer"
msgstr "File")");
    ASSERT_TRUE(file.errors.empty()) << file.errors.front();
    ASSERT_EQ(file.entries.size(), 2u);
    const PoEntry& question = file.entries[0];
    EXPECT_EQ(question.key, "deleteQuestion");
    EXPECT_EQ(question.danish, "Vil du slette filen: '{name}' ?");
    // The empty first string and the two continued ones are joined with nothing between them, and
    // the escapes for quote, tab and backslash are undone.
    EXPECT_EQ(question.translation, "Delete \"{name}\"?\t\\");
    EXPECT_EQ(question.directions, (std::vector<std::string>{"screen: 49", "{name}: 12"}));
    EXPECT_TRUE(question.fuzzy);
    EXPECT_EQ(question.line, 6);
    EXPECT_EQ(file.entries[1].key, "fileMenu");
    EXPECT_EQ(file.entries[1].translation, "File");
    // The flag belongs to one entry and must not carry over to the next.
    EXPECT_FALSE(file.entries[1].fuzzy);
}

TEST(PoFile, WhatTheProgramDoesNotUseIsAnErrorWithItsLine) {
    struct Case {
        const char* what;
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"plural forms", "msgctxt \"a\"\nmsgid \"x\"\nmsgid_plural \"xs\"\nmsgstr[0] \"y\"\n",
         "po/x.po:3: plural forms"},
        {"no key", "msgid \"Filer\"\nmsgstr \"File\"\n", "po/x.po:1: an entry without msgctxt"},
        {"no msgstr", "msgctxt \"a\"\nmsgid \"Filer\"\n\n", "po/x.po:1: an entry needs both msgid and msgstr"},
        {"an unknown escape", "msgctxt \"a\"\nmsgid \"Fi\\ler\"\nmsgstr \"\"\n", "po/x.po:2: a quoted text"},
        {"an unquoted text", "msgctxt \"a\"\nmsgid Filer\nmsgstr \"\"\n", "po/x.po:2: a quoted text"},
        {"a stray line", "msgctxt \"a\"\nmsgid \"Filer\"\nmsgstr \"\"\nFiler\n", "po/x.po:4: not understood"},
        {"a continuation without a keyword", "\"Filer\"\n", "po/x.po:1: a continued text"},
    };
    for (const Case& c : cases) {
        PoFile file = readPoFile("po/x.po", c.text);
        ASSERT_FALSE(file.errors.empty()) << c.what;
        // rfind from position 0 finds only a match at the very start, so path, line and first
        // words are fixed while the rest of the message may change.
        EXPECT_EQ(file.errors.front().rfind(c.error, 0), 0u) << c.what << ": " << file.errors.front();
    }
}
