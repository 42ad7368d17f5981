#pragma once

// Running commands: the signals that stop the harness, a started program that is ended when its
// owner goes, and what a shell command prints.

#include <signal.h>
#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace bench {

// SIGINT, SIGTERM and SIGHUP are blocked and read from a descriptor, so that waiting anywhere
// can stop cleanly and every child and the X server are ended by their owners.
class Signals {
public:
    Signals();
    ~Signals();
    Signals(const Signals&) = delete;
    Signals& operator=(const Signals&) = delete;

    int fd() const { return fd_; }
    // Throws Interrupted when one of them has come.
    void check() const;

private:
    sigset_t set_{};
    int fd_ = -1;
};

// A started program, ended (SIGTERM, then SIGKILL) when its owner goes.
class Child {
public:
    struct Setup {
        std::vector<std::string> argv;
        std::vector<std::pair<std::string, std::string>> env;
        std::string log;       // stdout and stderr are appended here
        int parentDeathSignal; // what the child gets if this harness dies
        int passFd = -1;       // given to the child as descriptor 3
    };

    explicit Child(const Setup& setup);
    ~Child() { stop(3.0); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }
    // The exec time stamp: right before fork and exec.
    double startedAt() const { return startedAt_; }

    bool running();
    // SIGTERM, a bounded wait, then SIGKILL.
    void stop(double graceSeconds);

private:
    pid_t pid_ = -1;
    double startedAt_ = 0;
    bool exited_ = false;
};

// What a shell command prints, without its trailing blanks and line ends.
std::string commandOutput(const std::string& command);

} // namespace bench
