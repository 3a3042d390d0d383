// SPDX-License-Identifier: MIT
// The window back end's part of the session: the signals, the check for a real display and the
// watch over the connection to it.
#pragma once

// Right after SDL's video start: ends the program with status 1 and a message when SDL chose a
// driver that shows nothing (offscreen, dummy) without SDL_VIDEODRIVER asking for it.
void requireRealDisplay();
// Once the window is open: a lost connection to the X server writes what the program must keep
// and ends the process, since Xlib lets no program go on after it; a request the server refuses
// is let pass instead of ending the program.
void watchDisplayConnection();
