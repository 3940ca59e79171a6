// The screen saver of a Linux desktop, suspended while the scoreboard runs:
//   - the desktop's own screen saver through its inhibit service on the session bus
//     (org.freedesktop.ScreenSaver), when the session has one;
//   - the X server's screen saver, on X11: its time-out is set to none, and back to what it was.
// Where there is neither (no session bus service, no X server) it does nothing.
#pragma once

#include "platform/Platform.h"

#include <array>
#include <cstdint>
#include <functional>

namespace qor::platform {

class LinuxScreenSaver : public ScreenSaver {
public:
    // `x11Display` gives the X connection (an X11 Display*), nullptr when there is none; by
    // default the application's own.
    explicit LinuxScreenSaver(std::function<void*()> x11Display = {});
    ~LinuxScreenSaver() override;

    // false suspends the screen saver, true lets it run again.
    void setActive(bool active) override;

    bool desktopInhibited() const { return cookie_ != 0; }
    bool x11Suspended() const { return x11Suspended_; }

private:
    std::function<void*()> x11Display_;
    uint32_t cookie_ = 0;
    bool x11Suspended_ = false;
    std::array<int, 4> saved_{};  // the X server's time-out, interval, blanking and exposures
};

}  // namespace qor::platform
