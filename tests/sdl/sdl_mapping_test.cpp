// SPDX-License-Identifier: MIT
// The window back end's mappings: scaling, the pointer's driver units, the frame's colour
// conversion and the pacing's decisions.
#include "platform/sdl/sdl_mapping.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

// The scale is the largest whole number that fits both ways, and half the space left over goes
// before the frame. 1920 × 1080 holds six frames across but only five down, so the scale is 5,
// with (1920 - 1600) / 2 = 160 and (1080 - 1000) / 2 = 40. An odd remainder rounds down: 959 - 640
// = 319 gives 159. A window smaller than the frame gets negative offsets, so the middle of the
// frame is what shows.
TEST(WindowScaling, LargestWholeScaleFitsCentredWithBars) {
    const struct {
        int width, height;
        Letterbox expected;
    } cases[] = {
        {320, 200, {1, 0, 0, 320, 200}},
        {960, 600, {3, 0, 0, 960, 600}},
        {959, 600, {2, 159, 100, 640, 400}},  // one pixel short of 3 ×
        {1920, 1080, {5, 160, 40, 1600, 1000}},
        {1280, 1024, {4, 0, 112, 1280, 800}},
        {700, 1000, {2, 30, 300, 640, 400}},  // a tall window: bars above and below
        {2000, 410, {2, 680, 5, 640, 400}},
        {100, 50, {1, -110, -75, 320, 200}},  // smaller than the frame: never below 1 ×
    };
    for (const auto& c : cases) {
        Letterbox box = letterboxFor(c.width, c.height);
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_EQ(box.scale, c.expected.scale);
        EXPECT_EQ(box.x, c.expected.x);
        EXPECT_EQ(box.y, c.expected.y);
        EXPECT_EQ(box.width, c.expected.width);
        EXPECT_EQ(box.height, c.expected.height);
    }
}

// The window manager's frame is taken off the work area before the scale is found. 1920 × 1040
// less 2 × 41 leaves 999 rows, one short of five times 200, so the scale is 4; 1280 less 2 leaves
// 1278 columns, short of four times 320, so it is 3. Where not even one frame fits, the scale is
// still 1.
TEST(WindowScaling, FirstWindowIsTheLargestWholeScaleThatFitsWithItsFrame) {
    const struct {
        int width, height;            // the work area
        int frameWidth, frameHeight;  // the window manager's frame, both sides together
        int scale;
    } cases[] = {
        {1920, 1080, 0, 0, 5},   {1920, 1080, 2, 25, 5}, {1920, 1040, 2, 41, 4}, {3840, 2160, 0, 0, 10},
        {3840, 2112, 2, 30, 10}, {1280, 1024, 0, 0, 4},  {1280, 1024, 2, 25, 3}, {960, 600, 0, 0, 3},
        {800, 600, 0, 0, 2},     {959, 700, 0, 0, 2},    {640, 480, 2, 25, 1},   {400, 300, 0, 0, 1},
        {200, 100, 0, 0, 1},     {320, 200, 2, 25, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(initialWindowScale(c.width, c.height, c.frameWidth, c.frameHeight), c.scale)
            << c.width << " x " << c.height << " less " << c.frameWidth << " x " << c.frameHeight;
}

// The offset is taken off, the rest divided by the scale and rounded down, and only then is the
// column doubled. Doubling first would give odd columns: window pixel 2 at scale 3 would become 1
// instead of 0. Points outside the frame are held to its edge, columns 0 to 638 and rows 0 to 199.
TEST(PointerMapping, WindowPixelsGiveTwiceTheFrameColumnAndBarsAtTheEdges) {
    const Letterbox triple = letterboxFor(960, 600);    // scale 3, no bars
    const Letterbox barred = letterboxFor(1920, 1080);  // scale 5 at (160, 40)
    const Letterbox single = letterboxFor(320, 200);
    const Letterbox fullHd = letterboxFor(1280, 1024);  // scale 4 at (0, 112)
    const struct {
        const char* name;
        Letterbox box;
        int windowX, windowY;
        // In driver units: twice the frame column, and the plain row. For the top bar, (700 - 160)
        // / 5 = 108 gives 216, while row 3 lies above the frame and gives 0.
        DriverPoint expected;
    } cases[] = {
        {"top-left", triple, 0, 0, {0, 0}},
        {"any part of a pixel", triple, 2, 2, {0, 0}},
        {"next pixel", triple, 3, 3, {2, 1}},
        {"its last window pixel", triple, 5, 5, {2, 1}},
        // The rightmost window pixel of column 130 is still column 130: no "Ja" in a yes/no
        // dialog (260 < mouseX); of column 139 still "Rediger" on the menu bar (mouseX < 279).
        {"column 130 at its right edge", triple, 3 * 130 + 2, 80, {260, 26}},
        {"column 139 at its right edge", triple, 3 * 139 + 2, 5, {278, 1}},
        {"column 139 at scale 5", barred, 160 + 5 * 139 + 4, 45, {278, 1}},
        {"bottom-right", triple, 959, 599, {638, 199}},
        {"scale 1", single, 7, 9, {14, 9}},
        {"scale 5 offsets", barred, 160 + 12, 40 + 12, {4, 2}},
        {"scale 5 last of a pixel", barred, 160 + 14, 40, {4, 0}},
        {"left bar", barred, 10, 500, {0, 92}},
        {"right bar", barred, 1900, 500, {638, 92}},
        {"top bar", barred, 700, 3, {216, 0}},
        {"bottom bar", barred, 700, 1079, {216, 199}},
        {"corner bar", barred, 0, 0, {0, 0}},
        {"just left of the frame", barred, 159, 40, {0, 0}},
        {"full screen top bar", fullHd, 521, 50, {260, 0}},
        {"full screen", fullHd, 4 * 130 + 3, 112 + 4 * 85 + 3, {260, 85}},
        {"outside the window", triple, -50, 2000, {0, 199}},
    };
    for (const auto& c : cases) {
        DriverPoint at = driverPointAt(c.windowX, c.windowY, c.box);
        EXPECT_EQ(at.x, c.expected.x) << c.name;
        EXPECT_EQ(at.y, c.expected.y) << c.name;
    }
    // Always even, at every scale and every pixel.
    for (int scale = 1; scale <= 6; ++scale) {
        // The spare 5 columns and 9 rows put bars round the frame without reaching the next scale.
        Letterbox box = letterboxFor(320 * scale + 5, 200 * scale + 9);
        // Runs from three pixels left of the window to three past its right side, so the bars and
        // the clamping at both edges are covered too.
        for (int x = -3; x < 320 * scale + 8; ++x) ASSERT_EQ(driverPointAt(x, 17, box).x % 2, 0) << scale << " " << x;
    }
    // driverPointAt gives an edge position for a point in a bar, so it cannot tell the two apart;
    // onFrame does. The frame at scale 5 covers columns 160 to 1759 and rows 40 to 1039, both ends
    // included.
    EXPECT_TRUE(onFrame(160, 40, barred));
    EXPECT_TRUE(onFrame(1759, 1039, barred));
    EXPECT_FALSE(onFrame(159, 500, barred));
    EXPECT_FALSE(onFrame(1760, 500, barred));
    EXPECT_FALSE(onFrame(700, 1040, barred));
}

TEST(PointerMapping, WarpTargetsMapBackToTheSameDriverPosition) {
    // A warped system pointer must read back where the program put it, or the drawn pointer
    // would jump on the warp's own motion.
    for (int scale : {1, 2, 3, 4, 5}) {
        // The spare 7 and 3 pixels give offsets of 3 and 1, so a mapping that forgets them in one
        // direction does not come back to the same place.
        Letterbox box = letterboxFor(320 * scale + 7, 200 * scale + 3);
        ASSERT_EQ(box.scale, scale);
        // Steps of two, since driverPointAt yields even columns only and an odd one could not come
        // back.
        for (int x = 0; x < deviceWidth; x += 2)
            for (int y : {0, 1, 99, 198, 199}) {
                // Any window pixel inside the frame pixel's scaled square would do; the test asks
                // only that it reads back as the same position.
                WindowPoint pixel = windowPixelFor({x, y}, box);
                DriverPoint back = driverPointAt(pixel.x, pixel.y, box);
                ASSERT_EQ(back.x, x) << "scale " << scale << " y " << y;
                ASSERT_EQ(back.y, y) << "scale " << scale << " x " << x;
            }
    }
}

TEST(FrameConversion, RegistersWidenToEightBitsAndEveryPixelFollowsItsRegister) {
    std::vector<std::uint8_t> registers(768, 0);
    // The register's number, then its red, green and blue. In the last row the bits above the low
    // six must drop out: 0xFF and 0x7F both count as 63, and 0x40 as 0.
    const int components[][4] = {{1, 63, 0, 0}, {2, 0, 63, 0}, {3, 0, 0, 63}, {4, 1, 16, 32}, {5, 0xFF, 0x40, 0x7F}};
    // Three bytes to a register, so register 4 fills bytes 12 to 14.
    for (const auto& c : components)
        for (int k = 0; k < 3; ++k) registers[3 * c[0] + k] = static_cast<std::uint8_t>(c[k + 1]);
    ColourTable colours = colourTableFor(registers.data());
    // Register 0 was left at zero and gives opaque black: the top byte is full in every colour
    // checked here.
    EXPECT_EQ(colours[0], 0xFF000000u);
    EXPECT_EQ(colours[1], 0xFFFF0000u);
    EXPECT_EQ(colours[2], 0xFF00FF00u);
    EXPECT_EQ(colours[3], 0xFF0000FFu);
    EXPECT_EQ(colours[4], 0xFF044182u);  // 1 -> 4, 16 -> 65, 32 -> 130
    EXPECT_EQ(colours[5], 0xFFFF00FFu);  // only the low 6 bits count

    std::vector<std::uint8_t> pixels(screenWidth * screenHeight, 0);
    // 320 is not a multiple of 7, so each row starts five steps further on in the pattern than the
    // one above, and a row taken from the wrong place shows.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i % 7);
    const int pitch = screenWidth + 16;  // a texture's rows may be longer than the frame's
    // The filler is not a colour of the table, so a pixel that was never written, or one written
    // past a row's end, can be told from a converted one.
    std::vector<std::uint32_t> out(pitch * screenHeight, 0xDEADBEEF);
    convertFrameRect(pixels.data(), colours, out.data(), pitch, 1, {0, 0, screenWidth, screenHeight});
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x)
            ASSERT_EQ(out[y * pitch + x], colours[pixels[y * screenWidth + x]]) << x << ", " << y;
        ASSERT_EQ(out[y * pitch + screenWidth], 0xDEADBEEFu) << "row " << y << " overran";
    }
}

TEST(FrameConversion, ArrowPointerHasItsTipAtThePositionAndClipsAtTheEdges) {
    const std::uint32_t black = 0xFF000000u, white = 0xFFFFFFFFu, ground = 0xFF123456u;
    // One place with the whole arrow on the frame, one near the far corner, one with only the tip
    // left, one with the tip itself off the frame, and the first corner.
    const struct { int column, row; } places[] = {{100, 50}, {315, 195}, {319, 199}, {-3, -4}, {0, 0}};
    for (const auto& at : places) {
        // The buffer has no spare columns, so an arrow that is not clipped at the right edge would
        // run on into the start of the next row, where the check below expects the ground colour.
        std::vector<std::uint32_t> out(screenWidth * screenHeight, ground);
        drawArrowPointer(out.data(), screenWidth, at.column, at.row);
        int outline = 0, fill = 0;
        for (int y = 0; y < screenHeight; ++y)
            for (int x = 0; x < screenWidth; ++x) {
                std::uint32_t p = out[y * screenWidth + x];
                bool inArrow = x >= at.column && x < at.column + arrowWidth && y >= at.row && y < at.row + arrowHeight;
                if (!inArrow) {
                    ASSERT_EQ(p, ground) << x << ", " << y;
                }
                outline += p == black;
                fill += p == white;
            }
        // With the tip off the frame the index would be negative or name another pixel.
        if (at.column >= 0 && at.row >= 0) {
            EXPECT_EQ(out[at.row * screenWidth + at.column], black) << "tip at " << at.column << ", " << at.row;
        }
        // Only this place is used for the shape, because the arrow is whole there and every
        // neighbour looked up below lies inside the buffer.
        if (at.column == 100) {
            // A white body wholly inside a black outline, so the arrow shows on any colour.
            EXPECT_GT(fill, 10);
            EXPECT_GT(outline, 10);
            for (int y = at.row; y < at.row + arrowHeight; ++y)
                for (int x = at.column; x < at.column + arrowWidth; ++x) {
                    if (out[y * screenWidth + x] != white) continue;
                    // The pixels left, right, above and below, as steps in the row-by-row buffer.
                    // A white pixel next to the ground would mean a gap in the outline.
                    for (int n : {-1, 1, -screenWidth, screenWidth})
                        EXPECT_NE(out[y * screenWidth + x + n], ground) << "fill at " << x << ", " << y << " is open";
                }
        }
    }
}

// The expected rectangle spans the outermost changed pixels, both included. For (300, 10) and (20,
// 150) it starts at (20, 10) and is 300 - 20 + 1 = 281 wide and 150 - 10 + 1 = 141 high.
TEST(FrameConversion, ChangedRectHoldsEveryDifferingPixelAndNoMore) {
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> changed;  // pixels (x, y) that differ
        FrameRect expected;
    } cases[] = {
        {"nothing", {}, {}},
        {"one pixel", {{7, 9}}, {7, 9, 1, 1}},
        {"the corners", {{0, 0}, {319, 199}}, {0, 0, 320, 200}},
        {"two apart", {{300, 10}, {20, 150}}, {20, 10, 281, 141}},
        {"one row", {{5, 199}, {6, 199}, {200, 199}}, {5, 199, 196, 1}},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> before(screenWidth * screenHeight, 3), now = before;
        for (auto [x, y] : c.changed) now[y * screenWidth + x] = 4;
        FrameRect rect = changedRect(now.data(), before.data());
        EXPECT_EQ(rect.empty(), c.expected.empty()) << c.name;
        // An empty rectangle has no position worth comparing.
        if (rect.empty()) continue;
        EXPECT_EQ(rect.x, c.expected.x) << c.name;
        EXPECT_EQ(rect.y, c.expected.y) << c.name;
        EXPECT_EQ(rect.width, c.expected.width) << c.name;
        EXPECT_EQ(rect.height, c.expected.height) << c.name;
    }
    // This one ends at -5 both ways, so nothing of it is on the frame.
    EXPECT_TRUE(clipToFrame({-10, -10, 5, 5}).empty());
    // The union runs from the frame's first pixel to the arrow's far side by the opposite corner,
    // and clipping holds it to the frame's own size.
    FrameRect clipped = clipToFrame(unite(arrowRect(316, 195), {0, 0, 1, 1}));
    EXPECT_EQ(clipped.width, 320);
    EXPECT_EQ(clipped.height, 200);
}

TEST(FrameConversion, ARectangleConvertsAtItsScaleAndLeavesTheRestAlone) {
    std::vector<std::uint8_t> registers(768, 0), pixels(screenWidth * screenHeight);
    // Values stay at 60 or below, so they fit the six bits that count.
    for (std::size_t i = 0; i < registers.size(); ++i) registers[i] = static_cast<std::uint8_t>(i % 61);
    // Neighbours in a row differ by 13 and those in a column by 65, modulo 256, and neither pair
    // shares a colour. A conversion that is off by one pixel either way therefore shows.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 13 + i / 320);
    ColourTable colours = colourTableFor(registers.data());
    const std::uint32_t untouched = 0xDEADBEEF;
    for (int scale : {1, 2, 3}) {
        const int pitch = screenWidth * scale + 5;
        std::vector<std::uint32_t> out(static_cast<std::size_t>(pitch) * screenHeight * scale, untouched);
        // Only 10 × 10 of its 20 × 20 pixels are on the frame. At scale 3 these fill columns 930
        // to 959 and rows 570 to 599 of the output.
        const FrameRect rect{310, 190, 20, 20};  // reaches past the frame's corner
        convertFrameRect(pixels.data(), colours, out.data(), pitch, scale, rect);
        for (int y = 0; y < screenHeight * scale; ++y)
            for (int x = 0; x < pitch; ++x) {
                int column = x / scale, row = y / scale;
                // The first test keeps out the five spare columns at a row's end. At scale 1, x =
                // 322 passes column >= 310 although it is no frame column, and the next line would
                // then read a pixel that is not in that row.
                bool inside = x < screenWidth * scale && column >= 310 && row >= 190;
                std::uint32_t wanted = inside ? colours[pixels[row * screenWidth + column]] : untouched;
                ASSERT_EQ(out[static_cast<std::size_t>(y) * pitch + x], wanted)
                    << "scale " << scale << " at " << x << ", " << y;
            }
    }
    // The arrow at scale 3 is the arrow at scale 1, each pixel a 3 × 3 square.
    std::vector<std::uint32_t> single(screenWidth * screenHeight, 1), triple(9 * screenWidth * screenHeight, 1);
    // Both calls give the position in frame pixels, (40, 30), and only the scale differs. The
    // colours 7 and 8 differ from the ground, 1, so the comparison covers the arrow's shape as
    // well as its place.
    drawArrowPointer(single.data(), screenWidth, 40, 30, 1, 7, 8);
    drawArrowPointer(triple.data(), 3 * screenWidth, 40, 30, 3, 7, 8);
    for (int y = 0; y < 3 * screenHeight; ++y)
        for (int x = 0; x < 3 * screenWidth; ++x)
            ASSERT_EQ(triple[static_cast<std::size_t>(y) * 3 * screenWidth + x], single[(y / 3) * screenWidth + x / 3])
                << x << ", " << y;
}

// A poll goes without sleep only when its loop has something to do at once: fresh input, a key or
// a queued reading that this loop is known to read, or a drawn frame that may be presented now. In
// every other case here it sleeps, so that a waiting loop does not spin.
TEST(Pacing, APollSleepsUnlessItsLoopHasInputToReadOrAPresentToMake) {
    using std::chrono::milliseconds;
    // The limit is 100 ms and is itself too late: a loop that read the keys 99 ms ago counts as
    // reading them, one at 100 ms does not.
    const auto now = milliseconds(0), lately = milliseconds(99), longAgo = milliseconds(100);
    const struct {
        const char* name;
        // Facts not named keep their defaults, and those named must stand in the order PollFacts
        // declares them. The case with a waiting key and only the pointer read lately relies on
        // the default for the keys counting as long ago.
        PollFacts facts;
        bool sleeps;
    } cases[] = {
        {"nothing happened", {}, true},
        {"events came", {.inputSincePoll = true}, false},
        {"just after a key or a click", {.unpaced = true}, false},
        {"a key waits for this key poll", {.keyWaiting = true, .sinceKeysRead = now}, false},
        {"a key waits, the loop read the keys lately", {.keyWaiting = true, .sinceKeysRead = lately}, false},
        // The loop reads only the mouse or the clock (a release wait, a timed wait): the key
        // is left for a later reader, and the poll sleeps.
        {"a key waits, the keys read long ago", {.keyWaiting = true, .sinceKeysRead = longAgo}, true},
        {"the loop reads the keys, none waits", {.sinceKeysRead = now}, true},
        {"readings queued for this reading", {.readingsQueued = true, .sincePointerRead = now}, false},
        {"readings queued, the pointer read long ago", {.readingsQueued = true, .sincePointerRead = longAgo}, true},
        {"a key waits, the pointer read lately", {.keyWaiting = true, .sincePointerRead = now}, true},
        {"drew, and presented at once", {.changed = true}, false},
        {"drew, and the present waits", {.changed = true, .presentHeld = true}, true},
        {"a present waits, nothing drawn", {.presentHeld = true}, true},
        {"drew, the present waits, a key for this poll",
         {.keyWaiting = true, .sinceKeysRead = now, .changed = true, .presentHeld = true},
         false},
    };
    for (const auto& c : cases) EXPECT_EQ(pollSleeps(c.facts), c.sleeps) << c.name;
}

// Both times must have reached 100 ms, and 100 itself is enough. A present 500 ms old is not
// reason enough when the program waited only 99 ms ago.
TEST(Pacing, ALongOperationShowsItsProgressAtMostEveryHundredMilliseconds) {
    using std::chrono::milliseconds;
    const struct {
        int sinceWaiting, sincePresent;
        bool due;
    } cases[] = {
        {0, 500, false},   // it has just begun to draw: the frame shows when the program waits
        {99, 500, false},  // still within its first 100 ms
        {100, 500, true},  // drawing for 100 ms: its progress shows
        {400, 99, false},  // shown less than 100 ms ago
        {400, 100, true},  // and again 100 ms later
        {1000, 1000, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(progressDue(milliseconds(c.sinceWaiting), milliseconds(c.sincePresent)), c.due)
            << c.sinceWaiting << " ms since the program waited, " << c.sincePresent << " ms since the present";
}
