// SPDX-License-Identifier: MIT
// The file layer's one rename and one hard link, alone in their file so that a test program can
// link its own in their place and make one fail where no real folder would.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/file_calls.h"
#include "platform/regular_files.h"

bool renameEntry(const std::string& from, const std::string& to, unsigned flags) {
    return retriedAfterSignals([&] {
               if (flags == 0) return std::rename(from.c_str(), to.c_str());
#ifdef __EMSCRIPTEN__
               // The browser's C library has no renameat2; its callers then check and rename themselves.
               errno = ENOSYS;
               return -1;
#else
               return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags);
#endif
           }) == 0;
}

bool linkEntry(const std::string& from, const std::string& to) {
    return retriedAfterSignals([&] { return ::link(from.c_str(), to.c_str()); }) == 0;
}
