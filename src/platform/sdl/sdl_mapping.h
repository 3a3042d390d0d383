// SPDX-License-Identifier: MIT
// Pure mappings of the window back end: keys and typed text to key codes, the window's scaling,
// window pixels to driver units, the frame's conversion to true colour and what a present must
// convert again, and the pacing's decisions. No window needed.
#pragma once

#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/display.h"

// --- Keyboard

// What a key press means: a key for the program's buffer (possibly none), or the window's own
// full-screen switch, which never reaches the program.
struct KeyAction {
    KeyCode key;
    bool toggleFullScreen = false;
    // A keypad key: a cursor key, unless the press types a digit (NumLock on), whose text then
    // comes in its place.
    bool unlessTyped = false;
};

// Shift and Ctrl as the program sees them, from SDL's modifier state.
KeyModifiers keyModifiersOf(std::uint16_t mod);

// The key code of a key without a character (Enter, Escape, function and cursor keys, Ctrl with
// a letter), as the PC's keyboard gives it; printable keys give nothing here, they come as text.
KeyAction keyActionFor(const SDL_Keysym& keysym);

// The code page 865 characters of typed text, one key each, with the modifiers held while it was
// typed; characters the page lacks are dropped, and so is text typed with Ctrl or Alt (not AltGr).
std::string keysForText(std::string_view utf8, std::uint16_t modifiers);

// --- Window and pointer

inline constexpr int deviceWidth = 2 * screenWidth;  // driver units across the frame
inline constexpr int deviceHeight = screenHeight;

// Where the frame sits in the window: scaled by a whole factor, centred, with bars around it.
struct Letterbox {
    int scale = 1;
    int x = 0;
    int y = 0;
    int width = screenWidth;
    int height = screenHeight;
};

// The largest whole scale of the frame that fits the window (at least 1), centred.
Letterbox letterboxFor(int windowWidth, int windowHeight);

// The scale of the window as first opened: the largest whole one at which the window, with the
// frame the window manager puts round it, fits the work area; at least 1.
int initialWindowScale(int areaWidth, int areaHeight, int frameWidth, int frameHeight);

// A position in driver units: x counts half frame pixels, y frame rows.
struct DriverPoint {
    int x = 0;
    int y = 0;
};

// --- Pointer readings

// The readings kept while a button is held, for the program one at a time: a stroke then loses
// no position, and a click within one batch of events still reads as down once. Kept adds one;
// when the readings are full, the oldest that changes no button makes room for it.
void keepReading(std::deque<PointerDevice>& readings, const PointerDevice& reading);
// The program's next reading: the oldest kept, else the device as it is now.
PointerDevice takeReading(std::deque<PointerDevice>& readings, const PointerDevice& now);
// After a warp to the point, the readings kept from before it are there; their buttons stay.
void moveReadingsTo(std::deque<PointerDevice>& readings, DriverPoint at);

// The driver position under a window pixel, clamped to the frame (0..638, 0..199), so the bars
// give the nearest frame edge. x is twice the frame column under the pixel, always even, as the
// driver counts it in the 320 × 200 mode.
DriverPoint driverPointAt(int windowX, int windowY, const Letterbox& box);

// The top-left window pixel of the frame pixel at a driver position.
struct WindowPoint {
    int x = 0;
    int y = 0;
};
WindowPoint windowPixelFor(DriverPoint point, const Letterbox& box);

// Whether a window pixel lies on the frame rather than in the bars.
bool onFrame(int windowX, int windowY, const Letterbox& box);

// --- Presenting

// 8-bit opaque ARGB for each colour index, widened from the 6-bit registers.
using ColourTable = std::array<std::uint32_t, 256>;

// The colour table of the 256 registers (red, green, blue, 6 bits each).
ColourTable colourTableFor(const std::uint8_t* registers);

// A rectangle of frame pixels; empty when its width or height is 0.
struct FrameRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

// The smallest rectangle holding both.
FrameRect unite(const FrameRect& a, const FrameRect& b);
// The part of a rectangle that lies on the frame.
FrameRect clipToFrame(const FrameRect& rect);
// The smallest rectangle holding every pixel in which two 320 × 200 frames differ.
FrameRect changedRect(const std::uint8_t* now, const std::uint8_t* before);

// Converts a rectangle of the frame into 32-bit rows of pitch pixels each at a whole scale:
// frame pixel (x, y) fills the scale × scale square at (x · scale, y · scale) of out.
void convertFrameRect(const std::uint8_t* pixels, const ColourTable& colours, std::uint32_t* out, int pitch, int scale,
                      const FrameRect& rect);

// The pointer as a present draws it: whether it shows, and the frame pixel of its tip.
struct ShownPointer {
    bool shown = false;
    int column = -1;
    int row = -1;
};

// What the screen shows now of the frame and the pointer, so that a present converts only what
// changed since.
struct ShownFrame {
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(screenWidth * screenHeight);
    std::vector<std::uint8_t> registers = std::vector<std::uint8_t>(768);
    ShownPointer pointer;
};

// Whether the pointer shows otherwise than the screen shows it.
bool pointerChanged(const ShownFrame& shown, const ShownPointer& pointer);
// The frame rectangle a present converts again: all of it when whole, else what changed of the
// frame's pixels since and the pointer's old and new places.
FrameRect rectToRedraw(const ShownFrame& shown, const std::uint8_t* pixels, const ShownPointer& pointer, bool whole);
// Remembers the frame and the pointer as the screen now shows them.
void rememberShown(ShownFrame& shown, const std::uint8_t* pixels, const std::uint8_t* registers,
                   const ShownPointer& pointer);

// The local time of day in seconds, in the whole hundredths the PC's clock counted.
double localSecondsInHundredths();
// The time until the next of those hundredths, which a wait on the clock sleeps at most.
std::chrono::steady_clock::duration untilNextHundredth();

inline constexpr int arrowWidth = 8;
inline constexpr int arrowHeight = 12;

// The frame rectangle the arrow covers with its tip at a frame pixel, before clipping.
inline FrameRect arrowRect(int column, int row) { return {column, row, arrowWidth, arrowHeight}; }

// Draws the arrow pointer with its tip at a frame pixel over converted rows of the given scale,
// clipped to the frame, in an outline and a fill colour of the rows' own format.
void drawArrowPointer(std::uint32_t* out, int pitch, int column, int row, int scale = 1,
                      std::uint32_t outline = 0xFF000000u, std::uint32_t fill = 0xFFFFFFFFu);

// --- Pacing

// What a poll from outside a drawing knows once it has taken in the events.
struct PollFacts {
    bool inputSincePoll = false;  // events came since the last such poll
    bool keyWaiting = false;      // a key waits in the buffer
    bool readingsQueued = false;  // pointer readings wait for the program
    // Since the program last read the keys, or the pointer: the poll's own reading counts.
    std::chrono::steady_clock::duration sinceKeysRead = std::chrono::hours(1);
    std::chrono::steady_clock::duration sincePointerRead = std::chrono::hours(1);
    bool unpaced = false;      // shortly after a key or a click
    bool changed = false;      // the program drew since the last such poll
    bool drewBefore = false;   // the poll before this one found a change: the loop may draw more
    bool presentHeld = false;  // a present is held back until it is due
    // For a present that is due: anything drawn since the poll before, shown already or not; the
    // poll before held its present back for this pass's drawing; and how long the frame has
    // differed from what the window shows (long ago when it does not).
    bool drawn = false;
    bool gathering = false;
    std::chrono::steady_clock::duration sinceChange = std::chrono::hours(1);
};

// A key or a pointer reading that waits keeps the polls awake while the program has read that
// input this recently: a loop that reads it gets it at once, a loop that does not (a release
// wait with a key typed, a message box's timed wait with a click's release queued) sleeps.
inline constexpr std::chrono::milliseconds readerLately{100};

// Whether the poll sleeps until the next event or the next thing due: not while there is input
// for a loop that reads it, nor shortly after a key or a click. A pass that drew sleeps only
// when its present is held back: a loop that draws on every pass runs once a present. The pass
// after one that drew and presented runs without sleeping: it may draw what the same input asks
// for next (a rectangle's outline follows its corner a pass later).
bool pollSleeps(const PollFacts& facts);

// How long a change waits at most for the drawing of the passes right after it.
inline constexpr std::chrono::milliseconds gatherSpan{2};

// Whether a present that is due waits for what the next pass draws, so that a change drawn over
// two passes (a rectangle's outline taken off at its old corner, then drawn at the new one) goes
// out whole in one present rather than a display frame apart. Only the poll that found the change
// and the one after it wait, the pass that does not sleep since it may draw more; and only while
// the frame has differed for less than gatherSpan, and until that next pass has drawn something.
bool presentGathers(const PollFacts& facts);

// How often an operation that goes on drawing without waiting for input shows its progress.
inline constexpr std::chrono::milliseconds progressInterval{100};

// Whether an operation still drawing shows its progress now, given how long ago the program
// last waited for input and how long ago the window was last presented: only once it has drawn
// for progressInterval, and then at most once every progressInterval.
bool progressDue(std::chrono::steady_clock::duration sinceWaitingPoll,
                 std::chrono::steady_clock::duration sincePresent);
