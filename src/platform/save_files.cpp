// SPDX-License-Identifier: MIT
// Saves through the file layer: every target checked first, the new contents written and
// synced under a temporary name of the program's own beside each file, then given their names
// and the folder synced; the old way in place where no temporary file can replace a file.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

#include "platform/file_access.h"
#include "platform/file_calls.h"
#include "platform/folder.h"
#include "platform/language.h"
#include "platform/own_files.h"
#include "platform/regular_files.h"

namespace {

// The saves under way that a forced end of the program must let finish: ended in the middle,
// one could leave a file written in place half written, or a picture beside the palette of
// before. A count, since saves may overlap on two threads. A save in the background (the
// recovery file) is not counted: cut short, it leaves the copy before it whole, and a disk that
// holds it up must not hold up the end.
std::atomic<int> saving = 0;
static_assert(std::atomic<int>::is_always_lock_free, "read by the watchdog of a signal");

struct SavingNow {
    explicit SavingNow(bool counted) : counted(counted) {
        if (counted) ++saving;
    }
    ~SavingNow() {
        if (counted) --saving;
    }
    SavingNow(const SavingNow&) = delete;
    SavingNow& operator=(const SavingNow&) = delete;
    bool counted;
};

// Copies the old file from `start` to its end into the same places of the new one, block by
// block. Holes stay holes: a sparse tail costs nothing to keep.
bool copyTail(int from, int to, off_t start, off_t end) {
    std::uint8_t block[65536];
    for (off_t at = start; at < end;) {
#ifdef SEEK_DATA
        off_t data = ::lseek(from, at, SEEK_DATA);
        if (data < 0 && errno == ENXIO) break;  // nothing but a hole up to the end
        if (data < 0) data = at;                // a file system that cannot tell
        off_t hole = ::lseek(from, data, SEEK_HOLE);
        if (hole < 0) hole = end;
#else
        off_t data = at, hole = end;  // a C library without them (the browser's) cannot tell
#endif
        for (at = data; at < hole;) {
            std::size_t wanted = static_cast<std::size_t>(std::min<off_t>(sizeof block, hole - at));
            ssize_t got = retriedAfterSignals([&] { return ::pread(from, block, wanted, at); });
            if (got < 0) return false;
            if (got == 0) return true;  // the old file was shortened meanwhile
            if (!writeAllAt(to, block, static_cast<std::size_t>(got), at)) return false;
            at += got;
        }
    }
    return truncateTo(to, end);
}

// fsync(2) through the file layer's one sync, made again while a signal interrupts it.
bool syncDescriptor(int fd) {
    return retriedAfterSignals([&] { return syncEntry(fd) ? 0 : -1; }) == 0;
}

std::string writeFailure(int error) { return failureMessage(error == EFBIG ? ENOSPC : error); }

// Gives the new file the old one's mode. A file system that keeps modes of its own may refuse
// even a change that changes nothing; only a mode left different fails.
bool takeMode(int fd, mode_t mode) {
    if (retriedAfterSignals([&] { return ::fchmod(fd, mode); }) == 0) return true;
    int error = errno;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && (info.st_mode & 07777) == mode) return true;
    errno = error;
    return false;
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
    explicit FolderLock(const std::string& folder) : fd(openEntry(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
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
    // A new file gets the mode the user's umask (or the folder's default access list) leaves of
    // 0666, from the kernel as it creates the file; a replacement starts private and takes the
    // old file's mode.
    int fd = createOwnFile(file.path, temporaryPrefix, false, plan.existed ? 0600 : 0666, plan.temporary);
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
        // The new file is the old one's in all but its contents: owner, group and mode. Only
        // root can give a file to another user; a plain user's new file stays theirs.
        if (plan.old.st_uid != ::geteuid() || plan.old.st_gid != ::getegid())
            retriedAfterSignals([&] { return ::fchown(fd, plan.old.st_uid, plan.old.st_gid); });
        if (!takeMode(fd, plan.old.st_mode & 07777)) {
            int error = errno;
            ::close(fd);
            return failureMessage(error);
        }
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
    if (!closeDescriptor(fd) && written) {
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
    if (!closeDescriptor(target.fd) && written) {
        written = false;
        error = errno;
    }
    return written ? std::string() : writeFailure(error);
}

// Keeps the old file reachable until the whole save is done, for putting it back. Best as a
// second name of the file: its own name then holds it until the new file replaces it in one
// step, and the second name is never its only one. Where the file system has no hard links it
// is moved aside under a name that tells which name it had, so that the next start gives it
// back if the save died before the new file took that name.
bool keepOldFile(PlannedFile& plan) {
    const std::string& path = plan.file->path;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string backup;
        int fd = createOwnFile(path, temporaryPrefix, false, 0600, backup);
        if (fd < 0) return false;
        ::close(fd);
        removeEntry(backup);  // link gives no name that is taken: another attempt if it is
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
    std::string backup;
    int fd = createOwnFile(path, movedAsidePrefix, true, 0600, backup);
    if (fd < 0) return false;
    ::close(fd);
    if (!renameEntry(path, backup)) {
        int error = errno;
        removeEntry(backup);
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
    if (!rules.replaceExisting) return renameWithoutReplacing(plan.temporary, path);
    if (rules.allOrNothing && plan.existed && !keepOldFile(plan)) return false;
    return renameEntry(plan.temporary, path);
}

// The old file of a put-back that failed, where the new file has taken its name: renamed so
// that the next start puts it back over the new one instead of clearing it as a stale
// temporary file. (Where no new file took the name, a moved-aside file gets it back anyway.)
void keepForPutBack(PlannedFile& plan) {
    if (!plan.placed) return;
    std::string kept;
    int fd = createOwnFile(plan.file->path, putBackPrefix, true, 0600, kept);
    if (fd < 0) return;
    ::close(fd);
    if (renameEntry(plan.backup, kept))
        plan.backup = kept;
    else
        removeEntry(kept);
}

// Puts back what the files that took their names had replaced, and removes the files that were
// not there before; the files that could not be put back as they were.
std::vector<FileNotPutBack> rollBack(std::vector<PlannedFile>& plans) {
    std::vector<FileNotPutBack> notPutBack;
    for (std::size_t i = plans.size(); i-- > 0;) {
        PlannedFile& plan = plans[i];
        const std::string& path = plan.file->path;
        // A second name of a file still under its own: renaming one over the other does nothing.
        if (plan.backupIsLink && !plan.placed) {
            removeEntry(plan.backup);
        } else if (!plan.backup.empty()) {
            if (!renameEntry(plan.backup, path)) {
                keepForPutBack(plan);
                notPutBack.insert(notPutBack.begin(), {path, plan.backup});
            }
        } else if (plan.placed && !removeEntry(path)) {
            notPutBack.insert(notPutBack.begin(), {path, {}});
        }
        plan.backup.clear();
    }
    return notPutBack;
}

}  // namespace

bool syncFolder(const std::string& folder) {
    int fd = openEntry(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool synced = syncDescriptor(fd) || errno == EINVAL;  // some file systems cannot sync a folder
    int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

bool saveUnderWay() { return saving.load() != 0; }

SaveOutcome saveFiles(std::span<const FileToSave> files, SaveRules rules) {
    if (files.empty()) return {};
    SavingNow underWay(!rules.background);
    std::vector<PlannedFile> plans;
    for (const FileToSave& file : files) {
        PlannedFile plan;
        plan.file = &file;
        plans.push_back(plan);
    }
    auto failed = [&](std::size_t i, const std::string& failure, std::size_t written) {
        for (PlannedFile& plan : plans)
            if (!plan.temporary.empty()) removeEntry(plan.temporary);
        return SaveOutcome{failure, written, files[i].path, {}};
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
            SaveOutcome outcome = failed(i, failure, 0);
            outcome.notPutBack = rollBack(plans);
            syncFolder(containingFolder(files[i].path));
            return outcome;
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
    SaveOutcome outcome{{}, files.size(), {}, {}};
    for (const std::string& folder : folders)
        if (rules.syncFolders && !syncFolder(folder) && outcome.failure.empty())
            outcome = {failureMessage(errno), files.size(), folder, {}};
    for (PlannedFile& plan : plans)
        if (!plan.backup.empty()) removeEntry(plan.backup);
    return outcome;
}

std::string replaceFile(const std::string& path, std::span<const std::uint8_t> bytes, bool keepTail, SaveRules rules) {
    FileToSave file{path, bytes, keepTail};
    return saveFiles(std::span(&file, 1), rules).failure;
}
