// SPDX-License-Identifier: MIT
// A private X server for one test: Xvfb on a free display with a Danish keyboard, optionally a
// window manager; finding, reading and driving the editor's window through it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "window/child_process.h"

// Xlib's own types, kept out of the tests' view.
struct _XDisplay;

// What the screen shows of a window's inside: 0xRRGGBB a pixel, row by row.
struct WindowImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    bool operator==(const WindowImage&) const = default;
};

class XSession {
public:
    XSession() = default;
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;
    ~XSession();

    // The programs a session needs that are not on the PATH, as a readable list; empty when all are.
    static std::string missingPrograms();

    // Starts the server with a screen of that size and sets the Danish layout; the reason when
    // that failed, else empty. Files of the session's programs go into the scratch folder. The
    // editor opens at 3 × on the default screen under the window manager (at 4 × without it), at
    // 2 × on 800 × 600, at 1 × on 600 × 350.
    std::string start(const std::string& scratchFolder, int width = 1280, int height = 1024);
    // Whether the window manager the tests use is installed.
    static bool windowManagerInstalled();
    // Starts the window manager and waits until it shows windows; false when it is not
    // installed or did not get ready.
    bool startWindowManager();
    bool hasWindowManager() { return windowManager_.running(); }

    // DISPLAY=... for the programs that use this server.
    std::string displaySetting() const { return "DISPLAY=" + displayName_; }

    // Waits up to the given seconds for a shown window of that title; 0 when none came, or when
    // the program that should show it has ended.
    unsigned long waitForWindow(const std::string& title, double seconds, ChildProcess* program = nullptr);
    // The windows of the screen with their titles and whether they are shown, for saying what
    // there was when the expected window did not come.
    std::string describeWindows();
    // Gives the window the keyboard, through the window manager when there is one.
    bool focus(unsigned long window);
    // Reads the window's inside as the screen shows it; false when it cannot be read.
    bool capture(unsigned long window, WindowImage& image);
    // Where the window's inside begins on the screen.
    bool origin(unsigned long window, int& x, int& y);

    // Moves the system pointer into the screen's bottom right corner, where no window opens.
    bool parkPointer();
    // Sends the window the request to close that a window manager sends when the user closes it.
    bool askToClose(unsigned long window);

    // Ends the X server, as when the user's session or the remote connection goes; nothing of
    // the session can be used after it.
    void stopServer();
    // Stops the X server without ending it, as a hung display server or a dead link to a remote
    // one: a program's next request that waits for an answer waits for good. Nothing of the
    // session can be used after it; the session's end lets the server go on and ends it.
    void freezeServer();

    // Runs xdotool with the arguments against this server (through XTEST, like a user's
    // devices); false when it failed.
    bool xdotool(const std::vector<std::string>& arguments);

private:
    // Options for a program of this session: the display, and nothing read or written.
    ChildOptions onDisplay() const;

    std::string scratch_;
    std::string displayName_;
    int width_ = 0, height_ = 0;
    ChildProcess server_;
    ChildProcess windowManager_;
    _XDisplay* display_ = nullptr;
};
