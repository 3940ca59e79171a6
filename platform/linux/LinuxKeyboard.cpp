#include "platform/linux/LinuxKeyboard.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace qor::platform {

namespace {

struct KeyPair {
    int qt;
    int vk;
};

// Keys whose virtual-key number is not simply their character code. The punctuation keys are
// known by the character they type without Shift or AltGr; a character typed with either (a
// shifted digit, "<" beside the left Shift on many keyboards, "@" on AltGr+Q) stands for no key.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, vk::Back}, {Qt::Key_Tab, vk::Tab}, {Qt::Key_Backtab, vk::Tab},
    {Qt::Key_Return, vk::Return}, {Qt::Key_Enter, vk::Return}, {Qt::Key_Shift, vk::Shift},
    {Qt::Key_Control, vk::Control}, {Qt::Key_Alt, vk::Menu}, {Qt::Key_AltGr, vk::Menu}, {Qt::Key_Pause, vk::Pause},
    {Qt::Key_Escape, vk::Escape}, {Qt::Key_Space, vk::Space}, {Qt::Key_PageUp, vk::Prior},
    {Qt::Key_PageDown, vk::Next}, {Qt::Key_End, vk::End}, {Qt::Key_Home, vk::Home},
    {Qt::Key_Left, vk::Left}, {Qt::Key_Up, vk::Up}, {Qt::Key_Right, vk::Right}, {Qt::Key_Down, vk::Down},
    {Qt::Key_Insert, vk::Insert}, {Qt::Key_Delete, vk::Delete}, {Qt::Key_CapsLock, 0x14},
    {Qt::Key_Print, 0x2C}, {Qt::Key_Meta, 0x5B}, {Qt::Key_Menu, 0x5D}, {Qt::Key_NumLock, 0x90},
    {Qt::Key_ScrollLock, 0x91}, {Qt::Key_Clear, 0x0C},
    {Qt::Key_Semicolon, vk::Oem1}, {Qt::Key_Equal, vk::OemPlus}, {Qt::Key_Comma, vk::OemComma},
    {Qt::Key_Minus, vk::OemMinus}, {Qt::Key_Period, vk::OemPeriod}, {Qt::Key_Slash, vk::Oem2},
    {Qt::Key_QuoteLeft, vk::Oem3}, {Qt::Key_BracketLeft, vk::Oem4}, {Qt::Key_Backslash, vk::Oem5},
    {Qt::Key_BracketRight, vk::Oem6}, {Qt::Key_Apostrophe, vk::Oem7},
    // Media keys, as a media-centre remote sends them.
    {Qt::Key_Back, 0xA6}, {Qt::Key_Forward, 0xA7}, {Qt::Key_Refresh, 0xA8}, {Qt::Key_Stop, 0xA9},
    {Qt::Key_Search, 0xAA}, {Qt::Key_Favorites, 0xAB}, {Qt::Key_HomePage, 0xAC},
    {Qt::Key_VolumeMute, vk::VolumeMute}, {Qt::Key_VolumeDown, vk::VolumeDown},
    {Qt::Key_VolumeUp, vk::VolumeUp}, {Qt::Key_MediaNext, vk::MediaNext},
    {Qt::Key_MediaPrevious, vk::MediaPrev}, {Qt::Key_MediaStop, vk::MediaStop},
    {Qt::Key_MediaPlay, vk::MediaPlayPause}, {Qt::Key_MediaTogglePlayPause, vk::MediaPlayPause},
    {Qt::Key_MediaPause, vk::MediaPlayPause}, {Qt::Key_LaunchMail, 0xB4},
};

// Keys of the numeric keypad, told apart from the main keys by the keypad modifier.
constexpr KeyPair kKeypad[] = {
    {Qt::Key_Asterisk, vk::Multiply}, {Qt::Key_Plus, vk::Add}, {Qt::Key_Minus, vk::Subtract},
    {Qt::Key_Period, vk::Decimal}, {Qt::Key_Comma, vk::Decimal}, {Qt::Key_Slash, vk::Divide},
    {Qt::Key_Enter, vk::Return},
};

// The row of digit keys above the letters, by the key's scan code (the window system's key code:
// the kernel's key number plus 8). It is a digit key on every layout, whatever it types: "&" on
// a French keyboard, "!" with Shift.
constexpr uint32_t kDigitRowFirst = 10, kDigitRowLast = 19;  // keys 1 to 9, then 0

int mouseVk(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton: return vk::LButton;
    case Qt::RightButton: return vk::RButton;
    case Qt::MiddleButton: return vk::MButton;
    default: return 0;
    }
}

}  // namespace

int virtualKeyOf(const QKeyEvent& event) {
    const int key = event.key();
    if (event.modifiers() & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) return vk::Numpad0 + (key - Qt::Key_0);
        for (const auto& p : kKeypad)
            if (p.qt == key) return p.vk;
    }
    const uint32_t scan = event.nativeScanCode();
    if (scan >= kDigitRowFirst && scan <= kDigitRowLast) return vk::Digit0 + int((scan - kDigitRowFirst + 1) % 10);
    // Letters by the letter the layout puts on the key, with or without Shift.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return vk::KeyA + (key - Qt::Key_A);
    // A digit typed by another key than those of the digit row (AltGr on some layouts) is none;
    // without a scan code (a synthesised event) the digit is taken as typed.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return scan ? 0 : vk::Digit0 + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return vk::F1 + (key - Qt::Key_F1);
    for (const auto& p : kKeys)
        if (p.qt == key) return p.vk;
    return 0;
}

int qtKeyOf(int code) {
    if (code >= vk::KeyA && code <= vk::KeyA + 25) return Qt::Key_A + (code - vk::KeyA);
    if (code >= vk::Digit0 && code <= vk::Digit0 + 9) return Qt::Key_0 + (code - vk::Digit0);
    if (code >= vk::F1 && code <= vk::F1 + 23) return Qt::Key_F1 + (code - vk::F1);
    for (const auto& p : kKeys)
        if (p.vk == code) return p.qt;
    return 0;
}

LinuxKeyboard::LinuxKeyboard() {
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
    return keys_.isDown(code);
}

void LinuxKeyboard::sendKey(int code, bool isDown) {
    if (isDown)
        press(code);
    else
        release(code);
    // The focused window sees the key too, so dialogs that act on their own keys get injected keys.
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    const int qtKey = qtKeyOf(code);
    if (!target || !qtKey) return;
    const QString text = (qtKey >= Qt::Key_Space && qtKey <= Qt::Key_AsciiTilde)
                             ? QString(QChar(qtKey)).toLower()
                             : QString();
    QCoreApplication::postEvent(
        target, new QKeyEvent(isDown ? QEvent::KeyPress : QEvent::KeyRelease, qtKey, Qt::NoModifier, text));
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
