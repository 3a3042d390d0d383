// SPDX-License-Identifier: MIT
// The window back end's part of the session: the signals, the check for a real display and the
// watch over the connection to it.
#pragma once

#include <string>

struct SDL_Window;

// Right after SDL's video start: ends the program with status 1 and a message when SDL chose a
// driver that shows nothing (offscreen, dummy) without SDL_VIDEODRIVER asking for it.
void requireRealDisplay();
// Once the window is open: a lost connection to the X server writes what the program must keep
// and ends the process, since Xlib lets no program go on after it; a request the server refuses
// is let pass instead of ending the program. On Wayland, polls and quits look at the connection.
void watchDisplayConnection(SDL_Window* window);
// A quit from SDL: the window was closed, or, on Wayland, the compositor has gone, which ends
// the program as a lost X server does.
void quitRequested();
// Writes what the program must keep, with the exit line, and ends the process with status 1
// without entering the window system again.
[[noreturn]] void endForLostDisplay();

// --- sdl_signals.cpp

// Blocks SIGTERM, SIGHUP and SIGINT on this thread and every thread started after it, and
// starts the thread that takes them and keeps the watchdog; once, before SDL starts any thread.
void startSignalWatch();
// The highest exit status a signal asked for since the last call; -1 for none.
int takeCaughtSignal();
// The bytes the watchdog of a signal writes to standard output as it ends the process: the
// exit line as the terminal shows it, or nothing.
void keepForcedEndLine(const std::string& line);

// --- sdl_wayland.cpp

// Whether SDL runs on its Wayland driver.
bool onWayland();
// Once the window is open: finds the window's Wayland connection, for the check below.
void watchWaylandConnection(SDL_Window* window);
// Whether that connection has failed; false on other drivers.
bool waylandConnectionLost();
