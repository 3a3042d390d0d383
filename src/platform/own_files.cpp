// SPDX-License-Identifier: MIT
// The files the program makes for itself beside the user's, and the clearing of those that saves
// which died left behind.
#include "platform/own_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <random>
#include <tuple>

#include "platform/file_calls.h"
#include "platform/folder.h"
#include "platform/regular_files.h"

namespace fs = std::filesystem;

namespace {

// A save's temporary file lives for well under this; an older one whose maker is gone is stale.
constexpr time_t staleAfterSeconds = 60;

// Six letters that make a name no other file of the folder is likely to have.
std::string randomLetters() {
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // One generator a thread: the window's back end saves the recovery file on a thread of its own.
    thread_local std::minstd_rand source(std::random_device{}());
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string six(6, ' ');
    for (char& c : six) c = letters[pick(source)];
    return six;
}

bool isDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A name of the program's own, split: its maker's process id, and for an old file kept aside
// the name it had. Empty digits when the name is none of the program's.
struct OwnName {
    std::string_view digits;
    std::string_view formerName;
    bool putBack = false;  // a failed save's old file, to be put back over its new one
};

OwnName ownName(std::string_view name) {
    std::string_view prefix;
    for (std::string_view own : {temporaryPrefix, movedAsidePrefix, putBackPrefix})
        if (name.starts_with(own)) prefix = own;
    if (prefix.empty()) return {};
    name.remove_prefix(prefix.size());
    std::size_t dash = name.find('-');
    if (dash == std::string_view::npos || !isDigits(name.substr(0, dash))) return {};
    std::string_view rest = name.substr(dash + 1);
    if (prefix == temporaryPrefix) return rest.size() == 6 ? OwnName{name.substr(0, dash), {}} : OwnName{};
    if (rest.size() < 8 || rest[6] != '-') return {};
    return {name.substr(0, dash), rest.substr(7), prefix == putBackPrefix};
}

// Whether the file at a path is the one a failed save left there, older than the old file that
// save kept (which was renamed after it): no save has given the name a new file since.
bool unchangedSince(const std::string& path, const struct stat& kept) {
    struct stat now {};
    if (::lstat(path.c_str(), &now) != 0 || !S_ISREG(now.st_mode)) return false;
    return std::tie(now.st_ctim.tv_sec, now.st_ctim.tv_nsec) <= std::tie(kept.st_ctim.tv_sec, kept.st_ctim.tv_nsec);
}

}  // namespace

int createOwnFile(const std::string& beside, std::string_view prefix, bool withName, mode_t mode, std::string& made) {
    fs::path folder = containingFolder(beside);
    std::string tail = withName ? "-" + fs::path(beside).filename().string() : std::string();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = std::string(prefix) + std::to_string(::getpid()) + "-" + randomLetters() + tail;
        if (name.size() > NAME_MAX) {
            errno = ENAMETOOLONG;
            return -1;
        }
        made = (folder / name).string();
        int fd = openEntry(made, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool isTemporaryName(std::string_view name) { return !ownName(name).digits.empty(); }

bool removeIfStaleTemporary(const std::string& folder, std::string_view name) {
    OwnName own = ownName(name);
    if (own.digits.empty()) return false;
    std::string path = (fs::path(folder) / name).string();
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) return false;
    long pid = std::strtol(std::string(own.digits).c_str(), nullptr, 10);
    // A maker that still runs may still be saving, however long it takes.
    if (pid > 0 && pid <= INT_MAX && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM)) return false;
    if (!own.formerName.empty()) {
        // An old file whose save died before the new one took its name is the only copy of it;
        // one whose put-back failed goes back over the new one the failed save left.
        std::string former = (fs::path(folder) / own.formerName).string();
        if (!entryExists(former)) return renameWithoutReplacing(path, former);
        if (own.putBack && unchangedSince(former, info)) return renameEntry(path, former);
    }
    if (std::time(nullptr) - info.st_mtime < staleAfterSeconds) return false;
    return removeEntry(path);
}

void removeStaleTemporaries(const std::string& folder) {
    std::string failure;
    for (const std::string& name : entriesOf(folder, failure)) removeIfStaleTemporary(folder, name);
}
