// SPDX-License-Identifier: MIT
// Faults put into the file layer's system calls. The test program is linked with every call
// below wrapped (ld --wrap): a call of the program's goes through a wrapper here, which may fail
// it or make it look interrupted by a signal, and otherwise makes the real one.
#pragma once

#include <functional>
#include <string>

enum class SystemCall {
    open,
    write,
    pwrite,
    pread,
    fsync,
    ftruncate,
    flock,
    fchmod,
    fchown,
    rename,
    renameat2,
    link,
    unlink,
    close,
    count
};

const char* nameOf(SystemCall call);

// What happens to the calls of one kind while a test has it so.
struct CallFault {
    // Every call first fails with EINTR, as when a signal comes while it waits, and is made
    // when it is tried again. An interrupted close has closed its descriptor, as on Linux.
    bool interruptEach = false;
    int failWith = 0;  // an errno every call fails with instead; 0 for none
    // Runs before each call, with the path it names (a rename's or a link's new name).
    std::function<void(const std::string& path)> before;
};

// The fault of a kind of call, for a test to set; calls of every kind are counted.
CallFault& faultOf(SystemCall call);
int callsMade(SystemCall call);
// No faults, and every count back to 0.
void clearFaults();
// While set, every change of the umask takes a millisecond, so that two threads that each
// change it and set it back are seen to interleave.
void slowUmask(bool slow);
