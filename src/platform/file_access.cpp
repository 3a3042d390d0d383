// SPDX-License-Identifier: MIT
// The program's file names as the operating system takes them, and the messages of its failures.
#include "platform/file_access.h"

#include <cerrno>

#include "core/codepage.h"

std::string osFileName(std::string_view name) { return cp865ToUtf8(name); }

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
