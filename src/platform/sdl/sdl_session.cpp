// SPDX-License-Identifier: MIT
// The window back end's session: SIGTERM, SIGHUP and SIGINT caught into a flag that the next poll
// acts on, with a watchdog for a program that never gets there; a display that shows nothing
// refused, and the loss of the X server or the Wayland compositor.
#include "platform/sdl/sdl_session.h"

#include <SDL.h>
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/backend.h"
#include "platform/failure_report.h"
#include "platform/folder.h"
#include "platform/language.h"
#include "platform/session.h"

namespace {

// Set by the signal handler, read by the poll: the only thing a handler may safely do here. The
// pacing never sleeps longer than a quarter of a second, so the program answers within that.
volatile sig_atomic_t caughtSignal = 0;

// A program stuck in a library never comes back to its poll: waiting for an answer from a
// display server that stopped answering (at the latest when it takes its window away to end),
// or spinning in SDL's start on a compositor that went away. The first signal also starts a
// watchdog, which ends the process itself when the program has not ended this long after it.
// The unsaved work is then what the recovery file last got, at most about a second old.
constexpr unsigned forcedEndSeconds = 2;

// The status the watchdog ends with: the highest one a signal asked for; -1 before the first.
volatile sig_atomic_t forcedEndStatus = -1;
// The exit line, ready to write, and its length; 0 while there is none.
char forcedEndLine[256];
volatile sig_atomic_t forcedEndLineLength = 0;
// The watchdog has tried to write the line: a second alarm ends a write that waits for good
// (a terminal stopped with Ctrl+S, a full pipe).
volatile sig_atomic_t forcedEndLineTried = 0;

void onSignal(int number) {
    caughtSignal = number;
    int before = forcedEndStatus;
    forcedEndStatus = std::max(before, endStatusForSignal(number));
    if (before < 0) alarm(forcedEndSeconds);
}

// Only calls a signal handler may make.
void onWatchdog(int) {
    // A save is let finish: cut short, it could leave a file half written (see saveUnderWay).
    // A save that never finishes holds the process as it would without the watchdog.
    if (saveUnderWay()) {
        alarm(1);
        return;
    }
    // A signal that came just before the fatal report's key wait began cannot end that wait.
    giveTerminalBack();
    if (!forcedEndLineTried) {
        forcedEndLineTried = 1;
        alarm(1);
        [[maybe_unused]] ssize_t written = write(STDOUT_FILENO, forcedEndLine, std::size_t(forcedEndLineLength));
    }
    _exit(forcedEndStatus);
}

// Xlib's handler type, without its headers: the program links SDL only, which loads Xlib itself.
struct XDisplayOpaque;
using XIOErrorHandler = int (*)(XDisplayOpaque*);
using XErrorHandler = int (*)(XDisplayOpaque*, void*);

[[noreturn]] int onDisplayLost(XDisplayOpaque*) { endForLostDisplay(); }

// A request the server refused, such as SDL's wake-up message to a window that was destroyed
// while the message was on its way (SDL sends it on a second connection, so the server may take
// the destruction first). Xlib's own handler would end the program with status 1, before its exit
// line and with the user's work at stake; such an error changes nothing the program relies on.
int onRequestRefused(XDisplayOpaque*, void*) { return 0; }

bool isNullDriver(const char* name) {
    return name && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
}

}  // namespace

void backendStartSession() {
    // SDL's own handlers would turn these signals into a close of the window, which only asks.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (int number : {SIGTERM, SIGHUP, SIGINT}) sigaction(number, &action, nullptr);
    struct sigaction watchdog {};
    watchdog.sa_handler = onWatchdog;
    sigemptyset(&watchdog.sa_mask);
    // Its second alarm must reach it while its first call waits in the write.
    watchdog.sa_flags = SA_NODEFER;
    sigaction(SIGALRM, &watchdog, nullptr);
}

void keepForcedEndLine(const std::string& line) {
    forcedEndLineLength = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    std::size_t length = std::min(line.size(), sizeof forcedEndLine);
    std::copy_n(line.data(), length, forcedEndLine);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    forcedEndLineLength = static_cast<sig_atomic_t>(length);
}

void backendCheckSession() {
    // SDL sends one quit for a lost compositor: one that came while an earlier close's question
    // was open would leave the program waiting in a window that is gone.
    if (waylandConnectionLost()) endForLostDisplay();
    if (int number = caughtSignal) {
        caughtSignal = 0;
        requestSessionEnd(endStatusForSignal(number));
    }
}

std::string backendStateFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    // A relative XDG_STATE_HOME counts as unset, as the desktop conventions say.
    if (state && state[0] == '/') return (std::filesystem::path(state) / "vorpel").string();
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return (std::filesystem::path(home) / ".local" / "state" / "vorpel").string();
    return {};
}

std::string backendStateFolderMissing() {
    return backendStateFolder().empty() ? terminalText(TextKey::noStateFolder) : "";
}

void requireRealDisplay() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && *asked) return;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!isNullDriver(driver)) return;
    std::string reason = SDL_GetError();
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) reason = terminalText(TextKey::noDisplaySet);
    if (reason.empty()) reason = terminalText(TextKey::noOtherDriver);
    std::fprintf(stderr, "%s\n", terminalText(TextKey::noDisplay, {{"driver", driver}, {"reason", reason}}).c_str());
    SDL_Quit();
    std::exit(1);
}

void endForLostDisplay() {
    std::fprintf(stderr, "%s\n", terminalText(TextKey::displayLost).c_str());
    runDisplayLost();
    std::fflush(stdout);
    std::fflush(stderr);
    // Xlib must not be entered again, nor SDL, whose shutdown would talk to the server.
    std::_Exit(1);
}

void quitRequested() {
    if (waylandConnectionLost()) endForLostDisplay();
    windowClosed();
}

void watchDisplayConnection(SDL_Window* window) {
    watchWaylandConnection(window);
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0) return;
    // SDL has loaded Xlib already; this only finds it.
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!xlib) return;
    auto setHandler = reinterpret_cast<XIOErrorHandler (*)(XIOErrorHandler)>(dlsym(xlib, "XSetIOErrorHandler"));
    if (setHandler) setHandler(reinterpret_cast<XIOErrorHandler>(onDisplayLost));
    auto setErrorHandler = reinterpret_cast<XErrorHandler (*)(XErrorHandler)>(dlsym(xlib, "XSetErrorHandler"));
    if (setErrorHandler) setErrorHandler(onRequestRefused);
    dlclose(xlib);
}
