// SPDX-License-Identifier: MIT
// The build's maker of the program's text tables: reads the template and the translations in
// po/, checks that every text fits its place, and writes the keys and the tables as C++.
//
//   vorpel-make-texts OUT-FOLDER TEMPLATE [--complete CODE]... TRANSLATION...
//
// writes OUT-FOLDER/core/text_keys.h (the enum of keys) and OUT-FOLDER/text_tables.cpp (every
// language's texts in code page 865), each only when its contents change, so that a new
// translation rebuilds the tables alone. Ends with status 1, naming key and language, when a
// text does not fit.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "text_checks.h"

namespace fs = std::filesystem;

namespace {

std::string readWhole(const std::string& path, bool& readable) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    readable = static_cast<bool>(in);
    return text.str();
}

// The bytes as a C++ string literal.
std::string literal(const std::string& bytes) {
    std::string out = "\"";
    for (unsigned char c : bytes) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 32 && c < 127) {
            out += static_cast<char>(c);
        } else {
            char octal[5];
            std::snprintf(octal, sizeof octal, "\\%03o", c);
            out += octal;
        }
    }
    return out + "\"";
}

// The first line of a Danish text, for the comment beside its key.
std::string firstLine(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    return line.size() > 60 ? line.substr(0, 57) + "..." : line;
}

std::string keysHeader(const TextTables& tables) {
    std::ostringstream out;
    out << "// Made by vorpel-make-texts from po/vorpel.pot: do not edit.\n"
        << "// The keys of the program's texts, in the template's order.\n"
        << "#pragma once\n\n#include <cstddef>\n\n"
        << "enum class TextKey : unsigned short {\n";
    for (const TextKeyInfo& key : tables.keys) out << "    " << key.key << ",  // " << firstLine(key.danish) << "\n";
    out << "};\n\ninline constexpr std::size_t textKeyCount = " << tables.keys.size() << ";\n";
    return out.str();
}

std::string tablesSource(const TextTables& tables) {
    std::ostringstream out;
    out << "// Made by vorpel-make-texts from the PO files in po/: do not edit.\n"
        << "// Every language's texts in code page 865, by key; a text a language lacks is Danish.\n"
        << "#include \"core/texts.h\"\n\nnamespace {\n";
    for (const LanguageTexts& language : tables.languages) {
        out << "\nconstexpr std::string_view " << language.code << "Texts[textKeyCount] = {\n";
        for (const std::string& text : language.texts) out << "    std::string_view(" << literal(text) << "),\n";
        out << "};\n";
    }
    out << "\nconstexpr Language all[] = {\n";
    for (const LanguageTexts& language : tables.languages)
        out << "    {\"" << language.code << "\", " << language.code << "Texts},\n";
    out << "};\n\n}  // namespace\n\nstd::span<const Language> languages() { return all; }\n";
    return out.str();
}

// Writes the file unless it already holds exactly this, so that its dependants stay built.
bool writeIfChanged(const fs::path& path, const std::string& contents) {
    bool readable = false;
    if (readWhole(path.string(), readable) == contents && readable) return true;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
    return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "Usage: vorpel-make-texts OUT-FOLDER TEMPLATE [--complete CODE]... TRANSLATION...\n";
        return 2;
    }
    std::vector<PoSource> sources;
    std::vector<std::string> complete;
    for (int i = 2; i < argc; ++i) {
        std::string word = argv[i];
        if (word == "--complete" && i + 1 < argc) {
            complete.push_back(argv[++i]);
            continue;
        }
        bool readable = false;
        sources.push_back({word, readWhole(word, readable)});
        if (!readable) {
            std::cerr << word << ": cannot be read\n";
            return 1;
        }
    }
    if (sources.empty()) {
        std::cerr << "vorpel-make-texts: no template given\n";
        return 2;
    }
    PoSource templateFile = sources.front();
    sources.erase(sources.begin());
    TextTables tables = buildTextTables(templateFile, sources, complete);
    for (const std::string& error : tables.errors) std::cerr << error << "\n";
    if (!tables.errors.empty()) return 1;
    for (const LanguageTexts& language : tables.languages)
        if (language.untranslated > 0)
            std::cout << language.code << ": " << language.untranslated << " of " << tables.keys.size()
                      << " texts not translated, shown in Danish\n";
    fs::path out = argv[1];
    bool written = writeIfChanged(out / "core" / "text_keys.h", keysHeader(tables)) &&
                   writeIfChanged(out / "text_tables.cpp", tablesSource(tables));
    if (!written) std::cerr << out.string() << ": cannot write the tables there\n";
    return written ? 0 : 1;
}
