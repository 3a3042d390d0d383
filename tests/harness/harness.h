// SPDX-License-Identifier: MIT
// The test harness: a fresh program and platform for each test, scripted runs through the
// headless back end, and golden images of the screen.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/headless/headless.h"
#include "state/editor_state.h"

// A fresh headless platform and editor state, in an empty working folder of the test's own.
class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The working folder the test runs in.
    std::string folder;
};

// Puts the editor screen up as start-up leaves it, without the splash, for tests of what follows.
void prepareEditor();

// A black 256-colour screen with the state, the default palette and the font as start-up leaves
// them, for tests of what is drawn on it.
void prepareBlankScreen();

// Runs a body against the script and expects the run to end so.
headless::Outcome runExpecting(headless::Ending ending, const std::function<void()>& body);

// Runs a body until the script has nothing more to give, for checking the state at that point.
void runUntilScriptEnds(const std::function<void()>& body);

// Scripts choosing item i of menu m with the mouse, the way a user does: a click on the menu's
// title, then one on the item; the command then runs in the main loop the script is given to.
void chooseFromMenu(int m, int item);

// Describes an outcome for failure messages.
std::string describe(const headless::Outcome& outcome);

// Compares the screen with the golden image of that name; with VORPEL_UPDATE_GOLDEN=1 in the
// environment the golden image is written instead. On a difference the screen and a picture of
// the differing pixels are written beside the test's output.
::testing::AssertionResult screenMatchesGolden(const std::string& name);
// Reads the golden image of that name now, for a later comparison that runs where the golden
// images cannot be read (as a plain user, when the source tree is private to root).
void preloadGolden(const std::string& name);

// Reads a whole file, or writes one, in the test's working folder.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);
