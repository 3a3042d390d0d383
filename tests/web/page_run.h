// SPDX-License-Identifier: MIT
// The page served on the loopback address, and a scenario run in it through the browser's own
// input, each shot compared with the frame the headless run had at that point.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "web/browser.h"
#include "window/frame_compare.h"
#include "window/headless_run.h"
#include "window/scenario.h"
#include "window/window_run.h"

// The page's folder served by web/serve.py on a free port of 127.0.0.1.
class PageServer {
public:
    // The reason when it did not start, else empty.
    std::string start(const std::string& pageFolder, const std::string& logFile);
    const std::string& address() const { return address_; }

private:
    ChildProcess server_;
    std::string address_;
};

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
