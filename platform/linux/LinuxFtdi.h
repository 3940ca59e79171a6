// FTDI devices through libftdi1 (and libusb under it), without ever waiting for a device.
#pragma once

#include "platform/Ftdi.h"

#include <map>
#include <memory>

namespace qor::platform {

// Handles come from next_, which starts at 1, so openByDescription can return 0 for failure. Each
// handle owns its Device in open_ until close erases it.
class LinuxFtdi : public Ftdi {
public:
    LinuxFtdi();
    ~LinuxFtdi() override;
    LinuxFtdi(const LinuxFtdi&) = delete;
    LinuxFtdi& operator=(const LinuxFtdi&) = delete;

    int deviceCount() override;
    bool description(int index, std::string& out) override;
    Handle openByDescription(const std::string& description) override;
    bool setBaudRate(Handle h, int baud) override;
    bool setBitMode(Handle h, uint8_t mask, uint8_t mode) override;
    bool setDataCharacteristics(Handle h, int bits, int stopBits, int parity) override;
    bool setFlowControl(Handle h, int flow, uint8_t xon, uint8_t xoff) override;
    bool setChars(Handle h, uint8_t eventChar, bool eventOn, uint8_t errorChar, bool errorOn) override;
    bool setTimeouts(Handle h, int readMs, int writeMs) override;
    int bytesWaiting(Handle h) override;
    int read(Handle h, uint8_t* buffer, int max) override;
    int write(Handle h, const uint8_t* data, int size) override;
    void close(Handle h) override;

private:
    struct Device;
    struct Listing;
    Device* find(Handle h);

    // This is created by the first deviceCount and refreshed by each later call; description
    // indexes into the last listing, so it returns false before any deviceCount.
    std::unique_ptr<Listing> listing_;
    std::map<Handle, std::unique_ptr<Device>> open_;
    Handle next_ = 1;
};

}  // namespace qor::platform
