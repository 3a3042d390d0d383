// SPDX-License-Identifier: MIT
// The page's events: key presses into the keyboard buffer, the pointer over the canvas and its
// buttons into the device, and the canvas's new size. The page queues them as they come
// (web/vorpel_pre.js); the program's polls take them in.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/web/web_mapping.h"
#include "platform/web/web_platform.h"

namespace {

// The kinds of event the page queues, with their fields. Modifiers are the keys held at the
// event (1 Shift, 2 Ctrl, 4 Alt, 8 AltGr).
enum PageEvent {
    noEvent = 0,
    keyDown = 1,        // modifiers; code and key as text
    pointerMoved = 2,   // canvas pixel x, y, modifiers
    buttonChanged = 3,  // button (0 left, 2 right), down, modifiers
    pointerInside = 4,  // inside
    canvasResized = 5,
    focusLost = 6,
    modifierUp = 7,  // modifiers, after Shift or Ctrl went up
};

// clang-format off
// Takes the oldest event the page queued into fields and text; its kind, or 0 when none waits.
EM_JS(int, pageTakeEvent, (int* fields, char* text, int textSize), {
    const event = Module.vorpel.events.shift();
    if (!event) return 0;
    for (let i = 0; i < 4; ++i) HEAP32[(fields >> 2) + i] = event.fields[i] || 0;
    stringToUTF8(event.text || "", text, textSize);
    return event.kind;
});
EM_JS(void, pageToggleFullScreen, (), { Module.vorpel.toggleFullScreen(); });
// clang-format on

PointerDevice deviceNow() {
    return {web.device.at.x, web.device.at.y, web.device.left, web.device.right, web.keyboard.held};
}

void queueReading() { keepReading(web.device.readings, deviceNow()); }

void pointerMovedTo(int x, int y) {
    web.device.at = driverPointAt(x, y, letterboxFor(screenWidth * web.canvas.scale, screenHeight * web.canvas.scale));
}

// The text holds the key's code, a tab, and its meaning.
Input keyPressed(int modifiers, std::string_view text) {
    PageKeyPress press;
    std::size_t tab = text.find('\t');
    press.code = text.substr(0, tab);
    if (tab != std::string_view::npos) press.key = text.substr(tab + 1);
    press.modifiers = pageModifiersOf(modifiers);
    PageKeyAction action = actionForPageKey(press);
    web.keyboard.held = action.held;
    if (action.toggleFullScreen) pageToggleFullScreen();
    for (const KeyCode& key : action.keys) queueKey(key, action.held);
    return Input::command;
}

void modifiersChanged(int modifiers) { web.keyboard.held = heldModifiers(pageModifiersOf(modifiers)); }

Input handleEvent(int kind, const std::array<int, 4>& fields, std::string_view text) {
    switch (kind) {
        case keyDown: return keyPressed(fields[0], text);
        case modifierUp: modifiersChanged(fields[0]); return Input::none;
        case pointerMoved:
            modifiersChanged(fields[2]);
            pointerMovedTo(fields[0], fields[1]);
            if (web.device.left || web.device.right) queueReading();
            return Input::movement;
        case buttonChanged:
            // The button goes down or up where the device is: the page's pointer is where its
            // last movement put it, unless the program has moved the one drawn since, which a page
            // cannot do to the user's own (see backendWarpPointer).
            modifiersChanged(fields[2]);
            (fields[0] == 0 ? web.device.left : web.device.right) = fields[1] != 0;
            queueReading();
            return Input::command;
        case pointerInside: web.device.inCanvas = fields[0] != 0; return Input::movement;
        case canvasResized:
            if (fitCanvas()) web.canvas.damaged = true;
            return Input::movement;
        case focusLost:
            // A button or a key let go outside the page would otherwise stay down here.
            web.keyboard.held = {};
            if (web.device.left || web.device.right) {
                web.device.left = web.device.right = false;
                queueReading();
            }
            return Input::movement;
        default: return Input::none;
    }
}

}  // namespace

Input drainEvents() {
    Input input = Input::none;
    std::array<int, 4> fields{};
    // A key's code and meaning, with room to spare.
    char text[128];
    while (int kind = pageTakeEvent(fields.data(), text, sizeof text))
        input = std::max(input, handleEvent(kind, fields, text));
    return input;
}

PointerDevice backendReadPointer() {
    PointerDevice reading = takeReading(web.device.readings, deviceNow());
    web.device.shownAt = {reading.x, reading.y};
    return reading;
}

PointerDevice backendPeekPointer() { return deviceNow(); }

void backendWarpPointer(int x, int y) {
    // A page cannot move the user's pointer: the one drawn goes there, and the user's own takes
    // it over again at its next movement, as on a desktop that lets no program move it.
    web.device.at = web.device.shownAt = {std::clamp(x, 0, deviceWidth - 2), std::clamp(y, 0, deviceHeight - 1)};
    moveReadingsTo(web.device.readings, web.device.at);
}
