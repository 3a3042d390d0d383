// SPDX-License-Identifier: MIT
// The window back end's session: the signals taken, a display that shows nothing refused, and the
// loss of the X server or the Wayland compositor.
#include "platform/sdl/sdl_session.h"

#include <SDL.h>
#include <dlfcn.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/backend.h"
#include "platform/language.h"
#include "platform/session.h"

namespace {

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
    // SDL's own handlers would turn the ending signals into a close of the window, which only asks.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A standard output whose reader went away must not end the program (nor change its status):
    // its lines are lost, and the writes say so instead.
    signal(SIGPIPE, SIG_IGN);
    startSignalWatch();
}

void backendCheckSession() {
    // SDL sends one quit for a lost compositor: one that came while an earlier close's question
    // was open would leave the program waiting in a window that is gone.
    if (waylandConnectionLost()) endForLostDisplay();
    if (int status = takeCaughtSignal(); status >= 0) requestSessionEnd(status);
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
