// SPDX-License-Identifier: MIT
// Presenting: the indexed frame converted straight into the window's own pixels at the whole
// scale, with the arrow pointer over it; only the part that changed since the last present.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "core/palette_table.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_session.h"

namespace {

// The canvas again at the renderer's output size when that changed (a resize, another output).
void fitCanvas() {
    SdlPlatform::Canvas& canvas = sdl.canvas;
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(canvas.renderer, &width, &height) != 0 || width <= 0 || height <= 0) return;
    if (canvas.pixels && canvas.pixels->w == width && canvas.pixels->h == height) return;
    SDL_FreeSurface(std::exchange(canvas.pixels, nullptr));
    SDL_DestroyTexture(std::exchange(canvas.texture, nullptr));
    canvas.texture =
        SDL_CreateTexture(canvas.renderer, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!canvas.texture) return;
    SDL_SetTextureScaleMode(canvas.texture, SDL_ScaleModeNearest);
    canvas.pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888);
    sdl.window.damaged = true;
}

// The pixels the frame is converted into: the window's own, or on Wayland the canvas, one of
// its pixels for each of the output's.
SDL_Surface* windowPixels() {
    if (!sdl.canvas.renderer) return SDL_GetWindowSurface(sdl.window.window);
    fitCanvas();
    return sdl.canvas.pixels;
}

// Shows the converted pixels: all of them, or only the changed rectangle.
void showPixels(SDL_Surface* surface, const SDL_Rect* changed) {
    SdlPlatform::Canvas& canvas = sdl.canvas;
    if (!canvas.renderer) {
        if (changed)
            SDL_UpdateWindowSurfaceRects(sdl.window.window, changed, 1);
        else
            SDL_UpdateWindowSurface(sdl.window.window);
        return;
    }
    const auto* from = static_cast<const std::uint8_t*>(surface->pixels);
    if (changed) from += changed->y * surface->pitch + changed->x * 4;
    SDL_UpdateTexture(canvas.texture, changed, from, surface->pitch);
    // The texture has the output's size: each of its pixels lands on one of the output's.
    SDL_RenderCopy(canvas.renderer, canvas.texture, nullptr, nullptr);
    SDL_RenderPresent(canvas.renderer);
}

struct Ratio {
    double x = 1, y = 1;
};

// Window pixels per window coordinate: more than 1 on a high-DPI output.
Ratio pixelRatio() {
    int width = 0, height = 0;
    SDL_GetWindowSize(sdl.window.window, &width, &height);
    SDL_Surface* surface = windowPixels();
    if (!surface || width <= 0 || height <= 0) return {};
    return {double(surface->w) / width, double(surface->h) / height};
}

// Each colour register in the window's own pixel format.
ColourTable coloursFor(const SDL_PixelFormat* format, const std::uint8_t* registers) {
    ColourTable colours;
    for (int i = 0; i < 256; ++i) {
        const std::uint8_t* rgb = registers + 3 * i;
        colours[i] = SDL_MapRGB(format, widenComponent(rgb[0]), widenComponent(rgb[1]), widenComponent(rgb[2]));
    }
    return colours;
}

// The arrow goes away while the system pointer is outside the window: the user sees one pointer.
ShownPointer pointerNow() {
    PointerDevice at = clampedToRange({sdl.device.shownAt.x, sdl.device.shownAt.y});
    bool shown = pointerShown() && (sdl.device.inWindow || fullScreen());
    return {shown, at.x / 2, at.y};
}

// Converts the rectangle and draws the pointer into 32-bit pixels laid out as the frame's letterbox.
void drawInto(std::uint32_t* origin, int pitch, const SDL_PixelFormat* format, int scale, const FrameRect& rect,
              const ShownPointer& pointer) {
    convertFrameRect(framePixels(), coloursFor(format, frameColourRegisters()), origin, pitch, scale, rect);
    // The pointer goes over the converted copy only, never into the screen memory that getPixel
    // and captureBlock read.
    if (pointer.shown)
        drawArrowPointer(origin, pitch, pointer.column, pointer.row, scale, SDL_MapRGB(format, 0, 0, 0),
                         SDL_MapRGB(format, 255, 255, 255));
}

// A window whose pixels are not 32 bits wide (rare today) gets the rectangle through a 32-bit
// copy that SDL converts.
void drawThroughCopy(SDL_Surface* surface, const Letterbox& box, const FrameRect& rect, const ShownPointer& pointer) {
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, box.width, box.height, 32, SDL_PIXELFORMAT_XRGB8888);
    if (!copy) return;
    drawInto(static_cast<std::uint32_t*>(copy->pixels), copy->pitch / 4, copy->format, box.scale, rect, pointer);
    SDL_Rect from{rect.x * box.scale, rect.y * box.scale, rect.width * box.scale, rect.height * box.scale};
    SDL_Rect to{box.x + from.x, box.y + from.y, from.w, from.h};
    SDL_BlitSurface(copy, &from, surface, &to);
    SDL_FreeSurface(copy);
}

}  // namespace

bool openWindowPixels() {
    if (onWayland() && !sdl.canvas.renderer) sdl.canvas.renderer = SDL_CreateRenderer(sdl.window.window, -1, 0);
    return windowPixels() != nullptr;
}

Letterbox windowLetterbox() {
    SDL_Surface* surface = windowPixels();
    return surface ? letterboxFor(surface->w, surface->h) : Letterbox{};
}

WindowPoint toPixels(int windowX, int windowY) {
    Ratio ratio = pixelRatio();
    return {int(std::floor(windowX * ratio.x)), int(std::floor(windowY * ratio.y))};
}

WindowPoint toWindowCoordinates(WindowPoint pixel) {
    Ratio ratio = pixelRatio();
    return {int(std::ceil(pixel.x / ratio.x)), int(std::ceil(pixel.y / ratio.y))};
}

bool fullScreen() {
    return (SDL_GetWindowFlags(sdl.window.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

bool frameDiffersFromShown() {
    return std::memcmp(sdl.shown.pixels.data(), framePixels(), sdl.shown.pixels.size()) != 0 ||
           std::memcmp(sdl.shown.registers.data(), frameColourRegisters(), sdl.shown.registers.size()) != 0;
}

bool takeFrameChangedFromShown() {
    // The flag says only that something was drawn: drawn again as the window already shows it (the
    // coordinates of a press held still, a rectangle's rubber band on the same cell), the frame has
    // nothing new to present, and a pass that does so is no animation to wake the program for.
    return takeFrameChanged() && frameDiffersFromShown();
}

bool presentNeeded() {
    if (takeFrameChangedFromShown()) sdl.pacing.framePending = true;
    if (sdl.pacing.framePending || sdl.window.damaged) return true;
    return pointerChanged(sdl.shown, pointerNow());
}

void present() {
    takeFrameChanged();  // this present shows the change
    SDL_Surface* surface = windowPixels();
    if (!surface) return;
    Letterbox box = letterboxFor(surface->w, surface->h);
    bool registersChanged = std::memcmp(sdl.shown.registers.data(), frameColourRegisters(), 768) != 0;
    bool whole = sdl.window.damaged || registersChanged;
    ShownPointer pointer = pointerNow();
    FrameRect rect = rectToRedraw(sdl.shown, framePixels(), pointer, whole);
    if (!rect.empty()) {
        if (sdl.window.damaged) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
        if (surface->format->BytesPerPixel == 4) {
            int pitch = surface->pitch / 4;
            auto* origin = static_cast<std::uint32_t*>(surface->pixels) + box.y * pitch + box.x;
            drawInto(origin, pitch, surface->format, box.scale, rect, pointer);
        } else {
            drawThroughCopy(surface, box, rect, pointer);
        }
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        SDL_Rect changed{box.x + rect.x * box.scale, box.y + rect.y * box.scale, rect.width * box.scale,
                         rect.height * box.scale};
        showPixels(surface, sdl.window.damaged ? nullptr : &changed);
    }
    rememberShown(sdl.shown, framePixels(), frameColourRegisters(), pointer);
    sdl.window.damaged = false;
    sdl.pacing.framePending = false;
}
