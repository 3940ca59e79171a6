// The peripherals a scan found and keeps open, shared by the discovery, the remote receivers and
// the light repeaters.
#pragma once

#include "platform/Ftdi.h"
#include "platform/SerialPorts.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qor::devices {

// Time between two readings of the program's millisecond clock. The clock is set back by two days
// once a day; a reading taken after that step is moved forward again, so a span that crosses it
// keeps its true length.
inline int32_t msBetween(int32_t earlier, int32_t later) {
    constexpr int64_t kTwoDays = 172800000;
    int64_t d = int64_t(later) - int64_t(earlier);
    if (d < 0) d += kTwoDays;
    return d < 0 ? 0 : int32_t(d);
}

struct DeviceLists {
    // Open remote receivers. On the FTDI path one handle per receiver; on the COM path the count
    // is 1 when a receiver port was found and the handles stay empty.
    int USBRemotes = 0;
    std::vector<platform::Ftdi::Handle> USBRemoteHandles;
    // Open repeater boards of the FTDI path, in the order found, with their descriptions.
    int USBRepeaters = 0;
    std::vector<platform::Ftdi::Handle> USBRepeaterHandles;
    std::vector<std::string> USBRepeaterDescriptions;
    // The COM path: the repeater board's port and kind ("IO8" or "IOR4"), the receiver's port.
    int RepeaterPort = 0;
    std::string RepeaterKind;
    int RemotePort = 0;
    // The two serial-port controls of the COM path.
    std::unique_ptr<platform::SerialPort> RepeaterSComm;
    std::unique_ptr<platform::SerialPort> RemoteSComm;
    // Counts every scan, so that a loop over the lists sees when a scan ran in its middle.
    int Generation = 0;
};

}  // namespace qor::devices
