// SPDX-License-Identifier: MIT
// The window back end's pure mappings: key tables, text to code page 865, scaling and pointer
// arithmetic, and the colour conversion of a present.
#include "platform/sdl/sdl_mapping.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <ctime>

#include "core/codepage.h"
#include "core/palette_table.h"

namespace {

// A key without a character and its PC scan codes: alone (or with Shift), with Ctrl, with Alt.
// 0 where the PC gives no code.
struct ExtendedKey {
    SDL_Scancode scancode;
    int plain, withCtrl, withAlt;
};

// The grey cursor block; the keypad's copies of it work the same with NumLock off.
constexpr ExtendedKey cursorKeys[] = {
    {SDL_SCANCODE_HOME, 71, 119, 151},   {SDL_SCANCODE_UP, 72, 141, 152},       {SDL_SCANCODE_PAGEUP, 73, 132, 153},
    {SDL_SCANCODE_LEFT, 75, 115, 155},   {SDL_SCANCODE_RIGHT, 77, 116, 157},    {SDL_SCANCODE_END, 79, 117, 159},
    {SDL_SCANCODE_DOWN, 80, 145, 160},   {SDL_SCANCODE_PAGEDOWN, 81, 118, 161}, {SDL_SCANCODE_INSERT, 82, 146, 162},
    {SDL_SCANCODE_DELETE, 83, 147, 163},
};

struct KeypadKey {
    SDL_Scancode keypad;
    SDL_Scancode cursor;
};

constexpr KeypadKey keypadCursorKeys[] = {
    {SDL_SCANCODE_KP_7, SDL_SCANCODE_HOME},   {SDL_SCANCODE_KP_8, SDL_SCANCODE_UP},
    {SDL_SCANCODE_KP_9, SDL_SCANCODE_PAGEUP}, {SDL_SCANCODE_KP_4, SDL_SCANCODE_LEFT},
    {SDL_SCANCODE_KP_6, SDL_SCANCODE_RIGHT},  {SDL_SCANCODE_KP_1, SDL_SCANCODE_END},
    {SDL_SCANCODE_KP_2, SDL_SCANCODE_DOWN},   {SDL_SCANCODE_KP_3, SDL_SCANCODE_PAGEDOWN},
    {SDL_SCANCODE_KP_0, SDL_SCANCODE_INSERT}, {SDL_SCANCODE_KP_PERIOD, SDL_SCANCODE_DELETE},
};

struct Modifiers {
    bool shift, ctrl, alt;
};

Modifiers modifiersOf(std::uint16_t mod) {
    return {(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0};
}

KeyCode character(int code) { return KeyCode(1, static_cast<char>(code)); }

// NUL and the scan code; written out here so these mappings need none of the screen's code.
KeyCode extended(int scanCode) { return KeyCode{'\0', static_cast<char>(scanCode)}; }

KeyCode extendedFor(const ExtendedKey& key, Modifiers held) {
    int code = held.alt ? key.withAlt : held.ctrl ? key.withCtrl : key.plain;
    return code == 0 ? KeyCode{} : extended(code);
}

// F1..F10 and F12; F11 is the window's.
KeyCode functionKey(SDL_Scancode scancode, Modifiers held) {
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
        int i = scancode - SDL_SCANCODE_F1;
        return extended((held.alt ? 104 : held.ctrl ? 94 : held.shift ? 84 : 59) + i);
    }
    if (scancode == SDL_SCANCODE_F12) return extended(held.alt ? 140 : held.ctrl ? 138 : held.shift ? 136 : 134);
    return {};
}

// The cursor key a keypad key stands for. Whether the press moves the cursor or types a digit
// depends on NumLock and Shift as the window system sees them, so the text event decides.
const ExtendedKey* keypadCursorKey(SDL_Scancode scancode) {
    for (const auto& pair : keypadCursorKeys)
        if (pair.keypad == scancode)
            for (const auto& key : cursorKeys)
                if (key.scancode == pair.cursor) return &key;
    return nullptr;
}

}  // namespace

KeyModifiers keyModifiersOf(std::uint16_t mod) { return {(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0}; }

KeyAction keyActionFor(const SDL_Keysym& keysym) {
    Modifiers held = modifiersOf(keysym.mod);
    switch (keysym.scancode) {
        case SDL_SCANCODE_F11: return {{}, true};
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_RETURN2:
        case SDL_SCANCODE_KP_ENTER:
            if (held.alt) return {{}, true};
            return {character(held.ctrl ? 10 : 13)};
        case SDL_SCANCODE_ESCAPE: return {character(27)};
        case SDL_SCANCODE_BACKSPACE: return {character(held.ctrl ? 127 : 8)};
        case SDL_SCANCODE_TAB: return {held.shift ? extended(15) : character(9)};
        default: break;
    }
    if (KeyCode key = functionKey(keysym.scancode, held); !key.empty()) return {key};
    for (const auto& key : cursorKeys)
        if (key.scancode == keysym.scancode) return {extendedFor(key, held)};
    if (const ExtendedKey* key = keypadCursorKey(keysym.scancode)) return {extendedFor(*key, held), false, true};
    // Ctrl with a letter of the layout gives its control character; text is dropped under Ctrl.
    if (held.ctrl && !held.alt && keysym.sym >= SDLK_a && keysym.sym <= SDLK_z)
        return {character(keysym.sym - SDLK_a + 1)};
    return {};
}

std::string keysForText(std::string_view utf8, std::uint16_t modifiers) {
    // AltGr (right Alt, or the mode switch) composes characters such as "@" and "£", so text
    // typed with it is kept; Ctrl or the left Alt make shortcuts, whose text is not typing.
    bool altGr = (modifiers & (KMOD_RALT | KMOD_MODE)) != 0;
    if (!altGr && (modifiers & (KMOD_CTRL | KMOD_LALT)) != 0) return {};
    std::string keys;
    for (char c : utf8ToCp865(utf8)) {
        auto code = static_cast<unsigned char>(c);
        // NUL would start a two-character code, and control characters come from key events.
        if (code >= 32 && code != 127) keys.push_back(c);
    }
    return keys;
}

Letterbox letterboxFor(int windowWidth, int windowHeight) {
    Letterbox box;
    box.scale = std::max(1, std::min(windowWidth / screenWidth, windowHeight / screenHeight));
    box.width = screenWidth * box.scale;
    box.height = screenHeight * box.scale;
    box.x = (windowWidth - box.width) / 2;
    box.y = (windowHeight - box.height) / 2;
    return box;
}

int initialWindowScale(int areaWidth, int areaHeight, int frameWidth, int frameHeight) {
    return std::max(1, std::min((areaWidth - frameWidth) / screenWidth, (areaHeight - frameHeight) / screenHeight));
}

namespace {
// More readings than a pass of the program could ever fall behind by; past it the oldest
// positions go, the buttons' changes stay.
constexpr std::size_t readingsKept = 512;
}  // namespace

void keepReading(std::deque<PointerDevice>& readings, const PointerDevice& reading) {
    if (readings.size() >= readingsKept)
        for (std::size_t i = 0; i + 1 < readings.size(); ++i)
            if (readings[i].left == readings[i + 1].left && readings[i].right == readings[i + 1].right) {
                readings.erase(readings.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
    readings.push_back(reading);
}

PointerDevice takeReading(std::deque<PointerDevice>& readings, const PointerDevice& now) {
    if (readings.empty()) return now;
    PointerDevice reading = readings.front();
    readings.pop_front();
    return reading;
}

void moveReadingsTo(std::deque<PointerDevice>& readings, DriverPoint at) {
    for (PointerDevice& reading : readings) {
        reading.x = at.x;
        reading.y = at.y;
    }
}

DriverPoint driverPointAt(int windowX, int windowY, const Letterbox& box) {
    // The frame pixel under the window pixel, whatever part of it the window pixel shows: hit
    // tests then see the same edges at every scale. The bars give offsets outside the frame,
    // which the clamp turns into its edges before any division rounds them.
    int dx = std::clamp(windowX - box.x, 0, box.width - 1);
    int dy = std::clamp(windowY - box.y, 0, box.height - 1);
    return {2 * (dx / box.scale), dy / box.scale};
}

WindowPoint windowPixelFor(DriverPoint point, const Letterbox& box) {
    return {box.x + (point.x / 2) * box.scale, box.y + point.y * box.scale};
}

bool onFrame(int windowX, int windowY, const Letterbox& box) {
    return windowX >= box.x && windowX < box.x + box.width && windowY >= box.y && windowY < box.y + box.height;
}

ColourTable colourTableFor(const std::uint8_t* registers) {
    auto widen = [](std::uint8_t v) -> std::uint32_t { return widenComponent(v); };
    ColourTable table;
    for (int i = 0; i < 256; ++i) {
        const std::uint8_t* rgb = registers + 3 * i;
        table[i] = 0xFF000000u | widen(rgb[0]) << 16 | widen(rgb[1]) << 8 | widen(rgb[2]);
    }
    return table;
}

FrameRect unite(const FrameRect& a, const FrameRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    int right = std::max(a.x + a.width, b.x + b.width), bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

FrameRect clipToFrame(const FrameRect& rect) {
    int left = std::max(rect.x, 0), top = std::max(rect.y, 0);
    int right = std::min(rect.x + rect.width, screenWidth), bottom = std::min(rect.y + rect.height, screenHeight);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

FrameRect changedRect(const std::uint8_t* now, const std::uint8_t* before) {
    int top = -1, bottom = -1, left = screenWidth, right = -1;
    for (int y = 0; y < screenHeight; ++y) {
        const std::uint8_t* a = now + y * screenWidth;
        const std::uint8_t* b = before + y * screenWidth;
        if (std::memcmp(a, b, screenWidth) == 0) continue;
        if (top < 0) top = y;
        bottom = y;
        int first = 0, last = screenWidth - 1;
        while (a[first] == b[first]) ++first;
        while (a[last] == b[last]) --last;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (top < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

void convertFrameRect(const std::uint8_t* pixels, const ColourTable& colours, std::uint32_t* out, int pitch, int scale,
                      const FrameRect& rect) {
    FrameRect on = clipToFrame(rect);
    for (int y = on.y; y < on.y + on.height; ++y) {
        const std::uint8_t* in = pixels + y * screenWidth;
        std::uint32_t* first = out + static_cast<std::ptrdiff_t>(y) * scale * pitch;
        // One scaled row, then its copies below it.
        for (int x = on.x; x < on.x + on.width; ++x) std::fill_n(first + x * scale, scale, colours[in[x]]);
        for (int copy = 1; copy < scale; ++copy)
            std::memcpy(first + copy * pitch + on.x * scale, first + on.x * scale,
                        sizeof(std::uint32_t) * on.width * scale);
    }
}

bool pointerChanged(const ShownFrame& shown, const ShownPointer& pointer) {
    return pointer.shown != shown.pointer.shown ||
           (pointer.shown && (pointer.column != shown.pointer.column || pointer.row != shown.pointer.row));
}

FrameRect rectToRedraw(const ShownFrame& shown, const std::uint8_t* pixels, const ShownPointer& pointer, bool whole) {
    if (whole) return {0, 0, screenWidth, screenHeight};
    FrameRect rect = changedRect(pixels, shown.pixels.data());
    const ShownPointer& before = shown.pointer;
    bool moved = pointer.shown != before.shown || pointer.column != before.column || pointer.row != before.row;
    if (moved && before.shown) rect = unite(rect, arrowRect(before.column, before.row));
    if (moved && pointer.shown) rect = unite(rect, arrowRect(pointer.column, pointer.row));
    return clipToFrame(rect);
}

void rememberShown(ShownFrame& shown, const std::uint8_t* pixels, const std::uint8_t* registers,
                   const ShownPointer& pointer) {
    std::memcpy(shown.pixels.data(), pixels, shown.pixels.size());
    std::memcpy(shown.registers.data(), registers, shown.registers.size());
    shown.pointer = pointer;
}

double localSecondsInHundredths() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    long hundredths = now.tv_nsec / 10000000;
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + static_cast<double>(hundredths) / 100.0;
}

std::chrono::steady_clock::duration untilNextHundredth() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return std::chrono::nanoseconds(10'000'000 - now.tv_nsec % 10'000'000);
}

namespace {

// The classic arrow: '#' outline, '-' fill, '.' see-through; the tip is the top-left pixel.
constexpr const char* arrowImage[arrowHeight] = {
    "#.......", "##......", "#-#.....", "#--#....", "#---#...", "#----#..",
    "#-----#.", "#------#", "#----###", "#-#--#..", "##.#--#.", "#...##..",
};

}  // namespace

void drawArrowPointer(std::uint32_t* out, int pitch, int column, int row, int scale, std::uint32_t outline,
                      std::uint32_t fill) {
    for (int r = 0; r < arrowHeight; ++r) {
        int y = row + r;
        if (y < 0 || y >= screenHeight) continue;
        for (int c = 0; c < arrowWidth; ++c) {
            int x = column + c;
            char shade = arrowImage[r][c];
            if (x < 0 || x >= screenWidth || shade == '.') continue;
            std::uint32_t* square = out + static_cast<std::ptrdiff_t>(y) * scale * pitch + x * scale;
            for (int k = 0; k < scale; ++k) std::fill_n(square + k * pitch, scale, shade == '#' ? outline : fill);
        }
    }
}

bool pollSleeps(const PollFacts& facts) {
    bool keyFor = facts.keyWaiting && facts.sinceKeysRead < readerLately;
    bool readingFor = facts.readingsQueued && facts.sincePointerRead < readerLately;
    bool mayDrawMore = facts.drewBefore && !facts.presentHeld;
    bool awake = facts.inputSincePoll || keyFor || readingFor || facts.unpaced || mayDrawMore;
    return !awake && (!facts.changed || facts.presentHeld);
}

bool presentGathers(const PollFacts& facts) {
    if (facts.sinceChange >= gatherSpan || (facts.gathering && facts.drawn)) return false;
    return facts.changed || facts.drewBefore;
}

bool progressDue(std::chrono::steady_clock::duration sinceWaitingPoll,
                 std::chrono::steady_clock::duration sincePresent) {
    return sinceWaitingPoll >= progressInterval && sincePresent >= progressInterval;
}
