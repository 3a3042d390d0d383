// SPDX-License-Identifier: MIT
// Playback (A): the numbered frames of the picture's series shown one after another in the 1:1
// preview box, looping, until a key or a click; the picture being edited stays as it is.
#pragma once

// Plays the series from its first frame at state.frames.framesPerSecond, the work itself in its
// file's place (with the changes not yet saved), and puts the preview back afterwards. The key
// that ends it is used up, and a click's release waited for. A picture of no numbered file is
// told so, and nothing plays.
void playFrames();
