// SPDX-License-Identifier: MIT
// The rate at which A plays the frames of a series.
#include "app/frame_rate.h"

#include <cstdlib>
#include <filesystem>

#include "platform/folder.h"
#include "state/editor_state.h"

namespace {

// A settings file is a few lines; anything much larger is no settings file.
constexpr std::size_t largestSettingsFile = 64 * 1024;

// Returns a part of the same text, not a copy, so the result is valid only as long as the caller's
// text. The carriage return is dropped at the end alone, for lines ending in CR LF.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

std::string settingsPath() {
    // A relative XDG_CONFIG_HOME counts as unset, as the desktop conventions say.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') return (std::filesystem::path(config) / "vorpel" / "vorpel.conf").string();
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return (std::filesystem::path(home) / ".config" / "vorpel" / "vorpel.conf").string();
    // Without an absolute path from either variable there is no settings file to look for, and
    // frameRateSetting then sets nothing.
    return {};
}

}  // namespace

int framesPerSecondIn(std::string_view text) {
    // Two characters at most keep the sum at 99 or below, so it cannot overflow: "24" goes 2, then
    // 24. "100" is refused here, "08" gives 8.
    if (text.empty() || text.size() > 2) return 0;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 50 ? value : 0;
}

FrameRateSetting frameRateIn(std::string_view settings, std::string_view path) {
    FrameRateSetting setting;
    int number = 0;
    while (!settings.empty()) {
        std::size_t end = settings.find('\n');
        std::string_view line = trimmed(settings.substr(0, end));
        // Without a further line break the rest becomes empty, which ends the loop after the last
        // line.
        settings = end == std::string_view::npos ? std::string_view{} : settings.substr(end + 1);
        // Counted before lines are skipped, so the number in a message matches the line in the
        // file.
        ++number;
        std::size_t equals = line.find('=');
        if (line.empty() || line.front() == '#' || equals == std::string_view::npos) continue;
        if (trimmed(line.substr(0, equals)) != "fps") continue;
        std::string_view value = trimmed(line.substr(equals + 1));
        // Each fps line replaces the result of the one before, faults included: "fps=12" followed
        // by "fps=x" ends with 0 and a problem, the reverse order with 12 and none.
        setting.framesPerSecond = framesPerSecondIn(value);
        setting.problem.clear();
        if (setting.framesPerSecond == 0)
            setting.problem = std::string(path) + ":" + std::to_string(number) +
                              ": fps takes a whole number from 1 to 50, not '" + std::string(value) +
                              "'; playback stays at " + std::to_string(FrameState{}.framesPerSecond) + " a second";
    }
    return setting;
}

FrameRateSetting frameRateSetting() {
    std::string path = settingsPath();
    if (path.empty()) return {};
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return {};
    FileBytes file = readFileStart(path, largestSettingsFile);
    // A file that exists but cannot be read is told as a problem, unlike one that isn't there, and
    // the rate stays unset.
    if (!file.failure.empty()) return {0, path + ": " + file.failure};
    return frameRateIn(std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()), path);
}
