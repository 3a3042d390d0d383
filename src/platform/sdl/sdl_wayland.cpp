// SPDX-License-Identifier: MIT
// The window's connection to a Wayland compositor, as libwayland-client knows it: SDL reports a
// lost compositor only as a quit, the same event as a close of the window.
#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <cstring>

#include "platform/sdl/sdl_session.h"

namespace {

// libwayland-client's, found at run time: SDL has loaded the library, the program links only SDL.
using DisplayError = int (*)(wl_display*);

struct WaylandConnection {
    wl_display* display = nullptr;
    DisplayError errorOf = nullptr;
};

WaylandConnection connection;

}  // namespace

bool onWayland() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "wayland") == 0;
}

void watchWaylandConnection(SDL_Window* window) {
    connection = WaylandConnection{};
    if (!onWayland()) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return;
    void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (!library) return;
    connection.errorOf = reinterpret_cast<DisplayError>(dlsym(library, "wl_display_get_error"));
    // SDL keeps the library loaded as long as the program runs.
    dlclose(library);
    if (connection.errorOf) connection.display = info.info.wl.display;
}

bool waylandConnectionLost() {
    // The library records the failure of its connection (the compositor gone, a protocol error)
    // before SDL, finding its event dispatch failed, sends the quit.
    return connection.display && connection.errorOf(connection.display) != 0;
}
