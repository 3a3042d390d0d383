// SPDX-License-Identifier: MIT
// Saves through the file layer: every target checked first, the new contents written and
// synced under a temporary name of the program's own beside each file, then given their names
// and the folder synced; the old way in place where no temporary file can replace a file. And
// the removal of the temporary files of saves that died.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <ctime>
#include <filesystem>

#include "platform/file_access.h"
#include "platform/folder.h"
#include "platform/language.h"
#include "platform/regular_files.h"

namespace fs = std::filesystem;

namespace {

// Every temporary file the program makes starts so, followed by the maker's process id.
constexpr std::string_view temporaryPrefix = ".vorpel-tmp-";
// An old file moved aside during a save starts so, followed by the maker's process id, six
// letters and the name it had: the one name the next start gives it back if the save died
// before a new file took that name.
constexpr std::string_view movedAsidePrefix = ".vorpel-old-";
// A save's temporary file lives for well under this; an older one whose maker is gone is stale.
constexpr time_t staleAfterSeconds = 60;

// Set while saveFiles runs, for a signal handler about to end the process: ended in the middle,
// a save could leave a file written in place half written, or a picture beside the palette of
// before. A count, since the window's back end writes the recovery file on a thread of its own
// while the user may save.
std::atomic<int> saving = 0;
static_assert(std::atomic<int>::is_always_lock_free, "read by a signal handler");

struct SavingNow {
    SavingNow() { ++saving; }
    ~SavingNow() { --saving; }
    SavingNow(const SavingNow&) = delete;
    SavingNow& operator=(const SavingNow&) = delete;
};

mode_t currentUmask() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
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

// A system call made again while a signal interrupts it; its last result.
template <class Call>
int retriedAfterSignals(Call call) {
    int result;
    do result = call();
    while (result != 0 && errno == EINTR);
    return result;
}

bool truncateTo(int fd, off_t length) {
    return retriedAfterSignals([&] { return ::ftruncate(fd, length); }) == 0;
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
    return truncateTo(to, end);
}

bool syncDescriptor(int fd) {
    return retriedAfterSignals([&] { return syncEntry(fd) ? 0 : -1; }) == 0;
}

}  // namespace

bool syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool synced = syncDescriptor(fd) || errno == EINVAL;  // some file systems cannot sync a folder
    ::close(fd);
    return synced;
}

namespace {

std::string writeFailure(int error) { return failureMessage(error == EFBIG ? ENOSPC : error); }

// A temporary file beside a path, under the program's own prefix; -1 when none can be made.
int makeTemporary(const std::string& path, std::string& temporary) {
    fs::path folder = containingFolder(path);
    temporary = (folder / (std::string(temporaryPrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
    return ::mkstemp(temporary.data());
}

// One file of a save on its way: how it reaches its place.
struct PlannedFile {
    const FileToSave* file = nullptr;
    bool existed = false;
    struct stat old {};
    bool inPlace = false;       // written into the old file itself
    std::string temporary;      // the written and synced new contents, when not in place
    std::string backup;         // the old file kept under a name of the program's, for putting it back
    bool backupIsLink = false;  // that name is a second one of the old file, which keeps its own
    bool placed = false;        // the new contents have taken the name
};

// Whether a rename may put a new file in the old one's place: in a sticky folder only the
// owner of the file or of the folder may.
bool renameMayReplace(const std::string& path, const struct stat& old) {
    struct stat folder {};
    if (::stat(containingFolder(path).c_str(), &folder) != 0) return true;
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
    if (!S_ISREG(plan.old.st_mode)) return std::string(text(TextKey::accessError));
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
        // A signal while it waits must not let it go on without, though.
        if (fd >= 0) retriedAfterSignals([&] { return ::flock(fd, LOCK_EX); });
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
    written = written && syncDescriptor(fd);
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
                   (file.keepTail || truncateTo(target.fd, static_cast<off_t>(file.bytes.size()))) &&
                   syncDescriptor(target.fd);
    int error = errno;
    ::close(target.fd);
    return written ? std::string() : writeFailure(error);
}

// Whether link failed only because the file system gives no file a second name there.
bool linksUnsupported(int error) { return error == EPERM || error == EXDEV || error == ENOTSUP || error == EMLINK; }

// Keeps the old file reachable until the whole save is done, for putting it back. Best as a
// second name of the file: its own name then holds it until the new file replaces it in one
// step, and the second name is never its only one. Where the file system has no hard links it
// is moved aside under a name that tells which name it had, so that the next start gives it
// back if the save died before the new file took that name.
bool keepOldFile(PlannedFile& plan) {
    const std::string& path = plan.file->path;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string backup;
        int fd = makeTemporary(path, backup);
        if (fd < 0) return false;
        ::close(fd);
        ::unlink(backup.c_str());  // link gives no name that is taken: another attempt if it is
        if (linkEntry(path, backup)) {
            plan.backup = backup;
            plan.backupIsLink = true;
            return true;
        }
        if (errno == EEXIST) continue;
        if (!linksUnsupported(errno)) return false;
        break;
    }
    if (errno == EEXIST) return false;
    std::string name = fs::path(path).filename().string();
    std::string leaf = std::string(movedAsidePrefix) + std::to_string(::getpid()) + "-XXXXXX-" + name;
    if (leaf.size() > NAME_MAX) {
        errno = ENAMETOOLONG;
        return false;
    }
    std::string backup = (fs::path(containingFolder(path)) / leaf).string();
    int fd = ::mkstemps(backup.data(), static_cast<int>(name.size() + 1));
    if (fd < 0) return false;
    ::close(fd);
    if (!renameEntry(path, backup)) {
        int error = errno;
        ::unlink(backup.c_str());
        errno = error;
        return false;
    }
    plan.backup = backup;
    return true;
}

// Gives the new contents their name; without leave to replace, a file that has appeared there
// since the check stays as it is.
bool giveName(PlannedFile& plan, const SaveRules& rules) {
    const std::string& path = plan.file->path;
    if (!rules.replaceExisting) {
        if (renameEntry(plan.temporary, path, RENAME_NOREPLACE)) return true;
        if (errno != EINVAL && errno != ENOSYS) return false;
        if (entryExists(path)) {
            errno = EEXIST;
            return false;
        }
    } else if (rules.allOrNothing && plan.existed && !keepOldFile(plan)) {
        return false;
    }
    return renameEntry(plan.temporary, path);
}

// Puts back what the files that took their names had replaced, and removes the files that were
// not there before.
void rollBack(std::vector<PlannedFile>& plans) {
    for (std::size_t i = plans.size(); i-- > 0;) {
        PlannedFile& plan = plans[i];
        // A second name of a file still under its own: renaming one over the other does nothing.
        if (plan.backupIsLink && !plan.placed)
            ::unlink(plan.backup.c_str());
        else if (!plan.backup.empty())
            renameEntry(plan.backup, plan.file->path);
        else if (plan.placed)
            ::unlink(plan.file->path.c_str());
        plan.backup.clear();
    }
}

bool isDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool saveUnderWay() { return saving.load() != 0; }

SaveOutcome saveFiles(std::span<const FileToSave> files, SaveRules rules) {
    if (files.empty()) return {};
    SavingNow underWay;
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

    FolderLock lock(containingFolder(files.front().path));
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
            syncFolder(containingFolder(files[i].path));
            return failed(i, failure, 0);
        }
        syncFolder(containingFolder(files[i].path));
        return failed(i, failure, i);
    }
    // The new names are on the disk before the old files go: a power cut in between leaves
    // only old files under the program's names beside the new ones.
    std::vector<std::string> folders;
    for (const FileToSave& file : files)
        if (std::find(folders.begin(), folders.end(), containingFolder(file.path)) == folders.end())
            folders.push_back(containingFolder(file.path));
    SaveOutcome outcome{{}, files.size(), {}};
    for (const std::string& folder : folders)
        if (rules.syncFolders && !syncFolder(folder) && outcome.failure.empty())
            outcome = {failureMessage(errno), files.size(), folder};
    for (PlannedFile& plan : plans)
        if (!plan.backup.empty()) ::unlink(plan.backup.c_str());
    return outcome;
}

std::string replaceFile(const std::string& path, std::span<const std::uint8_t> bytes, bool keepTail) {
    FileToSave file{path, bytes, keepTail};
    return saveFiles(std::span(&file, 1)).failure;
}

namespace {

// A name of the program's own, split: its maker's process id, and for an old file moved aside
// the name it had. Empty digits when the name is none of the program's.
struct OwnName {
    std::string_view digits;
    std::string_view formerName;
};

OwnName ownName(std::string_view name) {
    bool movedAside = name.starts_with(movedAsidePrefix);
    if (!movedAside && !name.starts_with(temporaryPrefix)) return {};
    name.remove_prefix(movedAside ? movedAsidePrefix.size() : temporaryPrefix.size());
    std::size_t dash = name.find('-');
    if (dash == std::string_view::npos || !isDigits(name.substr(0, dash))) return {};
    std::string_view rest = name.substr(dash + 1);
    if (!movedAside) return rest.size() == 6 ? OwnName{name.substr(0, dash), {}} : OwnName{};
    if (rest.size() < 8 || rest[6] != '-') return {};
    return {name.substr(0, dash), rest.substr(7)};
}

// Gives an old file moved aside its name back, unless something has taken that name since.
bool giveBackName(const std::string& path, const std::string& former) {
    if (renameEntry(path, former, RENAME_NOREPLACE)) return true;
    if ((errno != EINVAL && errno != ENOSYS) || entryExists(former)) return false;
    return renameEntry(path, former);
}

}  // namespace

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
    // An old file whose save died before the new one took its name is the only copy of it.
    if (!own.formerName.empty()) {
        std::string former = (fs::path(folder) / own.formerName).string();
        if (!entryExists(former)) return giveBackName(path, former);
    }
    if (std::time(nullptr) - info.st_mtime < staleAfterSeconds) return false;
    return ::unlink(path.c_str()) == 0;
}

void removeStaleTemporaries(const std::string& folder) {
    std::string failure;
    for (const std::string& name : entriesOf(folder, failure)) removeIfStaleTemporary(folder, name);
}
