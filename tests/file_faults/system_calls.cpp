// SPDX-License-Identifier: MIT
// The wrappers of the file layer's system calls, and the faults the tests put into them.
#include "file_faults/system_calls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <thread>

namespace {

// Counts the wrapped calls and fails those a test has asked to fail. A wrapper passes its kind to
// faulted, which looks up the shared record in kinds, and goes on to the __real_ function only if
// faulted returns false; close has a path of its own when interrupted, and the umask wrapper is
// neither counted nor failed. Tests set faults through faultOf and must read callsMade before
// clearFaults sets the counts back. The counts and the umask flag are atomic, but the faults are
// plain fields, to be set while no other thread makes wrapped calls.
struct Kind {
    CallFault fault;
    std::atomic<int> made = 0;
    bool interrupted = false;  // the last call was failed with EINTR; the next one is made
};

// count stands last in the enum, so its value, 14, is the number of kinds before it and gives each
// one a slot.
std::array<Kind, static_cast<std::size_t>(SystemCall::count)> kinds;
std::atomic<bool> umaskSlow = false;

Kind& kindOf(SystemCall call) { return kinds[static_cast<std::size_t>(call)]; }

// Whether the call fails, with errno set; counts it and runs the test's step before it.
bool faulted(SystemCall call, const char* path = nullptr) {
    Kind& kind = kindOf(call);
    ++kind.made;
    // This runs before any fault is decided, so it also runs for a call that is about to fail and
    // again when that call is repeated. Calls that pass no path, such as write, do not run it.
    if (kind.fault.before && path) kind.fault.before(path);
    if (kind.fault.interruptEach) {
        // The flag flips at each call of the kind: the first fails, the second goes on, the third
        // fails again. It is kept for the kind, not for the descriptor.
        kind.interrupted = !kind.interrupted;
        if (kind.interrupted) {
            errno = EINTR;
            return true;
        }
    }
    // With both faults set, the repeat that the interruption lets through still fails here.
    if (kind.fault.failWith != 0) {
        errno = kind.fault.failWith;
        return true;
    }
    return false;
}

}  // namespace

const char* nameOf(SystemCall call) {
    // The names stand in the order of the enum, which indexes them; a new kind needs its name at
    // the same place.
    static constexpr const char* names[] = {"open",   "write",  "pwrite", "pread",     "fsync", "ftruncate", "flock",
                                            "fchmod", "fchown", "rename", "renameat2", "link",  "unlink",    "close"};
    return names[static_cast<std::size_t>(call)];
}

CallFault& faultOf(SystemCall call) { return kindOf(call).fault; }

// Failed calls count too: a write that is interrupted once and then made counts as 2.
int callsMade(SystemCall call) { return kindOf(call).made; }

void clearFaults() {
    for (Kind& kind : kinds) {
        kind.fault = CallFault{};
        kind.made = 0;
        // Left set, this would let the next test's first call through where it expects an
        // interruption.
        kind.interrupted = false;
    }
    umaskSlow = false;
}

void slowUmask(bool slow) { umaskSlow = slow; }

extern "C" {

// With ld --wrap, a call of open goes to __wrap_open, and __real_open stands for the library's own
// function. The names must match letter for letter, hence the C linkage.
int __real_open(const char* path, int flags, ...);
ssize_t __real_write(int fd, const void* bytes, size_t count);
ssize_t __real_pwrite(int fd, const void* bytes, size_t count, off_t at);
ssize_t __real_pread(int fd, void* bytes, size_t count, off_t at);
int __real_fsync(int fd);
int __real_ftruncate(int fd, off_t length);
int __real_flock(int fd, int operation);
int __real_fchmod(int fd, mode_t mode);
int __real_fchown(int fd, uid_t user, gid_t group);
int __real_rename(const char* from, const char* to);
int __real_renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags);
int __real_link(const char* from, const char* to);
int __real_unlink(const char* path);
int __real_close(int fd);
mode_t __real_umask(mode_t mask);

int __wrap_open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list rest;
        va_start(rest, flags);
        mode = static_cast<mode_t>(va_arg(rest, int));
        va_end(rest);
    }
    if (faulted(SystemCall::open, path)) return -1;
    return __real_open(path, flags, mode);
}

ssize_t __wrap_write(int fd, const void* bytes, size_t count) {
    return faulted(SystemCall::write) ? -1 : __real_write(fd, bytes, count);
}

ssize_t __wrap_pwrite(int fd, const void* bytes, size_t count, off_t at) {
    return faulted(SystemCall::pwrite) ? -1 : __real_pwrite(fd, bytes, count, at);
}

ssize_t __wrap_pread(int fd, void* bytes, size_t count, off_t at) {
    return faulted(SystemCall::pread) ? -1 : __real_pread(fd, bytes, count, at);
}

int __wrap_fsync(int fd) { return faulted(SystemCall::fsync) ? -1 : __real_fsync(fd); }

int __wrap_ftruncate(int fd, off_t length) {
    return faulted(SystemCall::ftruncate) ? -1 : __real_ftruncate(fd, length);
}

int __wrap_flock(int fd, int operation) { return faulted(SystemCall::flock) ? -1 : __real_flock(fd, operation); }

int __wrap_fchmod(int fd, mode_t mode) { return faulted(SystemCall::fchmod) ? -1 : __real_fchmod(fd, mode); }

int __wrap_fchown(int fd, uid_t user, gid_t group) {
    return faulted(SystemCall::fchown) ? -1 : __real_fchown(fd, user, group);
}

int __wrap_rename(const char* from, const char* to) {
    return faulted(SystemCall::rename, to) ? -1 : __real_rename(from, to);
}

int __wrap_renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    return faulted(SystemCall::renameat2, to) ? -1 : __real_renameat2(fromFolder, from, toFolder, to, flags);
}

int __wrap_link(const char* from, const char* to) { return faulted(SystemCall::link, to) ? -1 : __real_link(from, to); }

int __wrap_unlink(const char* path) { return faulted(SystemCall::unlink, path) ? -1 : __real_unlink(path); }

int __wrap_close(int fd) {
    Kind& kind = kindOf(SystemCall::close);
    if (!kind.fault.interruptEach) return faulted(SystemCall::close) ? -1 : __real_close(fd);
    // Linux closes the descriptor even when a signal interrupts the close.
    ++kind.made;
    __real_close(fd);
    // errno is set after the real close, which may change it. Here each close is failed, not every
    // other one: a caller that tried again would close a number it no longer owns.
    errno = EINTR;
    return -1;
}

mode_t __wrap_umask(mode_t mask) {
    mode_t before = __real_umask(mask);
    // The sleep comes after the change, so the new mask stays in force meanwhile. If one thread
    // sets 0 over 027, another that changes the mask during the sleep gets 0 as the old value and
    // would set that back.
    if (umaskSlow) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return before;
}
}
