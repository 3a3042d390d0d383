// SPDX-License-Identifier: MIT
// The browser back end's mappings: the page's key presses give the keys the window gives for the
// same keys, and only plain names of the editor's kinds of file are taken from an upload.
#include "platform/web/web_mapping.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "core/codepage.h"
#include "core/file_kinds.h"
#include "core/texts.h"

namespace {

KeyCode ext(int scan) { return KeyCode{'\0', static_cast<char>(scan)}; }
KeyCode chr(int code) { return KeyCode(1, static_cast<char>(code)); }

struct PageKeyCase {
    const char* name;
    PageKeyPress press;
    std::vector<KeyCode> expected;
    bool toggleFullScreen = false;
};

PageKeyPress key(const char* code, const char* meaning, bool shift = false, bool ctrl = false, bool alt = false,
                 bool altGraph = false) {
    return {code, meaning, {shift, ctrl, alt, altGraph}};
}

}  // namespace

TEST(PageKeyMapping, GivesTheKeysTheWindowGives) {
    const PageKeyCase cases[] = {
        {"a letter", key("KeyA", "a"), {chr('a')}},
        {"a capital", key("KeyA", "A", true), {chr('A')}},
        {"a Danish letter", key("Semicolon", "æ"), {cp865("æ")}},
        {"space", key("Space", " "), {chr(' ')}},
        {"Enter", key("Enter", "Enter"), {chr(13)}},
        {"the keypad's Enter", key("NumpadEnter", "Enter"), {chr(13)}},
        {"Ctrl+Enter", key("Enter", "Enter", false, true), {chr(10)}},
        {"Escape", key("Escape", "Escape"), {chr(27)}},
        {"Backspace", key("Backspace", "Backspace"), {chr(8)}},
        {"Ctrl+Backspace", key("Backspace", "Backspace", false, true), {chr(127)}},
        {"Tab", key("Tab", "Tab"), {chr(9)}},
        {"Shift+Tab", key("Tab", "Tab", true), {ext(15)}},
        {"F5", key("F5", "F5"), {ext(63)}},
        {"Shift+F1", key("F1", "F1", true), {ext(84)}},
        {"F12", key("F12", "F12"), {ext(134)}},
        {"Up", key("ArrowUp", "ArrowUp"), {ext(72)}},
        {"Ctrl+Left", key("ArrowLeft", "ArrowLeft", false, true), {ext(115)}},
        {"Delete", key("Delete", "Delete"), {ext(83)}},
        {"Ctrl+Z", key("KeyZ", "z", false, true), {chr(26)}},
        // Ctrl with the letter the layout puts on the key, not the physical key's.
        {"Ctrl+Y on a layout with Y where Z is", key("KeyZ", "y", false, true), {chr(25)}},
        {"the keypad's 7 with NumLock", key("Numpad7", "7"), {chr('7')}},
        {"the keypad's 7 without NumLock", key("Numpad7", "Home"), {ext(71)}},
        {"AltGr+2 reported as Ctrl+Alt as well", key("Digit2", "@", false, true, true, true), {chr('@')}},
        {"Alt with a letter types nothing", key("KeyX", "x", false, false, true), {}},
        {"a dead key", key("BracketRight", "Dead"), {}},
        {"F11", key("F11", "F11"), {}, true},
        {"Alt+Enter", key("Enter", "Enter", false, false, true), {}, true},
    };
    for (const PageKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        PageKeyAction action = actionForPageKey(c.press);
        EXPECT_EQ(action.keys, c.expected);
        EXPECT_EQ(action.toggleFullScreen, c.toggleFullScreen);
    }
}

// Shift and Ctrl come with every key and pointer reading as the window gives them for the same
// keys held.
TEST(PageKeyMapping, HoldsShiftAndCtrlAsTheWindowDoes) {
    struct HeldCase {
        const char* name;
        int bits;  // the page's: 1 Shift, 2 Ctrl, 4 Alt, 8 AltGr
        KeyModifiers expected;
    };
    const HeldCase cases[] = {
        {"none", 0, {false, false}},
        {"Shift", 1, {true, false}},
        {"Ctrl", 2, {false, true}},
        {"Shift and Ctrl", 3, {true, true}},
        {"Alt", 4, {false, false}},
        {"Ctrl and Alt", 6, {false, true}},
        {"AltGr reported as Ctrl and Alt as well", 14, {false, false}},
        {"Shift with AltGr", 9, {true, false}},
    };
    for (const HeldCase& c : cases) {
        SCOPED_TRACE(c.name);
        KeyModifiers held = heldModifiers(pageModifiersOf(c.bits));
        EXPECT_EQ(held.shift, c.expected.shift);
        EXPECT_EQ(held.ctrl, c.expected.ctrl);
        PageKeyAction action = actionForPageKey({"ArrowRight", "ArrowRight", pageModifiersOf(c.bits)});
        EXPECT_EQ(action.held.shift, c.expected.shift);
        EXPECT_EQ(action.held.ctrl, c.expected.ctrl);
    }
}

TEST(PageUploads, TakeOnlyPlainNamesOfTheEditorsFiles) {
    for (const char* name : {"hus.BSV", "kat.pal", "Blomst.Bin", "maske.MSK", "æble.bsv", "fugl.png"})
        EXPECT_FALSE(uploadRefusal(name, 1000)) << name;
    for (const char* name :
         {"", ".bsv", ".hidden.BSV", "../hus.BSV", "a/b.PAL", "noter.txt", "hus.BSV.exe", "bsv", "tab\there.BSV"})
        EXPECT_TRUE(uploadRefusal(name, 1000)) << name;
    EXPECT_EQ(uploadRefusal("a/b.PAL", 10)->key, TextKey::uploadNameRefused);
    EXPECT_EQ(uploadRefusal("noter.txt", 10)->key, TextKey::uploadKindRefused);
}

// A kind the editor reads in part is taken up to a size no such file needs to pass; PNG, which it
// reads whole, up to as much as it reads of one.
TEST(PageUploads, TakeFilesAsLargeAsTheEditorReadsOfTheirKind) {
    EXPECT_FALSE(uploadRefusal("huge.BSV", 1 << 20));
    EXPECT_EQ(uploadRefusal("huge.BSV", (1 << 20) + 1)->key, TextKey::uploadTooLarge);
    EXPECT_FALSE(uploadRefusal("stor.png", 2 << 20));
    EXPECT_FALSE(uploadRefusal("stor.png", largestPngRead));
    EXPECT_EQ(uploadRefusal("stor.png", largestPngRead + 1)->key, TextKey::uploadTooLarge);
}

// The kinds the page takes and offers are those of the table of file kinds that the editor opens
// or writes, whatever the case of their extensions, and its refusal names them.
TEST(PageUploads, TakeAndOfferTheKindsOfTheEditorsFiles) {
    std::string accept = "," + uploadAccept() + ",";
    std::string refusal = terminalWordsIn(languages().front(), *uploadRefusal("noter.txt", 10));
    for (int kind = 0; kind < static_cast<int>(FileKind::unknown); ++kind) {
        std::string lower(kindRow(static_cast<FileKind>(kind)).extension), upper = lower;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        SCOPED_TRACE(lower);
        bool taken = rowByName("billede" + lower).editorUse != EditorUse::none;
        for (const std::string& extension : {lower, upper}) {
            EXPECT_EQ(!uploadRefusal("billede" + extension, 1000), taken);
            EXPECT_EQ(accept.find("," + extension + ",") != std::string::npos, taken);
        }
        EXPECT_EQ(refusal.find(" " + upper.substr(1)) != std::string::npos, taken) << refusal;
    }
}
