// SPDX-License-Identifier: MIT
// The checks of the program's texts: every key placed, every text in the code page, with the
// placeholders of its Danish text, and as narrow as its place, drawn in glyphs the font has.
#include "text_checks.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <set>

#include "core/codepage.h"
#include "platform/text.h"
#include "po_file.h"

namespace {

// Where a message points: the entry's file and line, its key and the language.
struct Where {
    // These are references, so a Where must not outlive the entry and strings it was made from; it
    // is built afresh for each entry.
    const std::string& path;
    int line;
    const std::string& key;
    const std::string& language;

    std::string operator()(const std::string& what) const {
        return path + ":" + std::to_string(line) + ": " + key + " (" + language + "): " + what;
    }
};

// The key is written as an enumerator in the generated header, so it must be usable as a C++ name.
// Only ASCII letters and digits pass, whatever the locale.
bool isKeyName(const std::string& key) {
    if (key.empty() || key[0] < 'a' || key[0] > 'z') return false;
    return std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// Two or three lower-case letters. The code also begins the name of the language's array in the
// generated source.
bool isLanguageCode(const std::string& code) {
    bool lower = code.size() >= 2 && std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    return lower && code.size() <= 3;
}

// The whole text must be a number: "49" gives 49, while "49 wide" and an empty text give -1. A
// negative number comes back as it is, and the callers' range tests turn it away.
int numberIn(const std::string& text) {
    int value = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? value : -1;
}

// The names of the placeholders a text uses, in order; an unclosed brace gives an empty name.
std::vector<std::string> placeholdersIn(const std::string& text) {
    std::vector<std::string> names;
    // Repeated names are kept. The empty name of an unclosed brace can match no declared
    // placeholder, since placeFrom requires at least one character between the braces; the
    // template check therefore reports it.
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        std::size_t close = text.find('}', open);
        names.push_back(close == std::string::npos ? "" : text.substr(open + 1, close - open - 1));
    }
    return names;
}

// Reads the directions of a template entry; what is not a direction is a note for translators.
TextPlace placeFrom(const std::vector<std::string>& directions, const Where& where, std::vector<std::string>& errors) {
    TextPlace place;
    int places = 0;
    for (const std::string& line : directions) {
        // "screen: 49" splits into "screen" and "49"; a line without ": " is all name with an
        // empty value, as "letter" is.
        std::size_t colon = line.find(": ");
        std::string name = line.substr(0, colon), value = colon == std::string::npos ? "" : line.substr(colon + 2);
        // A place with a width of 0 or no proper number is not counted, so it ends in the error
        // about the missing place below.
        if ((name == "screen" || name == "terminal") && numberIn(value) > 0) {
            place.onScreen = name == "screen";
            place.width = numberIn(value);
            ++places;
        } else if (name.size() > 2 && name.front() == '{' && name.back() == '}' && numberIn(value) >= 0) {
            place.placeholders[name.substr(1, name.size() - 2)] = numberIn(value);
        } else if (line == "letter") {
            place.letter = true;
        } else if (name == "unlike" && isKeyName(value)) {
            place.unlike = value;
        }
    }
    // Two places are as wrong as none. The place is still returned, and a width left at 0 switches
    // off the width check in checkedText.
    if (places != 1) errors.push_back(where("give its place once: \"#. screen: N\" or \"#. terminal: N\""));
    return place;
}

// A text's widest line and its number from 1, each placeholder counted at the characters it
// stands for.
struct Widest {
    int width = 0;
    int line = 1;
};
// Expects code page 865 text, where one byte is one character. With {n} and {m} declared as 2
// each, "Side {n} af {m}" is 5 + 2 + 4 + 2 = 13 wide.
Widest widestLine(const std::string& text, const TextPlace& place) {
    Widest widest;
    int width = 0, line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            width = 0;
            ++line;
            continue;
        }
        // A brace that opens no declared placeholder counts as an ordinary character.
        std::size_t close = text[i] == '{' ? text.find('}', i) : std::string::npos;
        auto placeholder = close == std::string::npos ? place.placeholders.end()
                                                      : place.placeholders.find(text.substr(i + 1, close - i - 1));
        if (placeholder != place.placeholders.end()) {
            width += placeholder->second;
            // The loop's own step then moves past the closing brace.
            i = close;
        } else {
            ++width;
        }
        // Only a strictly wider line replaces the last, so among equally wide lines the first is
        // reported.
        if (width > widest.width) widest = {width, line};
    }
    return widest;
}

bool glyphDrawn(unsigned char code) {
    // Keeps the read inside the glyphs, which start at code 33 with six bytes each: code 65 is
    // found at 6 * 32 = 192. The space lies outside the range, so checkedText lets it through
    // itself.
    if (code < 33 || code > 172) return false;
    const std::uint8_t* glyph = builtInFont.data() + 6 * (code - 33);
    return std::any_of(glyph, glyph + 6, [](std::uint8_t column) { return column != 0; });
}

// The checks one text of one language must pass; its code page 865 bytes, or nothing.
std::string checkedText(const std::string& utf8, const TextKeyInfo& info, const Where& where,
                        std::vector<std::string>& errors) {
    std::string text = utf8ToCp865(utf8);
    // The error list is shared by all texts, so its length here tells at the end whether this text
    // added any.
    std::size_t before = errors.size();
    // Converting back and comparing finds any character that did not survive the conversion.
    if (cp865ToUtf8(text) != utf8) errors.push_back(where("has a character that code page 865 lacks"));
    std::vector<std::string> used = placeholdersIn(utf8), wanted = placeholdersIn(info.danish);
    // Compared as sets, so a translation may reorder or repeat placeholders. The Danish text is
    // compared with itself here and passes.
    if (std::set(used.begin(), used.end()) != std::set(wanted.begin(), wanted.end()))
        errors.push_back(where("must use the placeholders of the Danish text, no more and no fewer"));
    const TextPlace& place = info.place;
    if (place.onScreen && text.find('\n') != std::string::npos)
        errors.push_back(where("is drawn on one line and can hold no line break"));
    Widest widest = widestLine(text, place);
    if (place.width > 0 && widest.width > place.width) {
        bool lines = text.find('\n') != std::string::npos;
        errors.push_back(where((lines ? "line " + std::to_string(widest.line) + " " : std::string("")) + "is " +
                               std::to_string(widest.width) + " characters wide, its place holds " +
                               std::to_string(place.width)));
    }
    // Placeholders are replaced before display, so their names and braces need no glyphs. They are
    // cut out first, and only what remains is checked.
    std::string outside = text;
    for (const auto& [name, characters] : place.placeholders) {
        for (std::size_t at; (at = outside.find("{" + name + "}")) != std::string::npos;)
            outside.erase(at, name.size() + 2);
    }
    // Read as unsigned, since codes above 127 could be negative in a plain char. A terminal text
    // is checked for control codes only, a screen text for glyphs as well.
    for (unsigned char code : outside) {
        bool control = code < 32 && code != '\n';
        if (control || (place.onScreen && code != ' ' && !glyphDrawn(code))) {
            errors.push_back(where("uses the code " + std::to_string(code) + ", which the font leaves blank"));
            // One message a text is enough, however many codes are blank.
            break;
        }
    }
    bool letter = text.size() == 1 && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
    if (place.letter && !letter) errors.push_back(where("must be one letter A to Z"));
    // Callers store the empty result too, which keeps every text at its key's index; main writes
    // no tables once there are errors.
    return errors.size() == before ? text : std::string();
}

// The keys of the template, with their places and Danish texts checked.
TextTables readTemplate(const PoSource& source) {
    TextTables tables;
    PoFile file = readPoFile(source.path, source.contents);
    tables.errors = file.errors;
    LanguageTexts danish{"da", {}, 0, source.path, {}};
    std::set<std::string> seen;
    for (const PoEntry& entry : file.entries) {
        Where where{source.path, entry.line, entry.key, danish.code};
        if (!isKeyName(entry.key))
            tables.errors.push_back(where("a key is a name of letters and digits, from a to z first"));
        // A repeated key is reported but still added; indexOf finds the first of them.
        if (!seen.insert(entry.key).second) tables.errors.push_back(where("is given twice"));
        TextKeyInfo info{entry.key, entry.danish, placeFrom(entry.directions, where, tables.errors)};
        for (const std::string& name : placeholdersIn(entry.danish))
            if (!info.place.placeholders.count(name))
                tables.errors.push_back(where("says nothing of {" + name + "}: give \"#. {" + name + "}: N\""));
        if (entry.danish.empty()) tables.errors.push_back(where("has no Danish text"));
        // The texts, lines and keys each grow by one per entry, faulty or not, so one index serves
        // all three.
        danish.texts.push_back(checkedText(entry.danish, info, where, tables.errors));
        danish.lines.push_back(entry.line);
        tables.keys.push_back(info);
    }
    // Danish must be the first language: readTranslation takes its fallback texts from
    // languages[0].
    tables.languages.push_back(danish);
    return tables;
}

// Returns the number of keys when there is no such key, so callers must test for that before
// indexing.
std::size_t indexOf(const TextTables& tables, const std::string& key) {
    for (std::size_t i = 0; i < tables.keys.size(); ++i)
        if (tables.keys[i].key == key) return i;
    return tables.keys.size();
}

void readTranslation(const PoSource& source, bool complete, TextTables& tables) {
    std::string code = std::filesystem::path(source.path).stem().string();
    // Danish comes from the template alone, so a da.po is refused.
    if (!isLanguageCode(code) || code == "da") {
        tables.errors.push_back(source.path + ": a translation is named for its language's code, as en.po");
        return;
    }
    PoFile file = readPoFile(source.path, source.contents);
    tables.errors.insert(tables.errors.end(), file.errors.begin(), file.errors.end());
    // Starts as a copy of the Danish texts and lines; each accepted translation then replaces its
    // own, and the rest stay Danish.
    LanguageTexts language{code, tables.languages[0].texts, 0, source.path, tables.languages[0].lines};
    std::vector<bool> translated(tables.keys.size(), false);
    for (const PoEntry& entry : file.entries) {
        Where where{source.path, entry.line, entry.key, code};
        std::size_t i = indexOf(tables, entry.key);
        // Tested first because the cases after it index by i.
        if (i == tables.keys.size()) {
            tables.errors.push_back(where("is no key of the template"));
        } else if (translated[i]) {
            tables.errors.push_back(where("is translated twice"));
        } else if (entry.danish != tables.keys[i].danish) {
            // An outdated entry is not used, so its key also counts as untranslated below.
            tables.errors.push_back(where("translates an older Danish text; bring it up to date with msgmerge"));
        } else if (!entry.fuzzy && !entry.translation.empty()) {
            // Marked before the check, so a translation that fails is not reported as missing too.
            // Fuzzy and empty entries pass without a message and stay unmarked.
            translated[i] = true;
            language.texts[i] = checkedText(entry.translation, tables.keys[i], where, tables.errors);
            language.lines[i] = entry.line;
        }
    }
    for (std::size_t i = 0; i < tables.keys.size(); ++i) {
        // Covers keys absent from the file as well as those left fuzzy, empty or outdated. They
        // become errors only for a language named complete.
        if (translated[i]) continue;
        ++language.untranslated;
        if (complete)
            tables.errors.push_back(source.path + ": " + tables.keys[i].key + " (" + code + "): is not translated");
    }
    tables.languages.push_back(language);
}

// Texts that must differ from another key's text in the same language, in either case.
void checkUnlike(TextTables& tables) {
    for (std::size_t i = 0; i < tables.keys.size(); ++i) {
        const std::string& other = tables.keys[i].place.unlike;
        if (other.empty()) continue;
        std::size_t j = indexOf(tables, other);
        for (const LanguageTexts& language : tables.languages) {
            // The range test guards the index, so an unlike that names no key is reported for
            // every language. Case is ignored: "j" and "J" count as the same answer.
            if (j < tables.keys.size() && asciiUpperCase(language.texts[i]) != asciiUpperCase(language.texts[j]))
                continue;
            Where where{language.path, language.lines[i], tables.keys[i].key, language.code};
            tables.errors.push_back(where("must differ from " + other));
        }
    }
}

}  // namespace

TextTables buildTextTables(const PoSource& templateFile, const std::vector<PoSource>& translations,
                           const std::vector<std::string>& complete) {
    // The template goes first because translations are matched against its keys. Its errors do not
    // stop the run, so one build reports the faults of all files.
    TextTables tables = readTemplate(templateFile);
    for (const PoSource& translation : translations) {
        std::string code = std::filesystem::path(translation.path).stem().string();
        readTranslation(translation, std::find(complete.begin(), complete.end(), code) != complete.end(), tables);
    }
    // Runs once every language is filled in, since a translated text may clash with one that fell
    // back to Danish.
    checkUnlike(tables);
    return tables;
}
