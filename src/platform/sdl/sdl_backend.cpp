// SPDX-License-Identifier: MIT
// The SDL2 back end: the window, the tone, the text screen on standard output, the way out and
// the data folder. Presenting, events and pacing live in their own files beside this one.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/codepage.h"
#include "platform/display.h"
#include "platform/failure_report.h"
#include "platform/language.h"
#include "platform/mouse.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_session.h"
#include "platform/text.h"

SdlPlatform sdl;

namespace {

// --- The tone

void openAudio() {
    sdl.audio.tried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec wanted{};
    wanted.freq = 22050;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    SDL_AudioSpec got{};
    sdl.audio.device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (sdl.audio.device != 0) sdl.audio.rate = got.freq;
}

// --- The text screen

// The ANSI colour for a text-screen colour 0..15, whose low three bits are blue, green, red.
std::string ansiColour(int colour) {
    static constexpr int fromPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    int base = colour & 8 ? 90 : 30;
    return "\x1b[" + std::to_string(base + fromPc[colour & 7]) + "m";
}

// A line of the text screen as the terminal shows it, with its newline.
std::string terminalLine(std::string_view text, int colour) {
    std::string line = cp865ToUtf8(text);
    if (isatty(STDOUT_FILENO) && colour != 7) return ansiColour(colour) + line + "\x1b[0m\n";
    return line + "\n";
}

// The report in the window until a key, closing the window or a signal ends it.
void showFailureInWindow(std::string_view message) {
    drawFailureReport(message);
    sdl.window.damaged = true;
    present();
    flushKeys();
    do pollPlatform();
    while (!keyWaiting());
}

// --- The window's first size

// The frame the window manager puts round a window is known only once the window is shown: its
// extents come with the events of the window's mapping. A window too large for the work area
// with its frame is made smaller at once, before anything is drawn in it.
void fitFirstWindowInFrame(const SDL_Rect& area, int scale) {
    SDL_PumpEvents();
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(sdl.window.window, &top, &left, &bottom, &right) != 0) return;
    int fitting = initialWindowScale(area.w, area.h, left + right, top + bottom);
    if (fitting >= scale) return;
    SDL_SetWindowSize(sdl.window.window, fitting * screenWidth, fitting * screenHeight);
    SDL_SetWindowPosition(sdl.window.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

// Why the window cannot be opened, for the fatal report (code page 865, as every report).
std::string windowFailure() { return text(TextKey::windowFailed, {{"reason", utf8ToCp865(SDL_GetError())}}); }

}  // namespace

void backendOpenScreen() {
    if (sdl.window.window) return;
    if (sdl.window.hidden) {
        sdl.window.window = std::exchange(sdl.window.hidden, nullptr);
        SDL_ShowWindow(sdl.window.window);
        startPacing();
        sdl.window.damaged = true;
        return;
    }
    // An editor in a window: the desktop's compositor stays on.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Wayland lets no program move the user's pointer. SDL would make the moves up by locking the
    // pointer in the window, and with the system pointer always hidden here it would stay locked:
    // the user could not leave the window. The pointer drawn follows the user's instead.
    SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_EMULATE_MOUSE_WARP, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) backendFatal(windowFailure());
    requireRealDisplay();
    // The window's own pixels, filled by the back end: no GL driver is loaded for a 320 × 200
    // frame, which saves most of the memory and the start-up time. A Wayland window has no
    // pixels of its own: the frame goes through a renderer there, at the output's resolution.
    if (!onWayland()) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Rect area{0, 0, 3 * screenWidth, 3 * screenHeight};
    SDL_GetDisplayUsableBounds(0, &area);
    int scale = initialWindowScale(area.w, area.h, 0, 0);
    sdl.window.window = SDL_CreateWindow("Vorpel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, scale * screenWidth,
                                         scale * screenHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (sdl.window.window) fitFirstWindowInFrame(area, scale);
    if (!sdl.window.window || !openWindowPixels()) {
        std::string reason = windowFailure();
        backendCloseScreen();
        backendFatal(reason);
    }
    watchDisplayConnection(sdl.window.window);
    SDL_SetWindowMinimumSize(sdl.window.window, screenWidth, screenHeight);
    setWindowIcon(sdl.window.window);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    startPacing();
    sdl.shown = SdlPlatform::Shown{};
    sdl.window.damaged = true;
}

void backendCloseScreen() {
    if (!sdl.window.window) return;
    SDL_HideWindow(sdl.window.window);
    SdlPlatform::Window closed;
    closed.hidden = sdl.window.window;
    sdl.window = closed;
}

double backendSeconds() {
    // Hundredths, as the system clock gives them.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    // The clock counts whole hundredths of a second, as the PC's did.
    long hundredths = now.tv_nsec / 10000000;
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + static_cast<double>(hundredths) / 100.0;
}

bool backendMousePresent() { return true; }

void backendPlayTone(int frequency, int ticks) {
    if (!sdl.audio.tried) openAudio();
    if (sdl.audio.device == 0 || frequency <= 0 || ticks <= 0) return;
    int samples = int(std::lround(sdl.audio.rate * ticks / 18.2));
    int half = std::max(1, int(std::lround(sdl.audio.rate / (2.0 * frequency))));
    std::vector<std::int16_t> wave(samples);
    for (int i = 0; i < samples; ++i) wave[i] = (i / half) % 2 == 0 ? 4000 : -4000;
    SDL_QueueAudio(sdl.audio.device, wave.data(), Uint32(wave.size() * sizeof(std::int16_t)));
    SDL_PauseAudioDevice(sdl.audio.device, 0);
}

void backendPrintLine(std::string_view text, int colour) {
    std::fputs(terminalLine(text, colour).c_str(), stdout);
    std::fflush(stdout);
}

void backendPrintWarning(std::string_view text) {
    std::fprintf(stderr, "vorpel: %.*s\n", int(text.size()), text.data());
    std::fflush(stderr);
}

void backendSetForcedEndLine(std::string_view text, int colour) {
    keepForcedEndLine(text.empty() ? std::string() : terminalLine(text, colour));
}

void backendEnd(int status) {
    std::fflush(stdout);
    // No SDL_Quit: it would destroy the window (see the hidden window). The window system takes
    // the window and its connections away with the process.
    std::exit(status);
}

void backendFatal(std::string_view message) {
    std::string prompt = terminalText(TextKey::failurePrompt);
    std::fprintf(stderr, "%s\n%s\n", cp865ToUtf8(message).c_str(), prompt.c_str());
    if (sdl.window.window)
        showFailureInWindow(message);
    else
        waitForTerminalKey();
    backendEnd(1);
}

std::string backendDataFolder() {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "share/vorpel";
    std::filesystem::path installed = (program.parent_path() / ".." / "share" / "vorpel").lexically_normal();
    // A program run from its build folder finds the data files made beside it.
    std::filesystem::path built = program.parent_path() / "share" / "vorpel";
    if (!std::filesystem::exists(installed, error) && std::filesystem::exists(built, error)) return built.string();
    return installed.string();
}
