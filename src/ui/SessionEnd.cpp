/*
 * Brings the session manager's request and the end signals to one callback on the event loop. The
 * callback can run more than once, as a request may be followed by a signal.
 */
#include "SessionEnd.h"

#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#if defined(Q_OS_UNIX)
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#endif

namespace corvalen {

#if defined(Q_OS_UNIX)
namespace {

// The signal handler only writes a byte here; the event loop reads it.
int signalPipe[2] = {-1, -1};

void OnSignal(int) {
    const char byte = 1;
    // A handler may call only async-signal-safe functions, and write is one.
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
}

}  // namespace
#endif

void WhenSessionEnds(QApplication& app, std::function<void()> ending) {
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, [ending](QSessionManager&) { ending(); });
#if defined(Q_OS_UNIX)
    // On a second call, or without a socket pair, only the session manager's request is connected.
    if (signalPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [ending, notifier] {
        char byte = 0;
        [[maybe_unused]] const ssize_t n = ::read(signalPipe[0], &byte, 1);
        // Later signals are no longer read, so they do not run the callback again.
        notifier->setEnabled(false);
        ending();
        QCoreApplication::exit(0);
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
#endif
}

}  // namespace corvalen
