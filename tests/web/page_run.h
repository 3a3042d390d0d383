// SPDX-License-Identifier: MIT
// A scenario run in the page through the browser's own input, each shot compared with the frame
// the headless run had at that point.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "web/browser.h"
#include "web/page_server.h"
#include "window/frame_compare.h"
#include "window/headless_run.h"
#include "window/scenario.h"
#include "window/window_run.h"

struct PageSession {
    std::string failure;  // the run itself went wrong; empty if not
    std::vector<ShotResult> shots;
    int scale = 0;       // canvas pixels per frame pixel
    bool ended = false;  // the program ended by itself
    int status = -1;
    std::string output;   // the lines of its text screen, each ended by a newline
    std::string console;  // what the page wrote to its console
};

// Loads the page (unless told it is loaded) and takes the scenario's steps in it; the pictures
// of differing shots go into the results folder.
PageSession runInPage(const Scenario& scenario, const std::vector<ExpectedFrame>& frames, Browser& browser,
                      const std::string& address, const std::string& results);

// The files of the page's working folder, by name, as the browser's storage holds them.
std::map<std::string, std::string> pageFiles(Browser& browser);
// The files of the page's state folder (its recovery files), by name.
std::map<std::string, std::string> pageStateFiles(Browser& browser);
