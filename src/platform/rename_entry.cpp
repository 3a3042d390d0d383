// SPDX-License-Identifier: MIT
// The file layer's one rename and one hard link, alone in their file so that a test program can
// link its own in their place and make one fail where no real folder would.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/regular_files.h"

bool renameEntry(const std::string& from, const std::string& to, unsigned flags) {
    if (flags == 0) return std::rename(from.c_str(), to.c_str()) == 0;
#ifdef __EMSCRIPTEN__
    // The browser's C library has no renameat2; its callers then check and rename themselves.
    errno = ENOSYS;
    return false;
#else
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags) == 0;
#endif
}

bool linkEntry(const std::string& from, const std::string& to) { return ::link(from.c_str(), to.c_str()) == 0; }
