// The parallel port through the ppdev driver. The port is found by its base address among this
// machine's /dev/parport* devices (the kernel publishes each port's base address), claimed once
// and kept; bytes go to its data lines. No other address is ever written.
#pragma once

#include "platform/ParallelPort.h"

#include <string>

namespace qor::platform {

class LinuxParallelPort : public ParallelPort {
public:
    // portsFolder holds one folder per port (parport0, ...) with its base address; devFolder the devices.
    explicit LinuxParallelPort(std::string portsFolder = "/proc/sys/dev/parport", std::string devFolder = "/dev");
    ~LinuxParallelPort() override;
    LinuxParallelPort(const LinuxParallelPort&) = delete;
    LinuxParallelPort& operator=(const LinuxParallelPort&) = delete;

    bool exists(int address) override;
    void write(int address, uint8_t value) override;

    // The device of the port with that base address; empty when this machine has none.
    std::string deviceFor(int address) const;
    // A port is claimed and takes bytes.
    bool claimed() const { return fd_ >= 0; }

private:
    void release();

    std::string portsFolder_, devFolder_;
    int address_ = -1;  // the address the claim (or its failure) is for
    int fd_ = -1;
};

}  // namespace qor::platform
