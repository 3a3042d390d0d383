// SPDX-License-Identifier: MIT
// A headless Chromium for one test, driven through its DevTools protocol over a pipe
// (--remote-debugging-pipe): one page, its keys and mouse as the browser's own input, its
// screen read back as the compositor shows it, and JavaScript evaluated in it.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "window/child_process.h"
#include "window/x_session.h"

class Browser {
public:
    Browser() = default;
    Browser(const Browser&) = delete;
    Browser& operator=(const Browser&) = delete;
    ~Browser();

    // The browser the tests use: VORPEL_CHROMIUM when set, else chromium on the PATH; empty
    // when there is none.
    static std::string program();

    // Starts the browser with a fresh or kept profile folder and a window of that size, and
    // attaches to its page; the reason when that failed, else empty.
    std::string start(const std::string& profile, int width, int height, const std::string& logFile);
    bool running() { return process_.running(); }
    pid_t id() const { return process_.id(); }

    // Calls a method of the page's session and waits for its result; a result with "error"
    // when the browser refused it or did not answer in time.
    nlohmann::json call(const std::string& method, const nlohmann::json& params = nlohmann::json::object(),
                        double seconds = 30);

    // Loads the address in the page and waits for its load event; false when it did not come.
    bool navigate(const std::string& url, double seconds = 30);
    // The value of a JavaScript expression in the page (awaited when a promise); null when it
    // failed, with the reason in lastFailure().
    nlohmann::json evaluate(const std::string& expression);
    // Evaluates the expression until it is true or the seconds have passed.
    bool waitFor(const std::string& expression, double seconds);

    // What the page shows of a rectangle in its own pixels, 0xRRGGBB a pixel; empty on failure.
    WindowImage capture(int x, int y, int width, int height);

    // The protocol's modifiers: the keys held with a key or the mouse's input.
    static constexpr int altHeld = 1, ctrlHeld = 2, shiftHeld = 8;

    // A key pressed and let go as the browser's keyboard gives it.
    bool pressKey(const std::string& key, const std::string& code, const std::string& text, int modifiers = 0);
    // A key going down or coming up alone, as Shift or Ctrl held over other input; the modifiers
    // are those held after it.
    bool changeKey(const std::string& key, const std::string& code, bool down, int modifiers);
    // The mouse: "mouseMoved", "mousePressed" or "mouseReleased" at a page position.
    bool mouse(const std::string& type, int x, int y, const std::string& button, int buttonsHeld, int modifiers = 0);

    // Chooses the files for the page's file input of that CSS selector, as the user would in the
    // dialog its button opens.
    bool chooseFiles(const std::string& selector, const std::vector<std::string>& paths);
    // Downloads go into the folder from now on, without asking.
    bool downloadInto(const std::string& folder);

    // The page's console lines and uncaught exceptions since the last asking.
    std::string takeConsole();
    const std::string& lastFailure() const { return failure_; }

private:
    bool send(const nlohmann::json& message);
    // The next message within the seconds; null when none came.
    nlohmann::json receive(double seconds);
    void keepEvent(const nlohmann::json& message);

    ChildProcess process_;
    int toBrowser_ = -1;
    int fromBrowser_ = -1;
    std::string buffer_;
    int nextId_ = 1;
    std::string session_;
    std::vector<nlohmann::json> events_;
    std::string console_;
    std::string failure_;
};
