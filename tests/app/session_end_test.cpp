// SPDX-License-Identifier: MIT
// Ends of the session asked for together, before the program's next poll takes them: the
// highest status asked for wins, whatever the order they came in.
#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include "app/start_up.h"
#include "harness/harness.h"

namespace {

struct TogetherCase {
    const char* name;
    std::vector<int> signals;
    int status;
};

void PrintTo(const TogetherCase& c, std::ostream* os) { *os << c.name; }

class SessionEndTest : public HeadlessTest, public ::testing::WithParamInterface<TogetherCase> {};

}  // namespace

TEST_P(SessionEndTest, TheHighestStatusAskedForWins) {
    headless::wait(3.2);  // past the splash
    for (int signal : GetParam().signals) headless::sendSignal(signal);
    headless::Outcome outcome = runExpecting(headless::Ending::exited, startUp);
    EXPECT_EQ(outcome.status, GetParam().status);
    ASSERT_EQ(headless::printedLines().size(), 1u);
    EXPECT_EQ(headless::printedLines()[0].text, "VORPEL Version " VORPEL_VERSION " - Vorpel, 2026");
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionEndTest,
                         ::testing::Values(TogetherCase{"TermThenInterrupt", {SIGTERM, SIGINT}, 1},
                                           TogetherCase{"InterruptThenTerm", {SIGINT, SIGTERM}, 1},
                                           TogetherCase{"InterruptThenHangup", {SIGINT, SIGHUP}, 1},
                                           TogetherCase{"HangupThenTerm", {SIGHUP, SIGTERM}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });
