#pragma once

// The X server of the harness's own, and one connection that watches what happens on it: windows
// created, mapped and painted (XDamage), and input sent (XTest).

#include "processes.h"
#include "support.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// An X server on a display number of its own choosing (-displayfd), so that it cannot clash
// with another one on this machine.
class Xvfb {
public:
    Xvfb(const std::string& log, const Signals& signals);
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    pid_t pid() const { return server_->pid(); }
    const std::string& display() const { return display_; }
    // The connection made while waiting for the server; the caller closes it.
    Display* takeConnection() { return std::exchange(first_, nullptr); }

private:
    std::unique_ptr<Child> server_;
    std::string display_;
    Display* first_ = nullptr;
};

// One connection that watches the root's children come, map and draw.
class XSession {
public:
    struct Seen {
        double created = nan;
        double mapped = nan;
        bool isMapped = false;
        std::string title;
        Damage damage = 0;
        std::vector<double> damages;   // arrival of each damage report while mapped
        std::vector<XRectangle> areas; // the rectangle of each, in the window
    };

    // A rectangle of a window, in client pixels.
    struct Area {
        int x, y, width, height;
        bool meets(const XRectangle& r) const {
            return r.x < x + width && x < r.x + r.width && r.y < y + height && y < r.y + r.height;
        }
    };

    // Takes over an open connection. VEMO_BENCH_TRACE=1 prints every damage report.
    XSession(Display* dpy, const Signals& signals);
    ~XSession() { XCloseDisplay(dpy_); }
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    const Seen* window(Window w) const;

    // Handles events until done() holds (true) or the deadline passes (false).
    bool pump(double deadline, const std::function<bool()>& done);
    void wait(double seconds) {
        pump(now() + seconds, [] { return false; });
    }

    // A top-level window of that title created since the given time and now mapped.
    // An empty title stands for any title.
    std::optional<Window> mappedSince(const std::string& title, double since) const;
    double firstDamageSince(Window w, double since) const;
    // The first damage report since then that touches the area.
    double firstDamageIn(Window w, double since, const Area& area) const;
    int damagesBetween(Window w, double from, double to) const;

    std::pair<int, int> size(Window w);

    // Pointer moves, in client pixels of a window or on the root.
    void moveTo(Window w, int x, int y);
    void parkPointer();
    void button(bool down);
    // A key pressed and released, to the focused window.
    void key(KeySym symbol);

private:
    std::string readTitle(Window w);
    void handle(const XEvent& e, double t);

    const Signals& signals_;
    Display* dpy_ = nullptr;
    Window root_ = 0;
    int damageEvent_ = 0;
    Atom netWmName_ = 0;
    Atom utf8_ = 0;
    bool trace_ = false;
    std::map<Window, Seen> windows_;
};

} // namespace bench
