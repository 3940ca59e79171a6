// The scoring box on Linux: found with hidapi, read from its hidraw node.
#pragma once

#include "platform/Platform.h"
#include "platform/linux/HidDescriptor.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qor::platform {

class LinuxHidBox : public HidBox {
public:
    // One attached HID device as the search sees it.
    struct Device {
        std::string path;  // its hidraw node, /dev/hidrawN
        uint16_t vendor = 0;
        uint16_t product = 0;
    };
    // Lists the attached HID devices.
    using Enumerator = std::function<std::vector<Device>()>;

    // By default the devices come from hidapi and the descriptors from the node or from sysfs.
    LinuxHidBox();
    LinuxHidBox(Enumerator enumerate, std::string sysfsRoot);
    ~LinuxHidBox() override;
    LinuxHidBox(const LinuxHidBox&) = delete;
    LinuxHidBox& operator=(const LinuxHidBox&) = delete;

    bool open(uint16_t vendor, uint16_t product) override;
    int devicesPassedOver() override { return passedOver_; }
    bool isOpen() override { return fd_ >= 0; }
    int inputReportLength() override { return fd_ >= 0 ? layout_.length : 0; }
    Read read(std::vector<uint8_t>& report, int timeoutMs) override;
    void flush() override;
    void close() override;

    // The file descriptor of the open box (-1 when closed), for tests.
    int fileDescriptor() const { return fd_; }

private:
    bool openNode(const std::string& path);
    bool readDescriptor(const std::string& path, std::vector<uint8_t>& out);

    Enumerator enumerate_;
    std::string sysfsRoot_;
    int fd_ = -1;
    int passedOver_ = 0;
    InputReportLayout layout_;
};

// The attached HID devices as hidapi lists them, one entry per hidraw node.
std::vector<LinuxHidBox::Device> enumerateHidDevices();

}  // namespace qor::platform
