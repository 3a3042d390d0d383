// SPDX-License-Identifier: MIT
// The page tests' fixture: a server of the built page shared by a suite, a fresh browser and a
// results folder for each test, the headless run's folder seeded as the page's first visit
// seeds its own, and the comparison of every shot and of the files the two runs keep.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "web/page_run.h"

namespace pagetest {

namespace fs = std::filesystem;

// The page's window: the canvas gets 4 × (1280 × 800) with the buttons below it.
constexpr int pageWidth = 1280, pageHeight = 880;

inline std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline fs::path freshFolder(const fs::path& path) {
    fs::remove_all(path);
    fs::create_directories(path);
    return path;
}

inline std::map<std::string, std::string> filesIn(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files[entry.path().filename().string()] = readWhole(entry.path());
    return files;
}

inline Scenario scenarioOf(const std::string& name, const std::string& text) {
    ParsedScenario parsed = parseScenario(name, text);
    EXPECT_TRUE(parsed.error.empty()) << parsed.error;
    return parsed.scenario;
}

class PageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!fs::exists(fs::path(VORPEL_WEB_PAGE) / "vorpel.wasm") || Browser::program().empty()) return;
        server = new PageServer;
        fs::create_directories(VORPEL_WEB_RESULTS);
        // ctest runs each test as a process of its own, several at once: each has its own server,
        // and its own log and address file, or one would read another's address and lose it when
        // that test ends.
        serverLog = std::string(VORPEL_WEB_RESULTS) + "/server-" + std::to_string(getpid()) + ".log";
        serverTrouble = server->start(VORPEL_WEB_SERVE, VORPEL_WEB_PAGE, serverLog);
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
        if (!serverLog.empty() && !::testing::UnitTest::GetInstance()->Failed()) {
            fs::remove(serverLog);
            fs::remove(serverLog + ".address");
        }
    }

    void SetUp() override {
        if (!fs::exists(fs::path(VORPEL_WEB_PAGE) / "vorpel.wasm"))
            GTEST_SKIP() << "SKIPPED: the page is not built in " << VORPEL_WEB_PAGE << "; ./test.sh builds it";
        if (Browser::program().empty())
            GTEST_SKIP() << "SKIPPED: the browser tests need chromium, which this machine lacks; ./test.sh "
                            "installs it";
        ASSERT_TRUE(serverTrouble.empty()) << serverTrouble;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '-';
        results = freshFolder(fs::path(VORPEL_WEB_RESULTS) / name);
        headlessFolder = freshFolder(results / "headless");
        // The page's first visit leaves the sample pictures in its folder; so does the headless run's.
        for (const auto& sample : fs::directory_iterator(fs::path(VORPEL_TEST_DATA_DIR) / "samples"))
            fs::copy_file(sample.path(), headlessFolder / sample.path().filename());
        std::string trouble = browser.start(freshFolder(results / "profile").string(), pageWidth, pageHeight,
                                            (results / "browser.log").string());
        if (!trouble.empty()) GTEST_SKIP() << "SKIPPED: no browser could start here: " << trouble;
    }

    void TearDown() override {
        fs::current_path(fs::temp_directory_path());
        if (!HasFailure() && !IsSkipped()) fs::remove_all(results);
    }

    HeadlessSession runHeadlessIn(const Scenario& scenario, const fs::path& folder,
                                  const std::string& stateFolder = "") {
        fs::current_path(folder);
        HeadlessSession session = runHeadless(scenario, VORPEL_TEST_DATA_DIR, stateFolder);
        fs::current_path(results);
        return session;
    }

    // Runs the scenario in the page, loading it unless it is loaded, and checks every shot.
    PageSession runPage(const Scenario& scenario, const HeadlessSession& expected, bool load = true) {
        PageSession seen = runInPage(scenario, expected.frames, browser, load ? server->address() : "", results);
        EXPECT_TRUE(seen.failure.empty()) << seen.failure << "\nthe page's console:\n" << seen.console;
        EXPECT_EQ(seen.scale, 4) << "the frame is not at the largest whole scale the page has room for";
        EXPECT_EQ(seen.shots.size(), expected.frames.size());
        for (const ShotResult& shot : seen.shots)
            EXPECT_TRUE(shot.matched) << "shot " << shot.name << ": " << shot.differing << " pixels differ, "
                                      << shot.where << "; see " << shot.pictures << ".diff.png";
        if (HasFailure()) std::cout << "The page's console:\n" << seen.console;
        return seen;
    }

    // The page's working folder holds what the headless run's holds, byte for byte.
    void expectSameFiles(const fs::path& folder) {
        auto written = pageFiles(browser), wanted = filesIn(folder);
        for (const auto& [name, bytes] : wanted) {
            auto found = written.find(name);
            if (found == written.end())
                ADD_FAILURE() << "the page's folder lacks " << name;
            else
                EXPECT_TRUE(found->second == bytes) << name << " differs from the headless run's";
        }
        for (const auto& [name, bytes] : written)
            EXPECT_TRUE(wanted.count(name)) << "the page's folder has " << name << ", the headless run's does not";
    }

    static inline PageServer* server = nullptr;
    static inline std::string serverLog;
    static inline std::string serverTrouble;
    Browser browser;
    fs::path results, headlessFolder;
};

}  // namespace pagetest
