// SPDX-License-Identifier: MIT
// A scenario run through the headless back end: the frames the window must show, and how the
// program ended.
#pragma once

#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "window/scenario.h"

// The headless frame at a shot, with the pointer the window draws over it.
struct ExpectedFrame {
    std::string name;
    headless::IndexedImage image;
    bool pointerShown = false;
    int pointerColumn = 0;
    int pointerRow = 0;
};

struct HeadlessSession {
    std::vector<ExpectedFrame> frames;
    headless::Outcome outcome;
    std::string output;  // the lines the program printed, in UTF-8, each ended by a newline
};

// Runs the whole program from start-up in the current folder, with its data files from the
// given folder, through the scenario's steps; with a state folder, it keeps recovery files there,
// and with a file, it opens that file of the folder as the command line does.
HeadlessSession runHeadless(const Scenario& scenario, const std::string& dataFolder,
                            const std::string& stateFolder = "", const std::string& startFile = "");
