// SPDX-License-Identifier: MIT
// The built page served by web/serve.py on a free port of the loopback address, for the tests and
// the page's measurements.
#pragma once

#include <string>

#include "window/child_process.h"

class PageServer {
public:
    // Serves the folder with the script; the reason when it did not start, else empty.
    std::string start(const std::string& script, const std::string& pageFolder, const std::string& logFile);
    const std::string& address() const { return address_; }

private:
    ChildProcess server_;
    std::string address_;
};
