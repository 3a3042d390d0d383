// The current folder as the file commands see it: names compared without regard to case, whole
// files read and written, saves that never leave a half-written file, and the listing of a kind.
#include "platform/folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "core/codepage.h"
#include "platform/file_access.h"

namespace fs = std::filesystem;

static mode_t currentUmask() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

static std::string lowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(cp865Lower(static_cast<unsigned char>(c)));
    return lower;
}

bool isPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::string folderPath(std::string_view name) {
    std::string exact = osFileName(name);
    std::error_code error;
    if (fs::exists(fs::symlink_status(exact, error))) return exact;
    std::string wanted = lowerCase(name);
    for (fs::directory_iterator it(".", error), end; !error && it != end; it.increment(error)) {
        std::string found = it->path().filename().string();
        if (lowerCase(utf8ToCp865(found)) == wanted && cp865ToUtf8(utf8ToCp865(found)) == found) return found;
    }
    return exact;
}

FileBytes readWholeFile(const std::string& path) {
    FileBytes result;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {{}, failureMessage(errno)};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(fd);
        return {{}, error == EISDIR ? "Path/File access error" : failureMessage(error)};
    }
    std::uint8_t chunk[65536];
    for (;;) {
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            result.failure = failureMessage(errno);
            break;
        }
        if (got == 0) break;
        result.bytes.insert(result.bytes.end(), chunk, chunk + got);
    }
    ::close(fd);
    if (!result.failure.empty()) result.bytes.clear();
    return result;
}

static bool writeAll(int fd, const std::uint8_t* bytes, std::size_t count) {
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

std::string replaceFile(const std::string& path, std::span<const std::uint8_t> bytes, bool keepTail) {
    std::vector<std::uint8_t> contents(bytes.begin(), bytes.end());
    struct stat old {};
    bool hadOld = ::stat(path.c_str(), &old) == 0;
    if (hadOld && S_ISDIR(old.st_mode)) return "Path/File access error";
    if (keepTail && hadOld) {
        FileBytes before = readWholeFile(path);
        if (!before.failure.empty()) return before.failure;
        if (before.bytes.size() > contents.size())
            contents.insert(contents.end(), before.bytes.begin() + static_cast<long>(contents.size()),
                            before.bytes.end());
    }

    fs::path target(path);
    fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) return failureMessage(errno);
    ::fchmod(fd, hadOld ? (old.st_mode & 07777) : (0666 & ~currentUmask()));
    bool written = writeAll(fd, contents.data(), contents.size()) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && ::rename(temporary.c_str(), path.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return failureMessage(error == EFBIG ? ENOSPC : error);
    }
    return {};
}

std::string deleteFile(const std::string& path) {
    // Clearing the read-only attribute first, as a plain user expects a delete to work on
    // a file they were asked about.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) ::chmod(path.c_str(), info.st_mode | S_IWUSR);
    if (::unlink(path.c_str()) != 0) return failureMessage(errno);
    return {};
}

FolderListing listFolder(std::string_view kind) {
    FolderListing listing;
    std::string wantedExtension = "." + lowerCase(kind);
    std::error_code error;
    fs::directory_iterator it(".", error);
    if (error) return {{}, failureMessage(error.value())};
    for (fs::directory_iterator end; it != end; it.increment(error)) {
        if (error) return {{}, failureMessage(error.value())};
        std::error_code statError;
        if (!it->is_regular_file(statError)) continue;
        std::string osName = it->path().filename().string();
        std::string name = utf8ToCp865(osName);
        if (cp865ToUtf8(name) != osName) continue;  // a name the code page cannot show
        std::string lower = lowerCase(name);
        if (lower.size() <= wantedExtension.size() ||
            lower.compare(lower.size() - wantedExtension.size(), wantedExtension.size(), wantedExtension) != 0)
            continue;
        listing.names.push_back(lower);
    }
    std::sort(listing.names.begin(), listing.names.end());
    return listing;
}
