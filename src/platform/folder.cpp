// The current folder as the file commands see it: names compared without regard to case, reads
// capped at what a format can hold, saves that never leave a half-written file and are on the
// disk before they are confirmed, and the listing of a kind.
#include "platform/folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>
#include <filesystem>
#include <tuple>

#include "core/codepage.h"
#include "platform/file_access.h"
#include "platform/file_names.h"

namespace fs = std::filesystem;

namespace {

// Every temporary file the program makes starts so, followed by the maker's process id.
constexpr std::string_view temporaryPrefix = ".vorpel-tmp-";
// A save's temporary file lives for well under this; an older one whose maker is gone is stale.
constexpr time_t staleAfterSeconds = 60;

mode_t currentUmask() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

std::string folderOf(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}

// An entry of a folder as the operating system has it.
struct FolderEntry {
    std::string name;
    unsigned char type;  // DT_REG, DT_DIR, ...; DT_UNKNOWN where the file system does not say
};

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

// Whether an entry is a regular file or a link to one.
bool isRegularEntry(const FolderEntry& entry) {
    if (entry.type == DT_REG) return true;
    if (entry.type != DT_LNK && entry.type != DT_UNKNOWN) return false;
    struct stat info {};
    return ::stat(entry.name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The entries of a folder whose shown name is the wanted one without regard to case.
std::vector<std::string> caseVariants(std::string_view name, const std::string& folder = ".") {
    std::string failure;
    std::string wanted = lowerCaseName(name);
    std::vector<std::string> found;
    for (const std::string& entry : entriesOf(folder, failure)) {
        std::string shown = shownFileName(entry);
        if (!shown.empty() && lowerCaseName(shown) == wanted) found.push_back(entry);
    }
    return found;
}

bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// A descriptor of a regular file, opened without waiting, or the failure's message.
struct OpenedFile {
    int fd = -1;
    long length = 0;
    std::string failure;
};

OpenedFile openRegular(const std::string& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {-1, 0, errno == ELOOP ? "Path/File access error" : failureMessage(errno)};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        int error = errno;
        ::close(fd);
        return {-1, 0, S_ISREG(info.st_mode) ? failureMessage(error) : "Path/File access error"};
    }
    // Reads and writes of a regular file never wait; the flag only kept the open from waiting.
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);  // of the flags only the status flags count here
    return {fd, static_cast<long>(info.st_size), {}};
}

bool writeAll(int fd, const std::uint8_t* bytes, std::size_t count) {
    while (count > 0) {
        ssize_t written = ::write(fd, bytes, count);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = ENOSPC;
            return false;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

bool writeAllAt(int fd, const std::uint8_t* bytes, std::size_t count, off_t at) {
    while (count > 0) {
        ssize_t written = ::pwrite(fd, bytes, count, at);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = ENOSPC;
            return false;
        }
        bytes += written;
        at += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

// Copies the old file from `start` to its end into the same places of the new one, block by
// block. Holes stay holes: a sparse tail costs nothing to keep.
bool copyTail(int from, int to, off_t start, off_t end) {
    std::uint8_t block[65536];
    for (off_t at = start; at < end;) {
        off_t data = ::lseek(from, at, SEEK_DATA);
        if (data < 0 && errno == ENXIO) break;  // nothing but a hole up to the end
        if (data < 0) data = at;                // a file system that cannot tell
        off_t hole = ::lseek(from, data, SEEK_HOLE);
        if (hole < 0) hole = end;
        for (at = data; at < hole;) {
            ssize_t got = ::pread(from, block, static_cast<std::size_t>(std::min<off_t>(sizeof block, hole - at)), at);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) return false;
            if (got == 0) return true;  // the old file was shortened meanwhile
            if (!writeAllAt(to, block, static_cast<std::size_t>(got), at)) return false;
            at += got;
        }
    }
    return ::ftruncate(to, end) == 0;
}

bool syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool synced = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync a folder
    ::close(fd);
    return synced;
}

std::string writeFailure(int error) { return failureMessage(error == EFBIG ? ENOSPC : error); }

// A temporary file beside a path, under the program's own prefix; -1 when none can be made.
int makeTemporary(const std::string& path, std::string& temporary) {
    fs::path folder = folderOf(path);
    temporary = (folder / (std::string(temporaryPrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
    return ::mkstemp(temporary.data());
}

// One file of a save on its way: how it reaches its place.
struct PlannedFile {
    const FileToSave* file = nullptr;
    bool existed = false;
    struct stat old {};
    bool inPlace = false;   // written into the old file itself
    std::string temporary;  // the written and synced new contents, when not in place
    std::string backup;     // the old file kept under a temporary name, for putting it back
    bool placed = false;    // the new contents have taken the name
};

// Whether a rename may put a new file in the old one's place: in a sticky folder only the
// owner of the file or of the folder may.
bool renameMayReplace(const std::string& path, const struct stat& old) {
    struct stat folder {};
    if (::stat(folderOf(path).c_str(), &folder) != 0) return true;
    uid_t user = ::geteuid();
    return !(folder.st_mode & S_ISVTX) || user == 0 || old.st_uid == user || folder.st_uid == user;
}

// Checks a target before anything is written; the failure's message, empty when it may go on.
std::string checkTarget(PlannedFile& plan, const SaveRules& rules) {
    const std::string& path = plan.file->path;
    if (::lstat(path.c_str(), &plan.old) != 0) {
        if (errno != ENOENT) return failureMessage(errno);
        return {};
    }
    plan.existed = true;
    if (!rules.replaceExisting) return std::string(existsFailure);
    if (!S_ISREG(plan.old.st_mode)) return "Path/File access error";
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return failureMessage(errno);
    if (!renameMayReplace(path, plan.old)) {
        if (rules.allOrNothing) return failureMessage(EPERM);
        plan.inPlace = true;
    }
    return {};
}

// A lock on a folder that the program's saves of several files hold while their files take
// their names, so two editors saving the same name one after the other never leave one's
// picture beside the other's palette. Closing the descriptor lets it go.
struct FolderLock {
    int fd = -1;
    explicit FolderLock(const std::string& folder) : fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        // Where the folder cannot be locked the save goes on without: the lock only orders saves.
        if (fd >= 0) ::flock(fd, LOCK_EX);
    }
    ~FolderLock() {
        if (fd >= 0) ::close(fd);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
};

// Writes the new contents, and a kept tail, into a fresh temporary file and syncs it.
std::string stage(PlannedFile& plan, const SaveRules& rules) {
    const FileToSave& file = *plan.file;
    int fd = makeTemporary(file.path, plan.temporary);
    if (fd < 0) {
        int error = errno;
        plan.temporary.clear();
        // A folder the user may not write in: the old file itself can still take the save.
        if ((error == EACCES || error == EPERM) && plan.existed && !rules.allOrNothing) {
            plan.inPlace = true;
            return {};
        }
        return failureMessage(error);
    }
    if (plan.existed) {
        // The new file is the old one's in all but its contents: owner, group and mode.
        // Only root can give a file to another user; a plain user's new file stays theirs.
        if ((plan.old.st_uid != ::geteuid() || plan.old.st_gid != ::getegid()) &&
            ::fchown(fd, plan.old.st_uid, plan.old.st_gid) != 0) {
        }
        ::fchmod(fd, plan.old.st_mode & 07777);
    } else {
        ::fchmod(fd, 0666 & ~currentUmask());
    }
    bool written = writeAll(fd, file.bytes.data(), file.bytes.size());
    if (written && file.keepTail && plan.existed && plan.old.st_size > static_cast<off_t>(file.bytes.size())) {
        OpenedFile old = openRegular(file.path, O_RDONLY | O_NOFOLLOW);
        if (!old.failure.empty()) {
            ::close(fd);
            return old.failure;
        }
        written = copyTail(old.fd, fd, static_cast<off_t>(file.bytes.size()), old.length);
        int error = errno;
        ::close(old.fd);
        errno = error;
    }
    written = written && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    return written ? std::string() : writeFailure(error);
}

// The old way, for a file no temporary can replace: its first bytes are overwritten and a
// longer file keeps its tail unless the save wants none.
std::string writeInPlace(const PlannedFile& plan) {
    const FileToSave& file = *plan.file;
    OpenedFile target = openRegular(file.path, O_WRONLY | O_NOFOLLOW);
    if (!target.failure.empty()) return target.failure;
    bool written = writeAll(target.fd, file.bytes.data(), file.bytes.size()) &&
                   (file.keepTail || ::ftruncate(target.fd, static_cast<off_t>(file.bytes.size())) == 0) &&
                   ::fsync(target.fd) == 0;
    int error = errno;
    ::close(target.fd);
    return written ? std::string() : writeFailure(error);
}

// Gives the new contents their name; without leave to replace, a file that has appeared there
// since the check stays as it is.
bool giveName(PlannedFile& plan, const SaveRules& rules) {
    const std::string& path = plan.file->path;
    if (!rules.replaceExisting) {
        if (::renameat2(AT_FDCWD, plan.temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return true;
        if (errno != EINVAL && errno != ENOSYS) return false;
        if (exists(path)) {
            errno = EEXIST;
            return false;
        }
    } else if (rules.allOrNothing && plan.existed) {
        // The old file stays reachable under a temporary name until the whole save is done.
        std::string backup;
        int fd = makeTemporary(path, backup);
        if (fd < 0) return false;
        ::close(fd);
        if (::rename(path.c_str(), backup.c_str()) != 0) {
            int error = errno;
            ::unlink(backup.c_str());
            errno = error;
            return false;
        }
        plan.backup = backup;
    }
    return ::rename(plan.temporary.c_str(), path.c_str()) == 0;
}

// Puts back what the files that took their names had replaced, and removes the files that were
// not there before.
void rollBack(std::vector<PlannedFile>& plans) {
    for (std::size_t i = plans.size(); i-- > 0;) {
        PlannedFile& plan = plans[i];
        if (!plan.backup.empty())
            ::rename(plan.backup.c_str(), plan.file->path.c_str());
        else if (plan.placed)
            ::unlink(plan.file->path.c_str());
        plan.backup.clear();
    }
}

bool isDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool isPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::string folderPath(std::string_view name) {
    std::string exact = osFileName(name);
    if (exists(exact)) return exact;
    std::vector<std::string> found = caseVariants(name);
    if (found.empty()) return exact;
    return *std::min_element(found.begin(), found.end());
}

// The regular file in a folder named so, exactly or else without regard to case; empty when none.
static std::string regularFileIn(const std::string& folder, std::string_view name) {
    std::error_code error;
    fs::path exact = fs::path(folder) / osFileName(name);
    if (fs::is_regular_file(exact, error)) return exact.string();
    std::vector<std::string> found = caseVariants(name, folder);
    std::sort(found.begin(), found.end());
    for (const std::string& entry : found)
        if (fs::is_regular_file(fs::path(folder) / entry, error)) return (fs::path(folder) / entry).string();
    return {};
}

std::string dataFilePathIn(std::string_view name, const std::string& dataFolder) {
    if (std::string local = regularFileIn(".", name); !local.empty()) return fs::path(local).filename().string();
    if (!dataFolder.empty())
        if (std::string installed = regularFileIn(dataFolder, name); !installed.empty()) return installed;
    return osFileName(name);
}

SaveTarget saveTarget(std::string_view name) {
    std::string exact = osFileName(name);
    if (exists(exact)) return {exact, {}};
    std::vector<std::string> found = caseVariants(name);
    if (found.size() == 1) return {found.front(), {}};
    if (found.empty()) return {exact, {}};
    return {exact, std::string(name)};
}

FileBytes readFileStart(const std::string& path, std::size_t most) {
    OpenedFile file = openRegular(path, O_RDONLY);
    if (!file.failure.empty()) return {{}, file.failure};
    FileBytes result;
    result.length = file.length;
    result.bytes.resize(std::min(most, static_cast<std::size_t>(file.length)));
    std::size_t got = 0;
    while (got < result.bytes.size()) {
        ssize_t n = ::read(file.fd, result.bytes.data() + got, result.bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.failure = failureMessage(errno);
            break;
        }
        if (n == 0) break;  // the file was shortened since it was opened
        got += static_cast<std::size_t>(n);
    }
    ::close(file.fd);
    result.bytes.resize(result.failure.empty() ? got : 0);
    return result;
}

FileBytes readWholeFile(const std::string& path) { return readFileStart(path, LONG_MAX); }

SaveOutcome saveFiles(std::span<const FileToSave> files, SaveRules rules) {
    if (files.empty()) return {};
    std::vector<PlannedFile> plans;
    for (const FileToSave& file : files) {
        PlannedFile plan;
        plan.file = &file;
        plans.push_back(plan);
    }
    auto failed = [&](std::size_t i, const std::string& failure, std::size_t written) {
        for (PlannedFile& plan : plans)
            if (!plan.temporary.empty()) ::unlink(plan.temporary.c_str());
        return SaveOutcome{failure, written, files[i].path};
    };
    for (std::size_t i = 0; i < plans.size(); ++i)
        if (std::string failure = checkTarget(plans[i], rules); !failure.empty()) return failed(i, failure, 0);
    for (std::size_t i = 0; i < plans.size(); ++i)
        if (!plans[i].inPlace)
            if (std::string failure = stage(plans[i], rules); !failure.empty()) return failed(i, failure, 0);

    FolderLock lock(folderOf(files.front().path));
    for (std::size_t i = 0; i < plans.size(); ++i) {
        PlannedFile& plan = plans[i];
        std::string failure;
        if (plan.inPlace) {
            failure = writeInPlace(plan);
        } else if (giveName(plan, rules)) {
            plan.temporary.clear();
            plan.placed = true;
        } else {
            failure = errno == EEXIST ? std::string(existsFailure) : failureMessage(errno);
        }
        if (failure.empty()) continue;
        if (rules.allOrNothing) {
            rollBack(plans);
            syncFolder(folderOf(files[i].path));
            return failed(i, failure, 0);
        }
        syncFolder(folderOf(files[i].path));
        return failed(i, failure, i);
    }
    for (PlannedFile& plan : plans)
        if (!plan.backup.empty()) ::unlink(plan.backup.c_str());
    std::vector<std::string> folders;
    for (const FileToSave& file : files)
        if (std::find(folders.begin(), folders.end(), folderOf(file.path)) == folders.end())
            folders.push_back(folderOf(file.path));
    for (const std::string& folder : folders)
        if (!syncFolder(folder)) return {failureMessage(errno), files.size(), folder};
    return {{}, files.size(), {}};
}

std::string replaceFile(const std::string& path, std::span<const std::uint8_t> bytes, bool keepTail) {
    FileToSave file{path, bytes, keepTail};
    return saveFiles(std::span(&file, 1)).failure;
}

std::string deleteFile(const std::string& path) {
    // A file's own permissions do not keep it from being deleted here, so nothing is changed
    // on it first, and a link is never followed.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return failureMessage(errno);
    if (S_ISDIR(info.st_mode)) return "Path/File access error";
    if (::unlink(path.c_str()) != 0) return failureMessage(errno);
    return {};
}

FolderListing listFolder(std::string_view kind) {
    removeStaleTemporaries();
    FolderListing listing;
    std::string wantedExtension = "." + lowerCaseName(kind);
    std::vector<FolderEntry> entries = folderEntries(".", listing.failure);
    if (!listing.failure.empty()) return listing;
    struct Listed {
        std::string key, name, path;
    };
    std::vector<Listed> listed;
    for (FolderEntry& entry : entries) {
        std::string lower = lowerCaseName(shownFileName(entry.name));
        if (lower.size() <= wantedExtension.size() || !lower.ends_with(wantedExtension)) continue;
        if (!isRegularEntry(entry)) continue;
        listed.push_back({danishSortKey(lower), lower, std::move(entry.name)});
    }
    // Danish order; names of the same letters in a fixed order of their bytes.
    std::vector<std::size_t> order(listed.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::tie(listed[a].key, listed[a].name, listed[a].path) <
               std::tie(listed[b].key, listed[b].name, listed[b].path);
    });
    for (std::size_t i : order) {
        listing.names.push_back(std::move(listed[i].name));
        listing.paths.push_back(std::move(listed[i].path));
    }
    return listing;
}

bool isTemporaryName(std::string_view name) {
    if (!name.starts_with(temporaryPrefix)) return false;
    name.remove_prefix(temporaryPrefix.size());
    std::size_t dash = name.find('-');
    return dash != std::string_view::npos && isDigits(name.substr(0, dash)) && name.size() - dash - 1 == 6;
}

void removeStaleTemporaries(const std::string& folder) {
    std::string failure;
    time_t now = std::time(nullptr);
    for (const std::string& name : entriesOf(folder, failure)) {
        if (!isTemporaryName(name)) continue;
        std::string path = (fs::path(folder) / name).string();
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
        if (now - info.st_mtime < staleAfterSeconds) continue;
        std::string_view digits = std::string_view(name).substr(temporaryPrefix.size());
        long pid = std::strtol(std::string(digits.substr(0, digits.find('-'))).c_str(), nullptr, 10);
        // A maker that still runs may still be saving, however long it takes.
        if (pid > 0 && pid <= INT_MAX && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM)) continue;
        ::unlink(path.c_str());
    }
}
