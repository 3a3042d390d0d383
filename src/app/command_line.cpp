// SPDX-License-Identifier: MIT
// The editor's command line: vorpel [--pictures] [--fps N] [FOLDER | FILE], --help and --version.
#include "app/command_line.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "app/frame_rate.h"
#include "app/start_up.h"
#include "state/editor_state.h"

namespace fs = std::filesystem;

namespace {

constexpr char usageLine[] = "Usage: vorpel [--pictures] [--fps N] [FOLDER | FILE]";

constexpr char helpText[] = R"(Usage: vorpel [--pictures] [--fps N] [FOLDER | FILE]

The sprite editor for pictures of up to 100 x 100 pixels in 256 colours.

With a FOLDER it works in that folder. With a FILE it works in the file's
folder and opens the file after the splash: a BSV picture in the colours of
the PAL beside it, a BIN or PNG picture, or a PAL file as the palette.
Without either it works in the current folder.

Options:
  --pictures   with no FOLDER or FILE, work in the user's pictures folder
               (XDG_PICTURES_DIR, as xdg-user-dir PICTURES gives it), or in
               the home folder when there is none
  --fps N      play the frames of a series (the A key) at N a second, 1 to
               50; without it, the settings file's fps=N, else 8
  -h, --help   show this text
  --version    show the version

Exit status: 0 when the editor is left, 1 when the folder cannot be worked
in, 2 for a command line not understood.
)";

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The user's pictures folder, or the home folder, or the current folder without a home.
std::string userPicturesFolder() {
    std::string home = environment("HOME");
    std::string config = environment("XDG_CONFIG_HOME");
    fs::path dirs = (config.empty() ? fs::path(home) / ".config" : fs::path(config)) / "user-dirs.dirs";
    std::string pictures = home.empty() ? "" : picturesFolderIn(readText(dirs), home);
    std::error_code error;
    if (!pictures.empty() && fs::is_directory(pictures, error)) return pictures;
    return home;
}

// The value of a line NAME="value" of user-dirs.dirs, without its quotes.
std::string quotedValue(std::string_view line) {
    auto open = line.find('"'), close = line.rfind('"');
    if (open == std::string_view::npos || close <= open) return {};
    return std::string(line.substr(open + 1, close - open - 1));
}

}  // namespace

StartOptions readStartOptions(const std::vector<std::string>& words) {
    StartOptions options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (!optionsEnded && word == "--") {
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
            bool joined = word != "--fps";
            std::string value = joined ? word.substr(6) : i + 1 < words.size() ? words[++i] : "";
            options.framesPerSecond = framesPerSecondIn(value);
            if (options.framesPerSecond == 0) {
                options.action = StartOptions::Action::notUnderstood;
                options.problem = "--fps takes a whole number from 1 to 50";
                return options;
            }
        } else if (!optionsEnded && word.size() > 1 && word[0] == '-') {
            options.action = StartOptions::Action::notUnderstood;
            options.problem = "unknown option " + word;
            return options;
        } else if (!options.place.empty()) {
            options.action = StartOptions::Action::notUnderstood;
            options.problem = "one FOLDER or FILE only";
            return options;
        } else if (word.empty()) {
            options.action = StartOptions::Action::notUnderstood;
            options.problem = "an empty FOLDER or FILE";
            return options;
        } else {
            options.place = word;
        }
    }
    return options;
}

std::string picturesFolderIn(std::string_view userDirs, std::string_view home) {
    std::string found;
    std::istringstream lines{std::string(userDirs)};
    for (std::string line; std::getline(lines, line);) {
        std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, 17, "XDG_PICTURES_DIR=") != 0) continue;
        std::string value = quotedValue(line);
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
    if (options.place.empty()) return {options.picturesFolder ? userPicturesFolder() : "", "", ""};
    std::error_code error;
    fs::path place(options.place);
    if (fs::is_directory(place, error)) return {place.string(), "", ""};
    // A file, or a name to open that is not there: the open then tells what is wrong with it.
    fs::path folder = place.parent_path();
    if (!folder.empty() && !fs::is_directory(folder, error)) return {"", "", "no such folder " + folder.string()};
    return {folder.string(), place.filename().string(), ""};
}

int runEditor(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    StartOptions options = readStartOptions(words);
    switch (options.action) {
        case StartOptions::Action::help: out << helpText; return 0;
        case StartOptions::Action::version: out << "vorpel " << VORPEL_VERSION << "\n"; return 0;
        case StartOptions::Action::notUnderstood:
            err << "vorpel: " << options.problem << "\n" << usageLine << "\n";
            return 2;
        case StartOptions::Action::run: break;
    }
    FrameRateSetting setting = frameRateSetting();
    if (!setting.problem.empty()) err << "vorpel: " << setting.problem << "\n";
    if (int rate = options.framesPerSecond ? options.framesPerSecond : setting.framesPerSecond; rate != 0)
        state.frames.framesPerSecond = rate;
    WorkPlace place = workPlaceFor(options);
    std::error_code error;
    if (place.failure.empty() && !place.folder.empty()) {
        fs::current_path(place.folder, error);
        if (error) place.failure = "cannot work in " + place.folder + ": " + error.message();
    }
    if (!place.failure.empty()) {
        err << "vorpel: " << place.failure << "\n";
        return 1;
    }
    startUpWith(place.file);
}
