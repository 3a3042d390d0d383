// SPDX-License-Identifier: MIT
// Shared by the tests of the recovery file: the input steps of their sessions, the fixture with
// a state folder of its own, and the work of an editor that is gone.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "files/palette.h"
#include "files/recovery_file.h"
#include "harness/harness.h"
#include "platform/display.h"

namespace recovery_test {

namespace fs = std::filesystem;

// The 20 × 20 picture's canvas: cell size 5 from (40, 48).
inline void paintCell(int cx, int cy) {
    int x = 2 * (40 + 5 * cx + 2), y = 48 + 5 * cy + 2;
    headless::moveMouse(x, y, true);
    headless::moveMouse(x, y);
    headless::wait(0.05);
}

inline void pickColour(int c) {
    int x = 64 + 8 * (c % 64) + 2, y = 182 + 4 * (c / 64);
    headless::moveMouse(x, y, true);
    headless::moveMouse(x, y);
    headless::wait(0.05);
}

// Opens the "Rediger" menu from its title and clicks its item, as a user does.
inline void chooseFromEditMenu(int item) {
    int titleX = 2 * (10 + 65 + 10), itemX = 2 * (65 + 30), itemY = 10 * item + 14;
    for (auto [x, y] : {std::pair{titleX, 5}, std::pair{itemX, itemY}}) {
        headless::moveMouse(x, y);
        headless::wait(0.1);
        headless::moveMouse(x, y, true);
        headless::wait(0.1);
        headless::moveMouse(x, y);
        headless::wait(0.1);
    }
}

// Past the splash, which runs out by itself, to the waiting editor.
inline void passTheSplash() { headless::wait(3.2); }

inline void pressAlone(const KeyCode& key) {
    headless::wait(0.3);
    headless::pressKey(key);
    headless::wait(0.3);
}

inline std::vector<std::uint8_t> bytesOf(const std::string& path) {
    std::string text = readFile(path);
    return {text.begin(), text.end()};
}

class RecoveryTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        stateDir = folder + ".state";  // beside the working folder, never in it
        fs::remove_all(stateDir);
        headless::setStateFolder(stateDir);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(stateDir);
        HeadlessTest::TearDown();
    }

    // The state folder's files of that ending, by name.
    std::vector<std::string> filesEndingIn(const std::string& ending) const {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(stateDir, error))
            if (entry.path().filename().string().ends_with(ending)) names.push_back(entry.path().string());
        return names;
    }

    // This editor's recovery file as read back; fails the test when there is none.
    RecoveryContents ownFile() const {
        auto files = filesEndingIn(".recovery");
        EXPECT_EQ(files.size(), 1u);
        if (files.size() != 1) return {};
        RecoveryFile read = readRecoveryFile(bytesOf(files[0]));
        EXPECT_EQ(read.result, RecoveryRead::read);
        return read.contents;
    }

    std::string stateDir;
};

// With an earlier editor's recovery file in the state folder: oldPath, named as a gone editor's,
// and asidePath, where a declined or unreadable one is set aside.
class RecoveryQuestionTest : public RecoveryTest {
protected:
    void SetUp() override {
        RecoveryTest::SetUp();
        fs::create_directories(stateDir);
        key = recoveryKey(fs::current_path().string());
        oldPath = stateDir + "/" + key + ".4242.recovery";
        asidePath = stateDir + "/" + key + ".old";
    }
    static void writeRecovery(const std::string& path, const RecoveryContents& contents) {
        auto bytes = recoveryFileBytes(contents);
        writeFile(path, std::string(bytes.begin(), bytes.end()));
    }
    void writeOld(const RecoveryContents& contents) const { writeRecovery(oldPath, contents); }
    std::string key, oldPath, asidePath;
};

// Sets a file's modification time that many seconds back.
inline void makeOlder(const std::string& path, int seconds) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(seconds));
}

// A 7 × 5 picture named "hus" whose palette has entry 4 green, from an editor of another boot.
inline RecoveryContents goneEditorsWork() {
    RecoveryContents c;
    c.writer = {4242, "another boot", 77};
    c.folder = fs::current_path().string();
    c.fileName = "hus     ";
    c.modifiedFlag = 'T';
    c.width = 7;
    c.height = 5;
    for (int i = 0; i < 35; ++i) c.cells.push_back(static_cast<std::uint8_t>(i % 3 == 0 ? 4 : 200 + i));
    c.palette = defaultPalette;
    c.palette[3 * 4] = 0, c.palette[3 * 4 + 1] = 63, c.palette[3 * 4 + 2] = 0;
    return c;
}

}  // namespace recovery_test
