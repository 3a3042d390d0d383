// SPDX-License-Identifier: MIT
// The rate at which A plays the frames of a series: 8 a second, or what --fps N on the command
// line or a line fps=N of the settings file ($XDG_CONFIG_HOME/vorpel/vorpel.conf) asks, 1..50.
#pragma once

#include <string>
#include <string_view>

// A rate written as a whole number from 1 to 50; 0 for any other text.
int framesPerSecondIn(std::string_view text);

// What the settings file says of the rate.
struct FrameRateSetting {
    int framesPerSecond = 0;  // 0: the file sets none
    std::string problem;      // a line fps= with a value not understood, for the terminal
};

// The rate a settings file's text sets: its last line "fps=N" (blanks around the name and the
// value allowed, "#" starting a comment line); lines of other settings are left to their readers.
FrameRateSetting frameRateIn(std::string_view settings, std::string_view path);

// The same of the user's settings file; a file that is not there sets nothing.
FrameRateSetting frameRateSetting();
