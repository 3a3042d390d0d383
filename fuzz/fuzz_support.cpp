// SPDX-License-Identifier: MIT
// Shared steps of the fuzz targets: a fresh program each run, a scratch folder for the input's
// files, the editor screen as start-up leaves it, and the checks that make a wrong ending a crash.
#include "fuzz_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory_resource>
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

// Empties one folder in the scratch folder, made when missing, but for the regular files of the
// names kept; returns the names kept that it lacks, each once.
std::vector<std::string> emptyScratchFolder(const std::vector<std::string>& names, int folderNumber) {
    fs::path folderPath = fs::path(scratchFolder) / std::to_string(folderNumber);
    std::error_code made;
    fs::create_directory(folderPath, made);
    fs::current_path(folderPath);
    // Hundreds of names a run: the set's nodes come from one block, not one allocation each.
    std::pmr::monotonic_buffer_resource nodes(64 * 1024);
    std::pmr::unordered_set<std::string_view> lacking(&nodes);
    lacking.reserve(names.size());
    lacking.insert(names.begin(), names.end());
    std::vector<std::string> doomed;
    DIR* folder = ::opendir(".");
    if (!folder) fuzzFailure("cannot read the scratch folder");
    while (const dirent* entry = ::readdir(folder)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat info {};
        bool regular = entry->d_type == DT_REG ||
                       (entry->d_type == DT_UNKNOWN && ::lstat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode));
        if (!regular || !lacking.erase(name)) doomed.push_back(std::move(name));
    }
    ::closedir(folder);
    for (const std::string& name : doomed) {
        // A reader may have left a file read-only; the folder's own permission lets it go.
        if (::unlink(name.c_str()) == 0) continue;
        std::error_code error;
        fs::remove_all(name, error);
        if (error) fuzzFailure("cannot empty the scratch folder: " + error.message());
    }
    std::vector<std::string> missing;
    for (const std::string& name : names)
        if (lacking.erase(name)) missing.push_back(name);
    return missing;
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

std::vector<std::string> beginRunKeeping(const std::vector<std::string>& names, int folderNumber) {
    if (scratchFolder.empty()) makeScratchFolder();
    std::vector<std::string> missing = emptyScratchFolder(names, folderNumber);
    headless::reset();
    headless::setDataFolder(VORPEL_FUZZ_DATA_DIR);
    headless::setPollStep(pollStep);
    headless::setDryAfter(4);
    state = EditorState{};
    return missing;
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
