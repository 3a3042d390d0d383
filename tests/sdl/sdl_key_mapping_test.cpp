// SPDX-License-Identifier: MIT
// The window back end's mappings of keys and text to key codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/sdl_mapping.h"

namespace {

// Zeroing the struct first leaves the fields not set here at 0; a case without modifiers needs no
// third argument.
SDL_Keysym keysym(SDL_Scancode scancode, SDL_Keycode sym = SDLK_UNKNOWN, std::uint16_t mod = KMOD_NONE) {
    SDL_Keysym k{};
    k.scancode = scancode;
    k.sym = sym;
    k.mod = mod;
    return k;
}

// Keys without a character are two bytes, a zero and then the scan code. The braces list both
// characters, so the zero stays in the string instead of ending it.
KeyCode ext(int scan) { return KeyCode{'\0', static_cast<char>(scan)}; }
// The parentheses mean one copy of the character; braces would list two characters, 1 and the
// code.
KeyCode chr(int code) { return KeyCode(1, static_cast<char>(code)); }

// Writes the bytes as decimal numbers, since a zero byte or a control code would be unreadable in
// a failure message: ext(59) becomes "0 59 ". The cast makes 134 print as 134 even where char is
// signed.
std::string describe(const KeyCode& key) {
    std::string out;
    for (char c : key) out += std::to_string(static_cast<unsigned char>(c)) + " ";
    return out.empty() ? "(none)" : out;
}

struct KeyCase {
    const char* name;
    SDL_Keysym pressed;
    KeyCode expected;
};

}  // namespace

TEST(KeyMapping, KeysWithoutACharacterGiveThePcCodes) {
    // F1 to F10 are numbered in one series for each modifier: 59 to 68 plain, 84 to 93 with Shift,
    // 94 to 103 with Ctrl, 104 to 113 with Alt. F12 lies outside them. Shift leaves Up at 72,
    // while Ctrl takes Left from 75 to 115. Ctrl with a letter gives its place in the alphabet, so
    // Ctrl+J is 10, the same as Ctrl+Enter, and an added Shift changes nothing.
    const KeyCase cases[] = {
        {"Backspace", keysym(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), chr(8)},
        {"Enter", keysym(SDL_SCANCODE_RETURN, SDLK_RETURN), chr(13)},
        {"Shift+Enter", keysym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LSHIFT), chr(13)},
        {"Ctrl+Enter", keysym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LCTRL), chr(10)},
        {"keypad Enter", keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER), chr(13)},
        {"Ctrl+keypad Enter", keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RCTRL), chr(10)},
        {"Escape", keysym(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), chr(27)},
        {"Tab", keysym(SDL_SCANCODE_TAB, SDLK_TAB), chr(9)},
        {"Shift+Tab", keysym(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT), ext(15)},
        {"F1", keysym(SDL_SCANCODE_F1, SDLK_F1), ext(59)},
        {"F2", keysym(SDL_SCANCODE_F2, SDLK_F2), ext(60)},
        {"F3", keysym(SDL_SCANCODE_F3, SDLK_F3), ext(61)},
        {"F4", keysym(SDL_SCANCODE_F4, SDLK_F4), ext(62)},
        {"F5", keysym(SDL_SCANCODE_F5, SDLK_F5), ext(63)},
        {"F6", keysym(SDL_SCANCODE_F6, SDLK_F6), ext(64)},
        {"F7", keysym(SDL_SCANCODE_F7, SDLK_F7), ext(65)},
        {"F8", keysym(SDL_SCANCODE_F8, SDLK_F8), ext(66)},
        {"F10", keysym(SDL_SCANCODE_F10, SDLK_F10), ext(68)},
        {"F12", keysym(SDL_SCANCODE_F12, SDLK_F12), ext(134)},
        {"Shift+F1", keysym(SDL_SCANCODE_F1, SDLK_F1, KMOD_RSHIFT), ext(84)},
        {"Shift+F10", keysym(SDL_SCANCODE_F10, SDLK_F10, KMOD_LSHIFT), ext(93)},
        {"Ctrl+F1", keysym(SDL_SCANCODE_F1, SDLK_F1, KMOD_LCTRL), ext(94)},
        {"Ctrl+F10", keysym(SDL_SCANCODE_F10, SDLK_F10, KMOD_RCTRL), ext(103)},
        {"Alt+F1", keysym(SDL_SCANCODE_F1, SDLK_F1, KMOD_LALT), ext(104)},
        {"Alt+F10", keysym(SDL_SCANCODE_F10, SDLK_F10, KMOD_LALT), ext(113)},
        {"Home", keysym(SDL_SCANCODE_HOME, SDLK_HOME), ext(71)},
        {"Up", keysym(SDL_SCANCODE_UP, SDLK_UP), ext(72)},
        {"Page Up", keysym(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP), ext(73)},
        {"Left", keysym(SDL_SCANCODE_LEFT, SDLK_LEFT), ext(75)},
        {"Right", keysym(SDL_SCANCODE_RIGHT, SDLK_RIGHT), ext(77)},
        {"End", keysym(SDL_SCANCODE_END, SDLK_END), ext(79)},
        {"Down", keysym(SDL_SCANCODE_DOWN, SDLK_DOWN), ext(80)},
        {"Page Down", keysym(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN), ext(81)},
        {"Insert", keysym(SDL_SCANCODE_INSERT, SDLK_INSERT), ext(82)},
        {"Delete", keysym(SDL_SCANCODE_DELETE, SDLK_DELETE), ext(83)},
        {"Shift+Up", keysym(SDL_SCANCODE_UP, SDLK_UP, KMOD_LSHIFT), ext(72)},
        {"Ctrl+Left", keysym(SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL), ext(115)},
        {"Ctrl+Right", keysym(SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_LCTRL), ext(116)},
        {"Ctrl+End", keysym(SDL_SCANCODE_END, SDLK_END, KMOD_LCTRL), ext(117)},
        {"Ctrl+Page Down", keysym(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_LCTRL), ext(118)},
        {"Ctrl+Home", keysym(SDL_SCANCODE_HOME, SDLK_HOME, KMOD_LCTRL), ext(119)},
        {"Ctrl+Page Up", keysym(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_LCTRL), ext(132)},
        {"Ctrl+A", keysym(SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL), chr(1)},
        {"Ctrl+J", keysym(SDL_SCANCODE_J, SDLK_j, KMOD_LCTRL), chr(10)},
        {"Ctrl+Shift+Y", keysym(SDL_SCANCODE_Y, SDLK_y, KMOD_LCTRL | KMOD_LSHIFT), chr(25)},
        {"Ctrl+Z", keysym(SDL_SCANCODE_Z, SDLK_z, KMOD_RCTRL), chr(26)},
        // A layout that puts z where y is: the letter, not the place, makes the control code.
        {"Ctrl+Z on a swapped layout", keysym(SDL_SCANCODE_Y, SDLK_z, KMOD_LCTRL), chr(26)},
        // Printable keys come as text events, never twice through key events.
        {"a", keysym(SDL_SCANCODE_A, SDLK_a), {}},
        {"Shift+a", keysym(SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT), {}},
        {"Alt+a", keysym(SDL_SCANCODE_A, SDLK_a, KMOD_LALT), {}},
        {"space", keysym(SDL_SCANCODE_SPACE, SDLK_SPACE), {}},
        {"Ctrl+1", keysym(SDL_SCANCODE_1, SDLK_1, KMOD_LCTRL), {}},
        {"Shift alone", keysym(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT), {}},
    };
    for (const auto& c : cases) {
        KeyAction action = keyActionFor(c.pressed);
        // Two keys have the same text just when they have the same bytes, because a space ends
        // each number.
        EXPECT_EQ(describe(action.key), describe(c.expected)) << c.name;
        // The table has Enter plain, with Shift and with Ctrl; none of these may be taken for the
        // Alt+Enter that switches full screen.
        EXPECT_FALSE(action.toggleFullScreen) << c.name;
    }
}

TEST(KeyMapping, KeypadGivesCursorKeysThatAPressTypingADigitReplaces) {
    // Whether NumLock (or Shift against it) makes the press type a digit is the window system's
    // to say, in the text event that follows the press; the key code waits for it.
    const KeyCase cases[] = {
        {"KP 7", keysym(SDL_SCANCODE_KP_7, SDLK_KP_7), ext(71)},
        {"KP 8", keysym(SDL_SCANCODE_KP_8, SDLK_KP_8), ext(72)},
        {"KP 9", keysym(SDL_SCANCODE_KP_9, SDLK_KP_9), ext(73)},
        {"KP 4", keysym(SDL_SCANCODE_KP_4, SDLK_KP_4), ext(75)},
        {"KP 6", keysym(SDL_SCANCODE_KP_6, SDLK_KP_6), ext(77)},
        {"KP 1", keysym(SDL_SCANCODE_KP_1, SDLK_KP_1), ext(79)},
        {"KP 2", keysym(SDL_SCANCODE_KP_2, SDLK_KP_2), ext(80)},
        {"KP 3", keysym(SDL_SCANCODE_KP_3, SDLK_KP_3), ext(81)},
        {"KP 0", keysym(SDL_SCANCODE_KP_0, SDLK_KP_0), ext(82)},
        {"KP .", keysym(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD), ext(83)},
        {"Ctrl+KP 4", keysym(SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_LCTRL), ext(115)},
        {"NumLock KP 8", keysym(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM), ext(72)},
    };
    // The expected codes are those of the grey keys: 7 gives 71 like Home, and Ctrl+4 gives 115
    // like Ctrl+Left. NumLock leaves 8 at 72, because the choice between cursor key and digit
    // falls later.
    for (const auto& c : cases) {
        KeyAction action = keyActionFor(c.pressed);
        EXPECT_EQ(describe(action.key), describe(c.expected)) << c.name;
        // Marks the code as one to give up if the press also types text. Without the mark, 8 with
        // NumLock could count twice, as Up and as the digit.
        EXPECT_TRUE(action.unlessTyped) << c.name;
    }
    // The grey keys and the keypad's other keys never wait for text.
    const SDL_Keysym others[] = {keysym(SDL_SCANCODE_UP, SDLK_UP), keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER),
                                 keysym(SDL_SCANCODE_KP_5, SDLK_KP_5)};
    for (const auto& k : others) EXPECT_FALSE(keyActionFor(k).unlessTyped) << SDL_GetScancodeName(k.scancode);
    // The 5 has no cursor key to stand for, so its key is empty and there is no code to hold back.
    EXPECT_TRUE(keyActionFor(keysym(SDL_SCANCODE_KP_5, SDLK_KP_5)).key.empty());
}

TEST(KeyMapping, F11AndAltEnterSwitchFullScreenAndNeverReachTheProgram) {
    const SDL_Keysym window[] = {
        keysym(SDL_SCANCODE_F11, SDLK_F11),
        keysym(SDL_SCANCODE_F11, SDLK_F11, KMOD_LSHIFT),
        keysym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT),
        keysym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_RALT),
        keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_LALT),
    };
    for (const auto& k : window) {
        KeyAction action = keyActionFor(k);
        EXPECT_TRUE(action.toggleFullScreen) << SDL_GetScancodeName(k.scancode) << " mod " << k.mod;
        // The key must be empty as well as the flag set, or Alt+Enter would also reach the program
        // as character 13.
        EXPECT_TRUE(action.key.empty()) << SDL_GetScancodeName(k.scancode) << " mod " << k.mod;
    }
}

TEST(TextMapping, DanishLettersBecomeCodePage865AndMissingCharactersAreDropped) {
    // The modifiers decide about the text as a whole, the code page about each character. Ctrl or
    // the left Alt alone drops everything. The right Alt or the mode key keeps the text, and the
    // right Alt wins over Ctrl, so "@" with both stays.
    const struct {
        const char* utf8;
        std::uint16_t mod;
        std::vector<int> expected;
    } cases[] = {
        {"æøåÆØÅ", KMOD_NONE, {145, 155, 134, 146, 157, 143}},
        {"a+-J", KMOD_LSHIFT, {'a', '+', '-', 'J'}},
        {"€", KMOD_NONE, {}},            // the page has no euro sign
        {"x€y", KMOD_NONE, {'x', 'y'}},  // the rest of the text stays
        {"½§", KMOD_NONE, {171}},        // one present, one not
        {"\x01\x7f", KMOD_NONE, {}},     // control characters come from key events only
        {"@", KMOD_RALT, {'@'}},         // AltGr composes characters: kept
        {"£", KMOD_MODE, {156}},
        {"@", KMOD_LCTRL | KMOD_RALT, {'@'}},  // AltGr that arrives as Ctrl+Alt
        {"a", KMOD_LCTRL, {}},                 // shortcuts' text is not typing
        {"a", KMOD_RCTRL, {}},
        {"a", KMOD_LALT, {}},
        {"8", KMOD_NUM, {'8'}},  // NumLock alone changes nothing
    };
    for (const auto& c : cases) {
        // One byte comes back for each character kept: the six Danish letters take twelve bytes in
        // UTF-8 and give six codes, in the same order.
        std::string keys = keysForText(c.utf8, c.mod);
        std::vector<int> codes;
        // Where char is signed, 145 would otherwise come out as -111 and not match the table.
        for (char k : keys) codes.push_back(static_cast<unsigned char>(k));
        EXPECT_EQ(codes, c.expected) << c.utf8 << " mod " << c.mod;
    }
}
