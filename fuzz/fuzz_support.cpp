// SPDX-License-Identifier: MIT
// Shared steps of the fuzz targets: a fresh program each run, a scratch folder for the input's
// files, the editor screen as start-up leaves it, and the checks that make a wrong ending a crash.
#include "fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "app/start_up.h"
#include "editor/screen.h"
#include "editor/tiling.h"
#include "platform/display.h"
#include "platform/mouse.h"
#include "platform/text.h"
#include "state/editor_state.h"

namespace fs = std::filesystem;

namespace {

// Large enough that a 3-second message box takes a few hundred polls, not thousands, and small
// enough that a redraw between two scripted keys does not eat the pause before the next key.
constexpr double pollStep = 0.01;
constexpr double pauseBeforeKey = 1.0;

std::string scratchFolder;

void removeScratchFolder() {
    std::error_code error;
    fs::current_path(fs::temp_directory_path(error), error);
    fs::remove_all(scratchFolder, error);
}

// Made once per fuzzing process, so parallel fuzzers each have their own. A folder in memory,
// where the system has one, makes the files of a run cost no disk work.
void makeScratchFolder() {
    std::error_code error;
    fs::path base = fs::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm")
                                                                                           : fs::temp_directory_path();
    std::string pattern = (base / "vorpel-fuzz.XXXXXX").string();
    if (!::mkdtemp(pattern.data())) fuzzFailure("cannot make the scratch folder");
    scratchFolder = pattern;
    std::atexit(removeScratchFolder);
}

// Empties the scratch folder but for the regular files of the names kept.
void emptyScratchFolder(const std::vector<std::string>& names = {}) {
    std::error_code error;
    fs::current_path(scratchFolder);
    std::unordered_set<std::string> kept(names.begin(), names.end());
    for (const auto& entry : fs::directory_iterator(scratchFolder)) {
        if (!kept.empty() && entry.is_regular_file(error) && kept.contains(entry.path().filename().string())) continue;
        // A reader may have left a file read-only; the folder's own permission lets it go.
        fs::remove_all(entry.path(), error);
        if (error) fuzzFailure("cannot empty the scratch folder: " + error.message());
    }
}

const char* endingName(headless::Ending ending) {
    switch (ending) {
        case headless::Ending::returned: return "returned";
        case headless::Ending::exited: return "exited";
        case headless::Ending::failed: return "failed";
        case headless::Ending::scriptRanDry: return "script ran dry";
    }
    return "?";
}

}  // namespace

// The runs work in the scratch folder, but libFuzzer reads its corpus folders and writes crashing
// inputs long after start-up, relative to the folder it is in then. So every path it is given
// is made absolute here, and crashing inputs go where the fuzzer was started unless it is told.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static std::vector<std::string> texts;
    bool prefixGiven = false;
    for (int i = 1; i < *argc; ++i) {
        std::string argument = (*argv)[i];
        for (std::string_view flag : {"-artifact_prefix=", "-exact_artifact_path="})
            if (argument.starts_with(flag)) {
                std::string path = argument.substr(flag.size());
                bool folder = path.ends_with('/');
                argument = std::string(flag) + fs::absolute(path).string() + (folder ? "/" : "");
                prefixGiven = true;
            }
        if (!argument.starts_with('-')) argument = fs::absolute(argument).string();
        texts.push_back(argument);
    }
    if (!prefixGiven) texts.push_back("-artifact_prefix=" + fs::current_path().string() + "/");
    static std::vector<char*> arguments{(*argv)[0]};
    for (std::string& text : texts) arguments.push_back(text.data());
    arguments.push_back(nullptr);
    *argc = static_cast<int>(arguments.size()) - 1;
    *argv = arguments.data();
    return 0;
}

void fuzzFailure(const std::string& what) {
    std::fprintf(stderr, "fuzz target: %s\n", what.c_str());
    std::fflush(stderr);
    // The abort skips the exit handlers; the input that got here is libFuzzer's to keep.
    if (!scratchFolder.empty()) removeScratchFolder();
    std::abort();
}

void beginRun() { beginRunKeeping({}); }

void beginRunKeeping(const std::vector<std::string>& names) {
    if (scratchFolder.empty()) makeScratchFolder();
    emptyScratchFolder(names);
    headless::reset();
    headless::setDataFolder(VORPEL_FUZZ_DATA_DIR);
    headless::setPollStep(pollStep);
    headless::setDryAfter(4);
    state = EditorState{};
}

bool writeInputFile(const std::string& name, std::span<const std::uint8_t> bytes) {
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool written = bytes.empty() || ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ::close(fd);
    return written;
}

namespace {

// The start-up's steps up to the editor screen, without the splash.
void buildStartScreen() {
    prepareStartUp();
    openEditorScreen();
}

void showStartPointer() {
    showPointer();
    setPointerRange(wholeScreenPointer);
    setPointerPosition(100, 100);
}

// The state and screen of the first start-up in this process. Filling the screen takes most of a
// start-up, so later runs begin from these instead of building the same screen again.
struct StartSnapshot {
    bool taken = false;
    EditorState state;
    BlockImage screen;
};
StartSnapshot startSnapshot;

}  // namespace

bool startEditor(bool fuzzedIconSheet) {
    headless::Outcome outcome;
    if (fuzzedIconSheet || !startSnapshot.taken) {
        outcome = headless::run([&] {
            buildStartScreen();
            if (fuzzedIconSheet) return;
            startSnapshot.state = state;
            captureBlock(0, 0, screenWidth - 1, screenHeight - 1, startSnapshot.screen);
            startSnapshot.taken = true;
        });
    } else {
        state = startSnapshot.state;
        outcome = headless::run([] {
            checkMouseDriver();
            setGraphicsMode();
            setColourRegisters(state.work.palette);
            placeBlock(0, 0, startSnapshot.screen);
        });
    }
    if (outcome.ending == headless::Ending::returned) outcome = headless::run(showStartPointer);
    if (outcome.ending == headless::Ending::returned) return true;
    if (!fuzzedIconSheet)
        fuzzFailure(std::string("the editor did not start: ") + endingName(outcome.ending) + " " + outcome.message +
                    outcome.waitingIn);
    return false;
}

void runEditorReader(const std::function<void()>& body) {
    headless::Outcome outcome = headless::run(body);
    if (outcome.ending == headless::Ending::failed || outcome.ending == headless::Ending::exited)
        fuzzFailure(std::string("a reader ended the program: ") + endingName(outcome.ending) + " \"" + outcome.message +
                    "\"");
}

void pressKeys(std::initializer_list<KeyCode> keys) {
    for (const KeyCode& key : keys) {
        headless::wait(pauseBeforeKey);
        headless::pressKey(key);
    }
}
