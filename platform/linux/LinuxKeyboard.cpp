#include "platform/linux/LinuxKeyboard.h"

#include "platform/linux/X11Keys.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace qor::platform {

namespace {

int mouseVk(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton: return vk::LButton;
    case Qt::RightButton: return vk::RButton;
    case Qt::MiddleButton: return vk::MButton;
    default: return 0;
    }
}

}  // namespace

LinuxKeyboard::LinuxKeyboard()
    : LinuxKeyboard([](int code) { return x11KeyDown(applicationX11Display(), code); }) {}

LinuxKeyboard::LinuxKeyboard(DisplayKeys displayKeys) : displayKeys_(std::move(displayKeys)) {
    if (qApp) qApp->installEventFilter(this);
}

LinuxKeyboard::~LinuxKeyboard() {
    if (qApp) qApp->removeEventFilter(this);
}

void LinuxKeyboard::press(int code) {
    keys_.press(code);
}

void LinuxKeyboard::release(int code) {
    keys_.release(code);
}

bool LinuxKeyboard::eventFilter(QObject* watched, QEvent* event) {
    // One physical press reaches the top-level window first and then the focused widget;
    // only the window's delivery is counted, so each press counts once. A key that sendKey
    // delivers to the focused widget is not counted again either: sendKey has set the table.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        if (!qobject_cast<QWindow*>(watched)) break;
        auto* key = static_cast<QKeyEvent*>(event);
        const int code = virtualKeyOf(*key);
        if (event->type() == QEvent::KeyPress)
            // A held key repeats its press, as the keyboard's auto-repeat does everywhere.
            press(code);
        else if (!key->isAutoRepeat())
            // The releases between repeated presses are not real: the key stays down.
            release(code);
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        if (!qobject_cast<QWindow*>(watched)) break;
        const int code = mouseVk(static_cast<QMouseEvent*>(event)->button());
        if (event->type() == QEvent::MouseButtonRelease)
            release(code);
        else
            press(code);
        break;
    }
    case QEvent::ApplicationDeactivate:
        // Keys released while another program had the keyboard would stay down otherwise.
        keys_.releaseAll();
        break;
    default:
        break;
    }
    return false;
}

uint16_t LinuxKeyboard::asyncKeyState(int code) {
    return keys_.query(code);
}

bool LinuxKeyboard::isKeyDown(int code) {
    // The table knows only the keys our focused windows were given.
    if (displayKeys_)
        if (const std::optional<bool> down = displayKeys_(code)) return *down;
    return keys_.isDown(code);
}

void LinuxKeyboard::sendKey(int code, bool isDown) {
    if (isDown)
        press(code);
    else
        release(code);
    // The focused window sees the key too, so dialogs that act on their own keys get injected keys.
    deliverToFocusedWindow(code, isDown);
}

void LinuxKeyboard::flush() {
    keys_.flush();
}

void LinuxKeyboard::cursorPos(int& x, int& y) {
    const QPoint p = QCursor::pos();
    x = p.x();
    y = p.y();
}

void LinuxKeyboard::setCursorPos(int x, int y) {
    QCursor::setPos(x, y);
}

int LinuxKeyboard::showCursor(bool show) {
    const bool wasVisible = cursorCount_ >= 0;
    cursorCount_ += show ? 1 : -1;
    const bool visible = cursorCount_ >= 0;
    if (wasVisible && !visible)
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    else if (!wasVisible && visible)
        QGuiApplication::restoreOverrideCursor();
    return cursorCount_;
}

std::unique_ptr<Keyboard> makeLinuxKeyboard() {
    return std::make_unique<LinuxKeyboard>();
}

}  // namespace qor::platform
