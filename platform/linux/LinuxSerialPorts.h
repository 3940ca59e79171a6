// Serial ports through QSerialPort. COM n is the n-th serial device of this machine: the on-board
// ports (ttyS*, only those with a UART behind them) by number, then USB serial adapters (ttyUSB*),
// then USB modems and boards (ttyACM*), each by number.
#pragma once

#include "platform/SerialPorts.h"

#include <functional>
#include <string>
#include <vector>

namespace qor::platform {

class LinuxSerialPorts : public SerialPorts {
public:
    // The machine's serial devices in COM order (full paths).
    using DeviceLister = std::function<std::vector<std::string>()>;
    // Without a lister the devices of this machine are listed.
    explicit LinuxSerialPorts(DeviceLister lister = {});

    std::unique_ptr<SerialPort> create() override;
    std::string deviceFor(int port) override;

    // The serial devices named in a tty class folder (normally /sys/class/tty), as paths under devFolder.
    static std::vector<std::string> listDevices(const std::string& ttyClassFolder, const std::string& devFolder);

private:
    DeviceLister lister_;
};

}  // namespace qor::platform
