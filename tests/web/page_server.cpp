// SPDX-License-Identifier: MIT
// Starting the page's server and reading the address it prints.
#include "web/page_server.h"

#include <filesystem>
#include <fstream>

std::string PageServer::start(const std::string& script, const std::string& pageFolder, const std::string& logFile) {
    std::string output = logFile + ".address";
    std::filesystem::remove(output);  // an earlier run's address is no address of this server
    ChildOptions options;
    options.output = output;
    options.errors = logFile;
    if (!server_.start({"python3", script, pageFolder, "--port", "0"}, options))
        return "cannot start python3 " + script;
    for (int look = 0; look < 500 && address_.empty(); ++look) {
        std::ifstream in(output);
        std::getline(in, address_);
        if (address_.empty()) sleepFor(0.02);
        if (!server_.running()) return "the page's server ended; see " + logFile;
    }
    return address_.empty() ? "the page's server gave no address" : "";
}
