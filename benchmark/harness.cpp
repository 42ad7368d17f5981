// Measures the game against its floor programs under an X server of its own: time from exec to
// the window mapped and painted, resident memory, idle CPU time, wake-ups and repaints, and the
// time from a click to the window or the repaint it causes. Rounds alternate game and floors,
// with each font set in turn; the table gives, per font set, medians, ranges and the ratio of
// the medians.
//
//   vemo_bench --vemo PATH --floor-menu PATH --floor-game PATH --floor-bare PATH
//              --floor-label PATH [--fonts NAME=FILE]... [--other PATH] [--rounds N]
//              [--shots N] [--settle S] [--idle S] [--log-dir DIR] [--csv FILE]
//
// --fonts gives a font set: its name and its fontconfig configuration (FONTCONFIG_FILE), empty
// for the machine's own; the machine's alone if none is given. --other starts another program
// too (such as knavalbattle) and measures its first window beside floor_label.
//   vemo_bench --until-painted TITLE [--timeout S] [--log-dir DIR] -- COMMAND...
//
// The second form starts COMMAND, waits until its window TITLE is mapped and painted, then ends
// it with SIGTERM (as callgrind-startup needs).

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Stands for a figure that was not measured. It compares false with everything, so the code asks
// std::isnan; number() prints it as "-" and bench() keeps it out of the medians.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Seconds on the monotonic clock, which does not jump when the wall clock is set. Exec, event,
// click and idle stamps are read here, so they can be subtracted from one another; the value by
// itself means nothing.
double now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// A measurement that cannot go on. Inside a step of bench() it costs that step and the round
// continues; thrown elsewhere it reaches main() and ends the program with status 1.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Deliberately not a Failure: the handler in bench()'s step must let it through, so that it
// unwinds to main() and the destructors on the way end the programs and the X server.
struct Interrupted : std::runtime_error {
    Interrupted() : std::runtime_error("interrupted") {}
};

// Declared ahead of its definition because XSession::handle() uses it for the trace output.
std::string number(double v, int decimals);

// Reads to the end of the stream without asking for the size, which /proc files report as 0. A
// file that cannot be opened, such as that of a process already gone, gives an empty string, and
// statusField() turns that into NaN.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// ---------------------------------------------------------------------------------------------
// Processes

// SIGINT and SIGTERM are blocked and read from a descriptor, so that waiting anywhere can stop
// cleanly and every child and the X server are ended by their owners.
class Signals {
public:
    // Blocking has to come with the descriptor: an unblocked signal would take its default action
    // and end the harness without running a destructor. The mask is inherited across fork and
    // exec, so Child has to undo it for the programs it starts.
    Signals() {
        sigemptyset(&set_);
        sigaddset(&set_, SIGINT);
        sigaddset(&set_, SIGTERM);
        sigaddset(&set_, SIGHUP);
        sigprocmask(SIG_BLOCK, &set_, nullptr);
        // Non-blocking, so that check() returns at once when no signal is pending.
        fd_ = signalfd(-1, &set_, SFD_NONBLOCK | SFD_CLOEXEC);
        if (fd_ < 0)
            throw Failure("signalfd failed");
    }
    ~Signals() { close(fd_); }
    Signals(const Signals&) = delete;
    Signals& operator=(const Signals&) = delete;

    int fd() const { return fd_; }
    // Takes one pending signal and turns it into an exception. Waiting code polls fd() next to its
    // own descriptor and then calls this, so a signal both ends the sleep and is noticed right
    // after it.
    void check() const {
        signalfd_siginfo info{};
        if (read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info))
            throw Interrupted();
    }

private:
    sigset_t set_{};
    int fd_ = -1;
};

// A started program, ended (SIGTERM, then SIGKILL) when its owner goes.
class Child {
public:
    // What to start and how. The environment pairs are added to the harness's own environment and
    // replace variables of the same name.
    struct Setup {
        std::vector<std::string> argv;
        std::vector<std::pair<std::string, std::string>> env;
        std::string log;       // stdout and stderr are appended here
        int parentDeathSignal; // what the child gets if this harness dies
        int passFd = -1;       // given to the child as descriptor 3
    };

    // Starts the program without waiting for the exec to succeed. A command that cannot be
    // executed shows up later as a child that has exited (status 127), which callers notice
    // through running().
    explicit Child(const Setup& setup) {
        std::vector<char*> argv;
        // The pointers borrow the strings of setup, which outlives the fork; the child then has
        // its own copy of that memory until exec replaces it.
        for (const auto& a : setup.argv)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // Appending lets the runs of several rounds share one log. If the log cannot be opened,
        // the child keeps the harness's own stdout and stderr.
        const int logFd = open(setup.log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        // Read before the fork, so that the child can tell whether its parent is still this
        // process.
        const pid_t parent = getpid();
        startedAt_ = now(); // the exec time stamp: right before fork and exec
        pid_ = fork();
        if (pid_ < 0)
            throw Failure("fork failed");
        if (pid_ == 0) {
            sigset_t all;
            sigfillset(&all);
            // The child inherits the mask set by Signals, and exec keeps it. Left blocked, the
            // SIGTERM from stop() would stay pending, and a program that does not unblock it would
            // run out its grace time and be killed.
            sigprocmask(SIG_UNBLOCK, &all, nullptr);
            prctl(PR_SET_PDEATHSIG, setup.parentDeathSignal);
            // The death signal is sent only for a parent that dies after prctl. If the harness
            // went between fork and prctl, the child already has another parent and must leave by
            // itself.
            if (getppid() != parent)
                _exit(127);
            const int nullFd = open("/dev/null", O_RDONLY);
            dup2(nullFd, 0);
            if (logFd >= 0) {
                dup2(logFd, 1);
                dup2(logFd, 2);
            }
            // dup2 of a descriptor onto itself does nothing and would leave close-on-exec set, so
            // the flag is cleared by hand. In the other case dup2 makes a copy without the flag.
            if (setup.passFd == 3)
                fcntl(3, F_SETFD, 0);
            else if (setup.passFd >= 0)
                dup2(setup.passFd, 3);
            // Set before execvp, which searches the PATH of this changed environment when the
            // program name has no slash.
            for (const auto& [name, value] : setup.env)
                setenv(name.c_str(), value.c_str(), 1);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        // The child holds its own copies as descriptors 1 and 2.
        if (logFd >= 0)
            close(logFd);
    }
    ~Child() { stop(3.0); }
    // A copy would be a second owner of the same pid, and both would signal and reap it.
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }
    double startedAt() const { return startedAt_; }

    // Also reaps the program: waitpid returns the pid once, when the child has ended, and 0 while
    // it runs. The result is kept in exited_, because after reaping the system may give the pid to
    // another process.
    bool running() {
        if (exited_)
            return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_)
            exited_ = true;
        return !exited_;
    }

    // SIGTERM, a bounded wait, then SIGKILL.
    void stop(double graceSeconds) {
        // A child already reaped must not be signalled, since its pid may belong to something else
        // by now.
        if (!running())
            return;
        kill(pid_, SIGTERM);
        const double until = now() + graceSeconds;
        // Looks every 5 ms, so a program that ends promptly does not hold up the round for the
        // whole grace time.
        while (now() < until) {
            if (!running())
                return;
            usleep(5000);
        }
        kill(pid_, SIGKILL);
        int status = 0;
        // SIGKILL cannot be caught, so this waits without a bound; it also reaps the child so that
        // no zombie stays behind.
        waitpid(pid_, &status, 0);
        exited_ = true;
    }

private:
    pid_t pid_ = -1;
    double startedAt_ = 0;
    bool exited_ = false;
};

// What /proc tells about a process at one moment.
struct ProcSample {
    double ticks = nan;    // utime + stime of the whole process
    double runNs = nan;    // time on a CPU, summed over its threads (schedstat)
    double switches = nan; // voluntary + involuntary context switches, over its threads
};

// Returns the number after "key:", where strtod skips the blanks and stops before the unit:
// "VmRSS:    5120 kB" gives 5120. The first match counts, at any place in a line.
// "voluntary_ctxt_switches:" is also the tail of the "nonvoluntary" line, and the right one is
// found because the kernel writes it first.
double statusField(const std::string& status, const std::string& key) {
    const auto at = status.find(key + ":");
    if (at == std::string::npos)
        return nan;
    return std::strtod(status.c_str() + at + key.size() + 1, nullptr);
}

// The counters run from the start of the process, so callers subtract two samples. What cannot be
// read stays NaN, field by field. If a thread ends while the list is walked, its status reads as
// empty and makes the switch count NaN, so that figure is dropped rather than reported too low.
ProcSample sampleProc(pid_t pid) {
    ProcSample s;
    const std::string base = "/proc/" + std::to_string(pid);
    const std::string stat = readFile(base + "/stat");
    // The command name stands in parentheses and may itself contain spaces and parentheses, so the
    // last closing one marks its end.
    const auto close = stat.rfind(')');
    if (close == std::string::npos)
        return s;
    // After the command name: state is field 3; utime and stime are fields 14 and 15.
    std::istringstream fields(stat.substr(close + 2));
    // f[0] is field 3, so field k is f[k - 3]: utime is f[11], stime is f[12], and at least 13
    // entries are needed.
    std::vector<std::string> f;
    for (std::string x; fields >> x;)
        f.push_back(x);
    if (f.size() < 13)
        return s;
    s.ticks = std::stod(f[11]) + std::stod(f[12]);
    DIR* dir = opendir((base + "/task").c_str());
    if (!dir)
        return s;
    double run = 0, switches = 0;
    while (const dirent* e = readdir(dir)) {
        // Skips "." and ".."; the other entries are thread ids.
        if (e->d_name[0] == '.')
            continue;
        const std::string task = base + "/task/" + e->d_name;
        const std::string status = readFile(task + "/status");
        switches += statusField(status, "voluntary_ctxt_switches") +
                    statusField(status, "nonvoluntary_ctxt_switches");
        // The first number in schedstat is the time on a CPU in nanoseconds; strtod stops at the
        // blank after it.
        run += std::strtod(readFile(task + "/schedstat").c_str(), nullptr);
    }
    closedir(dir);
    s.runNs = run;
    s.switches = switches;
    return s;
}

// Resident memory in kB, or NaN if the process is gone.
double rssKb(pid_t pid) {
    return statusField(readFile("/proc/" + std::to_string(pid) + "/status"), "VmRSS");
}

// The process's own memory, in kB: "Anonymous" in its smaps_rollup (heap, stacks, anonymous
// maps). RSS is mostly shared libraries, which hides it. Private_Dirty would count the pages of
// a program file that was just written as well, until they reach the disk.
double anonymousKb(pid_t pid) {
    return statusField(readFile("/proc/" + std::to_string(pid) + "/smaps_rollup"), "Anonymous");
}

// ---------------------------------------------------------------------------------------------
// The X server and what happens on it

int ignoreXError(Display*, XErrorEvent*) {
    // Windows go away while they are looked at, and input-only windows take no damage object.
    return 0;
}

// An X server on a display number of its own choosing (-displayfd), so that it cannot clash
// with another one on this machine.
class Xvfb {
public:
    // Starts the server, reads its display number from a pipe and then connects, with one limit of
    // 15 s for both waits. If this constructor throws, ~Xvfb() does not run, but the member
    // server_ is still destroyed and ends the process.
    Xvfb(const std::string& log, const Signals& signals) {
        int pipeFds[2];
        if (pipe2(pipeFds, O_CLOEXEC) != 0)
            throw Failure("pipe failed");
        server_ = std::make_unique<Child>(Child::Setup{
            {"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
            {},
            log,
            SIGTERM,
            pipeFds[1]});
        // The harness must not keep a writing end open: only then does the pipe report end of file
        // when the server exits without telling a number.
        close(pipeFds[1]);
        const double until = now() + 15.0;
        std::string number;
        // The number may arrive in pieces, so it is complete only with its newline: "1" alone
        // could still become "12".
        while (now() < until && (number.empty() || number.back() != '\n')) {
            signals.check();
            pollfd fds[2] = {{pipeFds[0], POLLIN, 0}, {signals.fd(), POLLIN, 0}};
            poll(fds, 2, 100);
            char buf[16];
            // Zero or less means nothing has come yet or the pipe is at its end; the check of
            // running() below tells a slow server from one that has gone.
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
        // A number such as 7 becomes the display name ":7".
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
    // The connection is closed here only if nobody took it over. An XSession that did take it must
    // be destroyed before this object, while its server still runs.
    ~Xvfb() {
        if (first_)
            XCloseDisplay(first_);
        server_->stop(5.0);
    }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    // Lets the idle measurement sample the server's CPU time next to that of the program.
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
    // What is known of one child of the root. The times are stamps from now(), taken when the
    // harness reads the event.
    struct Seen {
        double created = nan;
        double mapped = nan;
        bool isMapped = false;
        std::string title;
        Damage damage = 0;
        // Grows in step with areas: entry i of both describes the same report.
        std::vector<double> damages;   // arrival of each damage report while mapped
        std::vector<XRectangle> areas; // the rectangle of each, in the window
    };

    // A rectangle of a window, in client pixels.
    struct Area {
        int x, y, width, height;
        // Edges that only touch do not count. An area with x = 8 and width 25 covers columns 8 to
        // 32, so a rectangle starting at column 33 does not meet it.
        bool meets(const XRectangle& r) const {
            return r.x < x + width && x < r.x + r.width && r.y < y + height && y < r.y + r.height;
        }
    };

    // Takes over an open connection. VEMO_BENCH_TRACE=1 prints every damage report.
    XSession(Display* dpy, const Signals& signals)
        : signals_(signals), dpy_(dpy), trace_(std::getenv("VEMO_BENCH_TRACE") != nullptr) {
        // Holds for the whole process. Without it Xlib's default handler would end the harness at
        // the first request for a window that has just gone.
        XSetErrorHandler(ignoreXError);
        int error = 0, major = 0, minor = 0, opcode = 0;
        // Also yields the number at which the extension's events begin, which handle() needs to
        // recognise damage reports.
        const bool damage = XDamageQueryExtension(dpy_, &damageEvent_, &error);
        const bool test = XTestQueryExtension(dpy_, &error, &opcode, &major, &minor);
        if (!damage || !test) {
            // The destructor does not run for a constructor that throws, so the connection taken
            // over is closed here.
            XCloseDisplay(dpy_);
            throw Failure(std::string("the X server has no ") + (damage ? "XTEST" : "DAMAGE") +
                          " extension");
        }
        root_ = DefaultRootWindow(dpy_);
        netWmName_ = XInternAtom(dpy_, "_NET_WM_NAME", False);
        utf8_ = XInternAtom(dpy_, "UTF8_STRING", False);
        // Reports creation, mapping, unmapping and destruction of the root's direct children,
        // which is how top-level windows are found.
        XSelectInput(dpy_, root_, SubstructureNotifyMask);
        // Waits until the server has processed the selection, so that a program launched
        // afterwards cannot create a window unnoticed.
        XSync(dpy_, False);
    }
    ~XSession() { XCloseDisplay(dpy_); }
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // The pointer is good until the window is destroyed, which is noticed while events are pumped.
    // Copy what is needed before the next pump() or wait().
    const Seen* window(Window w) const {
        const auto it = windows_.find(w);
        return it == windows_.end() ? nullptr : &it->second;
    }

    // Handles events until done() holds (true) or the deadline passes (false).
    bool pump(double deadline, const std::function<bool()>& done) {
        // Empties the event queue first, then sleeps until an event, a signal or the deadline.
        for (;;) {
            while (XPending(dpy_) > 0) {
                XEvent e;
                XNextEvent(dpy_, &e);
                handle(e, now());
                // Asked after every event, so the pump stops at the first one that fulfils the
                // condition; later events stay queued for the next pump.
                if (done())
                    return true;
            }
            // The condition may hold without a new event, for instance because the report came in
            // during an earlier pump or the program has exited.
            if (done())
                return true;
            const double left = deadline - now();
            if (left <= 0)
                return false;
            // Buffered requests have to reach the server before the sleep, or the events they
            // cause could not end it.
            XFlush(dpy_);
            pollfd fds[2] = {{ConnectionNumber(dpy_), POLLIN, 0}, {signals_.fd(), POLLIN, 0}};
            // Rounded up: with 0.4 ms left, a timeout cut to 0 would make the loop spin until the
            // deadline.
            const int ms = std::max(1, static_cast<int>(std::ceil(left * 1000)));
            poll(fds, 2, ms);
            signals_.check();
        }
    }
    // Goes on reading events while time passes. A plain sleep would leave them in the queue and
    // stamp them too late, when the next pump reads them.
    void wait(double seconds) {
        pump(now() + seconds, [] { return false; });
    }

    // A top-level window of that title created since the given time and now mapped.
    // An empty title stands for any title.
    std::optional<Window> mappedSince(const std::string& title, double since) const {
        for (const auto& [w, info] : windows_)
            if (info.isMapped && (title.empty() || info.title == title) && !(info.created < since))
                return w;
        return std::nullopt;
    }

    // The reports are stored in order of arrival, so the first match is the earliest. NaN if the
    // window is gone or has not been drawn in since then.
    double firstDamageSince(Window w, double since) const {
        if (const Seen* info = window(w))
            for (double t : info->damages)
                if (t >= since)
                    return t;
        return nan;
    }

    // The first damage report since then that touches the area.
    double firstDamageIn(Window w, double since, const Area& area) const {
        if (const Seen* info = window(w))
            for (std::size_t i = 0; i < info->damages.size(); ++i)
                if (info->damages[i] >= since && area.meets(info->areas[i]))
                    return info->damages[i];
        return nan;
    }

    // Counts reports from `from` up to but not including `to`. Each drawn rectangle is reported by
    // itself, so one repaint of a window can count several times.
    int damagesBetween(Window w, double from, double to) const {
        int n = 0;
        if (const Seen* info = window(w))
            for (double t : info->damages)
                n += t >= from && t < to;
        return n;
    }

    // Gives 0 x 0 for a window that no longer exists.
    std::pair<int, int> size(Window w) {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(dpy_, w, &a))
            return {0, 0};
        return {a.width, a.height};
    }

    // Pointer moves, in client pixels of a window or on the root.
    void moveTo(Window w, int x, int y) {
        // XTest wants root coordinates. For the root itself x and y already are; for another
        // window the server translates them, wherever the window stands.
        int rx = x, ry = y;
        ::Window child = 0;
        if (w != root_)
            XTranslateCoordinates(dpy_, w, root_, x, y, &rx, &ry, &child);
        // The last argument of the XTest calls is a delay in milliseconds; CurrentTime is 0, so
        // they take effect without one.
        XTestFakeMotionEvent(dpy_, DefaultScreen(dpy_), rx, ry, CurrentTime);
        XFlush(dpy_);
    }
    // Moves the pointer to the last pixel of the screen, (1279, 1023) on the server started here,
    // so that it does not rest on a window that opens elsewhere and cause hover effects there.
    void parkPointer() {
        moveTo(root_, DisplayWidth(dpy_, DefaultScreen(dpy_)) - 1,
               DisplayHeight(dpy_, DefaultScreen(dpy_)) - 1);
    }
    // Button 1 is the left one. The flush sends the event now, close to the time stamp the caller
    // has just taken.
    void button(bool down) {
        XTestFakeButtonEvent(dpy_, 1, down ? True : False, CurrentTime);
        XFlush(dpy_);
    }
    // A key pressed and released, to the focused window.
    void key(KeySym symbol) {
        // XTest sends key codes, so the symbol is looked up in the server's keyboard map.
        const KeyCode code = XKeysymToKeycode(dpy_, symbol);
        XTestFakeKeyEvent(dpy_, code, True, CurrentTime);
        XTestFakeKeyEvent(dpy_, code, False, CurrentTime);
        XFlush(dpy_);
    }

private:
    // Prefers the UTF-8 title and falls back to the older WM_NAME in whatever type it has. Titles
    // with accents compare correctly only in UTF-8. Empty if neither property holds text.
    std::string readTitle(Window w) {
        std::string title;
        for (const auto& [property, type] :
             {std::pair{netWmName_, utf8_}, std::pair{Atom(XA_WM_NAME), Atom(AnyPropertyType)}}) {
            Atom actual = 0;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            // The length of 1024 counts 32-bit units, so up to 4096 bytes of title are read.
            if (XGetWindowProperty(dpy_, w, property, 0, 1024, False, type, &actual, &format,
                                   &count, &after, &data) == Success &&
                data) {
                if (format == 8 && count > 0)
                    title.assign(reinterpret_cast<char*>(data), count);
                // Xlib allocates the data even for a property of no length or another format, so
                // it is freed whether or not it was used.
                XFree(data);
            }
            if (!title.empty())
                break;
        }
        return title;
    }

    // The one place that changes windows_, called from pump() with the time the event was read.
    // The queries above only look at what has been gathered here.
    void handle(const XEvent& e, double t) {
        switch (e.type) {
        case CreateNotify:
            if (e.xcreatewindow.parent == root_) {
                const Window w = e.xcreatewindow.window;
                Seen& info = windows_[w];
                // Window ids can come round again, so nothing of an earlier window may remain
                // under this one.
                info = Seen{};
                info.created = t;
                // Watched from its creation on, so no paint can come before the watch; every
                // rectangle is reported, so that a figure can tell which control was painted.
                info.damage = XDamageCreate(dpy_, w, XDamageReportRawRectangles);
                // Lets a title that is set or changed after mapping still reach the record.
                XSelectInput(dpy_, w, PropertyChangeMask);
            }
            break;
        case MapNotify:
            if (e.xmap.event == root_) {
                // Makes a record if there is none, with the creation time left as NaN;
                // mappedSince() accepts such a window.
                Seen& info = windows_[e.xmap.window];
                info.isMapped = true;
                info.mapped = t;
                info.title = readTitle(e.xmap.window);
            }
            break;
        case UnmapNotify:
            // The record stays, because the window may be mapped again, but mappedSince() passes
            // over it and damage is ignored meanwhile.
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
            // The server assigns extension event numbers at run time, so this cannot be a case
            // label.
            if (e.type == damageEvent_ + XDamageNotify) {
                const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(e);
                // Empties the damage region that the server gathers for this window.
                XDamageSubtract(dpy_, d.damage, None, None);
                // Damage to a window that is not mapped is nothing a user could see, so it must
                // not count as a paint.
                if (auto it = windows_.find(d.drawable);
                    it != windows_.end() && it->second.isMapped) {
                    it->second.damages.push_back(t);
                    it->second.areas.push_back(d.area);
                    if (trace_)
                        std::cerr << "damage on \"" << it->second.title << "\" at "
                                  << number(t * 1000, 1) << " ms\n";
                }
            }
        }
    }

    // Borrowed: the Signals object has to outlive the session.
    const Signals& signals_;
    // Owned by the session from its constructor on, although Xvfb opened it.
    Display* dpy_ = nullptr;
    Window root_ = 0;
    int damageEvent_ = 0;
    Atom netWmName_ = 0;
    Atom utf8_ = 0;
    bool trace_ = false;
    // A std::map keeps its entries in place while others come and go, so a pointer from window()
    // survives the arrival of other windows.
    std::map<Window, Seen> windows_;
};

// ---------------------------------------------------------------------------------------------
// Measurements

// Figures of one round, by key; a missing figure is NaN.
using Figures = std::map<std::string, double>;
// Figures taken many times a round (the computer's answers), every value kept.
using Samples = std::map<std::string, std::vector<double>>;

struct Context {
    XSession& x;
    pid_t serverPid;
    std::string display;
    std::string logDir;
    double settleSeconds = 1.0;
    double idleSeconds = 3.0;
    int shots = 20; // the player's shots a round, for the computer's answers
    Samples* samples = nullptr;
    std::string fontconfigFile; // the font set's configuration; empty: the machine's own
};

std::unique_ptr<Child> launch(const Context& c, const std::vector<std::string>& argv,
                              const std::string& logName,
                              std::vector<std::pair<std::string, std::string>> env = {}) {
    c.x.parkPointer();
    c.x.wait(0.05);
    env.insert(env.begin(), {{"DISPLAY", c.display}, {"QT_QPA_PLATFORM", "xcb"}});
    if (!c.fontconfigFile.empty())
        env.emplace_back("FONTCONFIG_FILE", c.fontconfigFile);
    return std::make_unique<Child>(
        Child::Setup{argv, env, c.logDir + "/" + logName + ".log", SIGKILL});
}

// Waits for a new window of that title to be mapped and then painted; times from `from`, and
// the CPU time the program has used since it had used cpuBeforeNs.
Window awaitWindow(const Context& c, Child& program, const std::string& title, double since,
                   double from, double cpuBeforeNs, Figures& f, const std::string& key, int width,
                   int height) {
    // The window is looked for from `since`, but the times count from `from`. After a click these
    // are the press and the release, so a window created already on the press is still found.
    std::optional<Window> w;
    const bool mapped = c.x.pump(now() + 20.0, [&] {
        w = c.x.mappedSince(title, since);
        // An exit ends the wait as well, so true from the pump does not mean that there is a
        // window; the test below looks at both.
        return w.has_value() || !program.running();
    });
    if (!mapped || !w)
        throw Failure("no window \"" + title + "\" was mapped" +
                      (program.running() ? " within 20 s" : ": the program exited"));
    const XSession::Seen* seen = c.x.window(*w);
    if (!seen)
        throw Failure("window \"" + title + "\" went away as soon as it was mapped");
    // Copied, because the record may disappear while the next pump reads events.
    const double mappedAt = seen->mapped;
    f[key + ".mapped"] = (mappedAt - from) * 1000;
    double painted = nan;
    c.x.pump(now() + 10.0, [&] {
        // Counted from the mapping, so the result cannot be earlier than mappedAt and the
        // unpainted time below cannot be negative.
        painted = c.x.firstDamageSince(*w, mappedAt);
        return !std::isnan(painted);
    });
    if (std::isnan(painted))
        throw Failure("window \"" + title + "\" was mapped but not painted within 10 s");
    // Read right after the paint was noticed. For a freshly started program cpuBeforeNs is 0, so
    // the figure covers everything since its start; after a click it is the difference to the
    // sample taken before the click.
    f[key + ".paintCpu"] = (sampleProc(program.pid()).runNs - cpuBeforeNs) / 1e6;
    f[key + ".painted"] = (painted - from) * 1000;
    // How long the window stood on the screen, mapped, before anything was drawn in it.
    f[key + ".unpainted"] = (painted - mappedAt) * 1000;
    const auto [wd, ht] = c.x.size(*w);
    // A different size is only noted, not a failure. A width of 0 means that the caller expects no
    // particular size.
    if (width > 0 && (wd != width || ht != height))
        std::cerr << "note: window \"" << title << "\" is " << wd << " x " << ht << ", not "
                  << width << " x " << height << "\n";
    return *w;
}

// Memory after the settle time, then CPU, wake-ups and repaints over the idle time.
void measureIdle(const Context& c, Child& program, Window w, Figures& f, const std::string& key) {
    // Lets the work of starting up die down, so that it does not count as idle cost.
    c.x.wait(c.settleSeconds);
    f[key + ".rss"] = rssKb(program.pid()) / 1024.0;
    f[key + ".anon"] = anonymousKb(program.pid()) / 1024.0;
    // Program, server, clock before the wait and again after it: the span divides the differences,
    // so the figures are rates per second and do not depend on the length of the idle time.
    const ProcSample a = sampleProc(program.pid());
    const ProcSample sa = sampleProc(c.serverPid);
    const double t0 = now();
    c.x.wait(c.idleSeconds);
    const ProcSample b = sampleProc(program.pid());
    const ProcSample sb = sampleProc(c.serverPid);
    const double t1 = now();
    const double span = t1 - t0;
    // Without this an exit would merely leave NaN figures, and the cause would not be told.
    if (!program.running())
        throw Failure("the program exited while idle");
    // Ticks become milliseconds of CPU per second. With 100 ticks a second, 3 ticks over 3 s are 3
    // * 1000 / 100 / 3 = 10 ms/s.
    f[key + ".cpuTicks"] = (b.ticks - a.ticks) * 1000.0 / sysconf(_SC_CLK_TCK) / span;
    // Nanoseconds become milliseconds per second: 6,000,000 ns over 3 s are 2 ms/s.
    f[key + ".cpuRun"] = (b.runNs - a.runNs) / 1e6 / span;
    f[key + ".wakeups"] = (b.switches - a.switches) / span;
    f[key + ".repaints"] = c.x.damagesBetween(w, t0, t1) / span;
    f[key + ".server"] = (sb.runNs - sa.runNs) / 1e6 / span;
}

// A left click at client pixel (x, y): the pointer goes there first and rests, the button is
// held briefly; the returned time stamp is the release, where a click takes effect.
double click(const Context& c, Window w, int x, int y, double* pressedAt = nullptr) {
    c.x.moveTo(w, x, y);
    // Time for the paints caused by the pointer's arrival, so that they come before the stamps and
    // are not taken for an effect of the click.
    c.x.wait(0.2);
    if (pressedAt)
        *pressedAt = now();
    c.x.button(true);
    c.x.wait(0.05);
    // Stamped before the release is sent, so that no reaction can seem to come before its cause.
    const double releasedAt = now();
    c.x.button(false);
    return releasedAt;
}

// The sizes expected of the windows. The menu's and the game's are also those of the floor
// programs, so both sides of a ratio draw the same area.
constexpr int menuWidth = 308, menuHeight = 216;
constexpr int aboutWidth = 250, aboutHeight = 200;
constexpr int gameWidth = 303, gameHeight = 223;

// Where a game screen's controls are, in client pixels: the boards' cells (25 pixels square at a
// pitch of 24, numbered row by row), and the control button.
constexpr int leftBoardX = 8, rightBoardX = 168, boardY = 32;
// n runs from 1 to 25. Cell 7 on the left board: column (7 - 1) % 5 = 1 and row (7 - 1) / 5 = 1
// give x = 8 + 24 = 32 and y = 32 + 24 = 56. Cells are one pixel wider than the pitch, so
// neighbours share a line of pixels.
XSession::Area cellArea(int boardX, int n) {
    return {boardX + (n - 1) % 5 * 24, boardY + (n - 1) / 5 * 24, 25, 25};
}
// The whole board: four pitches and one full cell, 4 * 24 + 25 = 121 pixels each way.
constexpr XSession::Area leftBoard{leftBoardX, boardY, 4 * 24 + 25, 4 * 24 + 25};
// Clicked both to start a game and to begin a new one.
constexpr XSession::Area controlButton{72, 192, 73, 25};

// The middle of the area: for cell 7 on the left board, 32 + 12 = 44 and 56 + 12 = 68.
double clickAt(const Context& c, Window w, const XSession::Area& a) {
    return click(c, w, a.x + a.width / 2, a.y + a.height / 2);
}

// The first damage in the area since then, within the bound; NaN if none came.
double awaitDamage(const Context& c, Window w, double since, const XSession::Area& area,
                   double bound) {
    // Returns as soon as the paint is seen, so the bound is spent in full only when nothing comes.
    // The result is a time stamp, not a duration.
    double t = nan;
    c.x.pump(now() + bound, [&] {
        t = c.x.firstDamageIn(w, since, area);
        return !std::isnan(t);
    });
    return t;
}

// A click on a cell and the time until the cell is painted, in ms (NaN if it was not).
double cellClick(const Context& c, Window w, int boardX, int n) {
    // A NaN from awaitDamage() passes through the subtraction and stays NaN.
    const double released = clickAt(c, w, cellArea(boardX, n));
    return (awaitDamage(c, w, released, cellArea(boardX, n), 1.0) - released) * 1000;
}

// A fleet placed on three cells; then the time from the last ship painted to the control
// button painted, enabled by the victory watcher.
double placeFleet(const Context& c, Window w, int boardX, std::initializer_list<int> cells,
                  bool enablesStart) {
    // Every click waits for its cell to be painted before the next one. If the last cell is not
    // painted, the stamp is NaN, no damage compares as later, and the result is NaN too.
    double shipPainted = nan;
    for (int n : cells) {
        const double released = clickAt(c, w, cellArea(boardX, n));
        shipPainted = awaitDamage(c, w, released, cellArea(boardX, n), 1.0);
    }
    // With the other player's fleet still to come there is no button paint to wait for, and
    // waiting would cost a full second.
    if (!enablesStart)
        return nan;
    return (awaitDamage(c, w, shipPainted, controlButton, 1.0) - shipPainted) * 1000;
}

// "Štart", and time for the computer to hide its fleet (four ticks of 100 ms).
void pressStart(const Context& c, Window w) {
    clickAt(c, w, controlButton);
    c.x.wait(0.5);
}

// The player shoots at the right board, cell after cell, and each shot's time to the cell painted
// and to the computer's answer painted on the left board goes to the samples. A shot that paints
// nothing, or gets no answer, ends the game: "Znova", a new fleet, "Štart".
void shootAndAnswer(const Context& c, Window w) {
    // Unsigned arithmetic wraps by definition, so the sequence is the same in every round.
    unsigned lcg = 12345; // a fixed sequence of pauses, so shots fall anywhere in a tick
    int next = 1;
    int taken = 0;
    // Starting a new game uses up an attempt as well. The cap of four per shot ends the loop even
    // if the program stops answering; with 20 shots that is 80 attempts.
    for (int attempts = 0; taken < c.shots && attempts < 4 * c.shots; ++attempts) {
        // Clicks the control button, places the same three cells as at the beginning and starts
        // again from cell 1. The time until the button is enabled becomes one more "pc.start"
        // sample.
        const auto newGame = [&] {
            clickAt(c, w, controlButton);
            c.x.wait(0.1);
            const double enabled = placeFleet(c, w, leftBoardX, {7, 13, 19}, true);
            (*c.samples)["pc.start"].push_back(enabled);
            pressStart(c, w);
            next = 1;
        };
        // A board has 25 cells, so after the last one there is nothing left to shoot at.
        if (next > 25) {
            newGame();
            continue;
        }
        const int n = next++;
        const double released = clickAt(c, w, cellArea(rightBoardX, n));
        const double painted = awaitDamage(c, w, released, cellArea(rightBoardX, n), 0.5);
        if (std::isnan(painted)) {
            newGame();
            continue;
        }
        // Counted from the same release as the shot, so the answer's time includes that of the
        // shot. The whole left board is watched, because the computer may hit any cell.
        const double answered = awaitDamage(c, w, released, leftBoard, 0.5);
        if (std::isnan(answered)) {
            newGame();
            continue;
        }
        (*c.samples)["pc.shot"].push_back((painted - released) * 1000);
        (*c.samples)["pc.answer"].push_back((answered - released) * 1000);
        // Only a shot that was painted and answered counts towards c.shots.
        ++taken;
        lcg = lcg * 1103515245u + 12345u;
        // The upper bits are used, as the low bits of such a generator repeat quickly. The pause
        // is 0 to 149 ms: the first state is 3554416254, shifted 54236, and 54236 % 150 gives 86
        // ms.
        c.x.wait((lcg >> 16) % 150 / 1000.0);
    }
}

// The game: the menu, its idle cost, then "Hráč vs. PC": placing, a game waiting for the
// player's shot, and the computer's answers.
Figures runVemoPc(const Context& c, const std::string& vemo) {
    // The steps build on one another, as each needs the state of the game that the one before
    // left. The program is ended when this returns or throws.
    Figures f;
    auto program = launch(c, {vemo}, "vemo");
    const double start0 = program->startedAt();
    const Window menu = awaitWindow(c, *program, "Vemo - menu", start0, start0, 0, f, "menu",
                                    menuWidth, menuHeight);
    measureIdle(c, *program, menu, f, "menu");
    double pressed = 0;
    // The program's CPU time before the click, so that "pc.paintCpu" leaves out the menu's share.
    const double cpu = sampleProc(program->pid()).runNs;
    // The middle of the first menu button, as FloorWindow lays them out: 112 + 40 and 56 + 12. The
    // next two buttons are 40 pixels further down each.
    const double released = click(c, menu, 152, 68, &pressed);
    const Window game =
        awaitWindow(c, *program, "Vemo", pressed, released, cpu, f, "pc", gameWidth, gameHeight);
    measureIdle(c, *program, game, f, "pc");
    // This click also places the first ship; cells 13 and 19 below complete the fleet of three.
    f["pc.cell"] = cellClick(c, game, leftBoardX, 7);
    (*c.samples)["pc.start"].push_back(placeFleet(c, game, leftBoardX, {13, 19}, true));
    pressStart(c, game);
    measureIdle(c, *program, game, f, "pcGame");
    shootAndAnswer(c, game);
    return f;
}

// The game from a fresh start into "Hráč vs. hráč": placing, then a game waiting for player 1.
Figures runVemo2p(const Context& c, const std::string& vemo) {
    Figures f;
    auto program = launch(c, {vemo}, "vemo");
    const double start0 = program->startedAt();
    // Collected only because awaitWindow() needs somewhere to write, then dropped: the menu's
    // figures in the table come from runVemoPc().
    Figures menuFigures;
    const Window menu = awaitWindow(c, *program, "Vemo - menu", start0, start0, 0, menuFigures,
                                    "menu", menuWidth, menuHeight);
    c.x.wait(c.settleSeconds);
    double pressed = 0;
    const double cpu = sampleProc(program->pid()).runNs;
    const double released = click(c, menu, 152, 108, &pressed);
    const Window game =
        awaitWindow(c, *program, "Vemo", pressed, released, cpu, f, "2p", gameWidth, gameHeight);
    measureIdle(c, *program, game, f, "2p");
    f["2p.cell"] = cellClick(c, game, leftBoardX, 7);
    // The first fleet alone does not enable the button, so its paint is awaited only after the
    // second.
    placeFleet(c, game, leftBoardX, {13, 19}, false);
    f["2p.start"] = placeFleet(c, game, rightBoardX, {7, 13, 19}, true);
    pressStart(c, game);
    measureIdle(c, *program, game, f, "2pGame");
    // Comes after the idle measurement, so that the game was still waiting for its first shot
    // during it.
    f["2p.shot"] = cellClick(c, game, rightBoardX, 1);
    return f;
}

// From a fresh start: the About box, and the "System Info" message box over it (no system
// information program is found); private memory with the About box up, with the message box up,
// and once it has been closed again.
Figures runVemoAbout(const Context& c, const std::string& vemo) {
    Figures f;
    // The child gets this PATH before its exec, so the path of the game must contain a slash to be
    // found at all.
    auto program = launch(c, {vemo}, "vemo-about", {{"PATH", "/nonexistent"}});
    const double start0 = program->startedAt();
    Figures menuFigures;
    const Window menu = awaitWindow(c, *program, "Vemo - menu", start0, start0, 0, menuFigures,
                                    "menu", menuWidth, menuHeight);
    c.x.wait(c.settleSeconds);
    double pressed = 0;
    double cpu = sampleProc(program->pid()).runNs;
    double released = click(c, menu, 152, 148, &pressed);
    const Window about = awaitWindow(c, *program, "Vemo - about", pressed, released, cpu, f,
                                     "about", aboutWidth, aboutHeight);
    c.x.wait(c.settleSeconds);
    // Taken before the click, as the base for what the message box adds.
    f["box.before"] = anonymousKb(program->pid()) / 1024.0;
    cpu = sampleProc(program->pid()).runNs;
    released = click(c, about, 201, 179, &pressed);
    // The size of a message box depends on its text and font, so none is expected.
    const Window box = awaitWindow(c, *program, "Vemo", pressed, released, cpu, f, "box", 0, 0);
    c.x.wait(c.settleSeconds);
    f["box.during"] = anonymousKb(program->pid()) / 1024.0;
    c.x.key(XK_Return);
    const bool closed = c.x.pump(now() + 5.0, [&] {
        const XSession::Seen* seen = c.x.window(box);
        // The box may be destroyed or merely hidden; both count as closed.
        return !seen || !seen->isMapped;
    });
    if (!closed)
        throw Failure("the message box did not close on Return");
    c.x.wait(c.settleSeconds);
    f["box.after"] = anonymousKb(program->pid()) / 1024.0;
    // The growth while the box is open. Whether the memory comes back is judged separately, by the
    // row that sets "box.after" beside "box.before".
    f["box.cost"] = f["box.during"] - f["box.before"];
    return f;
}

// A floor program, or with an empty title another program, whose first window is measured.
Figures runFloor(const Context& c, const std::string& path, const std::string& title,
                 const std::string& key, int width, int height) {
    Figures f;
    auto program = launch(c, {path}, title.empty() ? key : title);
    const double start = program->startedAt();
    const Window w = awaitWindow(c, *program, title, start, start, 0, f, key, width, height);
    measureIdle(c, *program, w, f, key);
    return f;
}

// A set of fonts the programs run with: a name and the fontconfig configuration that lists it
// (empty: the machine's own configuration).
struct FontSet {
    std::string name, file;
};

struct Options {
    std::string vemo, floorMenu, floorGame, floorBare, floorLabel;
    std::vector<FontSet> fontSets;
    std::string other; // another program to start beside them (such as knavalbattle), if any
    std::string logDir = ".";
    std::string csv;
    int rounds = 5;
    int shots = 20;
    double settle = 1.0;
    double idle = 3.0;
    double timeout = 180;
    std::string untilPainted; // title; with `command`
    std::vector<std::string> command;
};

// ---------------------------------------------------------------------------------------------
// The table

struct Series {
    // Must be free of NaN, which would break the ordering that sort relies on; bench() and
    // printTable() filter before they add.
    std::vector<double> values;
    double median() const {
        if (values.empty())
            return nan;
        std::vector<double> v = values;
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        // The middle value, or the mean of the two middle ones: 1, 2, 3, 10 gives 2.5.
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    double min() const {
        return values.empty() ? nan : *std::min_element(values.begin(), values.end());
    }
    double max() const {
        return values.empty() ? nan : *std::max_element(values.begin(), values.end());
    }
};

enum class Target {
    none,
    ratio100,
    ratio102,
    ratio105,
    ratio115,
    ratio125,
    ratio150,
    paintedLimit, // the font set's limit for exec → painted against the label floor
    zero,
    frame,
    oneASecond,
    tenMs,
    spread150,
    floorPlus1ms,
    tenthMiB
};

// The keys name entries of the results. floorKey may be any figure to compare with, not only one
// of a floor program: the closed message box is set beside the state before it.
struct Row {
    std::string label;
    std::string unit;
    std::string vemoKey;
    std::string floorKey; // empty: no floor figure
    Target target;
};

// Width on a terminal: one column per UTF-8 character.
std::size_t columns(const std::string& s) {
    // Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx): "Hráč" has 6 bytes
    // but takes 4 columns.
    std::size_t n = 0;
    for (unsigned char ch : s)
        n += (ch & 0xC0) != 0x80;
    return n;
}

// Text that is already wide enough is returned whole, never cut.
std::string pad(const std::string& s, std::size_t width, bool right = false) {
    const std::size_t w = columns(s);
    const std::string fill(w < width ? width - w : 0, ' ');
    return right ? fill + s : s + fill;
}

std::string number(double v, int decimals) {
    if (std::isnan(v))
        return "-";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// Formats as "12.3 [11.9–13.0]": the median, then the smallest and the largest value.
std::string cell(const Series& s, int decimals) {
    if (s.values.empty())
        return "-";
    return number(s.median(), decimals) + " [" + number(s.min(), decimals) + "–" +
           number(s.max(), decimals) + "]";
}

// One font set's table; paintedLimit is its target for exec → painted against floor_label.
void printTable(const std::map<std::string, Series>& results,
                const std::vector<std::pair<int, Figures>>& byRound, double paintedLimit,
                const std::string& other) {
    const std::vector<std::pair<std::string, std::vector<Row>>> sections{
        {"Menu against the honest floors (floor_bare: no text; floor_label: one label, its font "
         "loaded before it maps)",
         {{"exec → painted (floor_label)", "ms", "menu.painted", "floorLabel.painted",
           Target::paintedLimit},
          {"CPU, exec → painted (floor_label)", "ms", "menu.paintCpu", "floorLabel.paintCpu",
           Target::none},
          {"exec → painted (floor_bare)", "ms", "menu.painted", "floorBare.painted", Target::none},
          {"private (anonymous), idle (floor_bare)", "MiB", "menu.anon", "floorBare.anon",
           Target::ratio150},
          {"RSS, idle (floor_bare)", "MiB", "menu.rss", "floorBare.rss", Target::none},
          {"private (anonymous), idle (floor_label)", "MiB", "menu.anon", "floorLabel.anon",
           Target::none},
          {"RSS, idle (floor_label)", "MiB", "menu.rss", "floorLabel.rss", Target::none}}},
        {"Menu (floor: floor_menu, which maps before it loads its fonts)",
         // Mapped earlier would only stand unpainted: what counts is painted.
         {{"exec → mapped", "ms", "menu.mapped", "floorMenu.mapped", Target::none},
          {"exec → painted", "ms", "menu.painted", "floorMenu.painted", Target::none},
          {"CPU, exec → painted", "ms", "menu.paintCpu", "floorMenu.paintCpu", Target::none},
          {"RSS, idle", "MiB", "menu.rss", "floorMenu.rss", Target::ratio125},
          {"private (anonymous), idle", "MiB", "menu.anon", "floorMenu.anon", Target::ratio105},
          {"CPU, idle (utime+stime)", "ms/s", "menu.cpuTicks", "floorMenu.cpuTicks", Target::none},
          {"CPU, idle (schedstat)", "ms/s", "menu.cpuRun", "floorMenu.cpuRun", Target::none},
          {"wake-ups, idle", "/s", "menu.wakeups", "floorMenu.wakeups", Target::none},
          {"repaints, idle", "/s", "menu.repaints", "floorMenu.repaints", Target::zero},
          {"X server CPU, idle", "ms/s", "menu.server", "floorMenu.server", Target::none}}},
        {"Hráč vs. PC, placing (floor: floor_game)",
         {{"click → mapped", "ms", "pc.mapped", "", Target::none},
          {"click → painted", "ms", "pc.painted", "", Target::none},
          {"CPU, click → painted", "ms", "pc.paintCpu", "", Target::none},
          {"RSS, idle", "MiB", "pc.rss", "floorGame.rss", Target::none},
          {"private (anonymous), idle", "MiB", "pc.anon", "floorGame.anon", Target::none},
          {"CPU, idle (utime+stime)", "ms/s", "pc.cpuTicks", "floorGame.cpuTicks",
           Target::ratio125},
          {"CPU, idle (schedstat)", "ms/s", "pc.cpuRun", "floorGame.cpuRun", Target::ratio125},
          {"wake-ups, idle", "/s", "pc.wakeups", "floorGame.wakeups", Target::oneASecond},
          {"repaints, idle", "/s", "pc.repaints", "floorGame.repaints", Target::zero},
          {"X server CPU, idle", "ms/s", "pc.server", "floorGame.server", Target::none},
          {"cell click → first damage", "ms", "pc.cell", "", Target::frame},
          {"third ship → Štart painted", "ms", "pc.start", "", Target::tenMs}}},
        {"Hráč vs. PC, a game waiting for the player's shot (floor: floor_game)",
         {{"RSS, idle", "MiB", "pcGame.rss", "floorGame.rss", Target::none},
          {"CPU, idle (utime+stime)", "ms/s", "pcGame.cpuTicks", "floorGame.cpuTicks",
           Target::ratio125},
          {"CPU, idle (schedstat)", "ms/s", "pcGame.cpuRun", "floorGame.cpuRun", Target::ratio125},
          {"wake-ups, idle", "/s", "pcGame.wakeups", "floorGame.wakeups", Target::oneASecond},
          {"repaints, idle", "/s", "pcGame.repaints", "floorGame.repaints", Target::zero},
          {"X server CPU, idle", "ms/s", "pcGame.server", "floorGame.server", Target::none},
          {"shot → cell painted", "ms", "pc.shot", "", Target::frame},
          {"shot → the computer's answer painted", "ms", "pc.answer", "", Target::spread150}}},
        {"Hráč vs. hráč, placing (floor: floor_game)",
         {{"click → mapped", "ms", "2p.mapped", "", Target::none},
          {"click → painted", "ms", "2p.painted", "", Target::none},
          {"CPU, click → painted", "ms", "2p.paintCpu", "", Target::none},
          {"RSS, idle", "MiB", "2p.rss", "floorGame.rss", Target::none},
          {"private (anonymous), idle", "MiB", "2p.anon", "floorGame.anon", Target::none},
          {"CPU, idle (utime+stime)", "ms/s", "2p.cpuTicks", "floorGame.cpuTicks",
           Target::ratio125},
          {"CPU, idle (schedstat)", "ms/s", "2p.cpuRun", "floorGame.cpuRun", Target::ratio125},
          {"wake-ups, idle", "/s", "2p.wakeups", "floorGame.wakeups", Target::oneASecond},
          {"repaints, idle", "/s", "2p.repaints", "floorGame.repaints", Target::zero},
          {"X server CPU, idle", "ms/s", "2p.server", "floorGame.server", Target::none},
          {"cell click → first damage", "ms", "2p.cell", "", Target::frame},
          {"sixth ship → Štart painted", "ms", "2p.start", "", Target::tenMs}}},
        {"Hráč vs. hráč, a game waiting for player 1's shot (floor: floor_game)",
         {{"RSS, idle", "MiB", "2pGame.rss", "floorGame.rss", Target::none},
          {"CPU, idle (utime+stime)", "ms/s", "2pGame.cpuTicks", "floorGame.cpuTicks",
           Target::ratio125},
          {"CPU, idle (schedstat)", "ms/s", "2pGame.cpuRun", "floorGame.cpuRun", Target::ratio125},
          {"wake-ups, idle", "/s", "2pGame.wakeups", "floorGame.wakeups", Target::oneASecond},
          {"repaints, idle", "/s", "2pGame.repaints", "floorGame.repaints", Target::zero},
          {"X server CPU, idle", "ms/s", "2pGame.server", "floorGame.server", Target::none},
          {"shot → cell painted", "ms", "2p.shot", "", Target::frame}}},
        {"Unpainted after mapping: from MapNotify to the first damage (floor: floor_label)",
         {{"menu", "ms", "menu.unpainted", "floorLabel.unpainted", Target::floorPlus1ms},
          {"About box", "ms", "about.unpainted", "floorLabel.unpainted", Target::floorPlus1ms},
          {"Hráč vs. PC", "ms", "pc.unpainted", "floorLabel.unpainted", Target::floorPlus1ms},
          {"Hráč vs. hráč", "ms", "2p.unpainted", "floorLabel.unpainted", Target::floorPlus1ms},
          {"message box", "ms", "box.unpainted", "floorLabel.unpainted", Target::floorPlus1ms},
          {"floor_menu (beside: floor_label)", "ms", "floorMenu.unpainted", "floorLabel.unpainted",
           Target::none},
          {"floor_bare (beside: floor_label)", "ms", "floorBare.unpainted", "floorLabel.unpainted",
           Target::none}}},
        {"The \"System Info\" message box over the About box, private (anonymous) memory",
         {{"About box up, before the box", "MiB", "box.before", "", Target::none},
          {"message box up", "MiB", "box.during", "", Target::none},
          {"the box closed (beside: before it)", "MiB", "box.after", "box.before",
           Target::ratio102},
          {"what the open box costs", "MiB", "box.cost", "", Target::tenthMiB},
          {"About box: click → painted", "ms", "about.painted", "", Target::none},
          {"message box: click → painted", "ms", "box.painted", "", Target::none}}},
        {"floor_label beside floor_bare (in the vemo column: floor_label)",
         {{"exec → mapped", "ms", "floorLabel.mapped", "floorBare.mapped", Target::none},
          {"exec → painted", "ms", "floorLabel.painted", "floorBare.painted", Target::none},
          {"CPU, exec → painted", "ms", "floorLabel.paintCpu", "floorBare.paintCpu", Target::none},
          {"RSS, idle", "MiB", "floorLabel.rss", "floorBare.rss", Target::none},
          {"private (anonymous), idle", "MiB", "floorLabel.anon", "floorBare.anon", Target::none}}},
        {other.empty()
             ? std::string()
             : other + " beside floor_label (in the vemo column: " + other + "; its first window)",
         {{"exec → painted", "ms", "other.painted", "floorLabel.painted", Target::none},
          {"CPU, exec → painted", "ms", "other.paintCpu", "floorLabel.paintCpu", Target::none},
          {"unpainted after mapping", "ms", "other.unpainted", "floorLabel.unpainted",
           Target::none},
          {"RSS, idle", "MiB", "other.rss", "floorLabel.rss", Target::none},
          {"private (anonymous), idle", "MiB", "other.anon", "floorLabel.anon", Target::none}}},
        {"floor_game itself",
         {{"exec → mapped", "ms", "floorGame.mapped", "", Target::none},
          {"exec → painted", "ms", "floorGame.painted", "", Target::none},
          {"CPU, exec → painted", "ms", "floorGame.paintCpu", "", Target::none}}},
    };

    const std::vector<std::string> head{
        "figure", "unit", "vemo median [min–max]", "floor median [min–max]", "ratio", "paired",
        "target", "met"};
    std::vector<std::vector<std::string>> lines;
    std::vector<std::string> titles; // section title before a line, or empty
    const Series none;
    for (const auto& [title, rows] : sections) {
        if (title.empty())
            continue; // a section left out
        bool first = true;
        for (const Row& r : rows) {
            const auto find = [&](const std::string& key) -> const Series& {
                const auto it = results.find(key);
                return it == results.end() ? none : it->second;
            };
            const Series& v = find(r.vemoKey);
            const Series& fl = r.floorKey.empty() ? none : find(r.floorKey);
            const int d = r.unit == "MiB" ? 2 : 1;
            std::string ratio = "-";
            const double vm = v.median(), fm = fl.median();
            if (!r.floorKey.empty() && !std::isnan(vm) && !std::isnan(fm))
                ratio = fm > 0 ? number(vm / fm, 2) + "×" : (vm > 0 ? "∞" : "=");
            // The median of each round's own ratio: steadier when the machine's load drifts.
            Series pairs;
            for (const auto& [round, f] : byRound) {
                const auto a = f.find(r.vemoKey);
                const auto b = r.floorKey.empty() ? f.end() : f.find(r.floorKey);
                if (a != f.end() && b != f.end() && !std::isnan(a->second) && b->second > 0)
                    pairs.values.push_back(a->second / b->second);
            }
            const std::string paired = pairs.values.empty() ? "-" : number(pairs.median(), 2) + "×";
            std::string target = "", met = "";
            switch (r.target) {
            case Target::none:
                break;
            case Target::ratio100:
            case Target::ratio102:
            case Target::ratio105:
            case Target::ratio115:
            case Target::ratio125:
            case Target::ratio150:
            case Target::paintedLimit: {
                const double limit = r.target == Target::ratio100   ? 1.00
                                     : r.target == Target::ratio102 ? 1.02
                                     : r.target == Target::ratio105 ? 1.05
                                     : r.target == Target::ratio115 ? 1.15
                                     : r.target == Target::ratio125 ? 1.25
                                     : r.target == Target::ratio150 ? 1.50
                                                                    : paintedLimit;
                target = "≤ " + number(limit, 2) + "×";
                if (!std::isnan(vm) && !std::isnan(fm))
                    met = (fm > 0 ? vm / fm <= limit : vm <= 0) ? "yes" : "NO";
                break;
            }
            case Target::floorPlus1ms:
                target = "≤ floor + 1 ms";
                if (!std::isnan(vm) && !std::isnan(fm))
                    met = vm <= fm + 1 ? "yes" : "NO";
                break;
            case Target::tenthMiB:
                target = "< 0.1 MiB";
                if (!std::isnan(vm))
                    met = vm < 0.1 ? "yes" : "NO";
                break;
            case Target::zero:
                target = "0";
                if (!std::isnan(vm))
                    met = v.max() == 0 ? "yes" : "NO";
                break;
            case Target::frame:
                target = "≤ 16.7 ms";
                if (!std::isnan(vm))
                    met = vm <= 1000.0 / 60 ? "yes" : "NO";
                break;
            case Target::oneASecond:
                target = "≤ 1 /s";
                if (!std::isnan(vm))
                    met = vm <= 1 ? "yes" : "NO";
                break;
            case Target::tenMs:
                // Both ends are paints, so the paint's own time drops out; 1 ms for the jitter.
                target = "≤ 10 ms";
                if (!std::isnan(vm))
                    met = v.max() <= 11 ? "yes" : "NO";
                break;
            case Target::spread150:
                // The answer comes on the shooter's next 150 ms tick: spread over all of it.
                target = "0–150 ms";
                if (!std::isnan(vm))
                    met = v.min() < 30 && v.max() > 120 && v.max() < 160 ? "yes" : "NO";
                break;
            }
            lines.push_back({r.label, r.unit, cell(v, d), r.floorKey.empty() ? "" : cell(fl, d),
                             ratio, paired, target, met});
            titles.push_back(first ? title : "");
            first = false;
        }
    }
    std::vector<std::size_t> width(head.size());
    for (std::size_t i = 0; i < head.size(); ++i) {
        width[i] = columns(head[i]);
        for (const auto& l : lines)
            width[i] = std::max(width[i], columns(l[i]));
    }
    const auto printLine = [&](const std::vector<std::string>& l) {
        std::string out = "  ";
        for (std::size_t i = 0; i < l.size(); ++i) {
            const bool right = i >= 2 && i <= 5;
            out += pad(l[i], width[i], right);
            if (i + 1 < l.size())
                out += "  ";
        }
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
        std::cout << out << "\n";
    };
    printLine(head);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!titles[i].empty())
            std::cout << titles[i] << "\n";
        printLine(lines[i]);
    }
}

// ---------------------------------------------------------------------------------------------
// Command line

// What a shell command prints, without its trailing blanks and line ends.
std::string commandOutput(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[128];
        while (std::fgets(buf, sizeof buf, p))
            out += buf;
        pclose(p);
    }
    while (!out.empty() && std::isspace(static_cast<unsigned char>(out.back())))
        out.pop_back();
    return out;
}

std::string qtVersionOf(const std::string& floorMenu) {
    const std::string version = commandOutput(floorMenu + " --qt-version 2>/dev/null");
    return version.empty() ? "unknown" : version;
}

// How many fonts fontconfig lists with that configuration (empty: the machine's own).
std::string fontCountOf(const std::string& file) {
    const std::string env = file.empty() ? "" : "FONTCONFIG_FILE='" + file + "' ";
    const std::string count = commandOutput(env + "fc-list : file 2>/dev/null | wc -l");
    return count.empty() ? "?" : count;
}

int coreCount() {
    // The CPUs this process may run on, as nproc counts them, which can be fewer than the machine
    // has.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return CPU_COUNT(&set);
    return static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
}

Options parse(int argc, char* argv[]) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw Failure(a + " needs a value");
            return argv[++i];
        };
        if (a == "--vemo")
            o.vemo = value();
        else if (a == "--floor-menu")
            o.floorMenu = value();
        else if (a == "--floor-game")
            o.floorGame = value();
        else if (a == "--floor-bare")
            o.floorBare = value();
        else if (a == "--floor-label")
            o.floorLabel = value();
        else if (a == "--other")
            o.other = value();
        else if (a == "--fonts") {
            // NAME=FILE: a font set and its fontconfig configuration; NAME= for the machine's
            const std::string v = value();
            const auto eq = v.find('=');
            if (eq == std::string::npos || eq == 0)
                throw Failure("--fonts takes NAME=FILE (FILE empty for the machine's fonts)");
            o.fontSets.push_back({v.substr(0, eq), v.substr(eq + 1)});
        } else if (a == "--shots")
            o.shots = std::stoi(value());
        else if (a == "--log-dir")
            o.logDir = value();
        else if (a == "--csv")
            o.csv = value();
        else if (a == "--rounds")
            o.rounds = std::stoi(value());
        else if (a == "--settle")
            o.settle = std::stod(value());
        else if (a == "--idle")
            o.idle = std::stod(value());
        else if (a == "--timeout")
            o.timeout = std::stod(value());
        else if (a == "--until-painted")
            o.untilPainted = value();
        else if (a == "--") {
            o.command.assign(argv + i + 1, argv + argc);
            break;
        } else
            throw Failure("unknown argument " + a);
    }
    if (!o.untilPainted.empty()) {
        if (o.command.empty())
            throw Failure("--until-painted needs a command after --");
    } else if (o.vemo.empty() || o.floorMenu.empty() || o.floorGame.empty() ||
               o.floorBare.empty() || o.floorLabel.empty()) {
        throw Failure("give --vemo, --floor-menu, --floor-game, --floor-bare and --floor-label");
    }
    if (o.fontSets.empty())
        o.fontSets.push_back({"machine", ""});
    if (o.rounds < 1)
        throw Failure("--rounds must be at least 1");
    if (!(o.settle >= 0) || !(o.idle > 0))
        throw Failure("--settle and --idle take seconds, --idle more than 0");
    return o;
}

int untilPainted(const Options& o, const Signals& signals) {
    // The order of declaration matters: at the end the program goes first, then the connection,
    // then the server.
    Xvfb server(o.logDir + "/xvfb-until-painted.log", signals);
    XSession x(server.takeConnection(), signals);
    x.parkPointer();
    x.wait(0.05);
    Child program(Child::Setup{o.command,
                               {{"DISPLAY", server.display()}, {"QT_QPA_PLATFORM", "xcb"}},
                               o.logDir + "/until-painted.log",
                               SIGKILL});
    const double start = program.startedAt();
    std::optional<Window> w;
    double painted = nan;
    x.pump(start + o.timeout, [&] {
        // The window is looked up until it is found once and then kept, so a later window of the
        // same title does not replace it.
        if (!w)
            w = x.mappedSince(o.untilPainted, start);
        if (w)
            if (const XSession::Seen* seen = x.window(*w))
                painted = x.firstDamageSince(*w, seen->mapped);
        // An exit before the paint ends the wait early and leaves painted as NaN, which is
        // reported below like a timeout.
        return !std::isnan(painted) || !program.running();
    });
    if (std::isnan(painted)) {
        std::cerr << "vemo_bench: window \"" << o.untilPainted << "\" not painted within "
                  << o.timeout << " s\n";
        return 1;
    }
    std::cout << "painted " << number((painted - start) * 1000, 1) << " ms after exec, "
              << number(sampleProc(program.pid()).runNs / 1e6, 1) << " ms of CPU\n";
    // Valgrind writes its profile when the program ends: give it time.
    program.stop(60.0);
    return 0;
}

int bench(const Options& o, const Signals& signals) {
    const std::string qt = qtVersionOf(o.floorMenu);
    Xvfb server(o.logDir + "/xvfb.log", signals);
    XSession x(server.takeConnection(), signals);
    Samples samples;
    Context c{x, server.pid(), server.display(), o.logDir, o.settle, o.idle, o.shots, &samples, ""};
    // Figures are kept under "set/figure" keys: every round runs all programs with each set.
    std::map<std::string, Series> results;
    std::vector<std::pair<int, Figures>> all;
    std::vector<std::pair<int, Samples>> allSamples;
    for (int round = 0; round <= o.rounds; ++round) {
        std::cerr << (round == 0
                          ? std::string("warm-up")
                          : "round " + std::to_string(round) + "/" + std::to_string(o.rounds))
                  << ":";
        Figures f;
        Samples roundSamples;
        for (const FontSet& set : o.fontSets) {
            c.fontconfigFile = set.file;
            samples.clear();
            std::cerr << " [" << set.name << "]";
            const auto step = [&](const char* name, const std::function<Figures()>& run) {
                std::cerr << " " << name << std::flush;
                try {
                    for (const auto& [k, v] : run())
                        f[set.name + "/" + k] = v;
                } catch (const Failure& e) {
                    std::cerr << " (failed: " << e.what() << ")";
                }
            };
            step("vemo/pc", [&] { return runVemoPc(c, o.vemo); });
            step("floor_menu", [&] {
                return runFloor(c, o.floorMenu, "floor_menu", "floorMenu", menuWidth, menuHeight);
            });
            step("vemo/2p", [&] { return runVemo2p(c, o.vemo); });
            step("floor_bare", [&] {
                return runFloor(c, o.floorBare, "floor_bare", "floorBare", menuWidth, menuHeight);
            });
            step("floor_game", [&] {
                return runFloor(c, o.floorGame, "floor_game", "floorGame", gameWidth, gameHeight);
            });
            step("vemo/about", [&] { return runVemoAbout(c, o.vemo); });
            step("floor_label", [&] {
                return runFloor(c, o.floorLabel, "floor_label", "floorLabel", menuWidth,
                                menuHeight);
            });
            if (!o.other.empty())
                step("other", [&] { return runFloor(c, o.other, "", "other", 0, 0); });
            for (const auto& [k, vs] : samples)
                roundSamples[set.name + "/" + k] = vs;
        }
        std::cerr << "\n";
        if (round == 0)
            continue;
        for (const auto& [k, v] : f)
            if (!std::isnan(v))
                results[k].values.push_back(v);
        for (const auto& [k, vs] : roundSamples)
            for (double v : vs)
                if (!std::isnan(v))
                    results[k].values.push_back(v);
        all.emplace_back(round, f);
        allSamples.emplace_back(round, roundSamples);
    }
    if (!o.csv.empty()) {
        std::ofstream csv(o.csv);
        csv << "round,figure,value\n";
        for (const auto& [round, f] : all)
            for (const auto& [k, v] : f)
                csv << round << "," << k << "," << number(v, 3) << "\n";
        for (const auto& [round, f] : allSamples)
            for (const auto& [k, vs] : f)
                for (double v : vs)
                    csv << round << "," << k << "," << number(v, 3) << "\n";
    }
    const double tickStep = 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK)) / o.idle;
    std::cout << "Vemo against its floors: " << coreCount() << " cores (nproc), Qt " << qt
              << ", Xvfb 1280x1024x24, " << o.rounds
              << " rounds after one warm-up; each round runs every program with each font set, "
                 "interleaved\n"
              << "Medians with [min–max]; ratio = vemo median / floor median; paired = median "
              << "of the rounds' own ratios.\nIdle = " << number(o.idle, 1) << " s after "
              << number(o.settle, 1) << " s of settling. CPU and wake-ups (context switches) "
              << "count all threads;\nutime+stime comes in clock ticks, steps of "
              << number(tickStep, 1) << " ms/s here; schedstat is exact.\n";
    for (const FontSet& set : o.fontSets) {
        // This set's figures under their own keys.
        const std::string prefix = set.name + "/";
        const auto strip = [&](const std::string& k) {
            return k.compare(0, prefix.size(), prefix) == 0 ? k.substr(prefix.size())
                                                            : std::string();
        };
        std::map<std::string, Series> mine;
        for (const auto& [k, v] : results)
            if (const std::string key = strip(k); !key.empty())
                mine[key] = v;
        std::vector<std::pair<int, Figures>> byRound;
        for (const auto& [round, f] : all) {
            Figures g;
            for (const auto& [k, v] : f)
                if (const std::string key = strip(k); !key.empty())
                    g[key] = v;
            byRound.emplace_back(round, g);
        }
        const std::string count = fontCountOf(set.file);
        // With thousands of fonts a Qt window with text pays for listing them all; the game
        // lists none, so it is held to a stricter share of that floor.
        const bool many = count != "?" && std::stoi(count) >= 1000;
        // The configuration's path as from the working folder, where it lies under it.
        std::string shown = set.file;
        if (char* cwd = getcwd(nullptr, 0)) {
            const std::string here = std::string(cwd) + "/";
            std::free(cwd);
            if (shown.compare(0, here.size(), here) == 0)
                shown = shown.substr(here.size());
        }
        std::cout << "\nFont set \"" << set.name << "\": " << count << " fonts in fc-list ("
                  << (set.file.empty() ? "the machine's fontconfig" : "FONTCONFIG_FILE=" + shown)
                  << ")\n";
        const std::string other =
            o.other.empty() ? "" : o.other.substr(o.other.find_last_of('/') + 1);
        printTable(mine, byRound, many ? 0.6 : 1.0, other);
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    try {
        const Options o = parse(argc, argv);
        // Made before any child or server and destroyed after them, so a signal at any moment in
        // between is held until a wait picks it up.
        const Signals signals;
        return o.untilPainted.empty() ? bench(o, signals) : untilPainted(o, signals);
    } catch (const Interrupted&) {
        std::cerr << "\nvemo_bench: interrupted\n";
        // 128 + 2, the status a shell gives for a program ended by SIGINT. This handler has to
        // stand before the general one, which would catch the exception too and return 1.
        return 130;
    } catch (const std::exception& e) {
        std::cerr << "vemo_bench: " << e.what() << "\n";
        return 1;
    }
}
