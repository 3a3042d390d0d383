// SPDX-License-Identifier: MIT
// The browser back end: the canvas opened and closed, the clock, the tone through Web Audio, the
// text screen on the page, the way out and the folders. Presenting, the page's events, pacing
// and the files written from the poll live in their own files beside this one.
#include <emscripten.h>
#include <sys/stat.h>

#include <string>

#include "core/codepage.h"
#include "platform/display.h"
#include "platform/failure_report.h"
#include "platform/files_behind.h"
#include "platform/language.h"
#include "platform/web/web_platform.h"

WebPlatform web;

namespace {

// The folders of the page's own file system: the data files packed with the page, and the
// browser's storage (see web/vorpel_pre.js), which holds the pictures and the program's state.
constexpr char dataFolderPath[] = "/data";
constexpr char stateFolderPath[] = "/vorpel/state";

// clang-format off
EM_JS(void, pageShowCanvas, (int shown), { Module.vorpel.showCanvas(shown !== 0); });
EM_JS(double, pageToneStart, (int frequency, double seconds), {
    return Module.vorpel.tone(frequency, seconds);
});
EM_JS(void, pagePrintLine, (const char* utf8, int colour), {
    Module.vorpel.printLine(UTF8ToString(utf8), colour);
});
EM_JS(void, pageWarn, (const char* utf8), { console.warn('vorpel: ' + UTF8ToString(utf8)); });
EM_JS(void, pageEnded, (int status), { Module.vorpel.ended(status); });
// clang-format on

// The browser's C library starts with a mask that takes every permission from new files, which
// the program's saves then could not open again; the page's files get the usual ones instead.
[[maybe_unused]] const mode_t startingMask = ::umask(022);

// The report on the canvas until a key ends it.
void showFailureOnCanvas(std::string_view message) {
    drawFailureReport(message);
    web.canvas.damaged = true;
    present();
    flushKeys();
    do pollPlatform();
    while (!keyWaiting());
}

}  // namespace

void backendOpenScreen() {
    if (web.canvas.open) return;
    web.canvas.open = true;
    pageShowCanvas(1);
    fitCanvas();
    startPacing();
    web.shown = ShownFrame{};
    web.canvas.damaged = true;
}

void backendCloseScreen() {
    if (!web.canvas.open) return;
    web.canvas.open = false;
    pageShowCanvas(0);
}

double backendSeconds() { return localSecondsInHundredths(); }

bool backendMousePresent() { return true; }

void backendPlayTone(int frequency, int ticks) {
    if (frequency <= 0 || ticks <= 0) return;
    // Tones follow one another, as the window's queued samples do.
    web.audio.toneEnds = pageToneStart(frequency, ticks / 18.2);
}

void backendPrintLine(std::string_view text, int colour) { pagePrintLine(cp865ToUtf8(text).c_str(), colour); }

// The page's standard error is the browser's console.
void backendPrintWarning(std::string_view text) { pageWarn(std::string(text).c_str()); }

// A page cannot be stopped from outside while it is stuck: nothing to keep for that.
void backendSetForcedEndLine(std::string_view, int) {}

void backendEnd(int status) {
    finishFilesBehind();
    pageEnded(status);
    emscripten_force_exit(status);
    __builtin_unreachable();
}

void backendFatal(std::string_view message) {
    pagePrintLine(cp865ToUtf8(message).c_str(), 7);
    pagePrintLine(terminalText(TextKey::failurePrompt).c_str(), 7);
    if (web.canvas.open) showFailureOnCanvas(message);
    backendEnd(1);
}

std::string backendDataFolder() { return dataFolderPath; }

std::string backendStateFolder() { return stateFolderPath; }

std::string backendStateFolderMissing() { return {}; }

// The page has no signals; closing its tab ends it at once, which the recovery file is for.
void backendStartSession() { offerUploads(); }

void backendCheckSession() {
    doFilesBehind();
    takeUploads();
}
