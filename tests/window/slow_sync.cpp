// SPDX-License-Identifier: MIT
// A disk that holds up every sync, for the window tests: preloaded into the installed editor, it
// makes each fsync wait VORPEL_TEST_SYNC_SECONDS before the real one. Unlike a tracer's delay,
// the wait ends when the process does, so the end the program makes is the end it takes.
#include <dlfcn.h>
#include <time.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>

extern "C" int fsync(int fd) {
    static auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    if (const char* seconds = std::getenv("VORPEL_TEST_SYNC_SECONDS")) {
        double wait = std::atof(seconds);
        timespec left{static_cast<time_t>(wait), static_cast<long>(std::fmod(wait, 1.0) * 1e9)};
        while (nanosleep(&left, &left) != 0 && errno == EINTR) {
        }
    }
    return real(fd);
}
