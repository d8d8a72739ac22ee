#include "platform/end_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>

namespace {

constexpr std::array kEndSignals = {SIGTERM, SIGINT, SIGHUP};

// What the handler may touch: a flag and the pipe's writing end.
volatile std::sig_atomic_t g_received = 0;
int g_wake[2] = {-1, -1};
std::array<struct sigaction, kEndSignals.size()> g_previous{};

void OnEndSignal(int signal) {
    const int savedErrno = errno;
    if (g_received == 0) {
        g_received = signal;
    }
    const char byte = 1;
    // A full pipe already holds a wake-up; the loop needs only one.
    if (::write(g_wake[1], &byte, 1) < 0) {
    }
    errno = savedErrno;
}

}  // namespace

AfxEndSignals::AfxEndSignals() {
    if (::pipe2(g_wake, O_NONBLOCK | O_CLOEXEC) != 0) {
        g_wake[0] = g_wake[1] = -1;
        return;  // the signals keep their usual effect
    }
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    action.sa_flags = SA_RESTART;  // a read or write under way goes on
    sigemptyset(&action.sa_mask);
    for (const int signal : kEndSignals) {
        sigaddset(&action.sa_mask, signal);
    }
    for (std::size_t i = 0; i < kEndSignals.size(); ++i) {
        ::sigaction(kEndSignals[i], &action, &g_previous[i]);
    }
}

AfxEndSignals::~AfxEndSignals() {
    if (g_wake[0] < 0) {
        return;
    }
    for (std::size_t i = 0; i < kEndSignals.size(); ++i) {
        ::sigaction(kEndSignals[i], &g_previous[i], nullptr);
    }
    ::close(g_wake[0]);
    ::close(g_wake[1]);
    g_wake[0] = g_wake[1] = -1;
    g_received = 0;
}

void AfxEndSignals::WatchFromLoop() {
    if (g_wake[0] < 0) {
        return;
    }
    auto* notifier = new QSocketNotifier(g_wake[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char bytes[16];
        while (::read(g_wake[0], bytes, sizeof bytes) > 0) {
        }
        // Every loop ends, nested ones first; a loop that starts after this one returns at
        // once, so that nothing waits on a box that nobody will see.
        QCoreApplication::exit(0);
    });
}

int AfxEndSignals::Received() const {
    return g_received;
}

void AfxEndSignals::EndBySignal() const {
    const int signal = g_received;
    if (signal == 0) {
        return;
    }
    std::fflush(nullptr);
    std::signal(signal, SIG_DFL);
    ::sigset_t unblocked;
    sigemptyset(&unblocked);
    sigaddset(&unblocked, signal);
    ::sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
    std::raise(signal);
}
