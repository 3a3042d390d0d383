// SPDX-License-Identifier: MIT
// The page's figures in headless Chromium: the time from the start of a load to the first frame
// on the canvas, a first visit (empty storage) and a reload; the processor time of the idle
// editor and of the pointer moving over the canvas, the page's renderer alone and the whole
// browser. bench/web_figures.sh runs it beside the desktop window's measurements.
// Usage: vorpel-page-figures PAGE-FOLDER SERVE-SCRIPT [seconds] [loads]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "web/browser.h"
#include "web/page_server.h"

namespace fs = std::filesystem;

namespace {

// The processor time so far of a process and all its descendants, in clock ticks; the page's
// renderer (the process started with --type=renderer) counted apart.
struct ProcessorTime {
    long long all = 0;
    long long renderer = 0;
};

std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

ProcessorTime processorTime(pid_t root) {
    ProcessorTime time;
    std::vector<pid_t> family{root};
    for (std::size_t i = 0; i < family.size(); ++i) {
        pid_t pid = family[i];
        std::string stat = readWhole("/proc/" + std::to_string(pid) + "/stat");
        auto close = stat.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream fields(stat.substr(close + 2));
        std::string field;
        long long ticks = 0;
        for (int n = 3; n <= 15 && fields >> field; ++n)
            if (n == 14 || n == 15) ticks += std::stoll(field);
        time.all += ticks;
        if (readWhole("/proc/" + std::to_string(pid) + "/cmdline").find("--type=renderer") != std::string::npos)
            time.renderer += ticks;
        for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
            std::istringstream children(readWhole(task.path() / "children"));
            for (pid_t child; children >> child;) family.push_back(child);
        }
    }
    return time;
}

double percentOfACore(long long ticks, double seconds) {
    return 100.0 * double(ticks) / sysconf(_SC_CLK_TCK) / seconds;
}

struct Spread {
    double least = 0, median = 0, most = 0;
};

Spread spreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    if (values.empty()) return {};
    return {values.front(), values[values.size() / 2], values.back()};
}

// The page's clock when the canvas first showed a frame: milliseconds from the start of the load.
double firstFrame(Browser& browser) {
    if (!browser.waitFor("typeof Module === 'object' && Module.vorpel.firstFrameAt > 0", 30)) return -1;
    return browser.evaluate("Module.vorpel.firstFrameAt").get<double>();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "Usage: %s PAGE-FOLDER SERVE-SCRIPT [seconds] [loads]\n", argv[0]);
        return 2;
    }
    std::string page = argv[1], script = argv[2];
    double seconds = argc > 3 ? std::atof(argv[3]) : 10;
    int loads = argc > 4 ? std::atoi(argv[4]) : 10;
    fs::path scratch = fs::temp_directory_path() / ("vorpel-page-figures-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    PageServer server;
    if (std::string trouble = server.start(script, page, (scratch / "server.log").string()); !trouble.empty()) {
        std::fprintf(stderr, "%s\n", trouble.c_str());
        return 1;
    }

    std::vector<double> firstVisits, reloads;
    for (int load = 0; load < loads; ++load) {
        Browser browser;
        fs::path profile = scratch / ("profile" + std::to_string(load));
        if (std::string trouble = browser.start(profile.string(), 1280, 880, (scratch / "browser.log").string());
            !trouble.empty()) {
            std::fprintf(stderr, "%s\n", trouble.c_str());
            return 1;
        }
        browser.navigate(server.address());
        firstVisits.push_back(firstFrame(browser));
        browser.navigate(server.address());
        reloads.push_back(firstFrame(browser));
        fs::remove_all(profile);
    }
    Spread first = spreadOf(firstVisits), again = spreadOf(reloads);
    std::printf("first frame, first visit, %d loads: %.0f / %.0f / %.0f ms (min / median / max)\n", loads, first.least,
                first.median, first.most);
    std::printf("first frame, reload, %d loads: %.0f / %.0f / %.0f ms\n", loads, again.least, again.median, again.most);

    Browser browser;
    browser.start((scratch / "profile").string(), 1280, 880, (scratch / "browser.log").string());
    browser.navigate(server.address());
    firstFrame(browser);
    browser.pressKey(" ", "Space", " ");  // past the splash, to the waiting editor
    sleepFor(2);
    ProcessorTime before = processorTime(browser.id());
    sleepFor(seconds);
    ProcessorTime after = processorTime(browser.id());
    std::printf("idle editor: page %.2f %%, whole browser %.2f %% of one core\n",
                percentOfACore(after.renderer - before.renderer, seconds),
                percentOfACore(after.all - before.all, seconds));

    // To and fro over the canvas (4 x from (0, 40)), 100 moves a second.
    before = processorTime(browser.id());
    auto start = std::chrono::steady_clock::now();
    for (int step = 0; std::chrono::steady_clock::now() - start < std::chrono::duration<double>(seconds); ++step) {
        int x = 200 + (step % 200 < 100 ? step % 100 : 100 - step % 100) * 8;
        browser.mouse("mouseMoved", x, 300 + (step % 50) * 4, "none", 0);
        sleepFor(0.01);
    }
    double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    after = processorTime(browser.id());
    std::printf("pointer moving over the canvas, 100 moves a second: page %.2f %%, whole browser %.2f %% of one core\n",
                percentOfACore(after.renderer - before.renderer, spent), percentOfACore(after.all - before.all, spent));
    fs::remove_all(scratch);
    return 0;
}
