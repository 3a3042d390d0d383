// SPDX-License-Identifier: MIT
// How a child process of a test ended, and when.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <thread>

struct ChildEnd {
    bool ended = false;  // by itself, within the time given; killed otherwise
    int status = -1;     // the exit status, or 128 + the signal that ended it
    double seconds = 0;  // since the start given
};

// Waits up to `limit` seconds from `start` for the child to end, and kills it if it has not.
inline ChildEnd waitForChild(pid_t child, std::chrono::steady_clock::time_point start, double limit) {
    int waitStatus = 0;
    pid_t done = 0;
    while ((done = waitpid(child, &waitStatus, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() - start < std::chrono::duration<double>(limit))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ChildEnd end;
    end.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    end.ended = done == child;
    if (!end.ended) {
        kill(child, SIGKILL);
        waitpid(child, &waitStatus, 0);
    }
    end.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
    return end;
}
