// The Linux backends of the platform facilities, bundled for a program's main().
#pragma once

#include "platform/Platform.h"

#include <memory>

namespace qor::platform {

// Owns one Linux backend per facility. Build it after the QApplication.
class LinuxPlatform {
public:
    LinuxPlatform();
    ~LinuxPlatform();
    LinuxPlatform(const LinuxPlatform&) = delete;
    LinuxPlatform& operator=(const LinuxPlatform&) = delete;

    Platform& platform() { return platform_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Platform platform_;
};

// Backends that other code (tests, tools) may build on their own.
std::unique_ptr<Clock> makeLinuxClock();
std::unique_ptr<Keyboard> makeLinuxKeyboard();
std::unique_ptr<Pump> makeLinuxPump();
std::unique_ptr<HidBox> makeLinuxHidBox();

}  // namespace qor::platform
