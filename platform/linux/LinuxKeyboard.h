// The keyboard state table filled by an application-wide event filter.
#pragma once

#include "platform/KeyCodes.h"
#include "platform/KeyTable.h"
#include "platform/Platform.h"

#include <QObject>
#include <array>

class QKeyEvent;

namespace qor::platform {

class LinuxKeyboard : public QObject, public Keyboard {
    Q_OBJECT
public:
    LinuxKeyboard();
    ~LinuxKeyboard() override;

    uint16_t asyncKeyState(int vk) override;
    bool isKeyDown(int vk) override;
    void sendKey(int vk, bool down) override;
    void flush() override;
    void cursorPos(int& x, int& y) override;
    void setCursorPos(int x, int y) override;
    int showCursor(bool show) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void press(int vk);
    void release(int vk);

    KeyStateTable keys_;
    int cursorCount_ = 0;
};

}  // namespace qor::platform
