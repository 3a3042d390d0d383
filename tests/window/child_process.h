// SPDX-License-Identifier: MIT
// Programs the window tests start: the X server, the window manager, xdotool and the editor.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

struct ChildOptions {
    std::string folder;                    // where it runs; empty for the test's own folder
    std::vector<std::string> environment;  // NAME=VALUE added to the test's environment
    std::vector<std::string> unset;        // names taken out of the test's environment
    std::string output;                    // file for standard output; empty for /dev/null
    std::string errors;                    // file for standard error; empty for /dev/null
    int keepDescriptor = -1;               // a descriptor of the test's the program inherits
    std::vector<int> passDescriptors;      // descriptors of the test's the program gets as 3, 4, ...
};

// A started program. It is ended (SIGKILL) when the object goes, and it ends by itself with
// SIGTERM should the test process die first.
class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { stop(); }

    // Starts the program (arguments[0] is looked up on the PATH); false when it could not start.
    bool start(const std::vector<std::string>& arguments, const ChildOptions& options = {});
    // Waits up to the given seconds for it to end; true when it has, with its exit status (or
    // 128 + the signal that ended it) in status.
    bool waitForExit(double seconds);
    bool running();
    // Sends a signal to the program, if it still runs.
    void signal(int number);
    // Ends it with SIGTERM, then SIGKILL if it does not go within a second.
    void stop();

    int status() const { return status_; }
    pid_t id() const { return pid_; }

private:
    pid_t pid_ = -1;
    bool ended_ = true;
    int status_ = -1;
};

// Runs a program to its end (at most the given seconds); its exit status, or -1.
int runToEnd(const std::vector<std::string>& arguments, double seconds = 10, const ChildOptions& options = {});

// Whether a program of that name is on the PATH.
bool onPath(const std::string& program);

// Sleeps for the given seconds.
void sleepFor(double seconds);
