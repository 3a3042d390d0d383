// SPDX-License-Identifier: MIT
// The converter's command line: which command runs, with how many files, and its help.
#include "convert/convert_commands.h"

#include "convert/commands.h"
#include "platform/language.h"
#include "platform/settings.h"

#ifndef VORPEL_VERSION
// Used when the build defines no version of its own; --version then prints "unknown".
#define VORPEL_VERSION "unknown"
#endif

namespace {

// A command: its name, how many files it takes (at least, at most; 0 for any number), its
// usage line and the procedure that runs it.
struct CommandRule {
    std::string_view command;
    std::size_t least;
    std::size_t most;
    TextKey usage;
    // Called only after the count has been checked, so a command may rely on having at least its
    // least number of files.
    int (*run)(const CommandLine&, const ConvertIo&);
};

constexpr CommandRule commandRules[] = {
    {"info", 1, 0, TextKey::infoUsage, runInfo},
    {"to-png", 1, 0, TextKey::toPngUsage, runToPng},
    {"from-png", 1, 0, TextKey::fromPngCommandUsage, runFromPng},
    {"palette", 2, 2, TextKey::paletteUsage, runPalette},
    {"sheet", 1, 0, TextKey::sheetUsage, runSheet},
    {"gif", 1, 0, TextKey::gifUsage, runGif},
    {"thumbnail", 3, 3, TextKey::thumbnailUsage, runThumbnail},
};

int usageFailure(std::ostream& err, const std::string& text) {
    err << programName << ": " << text << "\n" << terminalText(TextKey::tryHelp) << "\n";
    return exitUsage;
}

}  // namespace

std::string convertHelp() { return terminalText(TextKey::convertHelp, {{"languages", languageCodes()}}); }

// The input pointer stays null and the terminal flag false. Reading "-" then fails with a message,
// while a picture may be written to out.
int runConvert(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    return runConvert(words, ConvertIo{out, err});
}

int runConvert(const std::vector<std::string>& words, const ConvertIo& io) {
    CommandLine line = parseCommandLine(words);
    // The language first: whatever is told from here on is told in it.
    StartLanguage language = startInLanguage(line.language, readSettings());
    for (const std::string& message : language.messages) io.err << programName << ": " << message << "\n";
    if (!language.understood) return exitUsage;
    if (line.failure) return usageFailure(io.err, terminalText(*line.failure));
    if (line.help) {
        io.out << convertHelp();
        return exitDone;
    }
    if (line.version) {
        io.out << programName << " " << VORPEL_VERSION << "\n";
        return exitDone;
    }
    if (line.command.empty()) return usageFailure(io.err, terminalText(TextKey::noCommandGiven));
    const CommandRule* rule = nullptr;
    for (const CommandRule& r : commandRules)
        if (r.command == line.command) rule = &r;
    if (!rule) return usageFailure(io.err, terminalText(TextKey::unknownCommand, {{"command", line.command}}));
    if (line.files.size() < rule->least || (rule->most != 0 && line.files.size() > rule->most))
        return usageFailure(io.err, terminalText(rule->usage));
    return rule->run(line, io);
}
