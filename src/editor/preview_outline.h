// SPDX-License-Identifier: MIT
// The outline that marks the zoomed view's part of the picture over the 1:1 preview. It keeps
// the pixels beneath it, so that the preview can be taken as the picture's own pixels (for the
// tiled copies, the Ctrl+Enter window and the saves) with the outline lifted for that moment.
#pragma once

#include "core/screen_layout.h"

// Draws the outline on the border pixels of the box, keeping what they showed; an outline
// already shown is lifted from its old place first.
void showPreviewOutline(ScreenBox box);
// Puts back the pixels beneath the outline; whether it was shown.
bool liftPreviewOutline();
// Draws the outline again where it was last shown, after a lift.
void dropPreviewOutline();
// Forgets the outline without drawing: the screen it was on has been cleared.
void forgetPreviewOutline();
// For a pixel of the preview drawn while the outline may be over it: true when it is on the
// outline, which then keeps the colour beneath it instead of the screen taking it.
bool keptUnderPreviewOutline(int x, int y, int colour);
