// SPDX-License-Identifier: MIT
// The converter's command line: one table of options, the commands each belongs to, and the
// whole numbers some of them take.
#include "convert/command_line.h"

#include <algorithm>

namespace {

// What an option sets in the command line.
enum class Sets {
    output,
    palette,
    to,
    opaqueZero,
    language,
    scale,
    alphaThreshold,
    first,
    columns,
    spacing,
    delay,
    loop,
    // Shared by the options that take no value. takeFlag tells them apart by name, so this is also
    // what makes parseCommandLine refuse "--force=x".
    flag
};

// An option: its names, what it sets, the commands it belongs to and, for a number, its range.
struct OptionRule {
    // Messages print this long name even when the user typed the short one.
    std::string_view name;
    std::string_view shortName;
    Sets sets;
    std::string_view commands;  // blank-separated; empty for every command
    int least = 0;              // numbers: the range of the value
    int most = 0;
};

// A row without a range keeps 0 and 0, which takeOption never looks at because numberField gives
// null for it. Each lower bound must stay at 0 or above, since takeOption uses -1 for text that is
// no fit number.
constexpr OptionRule optionRules[] = {
    {"--output", "-o", Sets::output, "to-png from-png sheet gif"},
    {"--palette", "", Sets::palette, "to-png from-png sheet gif"},
    {"--to", "", Sets::to, "palette from-png"},
    {"--opaque-zero", "", Sets::opaqueZero, "from-png info"},
    {"--language", "", Sets::language, ""},
    {"--scale", "", Sets::scale, "to-png sheet gif", 1, 64},
    {"--alpha-threshold", "", Sets::alphaThreshold, "from-png info", 0, 256},
    {"--first", "", Sets::first, "info to-png from-png palette sheet gif", 1, 256},
    {"--columns", "", Sets::columns, "sheet", 1, 1000},
    {"--spacing", "", Sets::spacing, "sheet", 0, 100},
    {"--delay", "", Sets::delay, "gif", 0, 655350},
    {"--loop", "", Sets::loop, "gif", 0, 65535},
    {"--force", "-f", Sets::flag, "to-png from-png palette sheet gif"},
    {"--keep-going", "-k", Sets::flag, "to-png from-png"},
    {"--exact", "", Sets::flag, "from-png"},
    {"--act", "", Sets::flag, "info to-png from-png palette sheet gif"},
    {"--opaque", "", Sets::flag, "to-png sheet"},
    {"--help", "-h", Sets::flag, ""},
    {"--version", "", Sets::flag, ""},
};

// The blanks around both strings make only a whole command match: "png" is not found in " from-png
// info ", though it is part of a name there.
bool belongsTo(const OptionRule& rule, std::string_view command) {
    if (rule.commands.empty()) return true;
    std::string padded = " " + std::string(rule.commands) + " ";
    return padded.find(" " + std::string(command) + " ") != std::string::npos;
}

// The field a number option sets.
int* numberField(Sets sets, CommandLine& line) {
    // An option missing here counts as one without a number: takeOption stops at the null and
    // neither checks nor stores its value as one.
    switch (sets) {
        case Sets::scale: return &line.scale;
        case Sets::alphaThreshold: return &line.alphaThreshold;
        case Sets::first: return &line.first;
        case Sets::columns: return &line.columns;
        case Sets::spacing: return &line.spacing;
        case Sets::delay: return &line.delay;
        case Sets::loop: return &line.loop;
        default: return nullptr;
    }
}

// Gets the rule's long name, so "-f" arrives here as "--force". A new flag needs a line here as
// well as its row in the table.
void takeFlag(std::string_view name, CommandLine& line) {
    if (name == "--force") line.force = true;
    if (name == "--keep-going") line.keepGoing = true;
    if (name == "--exact") line.exact = true;
    if (name == "--act") line.act = true;
    if (name == "--opaque") line.opaque = true;
    if (name == "--help") line.help = true;
    if (name == "--version") line.version = true;
}

// Takes the option's value into the command line, or says why it is not a fit one.
void takeOption(const OptionRule& rule, const std::string& value, CommandLine& line) {
    if (rule.sets == Sets::output) line.output = value;
    if (rule.sets == Sets::palette) line.paletteFile = value;
    if (rule.sets == Sets::to) line.toFormat = value;
    if (rule.sets == Sets::language) line.language = value;
    if (rule.sets == Sets::opaqueZero) {
        if (value == "remap")
            line.opaqueZero = OpaqueZero::remap;
        else if (value == "empty")
            line.opaqueZero = OpaqueZero::empty;
        else if (value == "refuse")
            line.opaqueZero = OpaqueZero::refuse;
        else
            line.failure = Wording{TextKey::opaqueZeroTakes, {}};
    }
    // Null for the options already dealt with above, which end here.
    int* field = numberField(rule.sets, line);
    if (!field) return;
    // Six digits are enough for the largest bound, 655350, and keep std::stoi from overflowing.
    // Signs, blanks and the empty text fail the test, become -1 and so fall below each range:
    // "--scale=+2" is refused, "--scale=2" is taken.
    bool digits = !value.empty() && value.size() <= 6 &&
                  std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
    int number = digits ? std::stoi(value) : -1;
    if (number < rule.least || number > rule.most)
        line.failure = Wording{TextKey::takesAWholeNumber,
                               {{"option", std::string(rule.name)},
                                {"least", std::to_string(rule.least)},
                                {"most", std::to_string(rule.most)}}};
    *field = number;
}

const OptionRule* ruleNamed(std::string_view word) {
    // The test for an empty short name keeps a rule without one from matching an empty word.
    for (const OptionRule& rule : optionRules)
        if (word == rule.name || (!rule.shortName.empty() && word == rule.shortName)) return &rule;
    return nullptr;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& words) {
    CommandLine line;
    // The options are kept for a check after the loop, because the command may follow them, as in
    // "--scale 2 to-png".
    std::vector<const OptionRule*> given;
    bool optionsEnded = false;
    // The first failure ends the reading, so it is the one reported.
    for (std::size_t i = 0; i < words.size() && !line.failure; ++i) {
        const std::string& word = words[i];
        // The test for an empty word must come before word[0] is looked at. A lone "-" counts as a
        // file, not an option.
        if (optionsEnded || word.empty() || word[0] != '-' || word == streamName) {
            // The first plain word is the command. After --help or --version no command is looked
            // for, and plain words go to the files.
            if (line.command.empty() && !line.help && !line.version)
                line.command = word;
            else
                line.files.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        // Only the first "=" divides the word, so "--output=a=b" gives the value "a=b". Without
        // one, substr takes the whole word as the name.
        std::size_t equals = word.find('=');
        std::string name = word.substr(0, equals);
        const OptionRule* rule = ruleNamed(name);
        if (!rule) {
            line.failure = Wording{TextKey::unknownOption, {{"option", name}}};
            break;
        }
        given.push_back(rule);
        // A value stands after "=" or is the next word, which is taken whatever it looks like: "-o
        // -" names standard output, and "-o --force" an output called "--force".
        if (rule->sets != Sets::flag) {
            if (equals != std::string::npos)
                takeOption(*rule, word.substr(equals + 1), line);
            else if (i + 1 < words.size())
                takeOption(*rule, words[++i], line);
            else
                line.failure = Wording{TextKey::needsAValue, {{"option", std::string(rule->name)}}};
        } else if (equals != std::string::npos) {
            line.failure = Wording{TextKey::takesNoValue, {{"option", std::string(rule->name)}}};
        } else {
            takeFlag(rule->name, line);
        }
    }
    // Skipped when no command was given. The test of the failure keeps the first misfit from being
    // replaced by a later one.
    for (const OptionRule* rule : given)
        if (!line.failure && !line.command.empty() && !belongsTo(*rule, line.command))
            line.failure =
                Wording{TextKey::doesNotGoWith, {{"option", std::string(rule->name)}, {"command", line.command}}};
    return line;
}
