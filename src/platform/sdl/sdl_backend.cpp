// The SDL2 back end: the frame in a window, keys and mouse from its events.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/backend.h"

// FIXME: a placeholder until the window back end lands.
void backendOpenScreen() {}
void backendCloseScreen() {}
void backendPoll() {}
void backendScreenDrawn() {}
double backendSeconds() { return SDL_GetTicks() / 1000.0; }
bool backendMousePresent() { return true; }
PointerDevice backendReadPointer() { return {}; }
PointerDevice backendPeekPointer() { return {}; }
void backendWarpPointer(int, int) {}
void backendPlayTone(int, int) {}
void backendPrintLine(std::string_view text, int) { std::printf("%.*s\n", int(text.size()), text.data()); }
void backendEnd(int status) { std::exit(status); }
void backendFatal(std::string_view message) {
    std::fprintf(stderr, "%.*s\nHit any key to return to system\n", int(message.size()), message.data());
    std::exit(1);
}
std::string backendDataFolder() { return {}; }
