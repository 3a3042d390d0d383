// The program's file names as the operating system takes them, and the messages of its failures.
#include "platform/file_access.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>

#include "core/codepage.h"
#include "platform/display.h"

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
