// SPDX-License-Identifier: MIT
// The keys the program acts on, by name: the scan codes of keys without a character, as the
// second byte of their KeyCode (extendedKey), and the codes of the others.
#pragma once

#include "platform/display.h"

enum ScanCode : int {
    scanF1 = 59,
    scanF2 = 60,
    scanF3 = 61,
    scanF4 = 62,
    scanF5 = 63,
    scanF6 = 64,
    scanF7 = 65,
    scanF8 = 66,
    scanF9 = 67,
    scanF10 = 68,
    scanHome = 71,
    scanUp = 72,
    scanPageUp = 73,
    scanKeypadMinus = 74,
    scanLeft = 75,
    scanRight = 77,
    scanKeypadPlus = 78,
    scanEnd = 79,
    scanDown = 80,
    scanPageDown = 81,
    scanInsert = 82,
    scanDelete = 83,
    scanAltF9 = 112,
    scanCtrlLeft = 115,
};

// Keys with a character of their own.
inline constexpr char backspaceCode = 8;
inline constexpr char ctrlEnterCode = 10;  // Ctrl+Enter gives a line feed
inline constexpr char enterCode = 13;
inline constexpr char ctrlYCode = 25;
inline constexpr char ctrlZCode = 26;
inline constexpr char escapeCode = 27;

inline const KeyCode escapeKey(1, escapeCode);
inline const KeyCode enterKey(1, enterCode);
inline const KeyCode ctrlEnterKey(1, ctrlEnterCode);
inline const KeyCode ctrlZKey(1, ctrlZCode);
inline const KeyCode ctrlYKey(1, ctrlYCode);

// Whether a key is a letter typed in either case; the letter is given in upper case.
inline bool isLetterKey(const KeyCode& key, char upper) {
    return key.size() == 1 && (key[0] == upper || key[0] == static_cast<char>(upper + ('a' - 'A')));
}

// The step across and down an arrow key gives; (0, 0) for every other key.
struct ArrowStep {
    int dx = 0;
    int dy = 0;
};
inline ArrowStep arrowStep(const KeyCode& key) {
    if (key == extendedKey(scanLeft)) return {-1, 0};
    if (key == extendedKey(scanRight)) return {1, 0};
    if (key == extendedKey(scanUp)) return {0, -1};
    if (key == extendedKey(scanDown)) return {0, 1};
    return {};
}
