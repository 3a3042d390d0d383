// SPDX-License-Identifier: MIT
// Regular files opened without waiting, and a folder's entries.
#include "platform/regular_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/file_access.h"
#include "platform/file_calls.h"
#include "platform/language.h"

namespace fs = std::filesystem;

OpenedFile openRegular(const std::string& path, int flags) {
    int fd = openEntry(path, flags | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {-1, 0, errno == ELOOP ? std::string(text(TextKey::accessError)) : failureMessage(errno)};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        int error = errno;
        ::close(fd);
        return {-1, 0, S_ISREG(info.st_mode) ? failureMessage(error) : std::string(text(TextKey::accessError))};
    }
    // Reads and writes of a regular file never wait; the flag only kept the open from waiting.
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);  // of the flags only the status flags count here
    return {fd, static_cast<long>(info.st_size), {}};
}

std::vector<FolderEntry> folderEntries(const std::string& folder, std::string& failure) {
    std::vector<FolderEntry> entries;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        failure = failureMessage(errno);
        return entries;
    }
    while (dirent* entry = ::readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name != "." && name != "..") entries.push_back({std::string(name), entry->d_type});
    }
    ::closedir(dir);
    return entries;
}

// The names of the folder's entries as the operating system has them.
std::vector<std::string> entriesOf(const std::string& folder, std::string& failure) {
    std::vector<std::string> names;
    for (FolderEntry& entry : folderEntries(folder, failure)) names.push_back(std::move(entry.name));
    return names;
}

bool entryExists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

std::string containingFolder(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}

bool linksUnsupported(int error) { return error == EPERM || error == EXDEV || error == ENOTSUP || error == EMLINK; }

bool renameWithoutReplacing(const std::string& from, const std::string& to) {
    if (renameEntry(from, to, RENAME_NOREPLACE)) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A second name is refused where one is taken; the first then goes.
    if (linkEntry(from, to)) {
        removeEntry(from);
        return true;
    }
    if (!linksUnsupported(errno)) return false;
    if (entryExists(to)) {
        errno = EEXIST;
        return false;
    }
    return renameEntry(from, to);
}
