#include "platform/linux/LinuxScreenSaver.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QGuiApplication>

// The X headers come last: their macros clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace qor::platform {

namespace {

const char* const kService = "org.freedesktop.ScreenSaver";
const char* const kPath = "/org/freedesktop/ScreenSaver";
constexpr int kCallTimeoutMs = 1000;

void* applicationDisplay() {
    auto* app = qGuiApp;
    if (!app) return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

}  // namespace

LinuxScreenSaver::LinuxScreenSaver(std::function<void*()> x11Display)
    : x11Display_(x11Display ? std::move(x11Display) : std::function<void*()>(applicationDisplay)) {}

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
        if (!active && cookie_ == 0) {
            const QDBusReply<uint32_t> reply = saver.call(QStringLiteral("Inhibit"), QStringLiteral("qor2"),
                                                          QStringLiteral("A bout is being scored"));
            if (reply.isValid()) cookie_ = reply.value();
        } else if (active && cookie_ != 0) {
            saver.call(QStringLiteral("UnInhibit"), cookie_);
            cookie_ = 0;
        }
    } else if (active) {
        cookie_ = 0;
    }

    // The X server's own.
    auto* display = static_cast<Display*>(x11Display_ ? x11Display_() : nullptr);
    int event = 0, error = 0;
    if (!display || !XScreenSaverQueryExtension(display, &event, &error)) return;
    if (active == !x11Suspended_) return;
    XScreenSaverSuspend(display, active ? False : True);
    XFlush(display);
    x11Suspended_ = !active;
}

}  // namespace qor::platform
