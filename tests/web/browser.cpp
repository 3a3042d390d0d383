// SPDX-License-Identifier: MIT
// The DevTools protocol over the browser's pipe: JSON messages, each ended by a NUL byte.
#include "web/browser.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <span>

#include "core/png_codec.h"
#include "platform/language.h"

using nlohmann::json;

namespace {

using Clock = std::chrono::steady_clock;

// Each character adds six bits at the low end, and a byte is taken off the top as soon as eight
// are waiting. Padding and line breaks have no value and are skipped; bits left over at the end
// are dropped.
std::vector<std::uint8_t> fromBase64(const std::string& text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::vector<std::uint8_t> bytes;
    unsigned bits = 0;
    int count = 0;
    for (char c : text) {
        int v = value(c);
        if (v < 0) continue;
        bits = bits << 6 | unsigned(v);
        // For "TWE=": T and W give 12 bits, so 0x4D goes out and 4 bits stay; E makes 10, so 0x61
        // goes out and 2 bits stay unused. Older bits still in the word are cut off by the cast to
        // a byte.
        if ((count += 6) >= 8) {
            count -= 8;
            bytes.push_back(static_cast<std::uint8_t>(bits >> count));
        }
    }
    return bytes;
}

}  // namespace

// Asks the browser to close and gives it five seconds before stopping the process. The pipes are
// closed last, since the request has to travel through one of them.
Browser::~Browser() {
    if (process_.running()) {
        // Written out, NUL and all, so that closing throws nothing.
        static constexpr char closing[] = R"({"id":0,"method":"Browser.close"})";
        [[maybe_unused]] ssize_t written = write(toBrowser_, closing, sizeof closing);
        process_.waitForExit(5);
    }
    process_.stop();
    if (toBrowser_ >= 0) close(toBrowser_);
    if (fromBrowser_ >= 0) close(fromBrowser_);
}

// A name in the variable wins without being looked up, and an empty variable counts as unset. An
// empty result means that no browser was found.
std::string Browser::program() {
    const char* chosen = std::getenv("VORPEL_CHROMIUM");
    if (chosen && *chosen) return chosen;
    for (const char* name : {"chromium", "chromium-browser"})
        if (onPath(name)) return name;
    return {};
}

// Returns an empty text on success and otherwise what went wrong. The page is attached before the
// Emulation, Page and Runtime calls, because those go to the session that attaching sets up.
std::string Browser::start(const std::string& profile, int width, int height, const std::string& logFile) {
    std::string chromium = program();
    if (chromium.empty()) return "no chromium on the PATH (VORPEL_CHROMIUM names another)";
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return "cannot make the browser's pipes";
    // The flags keep a headless browser on a closed network from calling out, and its first
    // start from asking anything.
    std::vector<std::string> arguments{chromium,
                                       "--headless",
                                       "--disable-gpu",
                                       "--disable-quic",
                                       "--no-first-run",
                                       "--disable-background-networking",
                                       "--disable-component-update",
                                       "--disable-sync",
                                       "--disable-extensions",
                                       "--mute-audio",
                                       "--user-data-dir=" + profile,
                                       "--window-size=" + std::to_string(width) + "," + std::to_string(height),
                                       "--remote-debugging-pipe"};
    // Chromium refuses to start as root with its sandbox; users are never root.
    if (geteuid() == 0) arguments.push_back("--no-sandbox");
    arguments.push_back("about:blank");
    ChildOptions options;
    // The browser gets the reading end of the command pipe and the writing end of the answer pipe.
    options.passDescriptors = {in[0], out[1]};
    options.errors = logFile;
    bool started = process_.start(arguments, options);
    // The parent must drop its copies of the child's ends: while it held out[1] open, a read would
    // not see the end of the pipe when the browser exits.
    close(in[0]);
    close(out[1]);
    // Stored before the start is checked, so that the destructor closes them after a failed start
    // as well.
    toBrowser_ = in[1];
    fromBrowser_ = out[0];
    if (!started) return "cannot start " + chromium;
    // The first call also waits for the browser to come up, hence the long limit.
    json targets = call("Target.getTargets", json::object(), 60);
    if (targets.contains("error")) return "the browser did not answer: " + failure_;
    for (const json& target : targets["targetInfos"])
        if (target["type"] == "page") {
            // With flatten, the page's messages share this pipe and are told apart by a sessionId
            // field.
            json attached = call("Target.attachToTarget", {{"targetId", target["targetId"]}, {"flatten", true}});
            if (attached.contains("error")) return "cannot attach to the page: " + failure_;
            session_ = attached["sessionId"];
            break;
        }
    if (session_.empty()) return "the browser has no page";
    // The page's size in CSS pixels, one screen pixel each, whatever the window around it.
    call("Emulation.setDeviceMetricsOverride",
         {{"width", width}, {"height", height}, {"deviceScaleFactor", 1}, {"mobile", false}});
    // Turns on the events used elsewhere: Page for the load event that navigate waits for, Runtime
    // for the console output and exceptions that keepEvent collects.
    call("Page.enable");
    call("Runtime.enable");
    return {};
}

// The pipe may take just part of a message, so the rest is written until nothing is left. The NUL
// is part of the text's size and goes out with it.
bool Browser::send(const json& message) {
    std::string text = message.dump();
    text.push_back('\0');
    for (std::size_t at = 0; at < text.size();) {
        ssize_t written = write(toBrowser_, text.data() + at, text.size() - at);
        if (written <= 0) return false;
        at += static_cast<std::size_t>(written);
    }
    return true;
}

// Gives the next whole message, or null when the time is up or the pipe has ended. Messages
// already in the buffer are handed out before the time is looked at.
json Browser::receive(double seconds) {
    auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (;;) {
        if (std::size_t end = buffer_.find('\0'); end != std::string::npos) {
            json message = json::parse(buffer_.substr(0, end), nullptr, false);
            // One read can bring several messages or a piece of one; what follows the NUL stays
            // for the next call.
            buffer_.erase(0, end + 1);
            return message;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) return nullptr;
        pollfd ready{fromBrowser_, POLLIN, 0};
        // A timeout or an interrupted poll goes round again, and the check of the time left ends
        // the loop.
        if (::poll(&ready, 1, int(left)) <= 0) continue;
        char block[65536];
        ssize_t got = read(fromBrowser_, block, sizeof block);
        if (got <= 0) return nullptr;
        buffer_.append(block, static_cast<std::size_t>(got));
    }
}

// Takes messages that arrive while something else is awaited. Console output and exceptions become
// text for takeConsole; the rest wait in events_ until navigate looks through or clears them.
void Browser::keepEvent(const json& message) {
    std::string method = message.value("method", "");
    if (method == "Runtime.consoleAPICalled") {
        // Values are written as JSON with nothing between them, so console.log("a", 1) gives "a"1
        // with the quotes. Arguments without a value, such as functions, are shown by their
        // description.
        for (const json& argument : message["params"]["args"])
            console_ += argument.contains("value") ? argument["value"].dump() : argument.value("description", "?");
        console_ += "\n";
    } else if (method == "Runtime.exceptionThrown") {
        console_ += "exception: " + message["params"]["exceptionDetails"].dump() + "\n";
    } else {
        events_.push_back(message);
    }
}

// Sends one command and reads until the answer with its id comes, passing everything else to
// keepEvent. A failure is returned as an object with an "error" member and also kept in failure_,
// so callers test for "error" before using the result.
json Browser::call(const std::string& method, const json& params, double seconds) {
    int id = nextId_++;
    json message{{"id", id}, {"method", method}, {"params", params}};
    // Target and Browser commands address the browser as a whole; the others need the page's
    // session once there is one.
    if (!session_.empty() && !method.starts_with("Target.") && !method.starts_with("Browser."))
        message["sessionId"] = session_;
    if (!send(message)) {
        failure_ = "the browser's pipe is closed";
        return {{"error", failure_}};
    }
    auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (Clock::now() < until) {
        json answer = receive(std::chrono::duration<double>(until - Clock::now()).count());
        if (answer.is_null()) break;
        // Events have no id and read as 0, so a call must not use 0 as its own. A late answer to
        // an earlier call that timed out also lands here and is set aside.
        if (answer.value("id", 0) != id) {
            keepEvent(answer);
            continue;
        }
        if (answer.contains("error")) {
            failure_ = method + ": " + answer["error"].dump();
            return {{"error", failure_}};
        }
        return answer["result"];
    }
    failure_ = method + ": no answer within " + std::to_string(seconds) + " s";
    return {{"error", failure_}};
}

bool Browser::navigate(const std::string& url, double seconds) {
    // Cleared before the command, so that the load event of an earlier page is not taken for this
    // one.
    events_.clear();
    if (call("Page.navigate", {{"url", url}}).contains("error")) return false;
    auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (;;) {
        // The load event can arrive while call still waits for its answer, and keepEvent has then
        // stored it, so the stored events are searched before more are read.
        for (const json& event : events_)
            if (event.value("method", "") == "Page.loadEventFired") return true;
        events_.clear();
        double left = std::chrono::duration<double>(until - Clock::now()).count();
        if (left <= 0) break;
        json message = receive(left);
        if (message.is_null()) break;
        keepEvent(message);
    }
    failure_ = "the page did not load within " + std::to_string(seconds) + " s";
    return false;
}

// Waits for a promise to settle and returns the value as JSON. Null stands for a failed call, a
// thrown exception, and an expression whose value is null or undefined.
json Browser::evaluate(const std::string& expression) {
    json result =
        call("Runtime.evaluate", {{"expression", expression}, {"returnByValue", true}, {"awaitPromise", true}});
    if (result.contains("error")) return nullptr;
    // An exception in the page comes as an ordinary answer, not as a protocol error, and needs its
    // own check.
    if (result.contains("exceptionDetails")) {
        failure_ = expression + ": " + result["exceptionDetails"].dump();
        return nullptr;
    }
    return result["result"].value("value", json());
}

// Tries at least once, even with zero seconds. Just the JSON value true ends the wait; 1 or a text
// does not, and an expression that throws counts as not yet true. The time is checked between
// tries, so a slow one can run past it.
bool Browser::waitFor(const std::string& expression, double seconds) {
    auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    do {
        if (evaluate(expression) == true) return true;
        sleepFor(0.02);
    } while (Clock::now() < until);
    return false;
}

// Coordinates are CSS pixels; with the scale of 1 here and in start, each becomes one pixel of the
// image. A failure gives an empty image and leaves the reason in failure_.
WindowImage Browser::capture(int x, int y, int width, int height) {
    json clip{{"x", x}, {"y", y}, {"width", width}, {"height", height}, {"scale", 1}};
    json shot = call("Page.captureScreenshot", {{"format", "png"}, {"clip", clip}, {"captureBeyondViewport", false}});
    if (shot.contains("error")) return {};
    std::vector<std::uint8_t> bytes = fromBase64(shot.value("data", ""));
    DecodedPng png = decodePng(bytes, 8192);
    if (png.failure) {
        failure_ = "the screenshot is no PNG: " + terminalText(*png.failure);
        return {};
    }
    WindowImage image{png.width, png.height, {}};
    // Packs each pixel as 0xRRGGBB and drops the alpha: 255, 128, 0 becomes 0xFF8000.
    for (std::size_t i = 0; i + 3 < png.rgba.size(); i += 4)
        image.pixels.push_back(std::uint32_t(png.rgba[i]) << 16 | std::uint32_t(png.rgba[i + 1]) << 8 |
                               png.rgba[i + 2]);
    return image;
}

// With a text the key also types it; without one, as for arrows, a raw key press is sent. If the
// press fails, the release is not sent.
bool Browser::pressKey(const std::string& key, const std::string& code, const std::string& text, int modifiers) {
    json down{
        {"type", text.empty() ? "rawKeyDown" : "keyDown"}, {"key", key}, {"code", code}, {"modifiers", modifiers}};
    if (!text.empty()) down["text"] = text;
    json up{{"type", "keyUp"}, {"key", key}, {"code", code}, {"modifiers", modifiers}};
    return !call("Input.dispatchKeyEvent", down).contains("error") &&
           !call("Input.dispatchKeyEvent", up).contains("error");
}

// Sends one half of a key stroke, for keys held across other input; the caller has to send the
// release itself.
bool Browser::changeKey(const std::string& key, const std::string& code, bool down, int modifiers) {
    json event{{"type", down ? "rawKeyDown" : "keyUp"}, {"key", key}, {"code", code}, {"modifiers", modifiers}};
    return !call("Input.dispatchKeyEvent", event).contains("error");
}

bool Browser::mouse(const std::string& type, int x, int y, const std::string& button, int buttonsHeld, int modifiers) {
    json event{{"type", type}, {"x", x}, {"y", y}, {"button", button}, {"buttons", buttonsHeld}};
    event["modifiers"] = modifiers;
    // The page gets a click event only when press and release carry a click count; a plain move
    // has none.
    if (type != "mouseMoved") event["clickCount"] = 1;
    return !call("Input.dispatchMouseEvent", event).contains("error");
}

// Sets the files on the input element directly, without a file chooser. The document is asked for
// each time because node ids belong to the document currently loaded.
bool Browser::chooseFiles(const std::string& selector, const std::vector<std::string>& paths) {
    json document = call("DOM.getDocument");
    if (document.contains("error")) return false;
    json found = call("DOM.querySelector", {{"nodeId", document["root"]["nodeId"]}, {"selector", selector}});
    // Node id 0 is the answer when nothing matches the selector.
    if (found.contains("error") || found.value("nodeId", 0) == 0) return false;
    return !call("DOM.setFileInputFiles", {{"files", paths}, {"nodeId", found["nodeId"]}}).contains("error");
}

bool Browser::downloadInto(const std::string& folder) {
    return !call("Browser.setDownloadBehavior", {{"behavior", "allow"}, {"downloadPath", folder}}).contains("error");
}

// Empties the store, so each call gives what was added since the last. Output is gathered while
// another method reads the pipe, so a message the page has just printed appears after the next
// call.
std::string Browser::takeConsole() { return std::exchange(console_, {}); }
