// SPDX-License-Identifier: MIT
// Drives a window through the X server's test extension, as a user's mouse would, and reads
// back what it shows: the time from a button press or a key press to the changed pixel (a colour
// step, a step of the zoomed view), pencil strokes of a given number of motion events, and a
// steady stream of pointer moves.
//
// Usage: vorpel-input-probe TITLE latency CLICKS
//        vorpel-input-probe TITLE keys PRESSES
//        vorpel-input-probe TITLE scroll PRESSES
//        vorpel-input-probe TITLE held MOVES
//        vorpel-input-probe TITLE strokes
//        vorpel-input-probe TITLE moves SECONDS PER-SECOND
// The window's inside is taken as the 320 × 200 frame scaled by a whole factor and centred. For
// the editor the probe first picks colour 4, so that the pencil paints on the black canvas.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

void pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// The frame's place on the screen.
struct Frame {
    Window window = 0;
    int left = 0, top = 0;  // the frame's top-left on the screen
    int scale = 1;
};

Window findByTitle(Display* display, Window under, const char* title) {
    char* name = nullptr;
    if (XFetchName(display, under, &name) && name) {
        bool found = std::strcmp(name, title) == 0;
        XFree(name);
        XWindowAttributes attributes;
        if (found && XGetWindowAttributes(display, under, &attributes) && attributes.map_state == IsViewable)
            return under;
    }
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) found = findByTitle(display, children[i], title);
    if (children) XFree(children);
    return found;
}

bool locate(Display* display, const char* title, Frame& frame) {
    for (int tries = 0; tries < 100 && !frame.window; ++tries) {
        frame.window = findByTitle(display, DefaultRootWindow(display), title);
        if (!frame.window) pause(0.1);
    }
    if (!frame.window) return false;
    XWindowAttributes attributes;
    XGetWindowAttributes(display, frame.window, &attributes);
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(display, frame.window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    frame.scale = std::max(1, std::min(attributes.width / 320, attributes.height / 200));
    frame.left = x + (attributes.width - 320 * frame.scale) / 2;
    frame.top = y + (attributes.height - 200 * frame.scale) / 2;
    return true;
}

// The middle of a frame pixel on the screen.
int screenX(const Frame& frame, int column) { return frame.left + column * frame.scale + frame.scale / 2; }
int screenY(const Frame& frame, int row) { return frame.top + row * frame.scale + frame.scale / 2; }

unsigned long pixelAt(Display* display, int x, int y) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return ~0ul;
    unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return pixel;
}

void moveTo(Display* display, int x, int y) {
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XFlush(display);
}

void button(Display* display, bool down) {
    XTestFakeButtonEvent(display, 1, down ? True : False, CurrentTime);
    XFlush(display);
}

void clickFrame(Display* display, const Frame& frame, int column, int row) {
    moveTo(display, screenX(frame, column), screenY(frame, row));
    pause(0.15);
    button(display, true);
    pause(0.1);
    button(display, false);
    pause(0.3);
}

// The canvas of the 20 × 20 start picture: cell (x, y) has its middle at frame pixel
// (42 + 5x, 50 + 5y).
int cellColumn(int x) { return 42 + 5 * x; }
int cellRow(int y) { return 50 + 5 * y; }

// Milliseconds from each press to the changed pixel under the pointer, on cells one after
// another (a cell the pencil has painted changes no more).
int latency(Display* display, const Frame& frame, int clicks) {
    std::vector<double> times;
    int missed = 0;
    for (int i = 0; i < clicks; ++i) {
        int x = screenX(frame, cellColumn(i % 20)), y = screenY(frame, cellRow(2 + i / 20));
        // The pixel looked at lies left of the pointer's tip, where the arrow does not cover it.
        int seenX = screenX(frame, cellColumn(i % 20) - 2);
        moveTo(display, x, y);
        pause(0.2);  // the move is shown and the program is idle again
        unsigned long before = pixelAt(display, seenX, y);
        button(display, true);
        auto pressed = Clock::now();
        bool changed = false;
        while (Clock::now() - pressed < std::chrono::seconds(1))
            if (pixelAt(display, seenX, y) != before) {
                changed = true;
                break;
            }
        auto shown = Clock::now();
        button(display, false);
        if (changed)
            times.push_back(std::chrono::duration<double, std::milli>(shown - pressed).count());
        else
            ++missed;
        pause(0.15);
    }
    std::sort(times.begin(), times.end());
    if (times.empty()) {
        std::printf("no click showed\n");
        return 1;
    }
    std::printf("%zu clicks: min %.1f ms, median %.1f ms, max %.1f ms", times.size(), times.front(),
                times[times.size() / 2], times.back());
    if (missed) std::printf(", %d never shown", missed);
    std::printf("\n");
    return 0;
}

// The frame as the screen shows it, one value a frame pixel.
std::vector<unsigned long> frameShown(Display* display, const Frame& frame) {
    std::vector<unsigned long> pixels;
    XImage* image = XGetImage(display, DefaultRootWindow(display), frame.left, frame.top, 320 * frame.scale,
                              200 * frame.scale, AllPlanes, ZPixmap);
    if (!image) return pixels;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) pixels.push_back(XGetPixel(image, x * frame.scale, y * frame.scale));
    XDestroyImage(image);
    return pixels;
}

void tapKey(Display* display, KeySym symbol) {
    KeyCode code = XKeysymToKeycode(display, symbol);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
}

// Milliseconds from each key press to the changed pixel: the first key, then the other and the
// first in turn, each undoing what the one before did. The pixel looked at is one that the first
// key changed.
int keyTimes(Display* display, const Frame& frame, KeySym first, KeySym back, int presses) {
    std::vector<unsigned long> before = frameShown(display, frame);
    tapKey(display, first);
    pause(0.5);
    std::vector<unsigned long> after = frameShown(display, frame);
    auto differs = std::mismatch(before.begin(), before.end(), after.begin());
    if (before.empty() || differs.first == before.end()) {
        std::printf("the key showed nothing\n");
        return 1;
    }
    std::size_t at = static_cast<std::size_t>(differs.first - before.begin());
    int x = screenX(frame, static_cast<int>(at % 320)), y = screenY(frame, static_cast<int>(at / 320));
    std::vector<double> times;
    int missed = 0;
    for (int i = 0; i < presses; ++i) {
        unsigned long shown = pixelAt(display, x, y);
        tapKey(display, i % 2 == 0 ? back : first);
        auto pressed = Clock::now();
        bool changed = false;
        while (Clock::now() - pressed < std::chrono::seconds(1))
            if (pixelAt(display, x, y) != shown) {
                changed = true;
                break;
            }
        if (changed)
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - pressed).count());
        else
            ++missed;
        pause(0.2);
    }
    std::sort(times.begin(), times.end());
    if (times.empty()) {
        std::printf("no key showed\n");
        return 1;
    }
    std::printf("%zu keys: min %.1f ms, median %.1f ms, max %.1f ms", times.size(), times.front(),
                times[times.size() / 2], times.back());
    if (missed) std::printf(", %d never shown", missed);
    std::printf("\n");
    return 0;
}

// The keypad's "+" and "-", which step the current colour up and back, through the program's
// main loop (which reads the mouse and the keys).
int keyLatency(Display* display, const Frame& frame, int presses) {
    return keyTimes(display, frame, XK_KP_Add, XK_KP_Subtract, presses);
}

// The zoomed view moved by one cell: a 100 × 100 picture (cell size 1 from (40, 48) on the
// canvas) with a line down its column 50, zoomed around its middle with Z, then Right and Left
// in turn, each of which redraws the canvas's 30 × 30 cells.
int scrollLatency(Display* display, const Frame& frame, int presses) {
    clickFrame(display, frame, 150, 5);  // Størrelse, " 100 x 100"
    clickFrame(display, frame, 160, 54);
    moveTo(display, screenX(frame, 90), screenY(frame, 48 + 35));
    pause(0.2);
    button(display, true);
    pause(0.2);
    moveTo(display, screenX(frame, 90), screenY(frame, 48 + 64));
    pause(0.2);
    button(display, false);
    moveTo(display, screenX(frame, 250), screenY(frame, 100));  // off the canvas: the view from (35, 35)
    pause(0.3);
    tapKey(display, XK_z);
    pause(0.5);
    return keyTimes(display, frame, XK_Right, XK_Left, presses);
}

// Milliseconds from each move with the button held to the newly painted cell: one stroke that
// steps from cell to next cell, pausing on each.
int heldMoves(Display* display, const Frame& frame, int moves) {
    std::vector<double> times;
    int missed = 0;
    moveTo(display, screenX(frame, cellColumn(0)), screenY(frame, cellRow(14)));
    pause(0.2);
    button(display, true);
    pause(0.2);
    for (int i = 1; i <= moves; ++i) {
        // To and fro, so that each move goes to the next cell (the pencil joins longer ones).
        int across = (i / 20) % 2 == 0 ? i % 20 : 19 - i % 20;
        int column = cellColumn(across), y = screenY(frame, cellRow(14 + i / 20));
        int seenX = screenX(frame, column - 2);
        unsigned long before = pixelAt(display, seenX, y);
        moveTo(display, screenX(frame, column), y);
        auto moved = Clock::now();
        bool changed = false;
        while (Clock::now() - moved < std::chrono::seconds(1))
            if (pixelAt(display, seenX, y) != before) {
                changed = true;
                break;
            }
        if (changed)
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - moved).count());
        else
            ++missed;
        pause(0.15);
    }
    button(display, false);
    std::sort(times.begin(), times.end());
    if (times.empty()) {
        std::printf("no move showed\n");
        return 1;
    }
    std::printf("%zu moves: min %.1f ms, median %.1f ms, max %.1f ms", times.size(), times.front(),
                times[times.size() / 2], times.back());
    if (missed) std::printf(", %d never shown", missed);
    std::printf("\n");
    return 0;
}

// Strokes across the 20 cells of one row, each with its number of motion events at its interval,
// each on a row of its own; then the painted cells of the row are counted.
int strokes(Display* display, const Frame& frame) {
    const int eventCounts[] = {6, 10, 20, 40};
    const int intervals[] = {4, 16, 30};
    int row = 1;
    for (int interval : intervals) {
        std::printf("%2d ms:", interval);
        for (int events : eventCounts) {
            int y = screenY(frame, cellRow(row++));
            int from = screenX(frame, cellColumn(0)), to = screenX(frame, cellColumn(19));
            std::vector<unsigned long> before;
            for (int c = 0; c < 20; ++c) before.push_back(pixelAt(display, screenX(frame, cellColumn(c) - 2), y));
            moveTo(display, from, y);
            pause(0.2);
            button(display, true);
            for (int e = 1; e <= events; ++e) {
                pause(interval / 1000.0);
                moveTo(display, from + (to - from) * e / events, y);
            }
            pause(interval / 1000.0);
            button(display, false);
            pause(0.4);
            int painted = 0;
            for (int c = 0; c < 20; ++c) painted += pixelAt(display, screenX(frame, cellColumn(c) - 2), y) != before[c];
            std::printf("  %2d events %2d of 20", events, painted);
        }
        std::printf("\n");
    }
    return 0;
}

// Moves the pointer to and fro over the canvas without a button.
int moves(Display* display, const Frame& frame, double seconds, int perSecond) {
    auto start = Clock::now();
    auto step = std::chrono::duration<double>(1.0 / perSecond);
    for (int i = 0; Clock::now() - start < std::chrono::duration<double>(seconds); ++i) {
        int phase = i % 80, column = phase < 40 ? phase : 80 - phase;
        moveTo(display, screenX(frame, cellColumn(0) + 2 * column), screenY(frame, cellRow(10) + (i % 7)));
        std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(step * (i + 1)));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(
            stderr,
            "usage: %s TITLE latency CLICKS | keys PRESSES | scroll PRESSES | held MOVES | strokes | moves SECONDS "
            "PER-SECOND | dump\n",
            argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no display\n");
        return 2;
    }
    Frame frame;
    if (!locate(display, argv[1], frame)) {
        std::fprintf(stderr, "no window titled %s\n", argv[1]);
        return 2;
    }
    std::string mode = argv[2];
    // The frame as the screen shows it, as a PPM picture, for looking at what a run left.
    if (mode == "dump") {
        std::printf("P3\n320 200\n255\n");
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                unsigned long p = pixelAt(display, screenX(frame, x), screenY(frame, y));
                std::printf("%lu %lu %lu\n", (p >> 16) & 255, (p >> 8) & 255, p & 255);
            }
        return 0;
    }
    if (mode == "moves" && argc >= 5) return moves(display, frame, std::atof(argv[3]), std::atoi(argv[4]));
    if (std::string(argv[1]) == "Vorpel") clickFrame(display, frame, 50, 182);  // colour 4
    if (mode == "latency") return latency(display, frame, argc >= 4 ? std::atoi(argv[3]) : 30);
    if (mode == "keys") return keyLatency(display, frame, argc >= 4 ? std::atoi(argv[3]) : 30);
    if (mode == "scroll") return scrollLatency(display, frame, argc >= 4 ? std::atoi(argv[3]) : 30);
    if (mode == "strokes") return strokes(display, frame);
    if (mode == "held") return heldMoves(display, frame, argc >= 4 ? std::atoi(argv[3]) : 30);
    std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
    return 2;
}
