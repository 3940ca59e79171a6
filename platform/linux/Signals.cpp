#include "platform/linux/Signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace qor::platform {

namespace {

// The signal handler writes one byte per signal; the notifier reads them on the program's thread.
int gPipe[2] = {-1, -1};

extern "C" void forwardSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(gPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

void catchTerminateSignals() {
    if (gPipe[0] >= 0) return;
    if (::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction action {};
    action.sa_handler = forwardSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
}

void onTerminateSignal(std::function<void()> handler) {
    catchTerminateSignals();
    if (gPipe[0] < 0) return;
    // Owned by the application object, so it goes with it at exit.
    auto* notifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [handler = std::move(handler)] {
        char buffer[16];
        ssize_t n = 0;
        while ((n = ::read(gPipe[0], buffer, sizeof buffer)) > 0)
            for (ssize_t i = 0; i < n; ++i) handler();
    });
}

}  // namespace qor::platform
