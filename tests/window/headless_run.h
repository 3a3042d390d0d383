// SPDX-License-Identifier: MIT
// A scenario run through the headless back end: the frames the window must show, and how the
// program ended.
#pragma once

#include <cstddef>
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

// Takes the scenario's steps in order, each shot with the headless run's frame for it (other
// steps with none), until take refuses one or a shot has no frame, which the failure then names.
template <typename Take>
void takeStepsWithFrames(const Scenario& scenario, const std::vector<ExpectedFrame>& frames, std::string& failure,
                         Take take) {
    std::size_t shot = 0;
    for (const ScenarioStep& step : scenario.steps) {
        const ExpectedFrame* frame = nullptr;
        if (step.kind == ScenarioStep::Kind::shot) {
            if (shot == frames.size()) {
                failure = "the headless run has no frame for shot " + step.text;
                return;
            }
            frame = &frames[shot++];
        }
        if (!take(step, frame)) return;
    }
}

// Runs the whole program from start-up in the current folder, with its data files from the
// given folder, through the scenario's steps; with a state folder, it keeps recovery files there,
// and with a file, it opens that file of the folder as the command line does.
HeadlessSession runHeadless(const Scenario& scenario, const std::string& dataFolder,
                            const std::string& stateFolder = "", const std::string& startFile = "");
