// SPDX-License-Identifier: MIT
// The program's session with the operating system: who this process is, where the program keeps
// its state between runs, and the requests that end the session early (signals, a lost display,
// closing the window twice).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A process as the recovery file names its writer: the pid alone could be reused by another
// process after the writer died, so the boot and the process's start time come with it.
struct ProcessIdentity {
    std::uint32_t pid = 0;
    std::string bootId;           // the kernel's id of the boot; empty where there is none
    std::uint64_t startTime = 0;  // clock ticks from the boot to the process's start
};

// This process.
ProcessIdentity thisProcess();
// Whether the process still runs: the same boot, the pid in use, by a process started then.
bool processRunning(const ProcessIdentity& process);

// The absolute path of the current folder; empty when it cannot be found.
std::string currentFolderPath();
// The folder for the program's state between runs ($XDG_STATE_HOME/vorpel, else
// ~/.local/state/vorpel); empty when there is none.
std::string stateFolder();
// Why there is no such folder, for telling the user; empty when there is one, or where none is
// wanted (the tests' runs that keep no state).
std::string stateFolderMissing();
// Creates that folder and each missing folder above it, for the user's eyes only, when it is
// missing. Returns the failure's message, empty when the folder is there.
std::string makeStateFolder();

// What the program does for the session. polled runs in every poll of the keys, the mouse and
// the clock, with the clock's seconds, outside any drawing; displayLost runs when the window
// system is gone, and must not draw, since the process ends right after it; failing runs before
// a fatal failure's report. Start-up sets them.
struct SessionHooks {
    void (*polled)(double seconds) = nullptr;
    void (*displayLost)() = nullptr;
    void (*failing)() = nullptr;  // a fatal failure is about to be reported and end the program
};
void startSession(SessionHooks hooks);

// An end of the session that was asked for: the exit status, or -1 when none is pending.
// Signals, the lost display and the second close of the window ask; the polled hook takes it.
int takeSessionEnd();
// Whether an end was asked for that nothing has taken yet.
bool sessionEndAsked();
// The window was closed: the first close asks to quit as Escape does; a second one before the
// program is back at rest in its main loop (a question, dialog, menu or text entry is open)
// ends the session with status 0.
void windowClosed();
// The main loop found no key waiting: every close so far has had its answer.
void programAtRest();

// The exit line, as printLine takes it, that a signal's end prints when the program cannot carry
// that end out itself (stuck in a library, it never comes back to its poll). Empty text: none,
// as once the line is out.
void setForcedEndLine(std::string_view text, int colour);

// Something falls due by the clock within the next moments (the recovery file's next write):
// the polls that follow sleep no longer than to the clock's next hundredth, as in a timed wait,
// so that it is done on time.
void waitingOnTheClock();

// Used by the platform's polls: runs the polled hook once, never inside itself.
void runSessionPoll(double seconds);
// Used by the back end that lost its display: runs the displayLost hook.
void runDisplayLost();
// Used by the fatal failure report: runs the failing hook.
void runFailing();
// Asks for the session's end with an exit status; used by the back ends.
void requestSessionEnd(int status);
