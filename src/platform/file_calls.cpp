// SPDX-License-Identifier: MIT
// The system calls of the file layer's saves, each made again when a signal interrupts it.
#include "platform/file_calls.h"

#include <fcntl.h>
#include <unistd.h>

int openEntry(const std::string& path, int flags, mode_t mode) {
    return retriedAfterSignals([&] { return ::open(path.c_str(), flags, mode); });
}

// A write may take fewer bytes than asked, so the loop goes on with the rest: if 600 of 1000 are
// taken, bytes moves on 600 and count drops to 400. A count of 0 succeeds without a call.
bool writeAll(int fd, const std::uint8_t* bytes, std::size_t count) {
    while (count > 0) {
        ssize_t written = retriedAfterSignals([&] { return ::write(fd, bytes, count); });
        if (written <= 0) {
            // A write that returns 0 sets no errno, so the caller would otherwise read a stale
            // one.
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
        ssize_t written = retriedAfterSignals([&] { return ::pwrite(fd, bytes, count, at); });
        if (written <= 0) {
            if (written == 0) errno = ENOSPC;
            return false;
        }
        bytes += written;
        // pwrite leaves the descriptor's own offset alone, so the position is advanced here by
        // hand.
        at += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

bool truncateTo(int fd, off_t length) {
    return retriedAfterSignals([&] { return ::ftruncate(fd, length); }) == 0;
}

bool closeDescriptor(int fd) { return ::close(fd) == 0 || errno == EINTR; }

bool removeEntry(const std::string& path) {
    // An entry that was already missing counts as removed.
    return retriedAfterSignals([&] { return ::unlink(path.c_str()); }) == 0 || errno == ENOENT;
}
