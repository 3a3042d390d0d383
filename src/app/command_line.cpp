// SPDX-License-Identifier: MIT
// The editor's command line: vorpel [--pictures] [--language CODE] [--fps N] [FOLDER | FILE],
// --help and --version.
#include "app/command_line.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "app/start_up.h"
#include "core/codepage.h"
#include "platform/file_access.h"
#include "platform/language.h"
#include "platform/settings.h"
#include "state/editor_state.h"

namespace fs = std::filesystem;

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable reads as the empty text, so callers test only for empty; a std::string
    // must not be built from getenv's null.
    return value ? value : "";
}

std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that cannot be opened gives the empty text, which picturesFolderIn takes as naming no
    // folder.
    return text.str();
}

// The user's pictures folder, or the home folder, or the current folder without a home.
std::string userPicturesFolder() {
    std::string home = environment("HOME");
    std::string config = environment("XDG_CONFIG_HOME");
    fs::path dirs = (config.empty() ? fs::path(home) / ".config" : fs::path(config)) / "user-dirs.dirs";
    std::string pictures = home.empty() ? "" : picturesFolderIn(readText(dirs), home);
    std::error_code error;
    // A folder named in the file may have been removed since, so it counts only while it exists;
    // otherwise the home folder is returned. Without a home that is empty too, and runEditor then
    // leaves the current folder as it is.
    if (!pictures.empty() && fs::is_directory(pictures, error)) return pictures;
    return home;
}

// The value of a line NAME="value" of user-dirs.dirs, without its quotes.
std::string quotedValue(std::string_view line) {
    auto open = line.find('"'), close = line.rfind('"');
    // A lone quote is found by both searches at the same place, so close <= open refuses it along
    // with a line without quotes. An empty pair "" passes and also gives the empty text.
    if (open == std::string_view::npos || close <= open) return {};
    return std::string(line.substr(open + 1, close - open - 1));
}

}  // namespace

// Ends the reading of the options at a fault.
static StartOptions notUnderstood(StartOptions options, Wording problem) {
    // The action and the problem are set together because runEditor reads the problem without a
    // check whenever the action is notUnderstood.
    options.action = StartOptions::Action::notUnderstood;
    options.problem = std::move(problem);
    return options;
}

// Walks the words once, left to right, and stops at the first fault or at --help or --version, so
// later words are not looked at: "--help --bogus" gives help, while "--bogus --help" gives the
// unknown option. A repeated --fps or --language replaces the earlier value.
StartOptions readStartOptions(const std::vector<std::string>& words) {
    StartOptions options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (!optionsEnded && word == "--") {
            // From here on a word is taken as the place even when it starts with a dash, so a file
            // called "-a.bsv" can be given as "-- -a.bsv".
            optionsEnded = true;
        } else if (!optionsEnded && (word == "-h" || word == "--help")) {
            options.action = StartOptions::Action::help;
            return options;
        } else if (!optionsEnded && word == "--version") {
            options.action = StartOptions::Action::version;
            return options;
        } else if (!optionsEnded && word == "--pictures") {
            options.picturesFolder = true;
        } else if (!optionsEnded && (word == "--fps" || word.starts_with("--fps="))) {
            // Takes the value after "--fps=" (6 characters) or the next word, stepping i over it
            // so that it isn't read again as a place. With no next word the value is empty, which
            // framesPerSecondIn turns into 0 and the next line refuses.
            std::string value = word != "--fps" ? word.substr(6) : i + 1 < words.size() ? words[++i] : "";
            options.framesPerSecond = framesPerSecondIn(value);
            if (options.framesPerSecond == 0) return notUnderstood(options, {TextKey::fpsNotUnderstood, {}});
        } else if (!optionsEnded && (word == "--language" || word.starts_with("--language="))) {
            // Tested before words[++i] below, which would otherwise read past the end when
            // --language is the last word.
            if (word == "--language" && i + 1 == words.size())
                return notUnderstood(options, {TextKey::languageNeeded, {{"languages", languageCodes()}}});
            options.language = word == "--language" ? words[++i] : word.substr(11);
        } else if (!optionsEnded && word.size() > 1 && word[0] == '-') {
            // A single "-" is too short to come here and is taken as a place.
            return notUnderstood(options, {TextKey::unknownOption, {{"option", word}}});
        } else if (!options.place.empty()) {
            return notUnderstood(options, {TextKey::onePlaceOnly, {}});
        } else if (word.empty()) {
            // An empty place means "none given" to workPlaceFor, so an empty word is refused
            // rather than silently starting in the current folder.
            return notUnderstood(options, {TextKey::emptyPlace, {}});
        } else {
            options.place = word;
        }
    }
    return options;
}

// Goes through all the lines and keeps the last usable value. A value that is neither under $HOME
// nor absolute leaves an earlier one standing.
std::string picturesFolderIn(std::string_view userDirs, std::string_view home) {
    std::string found;
    std::istringstream lines{std::string(userDirs)};
    for (std::string line; std::getline(lines, line);) {
        std::size_t start = line.find_first_not_of(" \t");
        // The name must come first after the blanks, so a line commented out with "#" doesn't
        // match; 17 is the length of "XDG_PICTURES_DIR=".
        if (start == std::string::npos || line.compare(start, 17, "XDG_PICTURES_DIR=") != 0) continue;
        std::string value = quotedValue(line);
        // Cutting 5 characters drops "$HOME" but keeps the slash: "$HOME/Bilder" with the home
        // /home/a gives /home/a/Bilder.
        if (value.starts_with("$HOME/"))
            found = std::string(home) + value.substr(5);
        else if (value == "$HOME")
            found = std::string(home);
        else if (value.starts_with('/'))
            found = value;
    }
    return found;
}

WorkPlace workPlaceFor(const StartOptions& options) {
    // The pictures folder counts only without a place; a given FOLDER or FILE wins over
    // --pictures.
    if (options.place.empty()) return {options.picturesFolder ? userPicturesFolder() : "", "", {}};
    std::error_code error;
    fs::path place(options.place);
    if (fs::is_directory(place, error)) return {place.string(), "", {}};
    // A file, or a name to open that is not there: the open then tells what is wrong with it.
    fs::path folder = place.parent_path();
    // "pics/a.bsv" gives the folder "pics" and the file "a.bsv". A bare "a.bsv" has no parent, so
    // the folder stays empty and no check is made.
    if (!folder.empty() && !fs::is_directory(folder, error))
        return {"", "", Wording{TextKey::noSuchFolder, {{"folder", folder.string()}}}};
    return {folder.string(), place.filename().string(), {}};
}

int runEditor(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    StartOptions options = readStartOptions(words);
    // The language first: whatever is told from here on is told in it.
    Settings settings = readSettings();
    StartLanguage language = startInLanguage(options.language, settings);
    for (const std::string& message : language.messages) err << "vorpel: " << message << "\n";
    // Comes before the switch, so a language not understood ends the run with 2 even when --help
    // or --version was asked.
    if (!language.understood) {
        if (language.fromOption) err << terminalText(TextKey::editorUsage) << "\n";
        return 2;
    }
    switch (options.action) {
        case StartOptions::Action::help:
            out << terminalText(TextKey::editorHelp, {{"languages", languageCodes()}});
            return 0;
        case StartOptions::Action::version: out << "vorpel " << VORPEL_VERSION << "\n"; return 0;
        case StartOptions::Action::notUnderstood:
            err << "vorpel: " << terminalText(*options.problem) << "\n" << terminalText(TextKey::editorUsage) << "\n";
            return 2;
        case StartOptions::Action::run: break;
    }
    // The option goes before the settings file; when both are 0 the state keeps its own rate.
    if (int rate = options.framesPerSecond ? options.framesPerSecond : settings.framesPerSecond; rate != 0)
        state.frames.framesPerSecond = rate;
    WorkPlace place = workPlaceFor(options);
    std::error_code error;
    if (!place.failure && !place.folder.empty()) {
        // Must come before startUpWith, which gets only the bare file name. An existing folder can
        // still refuse to be entered, so the failure is checked after this step for both causes.
        fs::current_path(place.folder, error);
        if (error)
            place.failure = {TextKey::cannotWorkIn,
                             {{"folder", place.folder}, {"reason", cp865ToUtf8(failureMessage(error.value()))}}};
    }
    if (place.failure) {
        err << "vorpel: " << terminalText(*place.failure) << "\n";
        return 1;
    }
    startUpWith(place.file);
}
