// SPDX-License-Identifier: MIT
// The page's physical keys as the window back end's scan codes, then its mapping; the names
// and sizes of uploaded files, whose kinds are the editor's own.
#include "platform/web/web_mapping.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "core/file_kinds.h"
#include "platform/sdl/sdl_mapping.h"

namespace {

struct CodeName {
    std::string_view code;
    SDL_Scancode scancode;
};

// The keys the mapping gives a code for without their text; the page's other keys type text.
constexpr CodeName physicalKeys[] = {
    {"Enter", SDL_SCANCODE_RETURN},
    {"NumpadEnter", SDL_SCANCODE_KP_ENTER},
    {"Escape", SDL_SCANCODE_ESCAPE},
    {"Backspace", SDL_SCANCODE_BACKSPACE},
    {"Tab", SDL_SCANCODE_TAB},
    {"F1", SDL_SCANCODE_F1},
    {"F2", SDL_SCANCODE_F2},
    {"F3", SDL_SCANCODE_F3},
    {"F4", SDL_SCANCODE_F4},
    {"F5", SDL_SCANCODE_F5},
    {"F6", SDL_SCANCODE_F6},
    {"F7", SDL_SCANCODE_F7},
    {"F8", SDL_SCANCODE_F8},
    {"F9", SDL_SCANCODE_F9},
    {"F10", SDL_SCANCODE_F10},
    {"F11", SDL_SCANCODE_F11},
    {"F12", SDL_SCANCODE_F12},
    {"Home", SDL_SCANCODE_HOME},
    {"End", SDL_SCANCODE_END},
    {"PageUp", SDL_SCANCODE_PAGEUP},
    {"PageDown", SDL_SCANCODE_PAGEDOWN},
    {"ArrowUp", SDL_SCANCODE_UP},
    {"ArrowDown", SDL_SCANCODE_DOWN},
    {"ArrowLeft", SDL_SCANCODE_LEFT},
    {"ArrowRight", SDL_SCANCODE_RIGHT},
    {"Insert", SDL_SCANCODE_INSERT},
    {"Delete", SDL_SCANCODE_DELETE},
    {"Numpad0", SDL_SCANCODE_KP_0},
    {"Numpad1", SDL_SCANCODE_KP_1},
    {"Numpad2", SDL_SCANCODE_KP_2},
    {"Numpad3", SDL_SCANCODE_KP_3},
    {"Numpad4", SDL_SCANCODE_KP_4},
    {"Numpad5", SDL_SCANCODE_KP_5},
    {"Numpad6", SDL_SCANCODE_KP_6},
    {"Numpad7", SDL_SCANCODE_KP_7},
    {"Numpad8", SDL_SCANCODE_KP_8},
    {"Numpad9", SDL_SCANCODE_KP_9},
    {"NumpadDecimal", SDL_SCANCODE_KP_PERIOD},
};

SDL_Scancode scancodeFor(std::string_view code) {
    for (const CodeName& key : physicalKeys)
        if (key.code == code) return key.scancode;
    return SDL_SCANCODE_UNKNOWN;
}

// The letter the layout puts on the key, for Ctrl with a letter: from the key's meaning when
// that is a letter, else from the physical key ("KeyQ" on a layout whose key there is no letter).
SDL_Keycode letterFor(const PageKeyPress& press) {
    auto letter = [](char c) -> SDL_Keycode {
        if (c >= 'a' && c <= 'z') return SDLK_a + (c - 'a');
        if (c >= 'A' && c <= 'Z') return SDLK_a + (c - 'A');
        return 0;
    };
    if (press.key.size() == 1)
        if (SDL_Keycode found = letter(press.key[0])) return found;
    if (press.code.size() == 4 && press.code.starts_with("Key")) return letter(press.code[3]);
    return 0;
}

// The text a press types: its meaning when that is one character (a named key such as "Enter"
// or "Dead" types nothing).
std::string typedText(const std::string& key) {
    if (key.empty()) return {};
    auto lead = static_cast<unsigned char>(key[0]);
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    return length == key.size() ? key : std::string();
}

// Larger than any picture or palette of a kind the editor reads in part needs to be.
constexpr std::size_t largestUpload = 1 << 20;

std::string upperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : char(c); });
    return text;
}

// The modifiers as the window's SDL state gives them. Some systems report AltGr as Ctrl and Alt
// held as well; the window system tells it apart, and so does the page: AltGr alone counts.
std::uint16_t sdlModifiers(const PageModifiers& modifiers) {
    std::uint16_t mod = 0;
    if (modifiers.shift) mod |= KMOD_LSHIFT;
    if (modifiers.altGraph) {
        mod |= KMOD_RALT;
    } else {
        if (modifiers.ctrl) mod |= KMOD_LCTRL;
        if (modifiers.alt) mod |= KMOD_LALT;
    }
    return mod;
}

}  // namespace

PageModifiers pageModifiersOf(int bits) { return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0}; }

KeyModifiers heldModifiers(const PageModifiers& modifiers) { return keyModifiersOf(sdlModifiers(modifiers)); }

PageKeyAction actionForPageKey(const PageKeyPress& press) {
    SDL_Keysym keysym{};
    keysym.scancode = scancodeFor(press.code);
    keysym.sym = letterFor(press);
    keysym.mod = sdlModifiers(press.modifiers);
    KeyAction action = keyActionFor(keysym);
    std::string typed = keysForText(typedText(press.key), keysym.mod);
    PageKeyAction result;
    result.held = keyModifiersOf(keysym.mod);
    result.toggleFullScreen = action.toggleFullScreen;
    // A keypad key moves the cursor unless the press types a digit (NumLock on).
    if (!action.toggleFullScreen && !action.key.empty() && !(action.unlessTyped && !typed.empty()))
        result.keys.push_back(action.key);
    if (!action.toggleFullScreen && (action.key.empty() || action.unlessTyped))
        for (char c : typed) result.keys.push_back(KeyCode(1, c));
    return result;
}

std::optional<Wording> uploadRefusal(const std::string& name, std::size_t length) {
    // A name the browser gives is a bare name, but the page's input is outside input all the
    // same: nothing but a plain name in the working folder is written.
    if (name.empty() || name.size() > 255 || name.front() == '.' || name.find('/') != std::string::npos ||
        std::any_of(name.begin(), name.end(), [](unsigned char c) { return c < 32 || c == 127; }))
        return Wording{TextKey::uploadNameRefused, {}};
    const FileKindRow& row = rowByName(name);
    if (row.editorUse == EditorUse::none) {
        std::string kinds;
        for (const std::string& extension : uploadExtensions())
            kinds += (kinds.empty() ? "" : ", ") + upperCase(extension.substr(1));
        return Wording{TextKey::uploadKindRefused, {{"kinds", kinds}}};
    }
    // A kind read whole (PNG) may be as large as the editor reads such a file.
    if (length > (row.mostRead == 0 ? largestPngRead : largestUpload)) return Wording{TextKey::uploadTooLarge, {}};
    return std::nullopt;
}

std::vector<std::string> uploadExtensions() {
    std::vector<std::string> extensions;
    for (int kind = 0; kind < static_cast<int>(FileKind::unknown); ++kind) {
        const FileKindRow& row = kindRow(static_cast<FileKind>(kind));
        if (row.editorUse != EditorUse::none &&
            std::find(extensions.begin(), extensions.end(), row.extension) == extensions.end())
            extensions.emplace_back(row.extension);
    }
    return extensions;
}

std::string uploadAccept() {
    std::string accept;
    for (const std::string& extension : uploadExtensions())
        accept += (accept.empty() ? "" : ",") + extension + "," + upperCase(extension);
    return accept;
}
