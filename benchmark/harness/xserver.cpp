/*
 * Starts an X server as a child process and turns the events of one connection into a record per
 * top-level window: creation, mapping, title and damage. pump() reads the events and handle()
 * files them in windows_ with their arrival time. Queries such as mappedSince() and
 * firstDamageIn() only search that record, so they know nothing that has not been pumped yet.
 * Input goes out through XTest and is flushed at once.
 */
#include "xserver.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

namespace bench {

namespace {

int ignoreXError(Display*, XErrorEvent*) {
    // Windows go away while they are looked at, and input-only windows take no damage object.
    return 0;
}

} // namespace

// Both stages share one deadline of 15 s: first the server writes its display number to the pipe,
// then connections are tried until one succeeds.
Xvfb::Xvfb(const std::string& log, const Signals& signals) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        throw Failure("pipe failed");
    server_ = std::make_unique<Child>(Child::Setup{
        {"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
        {},
        log,
        SIGTERM,
        pipeFds[1]});
    // The parent's copy of the write end has to go, or the read end would not report a hang-up
    // when the server dies.
    close(pipeFds[1]);
    const double until = now() + 15.0;
    std::string number;
    // Only the newline ends the number. It may arrive in pieces: "1" and then "07\n" must give
    // display 107, not 1.
    while (now() < until && (number.empty() || number.back() != '\n')) {
        signals.check();
        pollfd fds[2] = {{pipeFds[0], POLLIN, 0}, {signals.fd(), POLLIN, 0}};
        // The wait is cut to 100 ms so that the deadline and the server's state are looked at
        // again; the signal descriptor wakes it earlier.
        poll(fds, 2, 100);
        char buf[16];
        const ssize_t n =
            (fds[0].revents & (POLLIN | POLLHUP)) ? read(pipeFds[0], buf, sizeof buf) : 0;
        if (n > 0)
            number.append(buf, static_cast<std::size_t>(n));
        else if (!server_->running())
            break;
    }
    close(pipeFds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' '))
        number.pop_back();
    if (number.empty())
        throw Failure("Xvfb did not tell its display within 15 s; see " + log);
    display_ = ":" + number;
    while (now() < until) {
        signals.check();
        if (!server_->running())
            throw Failure("Xvfb " + display_ + " exited; see " + log);
        // The first connection stays open: the server resets when its last client goes,
        // and a connection made during that reset fails.
        if ((first_ = XOpenDisplay(display_.c_str())))
            return;
        usleep(10000);
    }
    throw Failure("Xvfb " + display_ + " did not come up within 15 s");
}

// After takeConnection() first_ is null, so only a connection nobody took over is closed here,
// before its server is stopped.
Xvfb::~Xvfb() {
    if (first_)
        XCloseDisplay(first_);
    server_->stop(5.0);
}

XSession::XSession(Display* dpy, const Signals& signals)
    : signals_(signals), dpy_(dpy), trace_(std::getenv("VEMO_BENCH_TRACE") != nullptr) {
    // Xlib's default handler ends the process on an error. The handler holds for the whole
    // process, not only for this connection.
    XSetErrorHandler(ignoreXError);
    int error = 0, major = 0, minor = 0, opcode = 0;
    const bool damage = XDamageQueryExtension(dpy_, &damageEvent_, &error);
    const bool test = XTestQueryExtension(dpy_, &error, &opcode, &major, &minor);
    // A constructor that throws gets no destructor call, so the connection taken over must be
    // closed by hand.
    if (!damage || !test) {
        XCloseDisplay(dpy_);
        throw Failure(std::string("the X server has no ") + (damage ? "XTEST" : "DAMAGE") +
                      " extension");
    }
    root_ = DefaultRootWindow(dpy_);
    netWmName_ = XInternAtom(dpy_, "_NET_WM_NAME", False);
    utf8_ = XInternAtom(dpy_, "UTF8_STRING", False);
    // This mask reports only direct children of the root. The sync makes the server take the
    // selection in before the constructor returns, so a window created afterwards by another
    // client is not missed.
    XSelectInput(dpy_, root_, SubstructureNotifyMask);
    XSync(dpy_, False);
}

// The pointer leads into the map: it stays valid while other windows come and go, and ends with
// this window's DestroyNotify.
const XSession::Seen* XSession::window(Window w) const {
    const auto it = windows_.find(w);
    return it == windows_.end() ? nullptr : &it->second;
}

// done() is asked after each event, so later events stay queued once it holds, and again when the
// queue is empty, which gives it a last chance after the deadline's poll. A condition that changes
// without an X event is noticed only when the poll wakes.
bool XSession::pump(double deadline, const std::function<bool()>& done) {
    for (;;) {
        while (XPending(dpy_) > 0) {
            XEvent e;
            XNextEvent(dpy_, &e);
            handle(e, now());
            if (done())
                return true;
        }
        if (done())
            return true;
        const double left = deadline - now();
        if (left <= 0)
            return false;
        XFlush(dpy_);
        pollfd fds[2] = {{ConnectionNumber(dpy_), POLLIN, 0}, {signals_.fd(), POLLIN, 0}};
        // Rounded up and at least 1 ms: 0.0004 s left gives 1, where cutting off would give 0 and
        // keep the loop spinning until the deadline.
        const int ms = std::max(1, static_cast<int>(std::ceil(left * 1000)));
        poll(fds, 2, ms);
        signals_.check();
    }
}

std::optional<Window> XSession::mappedSince(const std::string& title, double since) const {
    // A window first seen when it was mapped has created = nan. The negated comparison lets it
    // through, where created >= since would not. Among several matches the lowest window id wins.
    for (const auto& [w, info] : windows_)
        if (info.isMapped && (title.empty() || info.title == title) && !(info.created < since))
            return w;
    return std::nullopt;
}

// Reports are stored in order of arrival, so the first match is the earliest. An unknown window
// gives nan, just as one without a matching report does.
double XSession::firstDamageSince(Window w, double since) const {
    if (const Seen* info = window(w))
        for (double t : info->damages)
            if (t >= since)
                return t;
    return nan;
}

// Rectangles that only touch do not meet: an area with x = 0 and width = 10 misses damage starting
// at x = 10.
double XSession::firstDamageIn(Window w, double since, const Area& area) const {
    if (const Seen* info = window(w))
        for (std::size_t i = 0; i < info->damages.size(); ++i)
            if (info->damages[i] >= since && area.meets(info->areas[i]))
                return info->damages[i];
    return nan;
}

// The interval is half open, so adjoining intervals never count a report twice.
int XSession::damagesBetween(Window w, double from, double to) const {
    int n = 0;
    if (const Seen* info = window(w))
        for (double t : info->damages)
            n += t >= from && t < to;
    return n;
}

// Asks the server rather than the record; a window already gone gives {0, 0}.
std::pair<int, int> XSession::size(Window w) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(dpy_, w, &a))
        return {0, 0};
    return {a.width, a.height};
}

// XTest moves the pointer in root coordinates: (10, 5) in a window whose client area starts at
// (100, 50) becomes (110, 55).
void XSession::moveTo(Window w, int x, int y) {
    int rx = x, ry = y;
    ::Window child = 0;
    if (w != root_)
        XTranslateCoordinates(dpy_, w, root_, x, y, &rx, &ry, &child);
    XTestFakeMotionEvent(dpy_, DefaultScreen(dpy_), rx, ry, CurrentTime);
    XFlush(dpy_);
}

void XSession::parkPointer() {
    moveTo(root_, DisplayWidth(dpy_, DefaultScreen(dpy_)) - 1,
           DisplayHeight(dpy_, DefaultScreen(dpy_)) - 1);
}

void XSession::button(bool down) {
    XTestFakeButtonEvent(dpy_, 1, down ? True : False, CurrentTime);
    XFlush(dpy_);
}

// Only the key itself is sent, without modifiers, so a symbol that needs Shift arrives as the
// key's unshifted one.
void XSession::key(KeySym symbol) {
    const KeyCode code = XKeysymToKeycode(dpy_, symbol);
    XTestFakeKeyEvent(dpy_, code, True, CurrentTime);
    XTestFakeKeyEvent(dpy_, code, False, CurrentTime);
    XFlush(dpy_);
}

std::string XSession::readTitle(Window w) {
    std::string title;
    // The UTF-8 title comes first; WM_NAME, of whatever type, is read only if that gave nothing.
    // The length of 1024 counts 32-bit units, so up to 4096 bytes are read.
    for (const auto& [property, type] :
         {std::pair{netWmName_, utf8_}, std::pair{Atom(XA_WM_NAME), Atom(AnyPropertyType)}}) {
        Atom actual = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(dpy_, w, property, 0, 1024, False, type, &actual, &format, &count,
                               &after, &data) == Success &&
            data) {
            if (format == 8 && count > 0)
                title.assign(reinterpret_cast<char*>(data), count);
            XFree(data);
        }
        if (!title.empty())
            break;
    }
    return title;
}

// t is the time the event was taken from the queue, not a server timestamp, so it can be compared
// with now().
void XSession::handle(const XEvent& e, double t) {
    switch (e.type) {
    case CreateNotify:
        if (e.xcreatewindow.parent == root_) {
            const Window w = e.xcreatewindow.window;
            Seen& info = windows_[w];
            info = Seen{};
            info.created = t;
            // Watched from its creation on, so no paint can come before the watch; every
            // rectangle is reported, so that a figure can tell which control was painted.
            info.damage = XDamageCreate(dpy_, w, XDamageReportRawRectangles);
            XSelectInput(dpy_, w, PropertyChangeMask);
        }
        break;
    case MapNotify:
        if (e.xmap.event == root_) {
            Seen& info = windows_[e.xmap.window];
            info.isMapped = true;
            info.mapped = t;
            // Title changes made before the window's property events were selected sent no event,
            // so the title is read afresh here.
            info.title = readTitle(e.xmap.window);
        }
        break;
    case UnmapNotify:
        // Unmapping keeps the record and its damage times; destroying the window drops them.
        if (e.xunmap.event == root_)
            if (auto it = windows_.find(e.xunmap.window); it != windows_.end())
                it->second.isMapped = false;
        break;
    case DestroyNotify:
        if (e.xdestroywindow.event == root_)
            windows_.erase(e.xdestroywindow.window);
        break;
    case PropertyNotify:
        if (e.xproperty.atom == netWmName_ || e.xproperty.atom == XA_WM_NAME)
            if (auto it = windows_.find(e.xproperty.window); it != windows_.end())
                it->second.title = readTitle(e.xproperty.window);
        break;
    default:
        // The server assigns the extension's event numbers at run time, so this one cannot be a
        // case label.
        if (e.type == damageEvent_ + XDamageNotify) {
            const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(e);
            XDamageSubtract(dpy_, d.damage, None, None);
            // Damage on an unmapped window is not recorded. Both vectors must grow together, since
            // firstDamageIn() pairs them by index.
            if (auto it = windows_.find(d.drawable); it != windows_.end() && it->second.isMapped) {
                it->second.damages.push_back(t);
                it->second.areas.push_back(d.area);
                if (trace_)
                    std::cerr << "damage on \"" << it->second.title << "\" at "
                              << number(t * 1000, 1) << " ms\n";
            }
        }
    }
}

} // namespace bench
