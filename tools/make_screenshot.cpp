// SPDX-License-Identifier: MIT
// Makes the README's picture of the editor screen: the program itself, run through the headless
// back end, with a sample picture opened, written as a PNG at twice the size.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/start_up.h"
#include "platform/display.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vorpel-screenshot DATA-FOLDER OUTPUT.png\n");
        return 2;
    }
    fs::path data = fs::absolute(argv[1]), output = fs::absolute(argv[2]);
    fs::path folder = fs::temp_directory_path() / ("vorpel-screenshot." + std::to_string(getpid()));
    fs::create_directories(folder);
    fs::copy(data / "samples", folder, fs::copy_options::overwrite_existing | fs::copy_options::recursive);
    fs::current_path(folder);

    headless::reset();
    headless::setDataFolder(data.string());
    headless::setDryAfter(1);
    headless::wait(0.5);
    headless::pressKey(" ");  // ends the splash
    headless::wait(0.5);
    headless::pressKey(extendedKey(scanF3));  // F3: open a BSV picture
    headless::wait(0.5);
    headless::pressKey("\r");  // the first one in the list
    headless::wait(0.5);
    headless::moveMouseToPixel(120, 90);
    headless::wait(0.5);
    headless::Outcome outcome = headless::run(startUp);

    headless::IndexedImage screen = headless::screenImage(), doubled = screen;
    doubled.width *= 2;
    doubled.height *= 2;
    doubled.pixels.assign(static_cast<std::size_t>(doubled.width) * doubled.height, 0);
    for (int y = 0; y < doubled.height; ++y)
        for (int x = 0; x < doubled.width; ++x)
            doubled.pixels[y * doubled.width + x] = screen.pixels[(y / 2) * screen.width + x / 2];
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(folder);
    if (outcome.ending != headless::Ending::scriptRanDry || !headless::writePng(output.string(), doubled)) {
        std::fprintf(stderr, "vorpel-screenshot: the session did not reach the editor (%s)\n", outcome.message.c_str());
        return 1;
    }
    return 0;
}
