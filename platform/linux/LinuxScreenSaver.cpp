/*
 * Suspends and restores screen saving on two fronts in one call: the session bus inhibit service
 * when one is registered, and the X server's own time-out when a display is available. The cookie
 * Inhibit returns records the desktop side, x11Suspended_ with saved_ the X side; the destructor
 * restores whichever is still suspended.
 */
#include "platform/linux/LinuxScreenSaver.h"

#include "platform/linux/X11Keys.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QGuiApplication>

// The X headers come last: their macros clash with Qt's names.
#include <X11/Xlib.h>

namespace qor::platform {

namespace {

const char* const kService = "org.freedesktop.ScreenSaver";
const char* const kPath = "/org/freedesktop/ScreenSaver";
// Each bus call waits at most one second, so a hung service stalls the caller no longer.
constexpr int kCallTimeoutMs = 1000;

}  // namespace

LinuxScreenSaver::LinuxScreenSaver(std::function<void*()> x11Display)
    : x11Display_(x11Display ? std::move(x11Display) : std::function<void*()>(applicationX11Display)) {}

LinuxScreenSaver::~LinuxScreenSaver() {
    if (cookie_ != 0 || x11Suspended_) setActive(true);
}

void LinuxScreenSaver::setActive(bool active) {
    // The desktop's screen saver.
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString service = QString::fromLatin1(kService);
    if (bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(service)) {
        QDBusInterface saver(service, QString::fromLatin1(kPath), service, bus);
        saver.setTimeout(kCallTimeoutMs);
        // Inhibits only without a cookie, so repeated suspends take one inhibit; an invalid reply
        // leaves cookie_ at 0.
        if (!active && cookie_ == 0) {
            const QDBusReply<uint32_t> reply = saver.call(QStringLiteral("Inhibit"), QStringLiteral("qor2"),
                                                          QStringLiteral("A bout is being scored"));
            if (reply.isValid()) cookie_ = reply.value();
        } else if (active && cookie_ != 0) {
            saver.call(QStringLiteral("UnInhibit"), cookie_);
            cookie_ = 0;
        }
    } else if (active) {
        // Without the service the held cookie is dropped, since nothing remains to uninhibit.
        cookie_ = 0;
    }

    // The X server's own: switched off (no time-out) and back on with the settings it had.
    auto* display = static_cast<Display*>(x11Display_ ? x11Display_() : nullptr);
    // Nothing to do when the X side is already as asked; two suspends in a row save the settings
    // once, so saved_ never holds the zero time-out.
    if (!display || active == !x11Suspended_) return;
    if (!active) {
        int timeout = 0, interval = 0, blanking = 0, exposures = 0;
        XGetScreenSaver(display, &timeout, &interval, &blanking, &exposures);
        saved_ = {timeout, interval, blanking, exposures};
        // A time-out of 0 switches the X screen saver off; interval, blanking and exposures stay
        // as they were.
        XSetScreenSaver(display, 0, interval, blanking, exposures);
    } else {
        XSetScreenSaver(display, saved_[0], saved_[1], saved_[2], saved_[3]);
    }
    XFlush(display);
    x11Suspended_ = !active;
}

}  // namespace qor::platform
