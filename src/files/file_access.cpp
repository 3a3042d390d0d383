// Opening files by the program's names, and the messages of file-system failures.
#include "files/file_access.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>

#include "app/codepage.h"
#include "platform/display.h"

// Wraps C stdio so that callers need no checks of their own: a failed open, read, write or close
// goes to fatalFailure with a message chosen from errno. Names in code page 865 become UTF-8 paths
// first, and the open functions take such paths unchanged. errno is cleared before each call whose
// failure is reported, so a stale value cannot pick the message.
std::string osFileName(std::string_view name) { return cp865ToUtf8(name); }

std::string dataFilePath(std::string_view name) {
    std::string local = osFileName(name);
    std::error_code error;
    if (std::filesystem::is_regular_file(local, error) || dataFolder().empty()) return local;
    std::string installed = (std::filesystem::path(dataFolder()) / local).string();
    return std::filesystem::exists(installed, error) ? installed : local;
}

std::string failureMessage(int error) {
    switch (error) {
        case ENOENT: return "File not found";
        case ENOTDIR: return "Path not found";
        case EACCES:
        case EPERM:
        case EROFS: return "Permission denied";
        case ENAMETOOLONG:
        case EINVAL:
        case EISDIR: return "Bad file name";
        case ENOSPC:
        case EDQUOT: return "Disk full";
        case EIO: return "Device I/O error";
        case ENXIO:
        case ENODEV: return "Disk not ready";
        case EMFILE:
        case ENFILE: return "Too many files";
        case ENOMEM: return "Out of memory";
        default: return "Path/File access error";
    }
}

static OpenFile openWith(const std::string& path, const char* mode) {
    errno = 0;
    OpenFile file(std::fopen(path.c_str(), mode));
    if (!file) fatalFailure(failureMessage(errno));
    return file;
}

OpenFile openForReading(const std::string& path) {
    std::error_code error;
    // On Linux fopen can open a directory with "rb" and fail only at the first read, so a
    // directory is turned away here.
    if (std::filesystem::is_directory(path, error)) fatalFailure("Path/File access error");
    return openWith(path, "rb");
}

OpenFile openForUpdate(const std::string& path) {
    errno = 0;
    OpenFile file(std::fopen(path.c_str(), "r+b"));
    // "w+b" creates the file but would also empty an existing one, so it is used only after "r+b"
    // found none.
    if (!file && errno == ENOENT) return openWith(path, "w+b");
    if (!file) fatalFailure(failureMessage(errno));
    return file;
}

OpenFile openForWriting(const std::string& path) { return openWith(path, "wb"); }

std::size_t readBytes(std::FILE* file, std::uint8_t* into, std::size_t count) {
    errno = 0;
    std::size_t got = std::fread(into, 1, count, file);
    // A short count alone is just the end of the file; ferror tells a real failure apart.
    if (got < count && std::ferror(file)) fatalFailure(failureMessage(errno ? errno : EIO));
    return got;
}

void writeBytes(std::FILE* file, const std::uint8_t* bytes, std::size_t count) {
    errno = 0;
    if (std::fwrite(bytes, 1, count, file) != count) fatalFailure(failureMessage(errno ? errno : ENOSPC));
}

void closeFile(OpenFile file) {
    errno = 0;
    // release comes first because fclose ends the stream even when it fails, and FileCloser must
    // not close it again. Buffered bytes may meet a full disk only here.
    int result = std::fclose(file.release());
    if (result != 0) fatalFailure(failureMessage(errno ? errno : EIO));
}

long fileLength(std::FILE* file) {
    long at = std::ftell(file);
    std::fseek(file, 0, SEEK_END);
    long length = std::ftell(file);
    std::fseek(file, at, SEEK_SET);
    return length;
}
