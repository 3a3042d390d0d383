// SPDX-License-Identifier: MIT
// Shared steps of the fuzz targets: a fresh program each run, a scratch folder for the input's
// files, the editor screen as start-up leaves it, and the checks that make a wrong ending a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "core/texts.h"
#include "platform/display.h"
#include "platform/headless/headless.h"

// A text of the core's as a failure says it, in Danish.
inline std::string said(const Wording& wording) { return terminalWordsIn(languages().front(), wording); }

// A fresh platform and editor state, with a folder of the scratch folder emptied and made current.
void beginRun();
// The same, but the run works in one of several folders of the scratch folder, which keeps the
// regular files of those names and loses the rest, so a run that needs many files makes only
// those the last run in that folder lacked; returns those, each once.
std::vector<std::string> beginRunKeeping(const std::vector<std::string>& names, int folderNumber = 0);

// Writes bytes as a file of that operating-system name in the scratch folder; false when the
// file system refuses the name.
bool writeInputFile(const std::string& name, std::span<const std::uint8_t> bytes);

// Puts the editor screen up as start-up leaves it, without the splash, and aborts when that fails.
// With fuzzedIconSheet the icon sheet is the scratch folder's "array.bar", and a sheet the
// start-up cannot take is no fault; returns whether the editor got there.
bool startEditor(bool fuzzedIconSheet = false);

// Runs one of the editor's readers. They answer every file with a message and go on, so a run
// that ends the program is reported as a crash, with the program's message.
void runEditorReader(const std::function<void()>& body);

// Presses the keys in turn, each after a pause long enough for the program to be polling for it
// rather than flushing keys while it draws.
void pressKeys(std::initializer_list<KeyCode> keys);

// Stops the fuzzer with a report: an invariant of a reader did not hold.
[[noreturn]] void fuzzFailure(const std::string& what);
