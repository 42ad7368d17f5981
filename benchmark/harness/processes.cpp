/*
 * Runs and ends other programs, and lets the harness itself be stopped at points of its own
 * choosing. Signals turns three signals into something to read, Child forks, watches and reaps one
 * program, and commandOutput waits for a shell command and keeps its text.
 */
#include "processes.h"

#include "support.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace bench {

Signals::Signals() {
    sigemptyset(&set_);
    sigaddset(&set_, SIGINT);
    sigaddset(&set_, SIGTERM);
    sigaddset(&set_, SIGHUP);
    // Blocked, the signals stay pending for the descriptor; otherwise their default action would
    // end the harness before any destructor ran.
    sigprocmask(SIG_BLOCK, &set_, nullptr);
    fd_ = signalfd(-1, &set_, SFD_NONBLOCK | SFD_CLOEXEC);
    if (fd_ < 0)
        throw Failure("signalfd failed");
}

Signals::~Signals() {
    close(fd_);
}

// The descriptor does not block, so with nothing pending the read fails at once and check returns.
void Signals::check() const {
    signalfd_siginfo info{};
    if (read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info))
        throw Interrupted();
}

Child::Child(const Setup& setup) {
    std::vector<char*> argv;
    for (const auto& a : setup.argv)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int logFd = open(setup.log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    const pid_t parent = getpid();
    startedAt_ = now();
    pid_ = fork();
    if (pid_ < 0)
        throw Failure("fork failed");
    if (pid_ == 0) {
        sigset_t all;
        sigfillset(&all);
        // The mask set by Signals passes through fork and exec; left blocked, the SIGTERM from
        // stop would not reach the program.
        sigprocmask(SIG_UNBLOCK, &all, nullptr);
        prctl(PR_SET_PDEATHSIG, setup.parentDeathSignal);
        // If the harness died before the prctl, the death signal would never come; a changed
        // parent shows it.
        if (getppid() != parent)
            _exit(127);
        const int nullFd = open("/dev/null", O_RDONLY);
        dup2(nullFd, 0);
        if (logFd >= 0) {
            dup2(logFd, 1);
            dup2(logFd, 2);
        }
        // dup2 of 3 onto itself does nothing and would leave close-on-exec set, so the flag is
        // cleared instead.
        if (setup.passFd == 3)
            fcntl(3, F_SETFD, 0);
        else if (setup.passFd >= 0)
            dup2(setup.passFd, 3);
        for (const auto& [name, value] : setup.env)
            setenv(name.c_str(), value.c_str(), 1);
        execvp(argv[0], argv.data());
        // _exit leaves the harness's copied stream buffers and exit handlers alone.
        _exit(127);
    }
    if (logFd >= 0)
        close(logFd);
}

// waitpid also reaps the child, after which its pid may be given to another process; exited_ keeps
// it from being waited for or signalled again.
bool Child::running() {
    if (exited_)
        return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_)
        exited_ = true;
    return !exited_;
}

void Child::stop(double graceSeconds) {
    if (!running())
        return;
    kill(pid_, SIGTERM);
    const double until = now() + graceSeconds;
    while (now() < until) {
        if (!running())
            return;
        usleep(5000);
    }
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    exited_ = true;
}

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

} // namespace bench
