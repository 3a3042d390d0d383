// SPDX-License-Identifier: MIT
// The program's file names as the operating system takes them, and the messages of its failures.
#include "platform/file_access.h"

#include <cerrno>

#include "core/codepage.h"
#include "platform/language.h"

std::string osFileName(std::string_view name) { return cp865ToUtf8(name); }

// Maps the errno value to a text key and copies that text into a string the caller owns. The value
// comes in as an argument, so calls made after the failure cannot change it.
std::string failureMessage(int error) {
    switch (error) {
        case ENOENT: return std::string(text(TextKey::fileNotFound));
        case ENOTDIR: return std::string(text(TextKey::pathNotFound));
        case EACCES:
        case EPERM:
        case EROFS: return std::string(text(TextKey::permissionDenied));
        // EISDIR means the name belongs to a folder, so it is reported as a bad name too.
        case ENAMETOOLONG:
        case EINVAL:
        case EISDIR: return std::string(text(TextKey::badFileName));
        case ENOSPC:
        case EDQUOT: return std::string(text(TextKey::diskFull));
        case EIO: return std::string(text(TextKey::deviceError));
        case ENXIO:
        case ENODEV: return std::string(text(TextKey::diskNotReady));
        case EMFILE:
        case ENFILE: return std::string(text(TextKey::tooManyFiles));
        case ENOMEM: return std::string(text(TextKey::outOfMemory));
        // Any value without a case, 0 included, gets the general message.
        default: return std::string(text(TextKey::accessError));
    }
}
