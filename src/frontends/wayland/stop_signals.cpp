/*
 * Turns SIGTERM, SIGINT and SIGHUP into a stop flag plus a byte on a non-blocking pipe. It also
 * arms a one-second alarm whose handler exits at once with status 0, so a loop that misses the
 * stop still ends.
 */
#include "frontends/wayland/stop_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <initializer_list>

namespace corvane::wayland {

namespace {

volatile std::sig_atomic_t g_stop = 0;
int g_pipe[2] = {-1, -1};
constexpr int kStoppedStatus = 0;
constexpr unsigned kStopGraceSeconds = 1;

// Only async-signal-safe calls are made. If the pipe is full the write just fails, and the unread
// bytes already wake the wait.
void request_stop(int) {
    g_stop = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(g_pipe[1], &byte, 1);
    // A repeated stop signal restarts the one-second alarm.
    alarm(kStopGraceSeconds);
}

void end_now(int) {
    _exit(kStoppedStatus);
}

}  // namespace

bool stop_on_signals() {
    if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    struct sigaction action {};
    action.sa_handler = request_stop;
    sigemptyset(&action.sa_mask);
    // All three are masked while the handler runs, so stop signals do not interrupt one another.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&action.sa_mask, signal);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // Started with hang-ups ignored (nohup), it keeps them so.
    struct sigaction hang_up {};
    sigaction(SIGHUP, nullptr, &hang_up);
    if (hang_up.sa_handler != SIG_IGN) sigaction(SIGHUP, &action, nullptr);
    struct sigaction grace_over {};
    grace_over.sa_handler = end_now;
    sigemptyset(&grace_over.sa_mask);
    sigaction(SIGALRM, &grace_over, nullptr);
    return true;
}

bool stop_requested() {
    return g_stop != 0;
}

int stop_descriptor() {
    return g_pipe[0];
}

}  // namespace corvane::wayland
