// SPDX-License-Identifier: MIT
// The build's check of the texts: a text of either language that does not fit its place, uses a
// glyph the font leaves blank or loses a placeholder fails with its key and language named; the
// real template and translations pass.
#include "text_checks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A template of each kind of place: a menu title, a question with a placeholder, the two answer
// keys and a text for the terminal.
constexpr const char* templateText = R"(msgid ""
msgstr "Content-Type: text/plain; charset=UTF-8\n"

#. screen: 10
msgctxt "fileMenu"
msgid "Filer"
msgstr ""

#. screen: 49
#. {name}: 12
msgctxt "deleteQuestion"
msgid "Vil du slette filen: '{name}' ?"
msgstr ""

#. screen: 1
#. letter
#. unlike: noKey
msgctxt "yesKey"
msgid "J"
msgstr ""

#. screen: 1
#. letter
msgctxt "noKey"
msgid "N"
msgstr ""

#. terminal: 20
msgctxt "help"
msgid ""
"Brug: vorpel\n"
"mere hjælp\n"
msgstr ""
)";

// An entry of a translation of that template.
std::string entry(const std::string& key, const std::string& danish, const std::string& translation) {
    // The parts are pasted in unescaped, so a caller writes them as the PO file holds them: a line
    // break is backslash and n, which is "\\n" in C++. The blank line at the end lets entries be
    // strung together.
    return "msgctxt \"" + key + "\"\nmsgid \"" + danish + "\"\nmsgstr \"" + translation + "\"\n\n";
}

// A whole English translation with one text replaced.
std::string english(const std::string& key = "", const std::string& text = "") {
    // The Danish texts must equal the template's msgids, or the translation counts as one of an
    // older text. The default key "" matches none of these names, so english() gives the
    // translation unchanged, while a key with an empty text leaves that entry untranslated.
    const std::pair<std::string, std::pair<std::string, std::string>> texts[] = {
        {"fileMenu", {"Filer", "File"}},
        {"deleteQuestion", {"Vil du slette filen: '{name}' ?", "Delete the file '{name}'?"}},
        {"yesKey", {"J", "Y"}},
        {"noKey", {"N", "N"}},
        {"help", {"Brug: vorpel\\nmere hjælp\\n", "Usage: vorpel\\n"}},
    };
    std::string file;
    for (const auto& [name, pair] : texts) file += entry(name, pair.first, name == key ? text : pair.second);
    return file;
}

// English is passed as a complete language, so a key it lacks is an error too. The two paths are
// only names that the messages start with; no file is opened here.
std::vector<std::string> errorsOf(const std::string& templateFile, const std::string& translation) {
    return buildTextTables({"po/vorpel.pot", templateFile}, {{"po/en.po", translation}}, {"en"}).errors;
}

// No errors give "", so a test that compares with "" prints every message when it fails.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(TextChecks, AGoodTranslationGivesTablesInCodePage865WithDanishFirst) {
    // The tables keep the template's order of keys, so texts[1] is deleteQuestion and texts[4] is
    // help. The Danish table is made from the template's own msgids, and its æ, two bytes in
    // UTF-8, has become the single byte 0x91.
    TextTables tables = buildTextTables({"po/vorpel.pot", templateText}, {{"po/en.po", english()}}, {"en"});
    ASSERT_EQ(joined(tables.errors), "");
    ASSERT_EQ(tables.languages.size(), 2u);
    EXPECT_EQ(tables.languages[0].code, "da");
    EXPECT_EQ(tables.languages[0].texts[4], "Brug: vorpel\nmere hj\x91lp\n");
    EXPECT_EQ(tables.languages[1].code, "en");
    EXPECT_EQ(tables.languages[1].texts[1], "Delete the file '{name}'?");
}

TEST(TextChecks, TranslationThatDoesNotFitNamesItsKeyAndLanguage) {
    struct Case {
        const char* what;
        std::string key, text, error;
    };
    // Widths are counted after each placeholder has been given its declared width. The long
    // question has 47 characters as written and would fit in 49, but {name} takes 12 instead of 6:
    // 47 - 6 + 12 = 53. The ü does exist in code page 865, as 129, so it fails on the font and not
    // on the code page as the Cyrillic text does. For the terminal each line is measured by
    // itself.
    const Case cases[] = {
        {"menu title too wide", "fileMenu", "File menu!!", "fileMenu (en): is 11 characters wide, its place holds 10"},
        {"placeholder at its width", "deleteQuestion", "Do you really want to delete the file '{name}'?",
         "deleteQuestion (en): is 53 characters wide, its place holds 49"},
        {"glyph left blank", "fileMenu", "Fichier \xC3\xBC",
         "fileMenu (en): uses the code 129, which the font leaves blank"},
        {"outside the code page", "fileMenu", "\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB",
         "fileMenu (en): has a character that code page 865 lacks"},
        {"a control character", "fileMenu", "Fi\\tle", "fileMenu (en): uses the code 9, which the font leaves blank"},
        {"line break on the screen", "fileMenu", "Fi\\nle", "fileMenu (en): is drawn on one line"},
        {"placeholder left out", "deleteQuestion", "Delete the file?",
         "deleteQuestion (en): must use the placeholders"},
        {"placeholder renamed", "deleteQuestion", "Delete '{file}'?", "deleteQuestion (en): must use the placeholders"},
        {"answer key not a letter", "yesKey", "Yes", "yesKey (en): must be one letter A to Z"},
        {"answer keys alike in either case", "yesKey", "n", "yesKey (en): must differ from noKey"},
        {"terminal line too wide", "help", "Usage: vorpel\\nwith a line much too wide\\n",
         "help (en): line 2 is 25 characters wide, its place holds 20"},
    };
    for (const Case& c : cases) {
        std::string errors = joined(errorsOf(templateText, english(c.key, c.text)));
        // The path is looked for apart from the message, since the fault must be laid to the
        // translation and not to the template.
        EXPECT_NE(errors.find("po/en.po:"), std::string::npos) << c.what << ":\n" << errors;
        EXPECT_NE(errors.find(c.error), std::string::npos) << c.what << ":\n" << errors;
    }
}

TEST(TextChecks, DanishTextsOfTheTemplateAreCheckedAsEveryLanguagesAre) {
    struct Case {
        const char* what;
        std::string from, to, error;
    };
    // Each change edits the template's text once. Searching for msgctxt together with the key
    // keeps the "unlike: noKey" comment, which comes earlier, from being hit instead.
    const Case cases[] = {
        {"too wide", "msgid \"Filer\"", "msgid \"Filer og mapper\"", "fileMenu (da): is 15 characters wide"},
        {"no place", "#. screen: 10\n", "#. A title.\n", "fileMenu (da): give its place once"},
        {"two places", "#. screen: 10\n", "#. screen: 10\n#. terminal: 80\n", "fileMenu (da): give its place once"},
        {"a placeholder without its width", "#. {name}: 12\n", "", "deleteQuestion (da): says nothing of {name}"},
        {"a key that is no name", "msgctxt \"fileMenu\"", "msgctxt \"file-menu\"", "file-menu (da): a key is a name"},
        {"a key twice", "msgctxt \"noKey\"", "msgctxt \"yesKey\"", "yesKey (da): is given twice"},
    };
    for (const Case& c : cases) {
        std::string changed = templateText;
        // Only the first occurrence is changed. A text that is no longer in the template makes
        // find give npos, and replace then throws, so a case that has gone stale fails instead of
        // testing an unchanged template.
        changed.replace(changed.find(c.from), c.from.size(), c.to);
        // A changed Danish text or key also puts the English translation out of step, so further
        // errors may come along; the checks below therefore search for the expected one among all
        // of them.
        std::string errors = joined(errorsOf(changed, english()));
        EXPECT_NE(errors.find("po/vorpel.pot:"), std::string::npos) << c.what << ":\n" << errors;
        EXPECT_NE(errors.find(c.error), std::string::npos) << c.what << ":\n" << errors;
    }
}

TEST(TextChecks, TranslationFollowsTheTemplatesKeysAndDanishTexts) {
    struct Case {
        const char* what;
        std::string translation, error;
    };
    // The first two cases add an entry to a whole translation. The third holds a single entry
    // whose msgid, "Filerne", differs from the template's "Filer". The last has the noKey entry
    // but with an empty msgstr, which counts as not translated.
    const Case cases[] = {
        {"a key the template lacks", english() + entry("fileMenus", "Filer", "Files"),
         "fileMenus (en): is no key of the template"},
        {"a key twice", english() + entry("fileMenu", "Filer", "File"), "fileMenu (en): is translated twice"},
        {"an older Danish text", entry("fileMenu", "Filerne", "Files"),
         "fileMenu (en): translates an older Danish text"},
        {"a complete language lacking a key", english("noKey", ""), "po/en.po: noKey (en): is not translated"},
    };
    for (const Case& c : cases) {
        std::string errors = joined(errorsOf(templateText, c.translation));
        EXPECT_NE(errors.find(c.error), std::string::npos) << c.what << ":\n" << errors;
    }
}

TEST(TextChecks, WhatALanguageLacksIsDanishAndOnlyACompleteLanguageMustHaveAll) {
    // The flag line stands directly before the first entry and so marks only fileMenu as fuzzy;
    // noKey is a finished translation.
    std::string partial = "#, fuzzy\n" + entry("fileMenu", "Filer", "Datei") + entry("noKey", "N", "N");
    // German is not among the complete languages, so its gaps are filled without an error. Naming
    // "en" there asks nothing when no English file is given.
    TextTables tables = buildTextTables({"po/vorpel.pot", templateText}, {{"po/de.po", partial}}, {"en"});
    ASSERT_EQ(joined(tables.errors), "");
    EXPECT_EQ(tables.languages[1].code, "de");
    EXPECT_EQ(tables.languages[1].texts[0], "Filer");  // a fuzzy text is no translation yet
    // Of the five keys only noKey is translated; the fuzzy fileMenu counts as lacking, along with
    // deleteQuestion, yesKey and help.
    EXPECT_EQ(tables.languages[1].untranslated, 4);

    // The language code is taken from the file's name, so the same text that passed as po/de.po is
    // refused under this one.
    EXPECT_NE(joined(buildTextTables({"po/vorpel.pot", templateText}, {{"po/Deutsch.po", partial}}, {}).errors)
                  .find("po/Deutsch.po: a translation is named for its language's code"),
              std::string::npos);
}

TEST(TextChecks, TheProgramsOwnTextsFitInEveryLanguage) {
    std::vector<PoSource> translations;
    // The template lies in the same folder, but its extension is .pot, so it is not taken for a
    // translation. The folder is listed in no fixed order, and nothing below depends on one.
    for (const auto& file : fs::directory_iterator(VORPEL_PO_DIR))
        if (file.path().extension() == ".po") translations.push_back({file.path().string(), readWhole(file.path())});
    // With no translations found, only the Danish texts would be checked and the test would pass
    // without having looked at any other language.
    ASSERT_FALSE(translations.empty());
    fs::path templatePath = fs::path(VORPEL_PO_DIR) / "vorpel.pot";
    TextTables tables = buildTextTables({templatePath.string(), readWhole(templatePath)}, translations, {"en"});
    EXPECT_EQ(joined(tables.errors), "");
    for (const LanguageTexts& language : tables.languages) {
        // Texts and keys are matched by index, so the sizes must agree before the loop reads
        // texts[i].
        ASSERT_EQ(language.texts.size(), tables.keys.size()) << language.code;
        // Even a language that is not complete has no empty text, since Danish stands in for what
        // it lacks.
        for (std::size_t i = 0; i < tables.keys.size(); ++i)
            EXPECT_FALSE(language.texts[i].empty()) << tables.keys[i].key << " (" << language.code << ")";
    }
}
