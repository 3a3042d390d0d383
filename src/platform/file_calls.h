// SPDX-License-Identifier: MIT
// The system calls of the file layer's saves, each made again when a signal interrupts it: a
// save must never fail, nor skip a step, because a signal came while it waited.
#pragma once

#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>

// A system call made again while a signal interrupts it; its last result.
template <class Call>
auto retriedAfterSignals(Call call) {
    decltype(call()) result;
    do result = call();
    while (result == -1 && errno == EINTR);
    return result;
}

// open(2), retried.
int openEntry(const std::string& path, int flags, mode_t mode = 0);
// Writes all the bytes at the descriptor's offset, or at `at`; false with errno set when a
// write fails (ENOSPC when one takes nothing).
bool writeAll(int fd, const std::uint8_t* bytes, std::size_t count);
bool writeAllAt(int fd, const std::uint8_t* bytes, std::size_t count, off_t at);
bool truncateTo(int fd, off_t length);
// Closes a descriptor: false with errno set when the close reports a failure of the writes. A
// close a signal interrupted has closed the descriptor all the same and is not made again.
bool closeDescriptor(int fd);
// unlink(2), retried; whether the entry is gone.
bool removeEntry(const std::string& path);
