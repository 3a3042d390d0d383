// SPDX-License-Identifier: MIT
// PNG pictures and numbered frames in the page: uploaded through its button, listed by the BIN
// open, played back while the browser goes on drawing and answering, the next frame opened and
// saved with F9; every shot and every file equal the headless run's.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/palette_table.h"
#include "files/png_test_support.h"
#include "web/page_fixture.h"

namespace fs = std::filesystem;

namespace {

using pagetest::freshFolder, pagetest::PageTest, pagetest::readWhole, pagetest::scenarioOf;

// The two frames' canvas: cells of 5 pixels from (65, 73) for 10 × 10 pictures.
constexpr char framesAndSave[] = R"(
shot splash
key space
key F4
shot listed           # blomst.BIN, fugl1.png, fugl2.png, hus.BIN
key Down
key Return
shot first_frame
key a
wait 1
key space
shot played
key Next              # fugl2.png
shot second_frame
click 49 182
click 82 95
key F9
shot name_asked
key Return
shot saved
key space
shot back
)";

// A 10 × 10 indexed PNG in a 6-bit palette with entry 0 transparent, as F9 writes them: index
// (x + y + shift) % 7 at each pixel.
pngtest::Bytes frame(int shift) {
    PaletteTable palette = defaultPalette;
    for (int i = 0; i < 48; ++i) palette[i] = static_cast<std::uint8_t>((i * 11) % 64);
    pngtest::Bytes indices;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) indices.push_back(static_cast<std::uint8_t>((x + y + shift) % 7));
    return pngtest::indexedPng(10, 10, indices, pngtest::widened(palette, 16), {0});
}

void writeFile(const fs::path& path, const pngtest::Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(PageTest, OpensUploadedPngFramesPlaysThemAndSavesWithF9) {
    fs::path chosen = freshFolder(results / "chosen");
    for (int number : {1, 2}) {
        std::string name = "fugl" + std::to_string(number) + ".png";
        writeFile(chosen / name, frame(number));
        fs::copy_file(chosen / name, headlessFolder / name);
    }
    Scenario scenario = scenarioOf("frames", framesAndSave);
    HeadlessSession expected = runHeadlessIn(scenario, headlessFolder);
    ASSERT_EQ(expected.outcome.ending, headless::Ending::scriptRanDry);
    pngtest::IndexedFile saved = pngtest::readIndexed((headlessFolder / "fugl2.png").string());
    ASSERT_TRUE(saved.read);
    ASSERT_EQ(saved.indices.size(), 100u);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(saved.indices[static_cast<std::size_t>(y) * 10 + x], x == 3 && y == 4 ? 4 : (x + y + 2) % 7)
                << "the scenario paints cell (3, 4) of the second frame alone; pixel (" << x << ", " << y << ")";

    // The files come in through the page's button before the program leaves its splash.
    ASSERT_TRUE(browser.navigate(server->address())) << browser.lastFailure();
    ASSERT_TRUE(browser.waitFor("typeof Module === 'object' && Module.vorpel.firstFrameAt > 0", 30));
    EXPECT_TRUE(browser.evaluate("document.getElementById('upload').accept.split(',').includes('.png')") == true)
        << browser.evaluate("document.getElementById('upload').accept").dump();
    ASSERT_TRUE(browser.chooseFiles("#upload", {(chosen / "fugl1.png").string(), (chosen / "fugl2.png").string()}))
        << browser.lastFailure();
    ASSERT_TRUE(browser.waitFor("document.getElementById('status').textContent.startsWith('fugl2.png')", 10))
        << browser.evaluate("document.getElementById('status').textContent").dump();
    EXPECT_TRUE(browser.evaluate("document.getElementById('status').className") != "failure");

    // Up to the playback's start, then the playback watched, then the rest.
    auto playing = std::find_if(scenario.steps.begin(), scenario.steps.end(),
                                [](const ScenarioStep& step) { return step.kind == ScenarioStep::Kind::wait; });
    ASSERT_NE(playing, scenario.steps.end());
    Scenario before = scenario, after = scenario;
    before.steps.assign(scenario.steps.begin(), playing);
    after.steps.assign(playing, scenario.steps.end());
    HeadlessSession expectedBefore = expected, expectedAfter = expected;
    auto shotsBefore = std::count_if(before.steps.begin(), before.steps.end(),
                                     [](const ScenarioStep& step) { return step.kind == ScenarioStep::Kind::shot; });
    expectedBefore.frames.resize(static_cast<std::size_t>(shotsBefore));
    expectedAfter.frames.erase(expectedAfter.frames.begin(), expectedAfter.frames.begin() + shotsBefore);

    runPage(before, expectedBefore, false);
    // Playback waits through the page's pacing: the browser keeps presenting its frames and
    // answering in the meantime, instead of hanging in one long call.
    auto presents = [&] { return browser.evaluate("Module.vorpel.presents"); };
    nlohmann::json first = presents();
    ASSERT_TRUE(first.is_number()) << browser.lastFailure();
    sleepFor(0.6);
    nlohmann::json later = presents();
    ASSERT_TRUE(later.is_number()) << browser.lastFailure();
    EXPECT_GE(later.get<int>() - first.get<int>(), 2) << "the page presented too few of the frames played";
    runPage(after, expectedAfter, false);
    expectSameFiles(headlessFolder);
}

}  // namespace
