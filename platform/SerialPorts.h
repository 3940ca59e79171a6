// Serial ports, numbered as the settings number them: COM 1 to COM 64. Each number stands for one
// serial device of this machine (the backend decides which, in an order that stays the same while
// the same devices are attached). A port runs with 8 data bits, no parity and 1 stop bit.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace qor::platform {

// One serial-port control: selects a port, opens it at a speed, sends and receives.
class SerialPort {
public:
    virtual ~SerialPort() = default;

    // Opens COM `port` at `baud`, 8N1, no flow control; a port still open is closed first. False
    // when this machine has no such port or it cannot be opened (it is in use, access is denied).
    virtual bool open(int port, int baud) = 0;
    virtual bool isOpen() const = 0;
    // The port last selected by open(); 0 before any.
    virtual int port() const = 0;
    virtual void close() = 0;
    // Sends the bytes without waiting for them to leave; false when the port is not open.
    virtual bool write(std::string_view bytes) = 0;
    // Bytes received and not read yet; -1 when the port is not open or its device has gone.
    virtual int bytesWaiting() = 0;
    // Takes every byte received so far.
    virtual std::string readAll() = 0;
    // Discards what was received and what waits to be sent.
    virtual void clear() = 0;
};

struct SerialPorts {
    virtual ~SerialPorts() = default;
    // A new control, closed.
    virtual std::unique_ptr<SerialPort> create() = 0;
    // The device COM `port` stands for on this machine; empty when there is none.
    virtual std::string deviceFor(int port) = 0;
};

}  // namespace qor::platform
