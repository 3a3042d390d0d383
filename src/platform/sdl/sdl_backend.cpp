// The SDL2 back end: the frame in a scaled window, keys and mouse from its events, pacing of the
// program's polling loops, the tone, and the text screen on standard output.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "core/codepage.h"
#include "platform/backend.h"
#include "platform/display.h"
#include "platform/mouse.h"
#include "platform/sdl/sdl_mapping.h"
#include "platform/text.h"

namespace {

using Clock = std::chrono::steady_clock;

// The program polls as fast as it can, in every wait. Each frame interval gets a budget of a
// few dozen polls or a fraction of a millisecond, whichever ends first; a loop that spends it
// sleeps until the next frame or event, so the waiting editor leaves the processor alone and
// still answers within a frame, and a loop that redraws a little on every pass (a flickering
// selection outline) takes only that fraction. A key or a click may start a command whose
// drawing polls many times (dialogs, lists of names, a screen rebuild polls about three times
// for each text), so polls run unpaced for a while after one; mouse movement renews the budget.
constexpr int pollsPerFrame = 32;
constexpr auto workPerFrame = std::chrono::microseconds(300);
constexpr auto unpacedAfterCommand = std::chrono::milliseconds(100);
// Asking the window system for events costs system calls; a key waits at most this long.
constexpr auto pumpInterval = std::chrono::microseconds(500);
// Drawing calls between two looks at the clock from backendScreenDrawn; each setPixel counts.
constexpr int drawsPerClockCheck = 256;

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    bool damaged = false;  // the window needs the frame again (exposed, resized, switched)
};

struct Pacing {
    Clock::duration frameTime = std::chrono::microseconds(16667);
    Clock::time_point nextFrame;
    Clock::time_point frameStart;    // the last frame deadline or input: the budget's start
    Clock::time_point unpacedUntil;  // a key or click came: no pacing until then
    Clock::time_point lastPump;
    Clock::time_point lastPresent;
    int polls = 0;  // since the last frame deadline or input
    int draws = 0;
    bool framePending = false;  // the frame changed since the last present
};

// The presented pointer, to see whether it moved or changed visibility since.
struct ShownPointer {
    bool shown = false;
    int column = -1;
    int row = -1;
};

// The pointing device as the events leave it, in driver units.
struct Device {
    DriverPoint at{deviceWidth / 2, deviceHeight / 2};
    bool left = false;
    bool right = false;
    // A press since the last reading: a click that begins and ends within one batch of events
    // still reads as down once.
    bool leftPressed = false;
    bool rightPressed = false;
    // Where the system pointer was warped to: its motion events there are no movement.
    bool warpPending = false;
    WindowPoint warpedTo;
};

struct Audio {
    bool tried = false;
    SDL_AudioDeviceID device = 0;
    int rate = 0;
};

Window window;
Pacing pacing;
ShownPointer shownPointer;
Device device;
Audio audio;
std::uint16_t typingModifiers = 0;  // held at the latest key press; its text follows it
KeyCode keypadKey;                  // a keypad press's cursor key, until it is known not to type

// --- Geometry: the renderer may have more pixels than the window has coordinates (high DPI).

Letterbox outputLetterbox() {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(window.renderer, &width, &height);
    return letterboxFor(width, height);
}

struct OutputRatio {
    double x = 1, y = 1;
};

OutputRatio outputRatio() {
    int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
    SDL_GetWindowSize(window.window, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(window.renderer, &outputWidth, &outputHeight);
    if (windowWidth <= 0 || windowHeight <= 0) return {};
    return {double(outputWidth) / windowWidth, double(outputHeight) / windowHeight};
}

WindowPoint toOutput(int windowX, int windowY) {
    OutputRatio ratio = outputRatio();
    return {int(std::floor(windowX * ratio.x)), int(std::floor(windowY * ratio.y))};
}

WindowPoint toWindow(WindowPoint output) {
    OutputRatio ratio = outputRatio();
    return {int(std::ceil(output.x / ratio.x)), int(std::ceil(output.y / ratio.y))};
}

bool fullScreen() { return (SDL_GetWindowFlags(window.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

bool hasMouseFocus() { return window.window && SDL_GetMouseFocus() == window.window; }

// --- Presenting

void present() {
    takeFrameChanged();  // this present shows the change
    void* memory = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(window.texture, nullptr, &memory, &pitch) == 0) {
        auto* rows = static_cast<std::uint32_t*>(memory);
        convertFrame(framePixels(), colourTableFor(frameColourRegisters()), rows, pitch / 4);
        // The pointer goes over the converted copy only, never into the screen memory that
        // getPixel and captureBlock read.
        ShownPointer now{pointerShown(), driverPointer().x / 2, driverPointer().y};
        if (now.shown) drawArrowPointer(rows, pitch / 4, now.column, now.row);
        shownPointer = now;
        SDL_UnlockTexture(window.texture);
    }
    Letterbox box = outputLetterbox();
    SDL_Rect target{box.x, box.y, box.width, box.height};
    SDL_SetRenderDrawColor(window.renderer, 0, 0, 0, 255);
    SDL_RenderClear(window.renderer);
    SDL_RenderCopy(window.renderer, window.texture, nullptr, &target);
    SDL_RenderPresent(window.renderer);
    window.damaged = false;
    pacing.framePending = false;
    pacing.lastPresent = Clock::now();
    pacing.nextFrame = pacing.lastPresent + pacing.frameTime;
}

bool pointerMoved() {
    if (pointerShown() != shownPointer.shown) return true;
    if (!shownPointer.shown) return false;
    PointerDevice at = driverPointer();
    return at.x / 2 != shownPointer.column || at.y != shownPointer.row;
}

bool needsPresent() {
    if (takeFrameChanged()) pacing.framePending = true;
    return pacing.framePending || window.damaged || pointerMoved();
}

// --- Input

void warpSystemPointer(DriverPoint at) {
    WindowPoint target = toWindow(windowPixelFor(at, outputLetterbox()));
    device.warpPending = true;
    device.warpedTo = target;
    SDL_WarpMouseInWindow(window.window, target.x, target.y);
}

// The real driver stops the pointer at the edge of its range. The system pointer is brought back
// when it strays more than a step past the range over the frame (anywhere, in full screen), so
// that it does not wander far from the pointer drawn; over the bars of a window, or once it has
// left the window (its last motion then lies on the window's edge), it stays free, so the user
// can always leave the window.
void keepSystemPointerNearRange(int windowX, int windowY) {
    if (!hasMouseFocus()) return;
    WindowPoint output = toOutput(windowX, windowY);
    if (!fullScreen() && !onFrame(output.x, output.y, outputLetterbox())) return;
    PointerDevice kept = driverPointer();
    if (std::abs(kept.x - device.at.x) > 1 || std::abs(kept.y - device.at.y) > 1) warpSystemPointer({kept.x, kept.y});
}

void pointerMovedTo(int windowX, int windowY) {
    // The warp's own echoes (there may be more than one): the device already holds the
    // position, which at a scale of 1 the window pixel cannot give back exactly.
    if (device.warpPending && windowX == device.warpedTo.x && windowY == device.warpedTo.y) return;
    device.warpPending = false;
    WindowPoint output = toOutput(windowX, windowY);
    device.at = driverPointAt(output.x, output.y, outputLetterbox());
    keepSystemPointerNearRange(windowX, windowY);
}

void buttonChanged(const SDL_MouseButtonEvent& event) {
    bool down = event.state == SDL_PRESSED;
    if (event.button == SDL_BUTTON_LEFT) {
        device.left = down;
        device.leftPressed |= down;
    } else if (event.button == SDL_BUTTON_RIGHT) {
        device.right = down;
        device.rightPressed |= down;
    }
}

void toggleFullScreen() {
    SDL_SetWindowFullscreen(window.window, fullScreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    window.damaged = true;
}

// A keypad press's cursor key goes into the buffer unless the press typed a digit: the window
// system posts a press's text right after the press itself.
void settleKeypadKey() {
    if (!keypadKey.empty()) queueKey(keypadKey);
    keypadKey.clear();
}

void keyPressed(const SDL_Keysym& keysym) {
    typingModifiers = keysym.mod;
    KeyAction action = keyActionFor(keysym);
    if (action.toggleFullScreen)
        toggleFullScreen();
    else if (action.unlessTyped)
        keypadKey = action.key;
    else if (!action.key.empty())
        queueKey(action.key);
}

void textTyped(const char* utf8) {
    std::string keys = keysForText(utf8, typingModifiers);
    if (!keys.empty()) keypadKey.clear();  // typed instead
    settleKeypadKey();
    for (char c : keys) queueKey(KeyCode(1, c));
}

void windowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED: window.damaged = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A button released in another window would otherwise stay down here.
            device.left = device.right = false;
            break;
        default: break;
    }
}

// What an event was to the program's pacing.
enum class Input { none, movement, command };

Input handleEvent(const SDL_Event& event) {
    if (event.type != SDL_TEXTINPUT) settleKeypadKey();
    switch (event.type) {
        case SDL_QUIT:
            // Closing the window or a SIGINT/SIGTERM asks the program to quit the way Escape does,
            // so the user confirms and nothing is lost silently.
            queueKey(KeyCode(1, '\x1b'));
            return Input::command;
        case SDL_KEYDOWN: keyPressed(event.key.keysym); return Input::command;
        case SDL_TEXTINPUT: textTyped(event.text.text); return Input::command;
        case SDL_MOUSEMOTION: pointerMovedTo(event.motion.x, event.motion.y); return Input::movement;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            pointerMovedTo(event.button.x, event.button.y);
            buttonChanged(event.button);
            return Input::command;
        case SDL_WINDOWEVENT: windowEvent(event.window); return Input::movement;
        default: return Input::none;
    }
}

Input strongest(Input a, Input b) { return std::max(a, b); }

// Takes in every waiting event.
Input drainEvents() {
    Input input = Input::none;
    SDL_Event event;
    while (SDL_PollEvent(&event)) input = strongest(input, handleEvent(event));
    settleKeypadKey();
    return input;
}

// Sleeps until the next frame deadline or the first event, whichever comes first.
Input sleepUntilFrameOrEvent() {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(pacing.nextFrame - Clock::now());
    SDL_Event event;
    if (!SDL_WaitEventTimeout(&event, int(std::max<long long>(left.count(), 1)))) return Input::none;
    Input first = handleEvent(event);
    return strongest(first, drainEvents());
}

void inputArrived(Input input, Clock::time_point now) {
    if (input == Input::none) return;
    pacing.polls = 0;
    pacing.frameStart = now;
    if (input == Input::command) pacing.unpacedUntil = now + unpacedAfterCommand;
}

void frameDeadline(Clock::time_point now) {
    if (needsPresent()) present();
    pacing.nextFrame = now + pacing.frameTime;
    pacing.frameStart = now;
    pacing.polls = 0;
}

// Whether this poll has spent the frame's budget.
bool budgetSpent(Clock::time_point now) {
    if (now < pacing.unpacedUntil) return false;
    return ++pacing.polls >= pollsPerFrame || now - pacing.frameStart >= workPerFrame;
}

Clock::duration refreshInterval() {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window.window);
    int hertz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
    if (hertz < 30 || hertz > 240) hertz = 60;
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hertz));
}

// --- The tone

void openAudio() {
    audio.tried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec wanted{};
    wanted.freq = 22050;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    SDL_AudioSpec got{};
    audio.device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (audio.device != 0) audio.rate = got.freq;
}

// --- The text screen

// The ANSI colour for a text-screen colour 0..15, whose low three bits are blue, green, red.
std::string ansiColour(int colour) {
    static constexpr int fromPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    int base = colour & 8 ? 90 : 30;
    return "\x1b[" + std::to_string(base + fromPc[colour & 7]) + "m";
}

constexpr char failurePrompt[] = "Hit any key to return to system";

// The report in the window, light grey on black as on a text screen, until a key (or closing
// the window) ends it. Without the font the window keeps what it shows.
void showFailureInWindow(std::string_view message) {
    if (fontLoaded()) {
        hidePointer();
        setColourRegister(0, 0, 0, 0);
        setColourRegister(7, 42, 42, 42);
        clearScreen();
        drawText(message, 8, 8, 7, 1, 0, 0);
        drawText(failurePrompt, 8, 20, 7, 1, 0, 0);
    }
    present();
    flushKeys();
    do backendPoll();
    while (!keyWaiting());
}

}  // namespace

void backendOpenScreen() {
    if (window.window) return;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // An editor in a window: the desktop's compositor stays on.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) backendFatal(std::string("Cannot open a window: ") + SDL_GetError());
    SDL_Rect desktop{0, 0, 3 * screenWidth, 3 * screenHeight};
    SDL_GetDisplayUsableBounds(0, &desktop);
    int scale = initialWindowScale(desktop.w, desktop.h);
    window.window = SDL_CreateWindow("Vorpel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, scale * screenWidth,
                                     scale * screenHeight, SDL_WINDOW_RESIZABLE);
    if (window.window) window.renderer = SDL_CreateRenderer(window.window, -1, 0);
    if (window.renderer)
        window.texture = SDL_CreateTexture(window.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                           screenWidth, screenHeight);
    if (!window.texture) {
        std::string reason = std::string("Cannot open a window: ") + SDL_GetError();
        backendCloseScreen();
        backendFatal(reason);
    }
    SDL_SetWindowMinimumSize(window.window, screenWidth, screenHeight);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    pacing.frameTime = refreshInterval();
    pacing.nextFrame = pacing.frameStart = Clock::now();
    window.damaged = true;
}

void backendCloseScreen() {
    if (window.texture) SDL_DestroyTexture(window.texture);
    if (window.renderer) SDL_DestroyRenderer(window.renderer);
    if (window.window) SDL_DestroyWindow(window.window);
    window = Window{};
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void backendPoll() {
    if (!window.window) return;
    auto now = Clock::now();
    if (now - pacing.lastPump >= pumpInterval) {
        pacing.lastPump = now;
        inputArrived(drainEvents(), now);
    }
    if (now >= pacing.nextFrame) {
        frameDeadline(now);
        return;
    }
    if (!budgetSpent(now)) return;
    inputArrived(sleepUntilFrameOrEvent(), Clock::now());
    now = Clock::now();
    if (now >= pacing.nextFrame) frameDeadline(now);
}

void backendScreenDrawn() {
    // Called after every drawing primitive, each setPixel too: the clock is read only now and
    // then, so that a long operation shows its progress at about the frame rate.
    if (!window.window || ++pacing.draws < drawsPerClockCheck) return;
    pacing.draws = 0;
    if (Clock::now() - pacing.lastPresent < pacing.frameTime) return;
    drainEvents();
    present();
}

double backendSeconds() {
    // Hundredths, as the system clock gives them.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + (now.tv_nsec / 10000000) / 100.0;
}

bool backendMousePresent() { return true; }

PointerDevice backendReadPointer() {
    PointerDevice reading = backendPeekPointer();
    reading.left |= device.leftPressed;
    reading.right |= device.rightPressed;
    device.leftPressed = device.rightPressed = false;
    return reading;
}

PointerDevice backendPeekPointer() { return {device.at.x, device.at.y, device.left, device.right}; }

void backendWarpPointer(int x, int y) {
    device.at = {std::clamp(x, 0, deviceWidth - 1), std::clamp(y, 0, deviceHeight - 1)};
    // The system pointer follows only while it is over the window: a program in a window does
    // not pull the user's pointer away from another one.
    if (hasMouseFocus()) warpSystemPointer(device.at);
}

void backendPlayTone(int frequency, int ticks) {
    if (!audio.tried) openAudio();
    if (audio.device == 0 || frequency <= 0 || ticks <= 0) return;
    int samples = int(std::lround(audio.rate * ticks / 18.2));
    int half = std::max(1, int(std::lround(audio.rate / (2.0 * frequency))));
    std::vector<std::int16_t> wave(samples);
    for (int i = 0; i < samples; ++i) wave[i] = (i / half) % 2 == 0 ? 4000 : -4000;
    SDL_QueueAudio(audio.device, wave.data(), Uint32(wave.size() * sizeof(std::int16_t)));
    SDL_PauseAudioDevice(audio.device, 0);
}

void backendPrintLine(std::string_view text, int colour) {
    std::string line = cp865ToUtf8(text);
    if (isatty(STDOUT_FILENO) && colour != 7)
        std::printf("%s%s\x1b[0m\n", ansiColour(colour).c_str(), line.c_str());
    else
        std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void backendEnd(int status) {
    std::fflush(stdout);
    SDL_Quit();
    std::exit(status);
}

void backendFatal(std::string_view message) {
    std::fprintf(stderr, "%.*s\n%s\n", int(message.size()), message.data(), failurePrompt);
    if (window.window) showFailureInWindow(message);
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
