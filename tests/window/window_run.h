// SPDX-License-Identifier: MIT
// A scenario run against the real program in its window, each shot compared with the frame
// the headless run had at that point.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "window/frame_compare.h"
#include "window/headless_run.h"
#include "window/scenario.h"
#include "window/x_session.h"

struct WindowRunSetup {
    std::string program;        // the installed editor
    std::string folder;         // where it runs: its pictures are read and written there
    std::string results;        // where the pictures of differing shots go
    std::string stateFolder;    // its XDG_STATE_HOME, where its recovery files go
    bool keepPictures = false;  // the pictures of every shot, differing or not
    bool fullScreen = false;    // switched to full screen (F11) once the window is up
    // A program the editor runs under, with its arguments before the editor's (a tracer that
    // slows the disk down); empty for none.
    std::vector<std::string> runUnder;
    std::vector<std::string> arguments = {};  // the words after the program's name
};

// A program shown through a compositor nested in the X session, as on Wayland: the
// compositor's X window, which holds the program's frame alone; NAME=VALUE settings that send
// the program there; and how a "disconnect" takes the compositor away.
struct NestedDisplay {
    std::string windowTitle;
    std::vector<std::string> environment;
    std::function<void()> disconnect;
};

struct ShotResult {
    std::string name;
    bool matched = false;
    int differing = 0;
    std::string where;     // the first difference, or why the window could not be compared
    std::string pictures;  // base path of the pictures of the difference
};

struct WindowSession {
    std::string failure;  // the session itself went wrong (no window, a tool failed); empty if not
    std::vector<ShotResult> shots;
    bool ended = false;  // the program ended by itself
    int status = -1;
    std::string output;  // its standard output
    std::string errors;  // its standard error
    // The "whole" steps during which the window showed a frame that differed from both the one
    // before it and the one after it: a frame drawn halfway.
    std::vector<std::string> tornFrames;
    // When each step of the scenario was begun, in seconds of the steady clock.
    std::vector<double> stepTimes;
};

// Starts the program on the session's display, takes the steps through the X server's input and
// compares each shot with the expected frame of the same name and place.
// With a nested display, the program is shown through it.
WindowSession runInWindow(const Scenario& scenario, const std::vector<ExpectedFrame>& frames, XSession& x,
                          const WindowRunSetup& setup, const NestedDisplay* nested = nullptr);
