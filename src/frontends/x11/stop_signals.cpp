#include "frontends/x11/stop_signals.h"

#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <initializer_list>

namespace corvane::x11 {

namespace {

volatile std::sig_atomic_t g_stop = 0;
// Set while frames run, whose loop looks for g_stop; until then a stop request ends the
// program from the handler.
volatile std::sig_atomic_t g_frames_run = 0;
constexpr int kStoppedStatus = 0;
// The loop answers a stop request within a frame; a step that keeps it longer from
// looking (the first present of a very large picture) is cut short after this.
constexpr unsigned kStopGraceSeconds = 1;

void request_stop(int) {
    if (!g_frames_run) _exit(kStoppedStatus);
    g_stop = 1;
    alarm(kStopGraceSeconds);
}

void end_now(int) {
    _exit(kStoppedStatus);
}

sigset_t stop_signals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&signals, signal);
    return signals;
}

}  // namespace

void stop_on_signals() {
    struct sigaction action {};
    action.sa_handler = request_stop;
    action.sa_mask = stop_signals();
    action.sa_flags = 0;  // no restart: a wait for the server returns at once
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    struct sigaction grace_over {};
    grace_over.sa_handler = end_now;
    sigemptyset(&grace_over.sa_mask);
    sigaction(SIGALRM, &grace_over, nullptr);
    // Started with hang-ups ignored (nohup), it keeps them so.
    struct sigaction hang_up {};
    sigaction(SIGHUP, nullptr, &hang_up);
    if (hang_up.sa_handler != SIG_IGN) sigaction(SIGHUP, &action, nullptr);
}

void frames_running() {
    g_frames_run = 1;
}

bool stop_requested() {
    return g_stop != 0;
}

void stop_answered() {
    alarm(0);
}

StopSignalsHeld::StopSignalsHeld() {
    const sigset_t signals = stop_signals();
    pthread_sigmask(SIG_BLOCK, &signals, &before_);
}

StopSignalsHeld::~StopSignalsHeld() {
    pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

}  // namespace corvane::x11
