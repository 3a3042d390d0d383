// SPDX-License-Identifier: MIT
// Starting, waiting for and ending the programs of the window tests.
#include "window/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

namespace {

// If open returns the very descriptor wanted, it is already in place, and closing it would undo
// the redirection. A file that cannot be opened leaves the descriptor as inherited.
void redirect(const std::string& path, int descriptor) {
    int file = path.empty() ? open("/dev/null", O_WRONLY) : open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file >= 0 && file != descriptor) {
        dup2(file, descriptor);
        close(file);
    }
}

// In the new process, before the program replaces it. The tests run on one thread, so the
// library is in a sound state here.
[[noreturn]] void becomeProgram(const std::vector<std::string>& arguments, const ChildOptions& options) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // Comes before the redirections, so relative output paths are resolved in this folder.
    if (!options.folder.empty() && chdir(options.folder.c_str()) != 0) _exit(127);
    int input = open("/dev/null", O_RDONLY);
    if (input >= 0) dup2(input, 0);
    redirect(options.output, 1);
    redirect(options.errors, 2);
    for (const std::string& name : options.unset) unsetenv(name.c_str());
    // putenv keeps the pointer, not a copy; options must stay alive until execvp copies the
    // environment.
    for (const std::string& setting : options.environment) putenv(const_cast<char*>(setting.c_str()));
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // _exit skips the exit handlers and stream buffers copied from the test process; start looks
    // for 127.
    _exit(127);
}

// A program ended by SIGTERM (15) gives 143.
int statusOf(int waitStatus) {
    if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
    if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
    return -1;
}

}  // namespace

bool ChildProcess::start(const std::vector<std::string>& arguments, const ChildOptions& options) {
    stop();
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // Descriptors the test holds must not leak into the programs, except the ones asked for.
        int passed = static_cast<int>(options.passDescriptors.size());
        // Copies go to 256 and up first, so filling 3, 4, ... cannot overwrite a source still
        // needed: with {4, 3}, a direct dup2(4, 3) would lose the original 3.
        std::vector<int> moved;
        for (int fd : options.passDescriptors) moved.push_back(fcntl(fd, F_DUPFD, 256));
        for (int i = 0; i < passed; ++i) dup2(moved[i], 3 + i);
        // The bound takes in the high copies too: two passed descriptors close 5 to 257.
        for (int fd = 3 + passed; fd < 256 + passed; ++fd)
            if (fd != options.keepDescriptor) close(fd);
        becomeProgram(arguments, options);
    }
    pid_ = pid;
    ended_ = false;
    status_ = -1;
    // A program that could not be started ends at once with 127.
    return !(waitForExit(0.05) && status_ == 127);
}

bool ChildProcess::waitForExit(double seconds) {
    // A reaped pid may be reused by the system, so it is not waited for again. An object that
    // never started anything answers false.
    if (ended_) return pid_ > 0;
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
        int waitStatus = 0;
        pid_t done = waitpid(pid_, &waitStatus, WNOHANG);
        if (done == pid_) {
            ended_ = true;
            status_ = statusOf(waitStatus);
            return true;
        }
        if (done < 0) {
            ended_ = true;
            return false;
        }
        sleepFor(0.005);
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

// Asking also reaps a program that has ended and records its status; while it lives, the call
// takes about 5 ms.
bool ChildProcess::running() { return pid_ > 0 && !waitForExit(0); }

void ChildProcess::signal(int number) {
    if (running()) kill(pid_, number);
}

void ChildProcess::stop() {
    if (!running()) return;
    kill(pid_, SIGTERM);
    if (!waitForExit(1)) {
        kill(pid_, SIGKILL);
        waitForExit(5);
    }
}

int runToEnd(const std::vector<std::string>& arguments, double seconds, const ChildOptions& options) {
    ChildProcess child;
    // After a failed fork the status is -1, and waitForExit then returns false at once. On a
    // timeout, child's destructor ends the program.
    if (!child.start(arguments, options) && child.status() == 127) return -1;
    if (!child.waitForExit(seconds)) return -1;
    return child.status();
}

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // An empty PATH entry, as in "/bin::/usr/bin", means the current folder.
        std::filesystem::path candidate = std::filesystem::path(folder.empty() ? "." : folder) / program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
    }
    return false;
}

void sleepFor(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }
