// SPDX-License-Identifier: MIT
// The recovery file with the installed editor in a real window: on a disk whose syncs take
// 700 ms the file stays at most two seconds behind a stroke, and a save whose confirmation is on
// the screen when the program ends leaves no recovery file to offer the saved work as unsaved.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "window/recovery_window.h"

using namespace recovery_window;

namespace {

struct SavedEnd {
    const char* name;
    const char* steps;  // after the confirmation is shown; none: the program is killed
    int status;
};

void PrintTo(const SavedEnd& c, std::ostream* os) { *os << c.name; }

class SavedScreenInWindow : public RecoveryInWindow, public ::testing::WithParamInterface<SavedEnd> {};

TEST_P(SavedScreenInWindow, AnEndWhileTheConfirmationShowsLeavesNoRecoveryFile) {
    WindowSession seen = run(std::string("shot splash\nkey space\nclick 49 182\nclick 50 60\nwait 2\n"
                                         "key F5\nkey Return\nshot saved\n") +
                             GetParam().steps);
    if (GetParam().status >= 0) {
        EXPECT_TRUE(seen.ended);
        EXPECT_EQ(seen.status, GetParam().status);
    }
    EXPECT_FALSE(filesEndingIn(pictures, ".BSV").empty()) << "the picture was saved";
    EXPECT_TRUE(filesEndingIn(windowFiles(), ".recovery").empty()) << "the saved work would be offered";
}

INSTANTIATE_TEST_SUITE_P(Ends, SavedScreenInWindow,
                         ::testing::Values(SavedEnd{"Killed", "", -1}, SavedEnd{"Sigterm", "signal TERM\nends 2\n", 0},
                                           SavedEnd{"DisplayLost", "disconnect\nends 2\n", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// What the recovery file held at a moment: how many cells of the stroke, from its start.
struct Sample {
    double time;
    int cells;
};

// The stroke's cells: 40 of rows 1 and 2 of the 20 x 20 canvas, in the order painted.
constexpr int strokeCells = 40;
int strokeColumn(int i) { return 42 + 5 * (i % 20); }
int strokeRow(int i) { return 55 + 5 * (i / 20); }

int cellsOfTheStroke(const std::vector<std::uint8_t>& cells) {
    int painted = 0;
    while (painted < strokeCells && cells.size() == 400 && cells[(1 + painted / 20) * 20 + painted % 20] == 4)
        ++painted;
    return painted;
}

// A disk whose every sync takes 700 ms, as the tracer makes it: a kill at any moment of a
// stroke loses at most the last two seconds of it. The file is looked at every 20 ms while the
// stroke goes on, each look standing for a kill at that moment.
TEST_F(RecoveryInWindow, OnASlowDiskTheFileIsAtMostTwoSecondsBehind) {
    std::vector<std::string> tracer{"strace", "-f", "--seccomp-bpf", "-qq", "-o", "/dev/null", "-e", "trace=fsync"};
    std::vector<std::string> probe = tracer;
    probe.push_back("true");
    if (runToEnd(probe, 10) != 0) GTEST_SKIP() << "SKIPPED: the slow-disk test needs strace and leave to trace";
    runUnder = tracer;
    runUnder.insert(runUnder.end(), {"-e", "inject=fsync:delay_enter=700000"});

    std::string steps = "shot splash\nkey space\nclick 49 182\nmove " + std::to_string(strokeColumn(0)) + " " +
                        std::to_string(strokeRow(0)) + "\npress\n";
    for (int i = 1; i < strokeCells; ++i)
        steps += "move " + std::to_string(strokeColumn(i)) + " " + std::to_string(strokeRow(i)) + "\n";
    // A quit the user confirms ends the tracer with the program.
    steps += "release\nwait 3\nshot painted\nkey Escape\ntype j\nends 10\n";
    ParsedScenario parsed = parseScenario("slow disk", steps);
    auto& kinds = parsed.scenario.steps;
    auto press = std::find_if(kinds.begin() + 6, kinds.end(),
                              [](const ScenarioStep& step) { return step.kind == ScenarioStep::Kind::press; });
    auto quit = std::find_if(press, kinds.end(), [](const ScenarioStep& step) { return step.text == "Escape"; });
    ASSERT_NE(quit, kinds.end());
    auto firstStep = static_cast<std::size_t>(press - kinds.begin());
    auto quitStep = static_cast<std::size_t>(quit - kinds.begin());

    std::atomic<bool> done = false;
    std::vector<Sample> samples;
    std::thread looker([&] {
        while (!done) {
            auto files = filesEndingIn(windowFiles(), ".recovery");
            RecoveryFile file = files.size() == 1 ? readRecoveryFile(bytesOf(files[0])) : RecoveryFile{};
            samples.push_back({steadySeconds(), cellsOfTheStroke(file.contents.cells)});
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    WindowSession seen = run(steps);
    done = true;
    looker.join();
    ASSERT_GT(seen.stepTimes.size(), quitStep);

    // Until the quit, which removes the file.
    double longest = 0;
    int most = 0;
    for (const Sample& sample : samples) {
        if (sample.time >= seen.stepTimes[quitStep]) break;
        most = std::max(most, sample.cells);
        if (sample.cells >= strokeCells) continue;
        // The oldest cell the file lacks, and when it was painted.
        double painted = seen.stepTimes[firstStep + static_cast<std::size_t>(sample.cells)];
        longest = std::max(longest, sample.time - painted);
    }
    EXPECT_EQ(most, strokeCells) << "the whole stroke reached the file";
    EXPECT_LE(longest, 2.0) << "a kill would have lost the last " << longest << " seconds";
}

}  // namespace
