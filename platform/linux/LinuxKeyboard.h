// The keyboard state table filled by an application-wide event filter.
#pragma once

#include "platform/KeyCodes.h"
#include "platform/KeyTable.h"
#include "platform/Platform.h"

#include <QObject>
#include <array>
#include <functional>
#include <optional>

class QKeyEvent;

namespace qor::platform {

class LinuxKeyboard : public QObject, public Keyboard {
    Q_OBJECT
public:
    // Asks the display whether a key is down now, whichever window has the keyboard; nothing
    // where it cannot tell.
    using DisplayKeys = std::function<std::optional<bool>(int vk)>;

    // The display asked is the X server of the application's own connection (none on another
    // platform): a Shift held before the program's windows existed is seen.
    LinuxKeyboard();
    explicit LinuxKeyboard(DisplayKeys displayKeys);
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
    DisplayKeys displayKeys_;
    int cursorCount_ = 0;
};

}  // namespace qor::platform
