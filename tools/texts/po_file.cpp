// SPDX-License-Identifier: MIT
// Reading PO files: entries of msgctxt, msgid and msgstr with their comments.
#include "po_file.h"

#include <optional>

namespace {

// The text a continued quoted line extends. It is none until an entry's first keyword is read, so
// a quoted line there has nothing to continue.
enum class Field { none, key, danish, translation };

// State carried from line to line: entry is under construction and reaches file.entries only
// through finish(). The saw flags are needed beside the strings because a msgid may be present and
// still empty.
struct Reader {
    const std::string& path;
    PoFile file;
    PoEntry entry;
    Field field = Field::none;
    bool sawDanish = false, sawTranslation = false;

    void error(int line, const std::string& what) {
        file.errors.push_back(path + ":" + std::to_string(line) + ": " + what);
    }

    // Ends the entry being read; an entry of comments alone (the file's own heading) is dropped.
    void finish() {
        // The header entry has both msgid and msgstr but no key and an empty msgid, so it matches
        // none of the three cases below and is left out without an error.
        if (sawDanish || sawTranslation) {
            if (!sawDanish || !sawTranslation)
                error(entry.line, "an entry needs both msgid and msgstr");
            else if (entry.key.empty() && !entry.danish.empty())
                error(entry.line, "an entry without msgctxt: each text needs its key there");
            else if (!entry.key.empty())
                file.entries.push_back(entry);
        }
        // Cleared for rejected entries too; line returns to 0, which startIfDone takes to mean not
        // yet started.
        entry = PoEntry{};
        field = Field::none;
        sawDanish = sawTranslation = false;
    }

    // The entry a keyword or a comment on this line belongs to: a new one after a msgstr.
    void startIfDone(int line) {
        // An entry can thus end without a blank line. The line kept is that of the entry's first
        // comment or keyword.
        if (sawTranslation) finish();
        if (entry.line == 0) entry.line = line;
    }

    std::string* fieldText() {
        switch (field) {
            case Field::key: return &entry.key;
            case Field::danish: return &entry.danish;
            case Field::translation: return &entry.translation;
            case Field::none: return nullptr;
        }
        return nullptr;
    }
};

// The text of a quoted string with its escapes, or nothing when it is malformed.
std::optional<std::string> unquoted(std::string_view quoted) {
    // The size is tested first because a lone quote would pass as both front and back.
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return std::nullopt;
    std::string text;
    for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
        char c = quoted[i];
        if (c == '"') return std::nullopt;
        if (c != '\\') {
            text.push_back(c);
            continue;
        }
        // The escaped character must lie before the closing quote. In the four characters "a\" the
        // backslash is at 2, and 2 + 2 reaches the size, so the text is malformed.
        if (i + 2 >= quoted.size()) return std::nullopt;
        switch (quoted[++i]) {
            case 'n': text.push_back('\n'); break;
            case 't': text.push_back('\t'); break;
            case '"': text.push_back('"'); break;
            case '\\': text.push_back('\\'); break;
            default: return std::nullopt;
        }
    }
    return text;
}

// Dropping a trailing \r lets files with CRLF line ends read the same as those with LF.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

void readFlags(std::string_view flags, PoEntry& entry) {
    // Takes one flag a round: "c-format, fuzzy" gives "c-format", then "fuzzy" once its space is
    // trimmed. Other flags are ignored.
    while (!flags.empty()) {
        std::size_t comma = flags.find(',');
        if (trimmed(flags.substr(0, comma)) == "fuzzy") entry.fuzzy = true;
        flags = comma == std::string_view::npos ? std::string_view{} : flags.substr(comma + 1);
    }
}

void readKeyword(Reader& reader, int number, std::string_view line) {
    struct Keyword {
        std::string_view word;
        Field field;
    };
    constexpr Keyword keywords[] = {{"msgctxt", Field::key}, {"msgid", Field::danish}, {"msgstr", Field::translation}};
    std::size_t space = line.find_first_of(" \t");
    std::string_view word = line.substr(0, space);
    if (word == "msgid_plural" || word.starts_with("msgstr[")) {
        reader.error(number, "plural forms are not used: each text is one whole message with placeholders");
        return;
    }
    for (const Keyword& keyword : keywords) {
        if (word != keyword.word) continue;
        // A msgstr belongs to the entry of the msgid before it, so it does not start a new one.
        if (keyword.field != Field::translation) reader.startIfDone(number);
        std::optional<std::string> text =
            space == std::string_view::npos ? std::nullopt : unquoted(trimmed(line.substr(space)));
        if (!text) {
            reader.error(number,
                         "a quoted text with the escapes \\n, \\t, \\\" and \\\\ must follow " + std::string(word));
            return;
        }
        // The field is set first so that fieldText() points at the new text, never null here. The
        // text is assigned, and later quoted lines append to it, so msgid "" can open a text of
        // several lines.
        reader.field = keyword.field;
        *reader.fieldText() = *text;
        if (keyword.field == Field::danish) reader.sawDanish = true;
        if (keyword.field == Field::translation) reader.sawTranslation = true;
        return;
    }
    reader.error(number, "not understood: " + std::string(line));
}

void readLine(Reader& reader, int number, std::string_view line) {
    if (line.empty()) return reader.finish();
    if (line.starts_with("#~")) return;  // an obsolete entry, kept by msgmerge for the translator
    if (line.starts_with("#")) {
        // Must come before the comment is stored, or a direction standing right after a msgstr
        // would be lost with the finished entry.
        reader.startIfDone(number);
        if (line.starts_with("#.")) reader.entry.directions.emplace_back(trimmed(line.substr(2)));
        if (line.starts_with("#,")) readFlags(line.substr(2), reader.entry);
        return;
    }
    if (line.front() == '"') {
        std::optional<std::string> text = unquoted(line);
        std::string* target = reader.fieldText();
        if (!text || !target)
            reader.error(number, "a continued text must follow msgctxt, msgid or msgstr, in quotes");
        else
            *target += *text;
        return;
    }
    readKeyword(reader, number, line);
}

}  // namespace

PoFile readPoFile(const std::string& path, std::string_view contents) {
    Reader reader{path, {}, {}};
    int number = 0;
    while (!contents.empty()) {
        std::size_t end = contents.find('\n');
        readLine(reader, ++number, trimmed(contents.substr(0, end)));
        contents = end == std::string_view::npos ? std::string_view{} : contents.substr(end + 1);
    }
    // The last entry may have no blank line after it to end it.
    reader.finish();
    return reader.file;
}
