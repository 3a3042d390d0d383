// SPDX-License-Identifier: MIT
// The real side of a scenario: xdotool types and clicks, Xlib reads the window back.
#include "window/window_run.h"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/display.h"

namespace {

// How long a shot waits for the window to show the expected frame. Real time passes between
// steps, so the window is looked at until it shows the frame or this runs out.
constexpr double shotTimeout = 5;
// After an input, the window counts as settled once two looks this far apart agree.
constexpr double settleInterval = 0.04;
constexpr double settleTimeout = 1.5;
// Between two looks at whether the program sleeps.
constexpr double idleLook = 0.01;
// A watched input's frames are read until the window has shown no change for this long.
constexpr double watchQuiet = 0.3;
// The first start on a fresh machine builds the font and shader caches of the libraries the
// window system loads, which can take far longer than any later start.
constexpr double windowTimeout = 90;
constexpr double exitTimeout = 10;

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// In a sanitizer build the window system's libraries (D-Bus, the GL driver) still hold memory
// when the program ends, which the leak check would count against it. The program's own memory
// is checked by the headless tests of the same build; the other sanitizer checks stay on.
std::string leakCheckOff() {
    const char* given = std::getenv("ASAN_OPTIONS");
    std::string options = given && *given ? std::string(given) + ":" : std::string();
    return "ASAN_OPTIONS=" + options + "detect_leaks=0";
}

// The program's time on a processor so far in nanoseconds, as the scheduler counts it, and
// whether it sleeps; time -1 when it cannot be read.
struct ProcessorUse {
    long long nanoseconds = -1;
    bool sleeping = false;
};

ProcessorUse processorUse(pid_t pid) {
    ProcessorUse use;
    std::ifstream times("/proc/" + std::to_string(pid) + "/schedstat");
    times >> use.nanoseconds;
    if (!times) use.nanoseconds = -1;
    // The state follows the name in parentheses, which may itself hold blanks.
    std::string stat = readWhole("/proc/" + std::to_string(pid) + "/stat");
    auto close = stat.rfind(')');
    use.sleeping = close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'S';
    return use;
}

class WindowDriver {
public:
    WindowDriver(XSession& x, const WindowRunSetup& setup, std::vector<std::string> arguments,
                 const NestedDisplay* nested, WindowSession& session)
        : x_(x), setup_(setup), arguments_(std::move(arguments)), nested_(nested), session_(session) {}

    // Starts the program and waits for its window; false (with the session's failure) if none.
    bool open() {
        // The window opening under the pointer would give the program a movement the headless
        // run lacks.
        x_.parkPointer();
        ChildOptions options;
        options.folder = setup_.folder;
        options.environment = {x_.displaySetting(), "SDL_AUDIODRIVER=dummy", leakCheckOff(),
                               "XDG_STATE_HOME=" + setup_.stateFolder};
        if (nested_)
            options.environment.insert(options.environment.end(), nested_->environment.begin(),
                                       nested_->environment.end());
        options.output = setup_.results + "/stdout.txt";
        options.errors = setup_.results + "/stderr.txt";
        std::vector<std::string> command = setup_.runUnder;
        command.push_back(setup_.program);
        command.insert(command.end(), arguments_.begin(), arguments_.end());
        if (!program_.start(command, options)) return fail("cannot start " + setup_.program);
        window_ = x_.waitForWindow(nested_ ? nested_->windowTitle : "Vorpel", windowTimeout, &program_);
        if (!window_ && !program_.running())
            return fail("the program ended with status " + std::to_string(program_.status()) +
                        " before it showed a window");
        if (!window_)
            return fail(std::string("the program showed no window (the window manager ") +
                        (x_.hasWindowManager() ? "runs" : "does not run") + "); the screen has\n" +
                        x_.describeWindows());
        if (!x_.focus(window_)) return fail("cannot give the window the keyboard");
        WindowImage image;
        if (!x_.capture(window_, image)) return fail("cannot read the window");
        if (nested_ && !waitForFirstFrame(image)) return false;
        if (setup_.fullScreen && !switchToFullScreen(image)) return false;
        return placeFrame(image);
    }

    // Where the frame lies on the screen: at the largest whole scale that fits the window,
    // centred. The pointer's places are worked out from this, apart from the program's own
    // arithmetic, and the shots compare the window with the frame placed so.
    bool placeFrame(const WindowImage& image) {
        if (!x_.origin(window_, originX_, originY_)) return fail("cannot read the window");
        scale_ = std::min(image.width / screenWidth, image.height / screenHeight);
        if (scale_ < 1) return fail("the window is smaller than the frame");
        left_ = (image.width - screenWidth * scale_) / 2;
        top_ = (image.height - screenHeight * scale_) / 2;
        return true;
    }

    // The compositor's window is there before the program: its first frame is the first image
    // that is not of one colour.
    bool waitForFirstFrame(WindowImage& image) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(windowTimeout);
        auto blank = [&] { return std::ranges::count(image.pixels, image.pixels.front()) == std::ssize(image.pixels); };
        while (!image.pixels.empty() && blank()) {
            if (!program_.running())
                return fail("the program ended with status " + std::to_string(program_.status()) +
                            " before it showed a frame");
            if (std::chrono::steady_clock::now() > until) return fail("the program showed nothing");
            sleepFor(settleInterval);
            if (!x_.capture(window_, image)) return fail("cannot read the window");
        }
        return true;
    }

    // The window's inside to a new size, as when the user drags its edge, and the wait until the
    // window has it and the program has drawn it.
    bool resize(const ScenarioStep& step) {
        std::string size = std::to_string(step.x) + " x " + std::to_string(step.y);
        if (!x_.xdotool({"windowsize", std::to_string(window_), std::to_string(step.x), std::to_string(step.y)}))
            return fail("xdotool failed: windowsize " + size);
        WindowImage image;
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(shotTimeout);
        do {
            sleepFor(settleInterval);
            if (!x_.capture(window_, image)) return fail("cannot read the window");
        } while ((image.width != step.x || image.height != step.y) && std::chrono::steady_clock::now() < until);
        if (image.width != step.x || image.height != step.y)
            return fail("the window did not take the size " + size + "; it is " + std::to_string(image.width) + " x " +
                        std::to_string(image.height));
        settle();
        return placeFrame(image);
    }

    // F11, which the program never sees, and the wait until the window has its new size; the
    // image is then the full-screen window's.
    bool switchToFullScreen(WindowImage& image) {
        int width = image.width;
        if (!x_.xdotool({"key", "F11"})) return fail("xdotool failed: key F11");
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(windowTimeout);
        while (image.width == width && std::chrono::steady_clock::now() < until) {
            sleepFor(settleInterval);
            if (!x_.capture(window_, image)) return fail("cannot read the window");
        }
        if (image.width == width) return fail("the window did not go full screen");
        settle();
        return x_.capture(window_, image) || fail("cannot read the window");
    }

    // Takes one step; false when the session cannot go on.
    bool take(const ScenarioStep& step, const ExpectedFrame* frame) {
        using Kind = ScenarioStep::Kind;
        switch (step.kind) {
            case Kind::shot: shoot(*frame); return program_.running();
            case Kind::key: return input({"key", step.text}, step);
            case Kind::type:
                return input({"type", "--delay", std::to_string(int(typingPause * 1000)), "--", step.text}, step);
            case Kind::move:
                return input({"mousemove", std::to_string(screenX(step.x, step.edge)),
                              std::to_string(screenY(step.y, step.edge))},
                             step);
            case Kind::press: return press(step);
            case Kind::release: return input({"mouseup", step.right ? "3" : "1"}, step);
            case Kind::hold:
            case Kind::letGo:
                return input(
                    {step.kind == Kind::hold ? "keydown" : "keyup", step.text == "shift" ? "Shift_L" : "Control_L"},
                    step);
            case Kind::wait: sleepFor(step.seconds); return true;
            case Kind::close: return closeWindow();
            case Kind::disconnect:
                if (nested_)
                    nested_->disconnect();
                else
                    x_.stopServer();
                return true;
            case Kind::freeze: x_.freezeServer(); return true;
            case Kind::resize: return resize(step);
            case Kind::signal: program_.signal(step.signal); return true;
            case Kind::ends: return ended(step.seconds > 0 ? step.seconds : exitTimeout);
        }
        return true;
    }

    // Ends a program still running at the end of the scenario; what it printed is kept.
    void finish() {
        if (program_.running()) {
            program_.signal(SIGKILL);
            program_.waitForExit(exitTimeout);
        }
        session_.output = readWhole(setup_.results + "/stdout.txt");
        session_.errors = readWhole(setup_.results + "/stderr.txt");
    }

private:
    bool fail(const std::string& why) {
        session_.failure = why;
        return false;
    }

    // The screen pixel over a frame pixel: its top-left window pixel, or at the edge its last
    // one to the right and down. Both map to the same driver position, twice the column.
    int screenX(int column, bool edge = false) const {
        return originX_ + left_ + column * scale_ + (edge ? scale_ - 1 : 0);
    }
    int screenY(int row, bool edge = false) const { return originY_ + top_ + row * scale_ + (edge ? scale_ - 1 : 0); }

    bool send(const std::vector<std::string>& arguments, const ScenarioStep& step) {
        bool sent = step.whole ? watchFrames(arguments, step.line) : x_.xdotool(arguments);
        return sent || fail("xdotool failed: " + arguments.front() + " " + arguments.back());
    }

    bool input(const std::vector<std::string>& arguments, const ScenarioStep& step) {
        if (!send(arguments, step)) return false;
        sleepFor(pauseAfterInput);
        settle();
        return true;
    }

    bool press(const ScenarioStep& step) {
        if (!send({"mousedown", step.right ? "3" : "1"}, step)) return false;
        sleepFor(pauseAfterPress);
        return true;
    }

    // Sends the input while reading the window again and again, until it has not changed for a
    // while. Of the frames seen in turn, only the one before and the one after may differ: a frame
    // between them differs from both, and was shown halfway drawn.
    bool watchFrames(const std::vector<std::string>& arguments, int line) {
        using Clock = std::chrono::steady_clock;
        std::vector<WindowImage> frames(1);
        if (!x_.capture(window_, frames[0])) return false;
        ChildProcess tool;
        ChildOptions options;
        options.environment = {x_.displaySetting(), "LC_ALL=C.UTF-8"};
        std::vector<std::string> command{"xdotool"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        if (!tool.start(command, options)) return false;
        auto changed = Clock::now();
        auto until =
            changed + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(settleTimeout));
        const auto quiet = std::chrono::duration<double>(watchQuiet);
        while (Clock::now() < until && (tool.running() || Clock::now() - changed < quiet)) {
            WindowImage image;
            if (!x_.capture(window_, image) || image == frames.back()) continue;
            frames.push_back(std::move(image));
            changed = Clock::now();
        }
        if (!tool.waitForExit(10) || tool.status() != 0) return false;
        if (frames.size() <= 2) return true;
        std::string pictures = setup_.results + "/line" + std::to_string(line) + "_frame";
        for (std::size_t i = 0; i < frames.size(); ++i)
            writeRgbPng(pictures + std::to_string(i) + ".png", frames[i].width, frames[i].height, frames[i].pixels);
        session_.tornFrames.push_back("line " + std::to_string(line) + ": " + std::to_string(frames.size() - 2) +
                                      " frames between the one before and the one after; see " + pictures + "*.png");
        return true;
    }

    // Waits until the program sleeps, waiting for input: asleep at two looks in a row with
    // hardly any time on a processor between them. The window shows only whole frames, so a
    // program still drawing on a loaded machine may show no change for a while; and a program
    // that waits for a processor uses none, but does not sleep.
    void waitUntilIdle() {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(settleTimeout);
        ProcessorUse before = processorUse(program_.id());
        while (before.nanoseconds >= 0 && std::chrono::steady_clock::now() < until) {
            sleepFor(idleLook);
            ProcessorUse now = processorUse(program_.id());
            if (now.nanoseconds < 0) return;
            if (before.sleeping && now.sleeping && now.nanoseconds - before.nanoseconds < 500'000) return;
            before = now;
        }
    }

    // Waits until the program is idle and the window stops changing, for a while at most: a
    // dialog drawing itself should be done before the next key comes, as in the headless run.
    void settle() {
        waitUntilIdle();
        WindowImage before, now;
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(settleTimeout);
        if (!x_.capture(window_, before)) return;
        while (std::chrono::steady_clock::now() < until) {
            sleepFor(settleInterval);
            if (!x_.capture(window_, now) || now == before) return;
            before = std::move(now);
        }
    }

    void shoot(const ExpectedFrame& frame) {
        ShotResult result;
        result.name = frame.name;
        FrameComparison comparison;
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(shotTimeout);
        bool seen = false;
        do {
            WindowImage image;
            if (!x_.capture(window_, image)) break;
            seen = true;
            comparison = compareWithFrame(image, frame);
            if (comparison.matches()) break;
            sleepFor(settleInterval);
        } while (std::chrono::steady_clock::now() < until);
        result.matched = comparison.matches();
        result.differing = comparison.differing;
        if (!seen)
            result.where = "the window could not be read";
        else if (!comparison.fits)
            result.where = "the window is smaller than the frame";
        else if (!result.matched)
            result.where =
                "the first at (" + std::to_string(comparison.firstX) + ", " + std::to_string(comparison.firstY) + ")";
        if (!result.matched || setup_.keepPictures) {
            result.pictures = setup_.results + "/" + frame.name;
            writeComparison(result.pictures, comparison, frame);
        }
        session_.shots.push_back(result);
    }

    // Through the window manager's own key for it when there is one; else the message a window
    // manager sends, which asks the window to close and leaves it to the program.
    bool closeWindow() {
        bool sent = x_.hasWindowManager() ? x_.xdotool({"key", "alt+F4"}) : x_.askToClose(window_);
        if (!sent) return fail("cannot close the window");
        sleepFor(pauseAfterInput);
        settle();
        return true;
    }

    bool ended(double seconds) {
        if (!program_.waitForExit(seconds))
            return fail("the program did not end within " + std::to_string(seconds) + " seconds");
        session_.ended = true;
        session_.status = program_.status();
        return true;
    }

    XSession& x_;
    const WindowRunSetup& setup_;
    std::vector<std::string> arguments_;  // the words after the program's name
    const NestedDisplay* nested_;
    WindowSession& session_;
    ChildProcess program_;
    unsigned long window_ = 0;
    int originX_ = 0, originY_ = 0, left_ = 0, top_ = 0, scale_ = 1;
};

}  // namespace

WindowSession runInWindow(const Scenario& scenario, const std::vector<ExpectedFrame>& frames, XSession& x,
                          const WindowRunSetup& setup, const NestedDisplay* nested) {
    WindowSession session;
    std::vector<std::string> arguments;
    if (!scenario.language.empty()) arguments = {"--language", scenario.language};
    arguments.insert(arguments.end(), setup.arguments.begin(), setup.arguments.end());
    WindowDriver driver(x, setup, arguments, nested, session);
    if (driver.open())
        takeStepsWithFrames(
            scenario, frames, session.failure, [&](const ScenarioStep& step, const ExpectedFrame* frame) {
                session.stepTimes.push_back(
                    std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count());
                if (driver.take(step, frame)) return true;
                if (session.failure.empty())
                    session.failure = "the program ended before line " + std::to_string(step.line);
                return false;
            });
    driver.finish();
    return session;
}
