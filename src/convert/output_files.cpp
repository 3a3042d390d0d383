// Reading the converter's inputs and writing its outputs all or nothing.
#include "convert/output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "core/codepage.h"
#include "platform/file_access.h"

namespace fs = std::filesystem;

namespace {

// A name as the editor compares names: in its code page, without regard to case.
std::string comparableName(const std::string& utf8) {
    std::string name = utf8ToCp865(utf8);
    for (char& c : name) c = static_cast<char>(cp865Lower(static_cast<unsigned char>(c)));
    return name;
}

mode_t newFileMode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = ENOSPC;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// Writes the bytes in full under a temporary name beside the path; the temporary's path, or
// the empty text with the failure's message.
struct Staged {
    std::string temporary;
    std::string failure;
};

Staged stage(const PlannedOutput& output) {
    fs::path target(output.path);
    fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) return {{}, failureMessage(errno)};
    struct stat old {};
    ::fchmod(fd, ::stat(output.path.c_str(), &old) == 0 ? (old.st_mode & 07777) : newFileMode());
    bool written = writeAll(fd, output.bytes) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return {{}, failureMessage(error == EFBIG ? ENOSPC : error)};
    }
    return {temporary, {}};
}

// Gives a temporary its name; without leave to replace, a file that has appeared there since
// the check stays as it is.
bool giveName(const std::string& temporary, const std::string& path, bool replace) {
    if (replace) return ::rename(temporary.c_str(), path.c_str()) == 0;
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system that cannot refuse to replace: check, then rename.
    if (pathExists(path)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace

FileBytes readInput(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {{}, failureMessage(errno)};
    if (S_ISDIR(info.st_mode)) return {{}, "a folder, not a file"};
    if (S_ISREG(info.st_mode) && info.st_size > largestInput)
        return {{}, "too large: " + std::to_string(info.st_size) + " bytes"};
    FileBytes file = readWholeFile(path);
    if (file.failure.empty() && static_cast<long>(file.bytes.size()) > largestInput)
        return {{}, "too large: more than " + std::to_string(largestInput) + " bytes"};
    return file;
}

std::string pathInFolder(const std::string& folder, const std::string& name) {
    fs::path exact = folder.empty() ? fs::path(name) : fs::path(folder) / name;
    if (pathExists(exact.string())) return exact.string();
    std::string wanted = comparableName(name);
    std::error_code error;
    for (fs::directory_iterator it(folder.empty() ? "." : folder, error), end; !error && it != end;
         it.increment(error)) {
        std::string found = it->path().filename().string();
        // Names the code page cannot show are not the editor's to find.
        if (cp865ToUtf8(utf8ToCp865(found)) == found && comparableName(found) == wanted)
            return (folder.empty() ? fs::path(found) : fs::path(folder) / found).string();
    }
    return exact.string();
}

bool pathExists(const std::string& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

std::string writeOutputs(const std::vector<PlannedOutput>& outputs, bool replace) {
    std::vector<std::string> temporaries;
    std::string failure;
    for (const PlannedOutput& output : outputs) {
        Staged staged = stage(output);
        if (!staged.failure.empty()) {
            failure = output.path + ": " + staged.failure;
            break;
        }
        temporaries.push_back(staged.temporary);
    }
    std::vector<std::string> created;  // outputs that did not exist before, for taking back
    for (std::size_t i = 0; failure.empty() && i < temporaries.size(); ++i) {
        const std::string& path = outputs[i].path;
        bool existed = pathExists(path);
        if (!giveName(temporaries[i], path, replace)) {
            failure = path + ": " +
                      (errno == EEXIST ? std::string("it exists (give --force to replace it)") : failureMessage(errno));
            break;
        }
        temporaries[i].clear();
        if (!existed) created.push_back(path);
    }
    if (failure.empty()) return {};
    for (const std::string& temporary : temporaries)
        if (!temporary.empty()) ::unlink(temporary.c_str());
    for (const std::string& path : created) ::unlink(path.c_str());
    return failure;
}
