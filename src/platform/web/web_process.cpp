// SPDX-License-Identifier: MIT
// The page as a process. The browser's C library gives every page the same process id and
// answers that any other one is alive, so the recovery file of a tab that was closed would
// carry this page's own name and count as still being written. Here each load of the page is a
// process of its own, with an id drawn when it loads, and since the page lets only one tab at a
// time work on the browser's storage (web/page.js), no process but this one runs: the program's
// own procedures (thisProcess, processRunning, the saves' temporary names) then work unchanged.
// These definitions take the place of the C library's at link time.
#include <emscripten.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace {

// clang-format off
EM_JS(int, pageProcessId, (), {
    // 1 .. 2^31 - 1, as a process id can be.
    const words = new Uint32Array(1);
    crypto.getRandomValues(words);
    return (words[0] % 0x7FFFFFFE) + 1;
});
// clang-format on

pid_t thisPageId() {
    static const pid_t id = pageProcessId();
    return id;
}

}  // namespace

extern "C" pid_t getpid(void) { return thisPageId(); }

extern "C" int kill(pid_t pid, int sig) {
    if (pid == thisPageId() && sig == 0) return 0;
    if (pid == thisPageId()) return raise(sig);
    errno = ESRCH;
    return -1;
}
