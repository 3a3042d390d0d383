// SPDX-License-Identifier: MIT
// Presenting: the indexed frame converted into the canvas's own pixels at the whole scale that
// fits the page, with the arrow pointer over it; only the part that changed since the last
// present goes to the canvas.
#include <emscripten.h>

#include <cstring>

#include "core/palette_table.h"
#include "platform/web/web_platform.h"

namespace {

// clang-format off
// The largest whole scale of the frame that fits the room the page gives the canvas, in the
// screen's own pixels (at least 1).
EM_JS(int, pageFittingScale, (), { return Module.vorpel.fittingScale(); });
// The canvas gets that many pixels and shows each of them on one of the screen's.
EM_JS(void, pageSizeCanvas, (int width, int height), { Module.vorpel.sizeCanvas(width, height); });
EM_JS(void, pagePutPixels, (const void* pixels, int width, int height, int x, int y, int w, int h), {
    Module.vorpel.putPixels(HEAPU8.subarray(pixels, pixels + width * height * 4), width, height, x, y, w, h);
});
// clang-format on

// Each colour register as the canvas's pixels hold it: red, green, blue, alpha in memory order.
ColourTable canvasColours(const std::uint8_t* registers) {
    ColourTable colours;
    for (int i = 0; i < 256; ++i) {
        const std::uint8_t* rgb = registers + 3 * i;
        colours[i] = 0xFF000000u | std::uint32_t(widenComponent(rgb[2])) << 16 |
                     std::uint32_t(widenComponent(rgb[1])) << 8 | widenComponent(rgb[0]);
    }
    return colours;
}

// The arrow goes away while the page's pointer is off the canvas: the user sees one pointer.
ShownPointer pointerNow() {
    PointerDevice at = clampedToRange({web.device.shownAt.x, web.device.shownAt.y});
    return {pointerShown() && web.device.inCanvas, at.x / 2, at.y};
}

}  // namespace

bool fitCanvas() {
    int scale = pageFittingScale();
    if (scale < 1) scale = 1;
    if (scale == web.canvas.scale) return false;
    web.canvas.scale = scale;
    web.canvas.pixels.assign(static_cast<std::size_t>(screenWidth * scale) * (screenHeight * scale), 0xFF000000u);
    pageSizeCanvas(screenWidth * scale, screenHeight * scale);
    return true;
}

bool presentNeeded() {
    if (takeFrameChanged()) web.pacing.framePending = true;
    if (web.pacing.framePending || web.canvas.damaged) return true;
    return pointerChanged(web.shown, pointerNow());
}

void present() {
    takeFrameChanged();  // this present shows the change
    if (!web.canvas.open || web.canvas.scale < 1) return;
    int scale = web.canvas.scale, width = screenWidth * scale, height = screenHeight * scale;
    bool registersChanged = std::memcmp(web.shown.registers.data(), frameColourRegisters(), 768) != 0;
    ShownPointer pointer = pointerNow();
    FrameRect rect = rectToRedraw(web.shown, framePixels(), pointer, web.canvas.damaged || registersChanged);
    if (!rect.empty()) {
        std::uint32_t* pixels = web.canvas.pixels.data();
        convertFrameRect(framePixels(), canvasColours(frameColourRegisters()), pixels, width, scale, rect);
        // The pointer goes over the canvas's copy only, never into the screen memory that
        // getPixel and captureBlock read.
        if (pointer.shown) drawArrowPointer(pixels, width, pointer.column, pointer.row, scale);
        pagePutPixels(pixels, width, height, rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale);
    }
    rememberShown(web.shown, framePixels(), frameColourRegisters(), pointer);
    web.canvas.damaged = false;
    web.pacing.framePending = false;
}
