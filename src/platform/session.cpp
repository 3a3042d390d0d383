// SPDX-License-Identifier: MIT
// The session's requests to end early, the hooks the program gives for them, and the process's
// identity and folders.
#include "platform/session.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/backend.h"
#include "platform/file_access.h"

namespace {

struct Session {
    SessionHooks hooks;
    int endStatus = -1;  // an end asked for and not yet taken
    bool inPoll = false;
};

Session session;

std::string firstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// Field 22 of /proc/<pid>/stat, after the command name in parentheses, which may hold blanks.
std::uint64_t startTimeOf(std::uint32_t pid) {
    std::string stat = firstLine(("/proc/" + std::to_string(pid) + "/stat").c_str());
    // The name may itself contain a closing parenthesis, so the last one marks its end.
    std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    // The pid and the name, fields 1 and 2, are already cut off, so counting starts at 3.
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22) return std::strtoull(field.c_str(), nullptr, 10);
    return 0;
}

}  // namespace

ProcessIdentity thisProcess() {
    auto pid = static_cast<std::uint32_t>(getpid());
    return {pid, firstLine("/proc/sys/kernel/random/boot_id"), startTimeOf(pid)};
}

bool processRunning(const ProcessIdentity& process) {
    // kill takes 0 and negative numbers as process groups, and a larger pid would turn negative in
    // the cast.
    if (process.pid == 0 || process.pid > 0x7FFFFFFF) return false;
    if (process.bootId != firstLine("/proc/sys/kernel/random/boot_id")) return false;
    // Signal 0 only tests for existence; EPERM means the process exists but belongs to another
    // user.
    if (kill(static_cast<pid_t>(process.pid), 0) != 0 && errno != EPERM) return false;
    // A recorded start time of 0 means it could not be read, so boot and pid alone decide.
    return process.startTime == 0 || startTimeOf(process.pid) == process.startTime;
}

std::string currentFolderPath() {
    std::error_code error;
    std::filesystem::path here = std::filesystem::current_path(error);
    return error ? std::string() : here.string();
}

std::string stateFolder() { return backendStateFolder(); }

std::string stateFolderMissing() { return backendStateFolderMissing(); }

std::string makeStateFolder() {
    std::string folder = backendStateFolder();
    if (folder.empty()) return failureMessage(ENOTDIR);
    // The folder holds the user's unsaved drawings. Each folder made is the user's alone, as the
    // desktop conventions ask of the folders above it too, whatever the umask. A folder that is
    // there already counts whatever mkdir says of it (the browser's C library calls "/" a bad name).
    std::filesystem::path made;
    struct stat info {};
    for (const std::filesystem::path& part : std::filesystem::path(folder)) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) == 0)
            ::chmod(made.c_str(), 0700);
        else if (int error = errno; error != EEXIST && (::stat(made.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)))
            return failureMessage(error);
    }
    if (::stat(folder.c_str(), &info) != 0) return failureMessage(errno);
    return S_ISDIR(info.st_mode) ? std::string() : failureMessage(ENOTDIR);
}

void setForcedEndLine(std::string_view text, int colour) { backendSetForcedEndLine(text, colour); }

void startSession(SessionHooks hooks) {
    session.hooks = hooks;
    backendStartSession();
}

int takeSessionEnd() {
    int status = session.endStatus;
    session.endStatus = -1;
    return status;
}

bool sessionEndAsked() { return session.endStatus >= 0; }

void requestSessionEnd(int status) {
    // A request for status 1 (an interrupt, the display lost) outranks one for 0.
    if (session.endStatus < status) session.endStatus = status;
}

void runSessionPoll(double seconds) {
    if (!session.hooks.polled || session.inPoll) return;
    session.inPoll = true;
    // The destructor clears the flag even if the hook throws; otherwise no later poll would run
    // it.
    struct Leave {
        ~Leave() { session.inPoll = false; }
    } leave;
    session.hooks.polled(seconds);
}

void waitingOnTheClock() { backendClockWatched(); }

void runDisplayLost() {
    if (session.hooks.displayLost) session.hooks.displayLost();
}

void runFailing() {
    if (session.hooks.failing) session.hooks.failing();
}

void resetSession() { session = Session{}; }

void pollPlatform() {
    backendPoll();
    backendCheckSession();
    runSessionPoll(backendSeconds());
}

// Also called inside a signal handler, so it must only compute. The -1 for other signals never
// raises a pending status.
int endStatusForSignal(int signal) {
    switch (signal) {
        case SIGTERM:
        case SIGHUP: return 0;
        case SIGINT: return 1;
        default: return -1;
    }
}
