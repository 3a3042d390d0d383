// SPDX-License-Identifier: MIT
// The X session of a window test, through Xlib for looking and through xdotool for input.
#include "window/x_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace {

// How long the window manager may take to start: well under a second, even with every window
// test starting at once; a first start on a fresh machine builds its font caches first.
constexpr auto windowManagerTimeout = std::chrono::seconds(60);
// How often the wait for the window manager gives it an event to wake up to (see below).
constexpr auto windowManagerNudge = std::chrono::milliseconds(200);

// Xlib's default error handler ends the process; a window that goes away while it is read
// (the editor quitting) must only make the read fail.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

// The display number Xvfb writes to the descriptor once it listens, or -1.
int readDisplayNumber(int descriptor, double seconds) {
    std::string text;
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        pollfd ready{descriptor, POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0) continue;
        char c;
        if (read(descriptor, &c, 1) != 1) break;
        if (c == '\n') return text.empty() ? -1 : std::atoi(text.c_str());
        text += c;
    }
    return -1;
}

// The title in WM_NAME, or in _NET_WM_NAME alone as some programs (weston) set it.
bool hasTitle(Display* display, Window window, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        bool same = title == name;
        XFree(name);
        return same;
    }
    Atom type;
    int format;
    unsigned long length, after;
    unsigned char* text = nullptr;
    Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    if (XGetWindowProperty(display, window, netName, 0, 256, False, AnyPropertyType, &type, &format, &length, &after,
                           &text) != Success ||
        !text)
        return false;
    bool same = format == 8 && title == std::string(reinterpret_cast<char*>(text), length);
    XFree(text);
    return same;
}

// The first viewable window of that title in the tree under the given one (a window manager
// puts the editor's window inside a frame of its own).
Window findWindow(Display* display, Window under, const std::string& title) {
    XWindowAttributes attributes;
    if (under != DefaultRootWindow(display) && XGetWindowAttributes(display, under, &attributes) &&
        attributes.map_state == IsViewable && hasTitle(display, under, title))
        return under;
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) found = findWindow(display, children[i], title);
    if (children) XFree(children);
    return found;
}

int shiftFor(unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// One 8-bit component of a pixel under a visual's mask.
std::uint32_t component(unsigned long pixel, unsigned long mask) {
    unsigned long value = (pixel & mask) >> shiftFor(mask);
    unsigned long top = mask >> shiftFor(mask);
    return top == 255 ? value : static_cast<std::uint32_t>(value * 255 / (top ? top : 1));
}

}  // namespace

ChildOptions XSession::onDisplay() const {
    ChildOptions options;
    // xdotool types the characters of a text through the locale's encoding: without a UTF-8
    // locale (a fresh system has no LANG) it cannot type "æ". C.UTF-8 is in every base system.
    options.environment = {displaySetting(), "LC_ALL=C.UTF-8"};
    return options;
}

XSession::~XSession() {
    if (display_) XCloseDisplay(display_);
    server_.signal(SIGCONT);
    windowManager_.stop();
    server_.stop();
}

std::string XSession::missingPrograms() {
    std::string missing;
    for (const char* program : {"Xvfb", "xdotool", "setxkbmap"})
        if (!onPath(program)) missing += std::string(missing.empty() ? "" : ", ") + program;
    return missing;
}

std::string XSession::start(const std::string& scratchFolder, int width, int height) {
    scratch_ = scratchFolder;
    width_ = width;
    height_ = height;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "no pipe for the display number";
    // The server picks a free display itself and says which, so parallel tests never collide.
    ChildOptions options;
    options.keepDescriptor = pipeEnds[1];
    options.errors = scratch_ + "/xvfb.log";
    bool started =
        server_.start({"Xvfb", "-displayfd", std::to_string(pipeEnds[1]), "-screen", "0",
                       std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp", "-noreset"},
                      options);
    close(pipeEnds[1]);
    int number = started ? readDisplayNumber(pipeEnds[0], 15) : -1;
    close(pipeEnds[0]);
    if (number < 0) return "Xvfb did not start (see " + scratch_ + "/xvfb.log)";
    displayName_ = ":" + std::to_string(number);
    XSetErrorHandler(ignoreXError);
    display_ = XOpenDisplay(displayName_.c_str());
    if (!display_) return "cannot connect to Xvfb on " + displayName_;
    if (runToEnd({"setxkbmap", "dk"}, 10, onDisplay()) != 0)
        return "setxkbmap could not set the Danish keyboard layout";
    return {};
}

bool XSession::windowManagerInstalled() { return onPath("openbox"); }

bool XSession::startWindowManager() {
    if (!windowManagerInstalled()) return false;
    // Its settings and logs stay in the scratch folder, away from the user's own.
    ChildOptions options;
    options.environment = {displaySetting(), "HOME=" + scratch_, "XDG_CONFIG_HOME=" + scratch_,
                           "XDG_CACHE_HOME=" + scratch_};
    options.errors = scratch_ + "/openbox.log";
    if (!windowManager_.start({"openbox"}, options)) return false;
    // It is ready once it shows a window of ours in a frame of its own. A map request that comes
    // while it starts (after it has taken the screen, before its event loop watches the
    // connection) is read into its queue and then waits there until some later event wakes it
    // up: the window would never be shown, and neither would the editor's. So while it is not
    // ready, the wait changes a property of the screen's root window now and then, which it
    // listens to; the wake-up also hands it the waiting request.
    Window root = DefaultRootWindow(display_);
    Window probe = XCreateSimpleWindow(display_, root, 0, 0, 16, 16, 0, 0, 0);
    Atom nudge = XInternAtom(display_, "VORPEL_TEST_NUDGE", False);
    XMapWindow(display_, probe);
    XFlush(display_);
    auto start = std::chrono::steady_clock::now();
    bool ready = false;
    for (long nudges = 0;
         windowManager_.running() && std::chrono::steady_clock::now() - start < windowManagerTimeout;) {
        XWindowAttributes attributes;
        Window probeRoot, parent, *children = nullptr;
        unsigned count = 0;
        // Shown, and inside the frame the window manager gives it.
        ready = XGetWindowAttributes(display_, probe, &attributes) && attributes.map_state == IsViewable &&
                XQueryTree(display_, probe, &probeRoot, &parent, &children, &count) && parent != probeRoot;
        if (children) XFree(children);
        if (ready) break;
        if (std::chrono::steady_clock::now() - start > (nudges + 1) * windowManagerNudge) {
            ++nudges;
            XChangeProperty(display_, root, nudge, XA_CARDINAL, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(&nudges), 1);
            XFlush(display_);
        }
        sleepFor(0.01);
    }
    XDeleteProperty(display_, root, nudge);
    XDestroyWindow(display_, probe);
    XSync(display_, False);
    if (!ready) windowManager_.stop();
    return ready;
}

unsigned long XSession::waitForWindow(const std::string& title, double seconds, ChildProcess* program) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
        if (Window found = findWindow(display_, DefaultRootWindow(display_), title)) return found;
        if (program && !program->running()) return 0;
        sleepFor(0.01);
    } while (std::chrono::steady_clock::now() < until);
    return 0;
}

namespace {

void describeTree(Display* display, Window under, int depth, std::string& out) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &count)) return;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        char* name = nullptr;
        bool named = XFetchName(display, children[i], &name) && name;
        if (XGetWindowAttributes(display, children[i], &attributes) && (named || depth < 2))
            out += std::string(2 * depth, ' ') + (named ? "\"" + std::string(name) + "\"" : "(untitled)") + " " +
                   std::to_string(attributes.width) + "x" + std::to_string(attributes.height) +
                   (attributes.map_state == IsViewable ? " shown" : " not shown") + "\n";
        if (named) XFree(name);
        if (depth < 3) describeTree(display, children[i], depth + 1, out);
    }
    if (children) XFree(children);
}

}  // namespace

std::string XSession::describeWindows() {
    std::string out;
    if (display_) describeTree(display_, DefaultRootWindow(display_), 0, out);
    return out.empty() ? "no windows\n" : out;
}

bool XSession::focus(unsigned long window) {
    std::string id = std::to_string(window);
    if (hasWindowManager()) return xdotool({"windowactivate", "--sync", id});
    return xdotool({"windowfocus", "--sync", id});
}

bool XSession::capture(unsigned long window, WindowImage& image) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window, &attributes) || attributes.map_state != IsViewable) return false;
    XImage* shot = XGetImage(display_, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!shot) return false;
    image.width = attributes.width;
    image.height = attributes.height;
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            unsigned long pixel = XGetPixel(shot, x, y);
            image.pixels[static_cast<std::size_t>(y) * image.width + x] = component(pixel, shot->red_mask) << 16 |
                                                                          component(pixel, shot->green_mask) << 8 |
                                                                          component(pixel, shot->blue_mask);
        }
    XDestroyImage(shot);
    return true;
}

bool XSession::origin(unsigned long window, int& x, int& y) {
    Window child;
    return XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
}

bool XSession::xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return runToEnd(command, 10, onDisplay()) == 0;
}

bool XSession::askToClose(unsigned long window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    bool sent = XSendEvent(display_, window, False, NoEventMask, &event) != 0;
    XFlush(display_);
    return sent;
}

void XSession::stopServer() {
    // The test's own connection goes first: Xlib would end the test on its loss.
    if (display_) XCloseDisplay(display_);
    display_ = nullptr;
    windowManager_.stop();
    server_.stop();
}

void XSession::freezeServer() {
    // The test's own connection goes first: closing it waits for the server's answer.
    if (display_) XCloseDisplay(display_);
    display_ = nullptr;
    server_.signal(SIGSTOP);
}

bool XSession::parkPointer() { return xdotool({"mousemove", std::to_string(width_ - 1), std::to_string(height_ - 1)}); }
