// SPDX-License-Identifier: MIT
// Reading the settings file and choosing the language a program starts in.
#include "platform/settings.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "core/codepage.h"
#include "platform/folder.h"
#include "platform/language.h"
#include "platform/regular_files.h"

namespace {

// A settings file is a few lines; anything much larger is no settings file.
constexpr std::size_t largestSettingsFile = 64 * 1024;

// Gives an empty path when neither variable holds an absolute path; readSettings then returns the
// defaults without a problem.
std::string settingsPath() {
    // A relative XDG_CONFIG_HOME counts as unset, as the desktop conventions say.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') return (std::filesystem::path(config) / "vorpel" / "vorpel.conf").string();
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return (std::filesystem::path(home) / ".config" / "vorpel" / "vorpel.conf").string();
    return {};
}

// The result is a view into the caller's bytes, so it lasts no longer than they do. The carriage
// return is stripped at the end alone, which lets files with CRLF line ends read like others.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

// Whether the bytes are text: UTF-8 without a NUL.
bool isText(std::string_view bytes) {
    if (bytes.find('\0') != std::string_view::npos) return false;
    for (std::size_t at = 0; at < bytes.size();) {
        // A length of 0 marks bytes that don't decode; leaving here also keeps the loop from
        // standing still at the same place.
        std::size_t length = codepage_detail::decodeUtf8(bytes, at).length;
        if (length == 0) return false;
        at += length;
    }
    return true;
}

// Handles one line and never stops the reading: a fault is added to the problems and the next line
// gets its turn. When a name is given twice the later valid line wins, and a faulty fps line
// leaves an earlier rate as it was.
void readLine(std::string_view line, int number, Settings& settings) {
    line = trimmed(line);
    if (line.empty() || line.front() == '#') return;
    std::size_t equals = line.find('=');
    std::vector<TextValue> where = {{"file", settings.path}, {"line", std::to_string(number)}};
    if (equals == std::string_view::npos) {
        settings.problems.push_back({TextKey::settingsLineNotUnderstood, where});
        return;
    }
    // The first equals sign splits the line, so a value may hold more of them. A # after a value
    // belongs to it: "fps=12 # slow" gives the value "12 # slow", which is refused.
    std::string_view name = trimmed(line.substr(0, equals)), value = trimmed(line.substr(equals + 1));
    if (name == "language") {
        // Taken unchecked; startInLanguage looks the code up later and needs the line number for
        // its message.
        settings.language = value;
        settings.languageLine = number;
        return;
    }
    if (name == "fps") {
        if (int rate = framesPerSecondIn(value); rate != 0) {
            settings.framesPerSecond = rate;
            return;
        }
        where.push_back({"value", std::string(value)});
        settings.problems.push_back({TextKey::settingsFpsNotUnderstood, where});
        return;
    }
    where.push_back({"name", std::string(name)});
    settings.problems.push_back({TextKey::settingsUnknownName, where});
}

}  // namespace

int framesPerSecondIn(std::string_view text) {
    // Two characters at most, so the sum below cannot overflow. "07" gives 7 and "50" gives 50,
    // while "51", "0", "+5" and "100" give 0.
    if (text.empty() || text.size() > 2) return 0;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 50 ? value : 0;
}

Settings readSettings() {
    Settings settings;
    settings.path = settingsPath();
    if (settings.path.empty() || !entryExists(settings.path)) return settings;
    // One byte past the limit is asked for, so that a file that is too large shows itself by its
    // size.
    FileBytes file = readFileStart(settings.path, largestSettingsFile + 1);
    if (!file.failure.empty()) {
        settings.problems.push_back(
            {TextKey::settingsUnreadable, {{"file", settings.path}, {"reason", cp865ToUtf8(file.failure)}}});
        return settings;
    }
    std::string_view bytes(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    // The size is tested first, so a text cut off inside a character is never decoded.
    if (file.bytes.size() > largestSettingsFile || !isText(bytes)) {
        settings.problems.push_back({TextKey::settingsNotText, {{"file", settings.path}}});
        return settings;
    }
    int number = 0;
    while (!bytes.empty()) {
        std::size_t end = bytes.find('\n');
        // Blank lines and comments count too, so the number matches what an editor shows. Without
        // a last newline, end is npos and substr takes the whole rest.
        readLine(bytes.substr(0, end), ++number, settings);
        bytes = end == std::string_view::npos ? std::string_view{} : bytes.substr(end + 1);
    }
    return settings;
}

StartLanguage startInLanguage(const std::optional<std::string>& asked, const Settings& settings) {
    StartLanguage start;
    const std::string& code = asked ? *asked : settings.language;
    // Only a missing choice falls back to the first language; an empty code given with the option
    // is looked up like any other.
    const Language* language = code.empty() && !asked ? &languages().front() : languageWithCode(code);
    // The faults are told in the language asked for when there is one, else in Danish.
    chooseLanguage(language ? *language : languages().front());
    for (const Wording& problem : settings.problems) start.messages.push_back(terminalText(problem));
    if (language) return start;
    start.understood = false;
    start.fromOption = asked.has_value();
    // The qualifier is needed because the variable hides the function of the same name from here
    // on.
    std::string languageCodes = ::languageCodes();
    if (asked)
        start.messages.push_back(
            terminalText(TextKey::unknownLanguage, {{"language", code}, {"languages", languageCodes}}));
    else
        start.messages.push_back(
            terminalText(TextKey::settingsUnknownLanguage, {{"file", settings.path},
                                                            {"line", std::to_string(settings.languageLine)},
                                                            {"language", code},
                                                            {"languages", languageCodes}}));
    return start;
}
