// SPDX-License-Identifier: MIT
// The zoomed view's outline over the 1:1 preview, and the pixels it keeps beneath it.
#include "editor/preview_outline.h"

#include "editor/contrast.h"
#include "platform/display.h"
#include "state/editor_state.h"

namespace {

// Where a pixel's colour is kept in the outline's list of the pixels beneath it (the top row,
// the bottom row, then the left and the right column between them); -1 off the outline.
int underIndex(const PreviewOutline& outline, int x, int y) {
    if (x < outline.x1 || x > outline.x2 || y < outline.y1 || y > outline.y2) return -1;
    int width = outline.x2 - outline.x1 + 1, between = outline.y2 - outline.y1 - 1;
    if (y == outline.y1) return x - outline.x1;
    if (y == outline.y2) return width + x - outline.x1;
    if (x == outline.x1) return 2 * width + y - outline.y1 - 1;
    if (x == outline.x2) return 2 * width + between + y - outline.y1 - 1;
    return -1;
}

// Visits every pixel of the outline with its place in the list beneath it.
template <typename Visit>
void forEachOutlinePixel(const PreviewOutline& outline, Visit visit) {
    for (int x = outline.x1; x <= outline.x2; ++x) {
        visit(x, outline.y1);
        visit(x, outline.y2);
    }
    for (int y = outline.y1 + 1; y < outline.y2; ++y) {
        visit(outline.x1, y);
        visit(outline.x2, y);
    }
}

int pixelCount(const PreviewOutline& outline) {
    return 2 * (outline.x2 - outline.x1 + 1) + 2 * (outline.y2 - outline.y1 - 1);
}

}  // namespace

void showPreviewOutline(ScreenBox box) {
    liftPreviewOutline();
    PreviewOutline& outline = state.screen.previewOutline;
    outline.x1 = box.x1, outline.y1 = box.y1, outline.x2 = box.x2, outline.y2 = box.y2;
    dropPreviewOutline();
}

bool liftPreviewOutline() {
    PreviewOutline& outline = state.screen.previewOutline;
    if (!outline.shown) return false;
    forEachOutlinePixel(outline, [&](int x, int y) { setPixel(x, y, outline.under[underIndex(outline, x, y)]); });
    outline.shown = false;
    return true;
}

// Dashes two pixels long in the palette's darkest and lightest entries show over any picture.
void dropPreviewOutline() {
    PreviewOutline& outline = state.screen.previewOutline;
    if (outline.shown) return;
    outline.under.assign(pixelCount(outline), 0);
    ContrastColours colours = contrastColours();
    forEachOutlinePixel(outline, [&](int x, int y) {
        outline.under[underIndex(outline, x, y)] = static_cast<std::uint8_t>(getPixel(x, y));
        setPixel(x, y, (x + y) / 2 % 2 == 0 ? colours.lightest : colours.darkest);
    });
    outline.shown = true;
}

void forgetPreviewOutline() { state.screen.previewOutline.shown = false; }

bool keptUnderPreviewOutline(int x, int y, int colour) {
    PreviewOutline& outline = state.screen.previewOutline;
    if (!outline.shown) return false;
    int index = underIndex(outline, x, y);
    if (index < 0) return false;
    outline.under[index] = static_cast<std::uint8_t>(colour);
    return true;
}
