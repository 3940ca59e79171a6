// The serial line of the video-replay link: a COM port at 38400 baud, 8 data bits, no parity,
// 1 stop bit.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace qor {

struct ReplaySerialLine {
    virtual ~ReplaySerialLine() = default;
    // Opens COM port n (1 to 64) at 38400 baud, 8N1; false when it cannot be opened.
    virtual bool open(int comPort) = 0;
    virtual bool isOpen() = 0;
    // Writes the bytes without waiting; a line that does not take them loses them.
    virtual void write(const QByteArray& bytes) = 0;
    virtual void close() = 0;
};

// The line on a serial device of the machine; `deviceFor` names the device of COM port n.
std::unique_ptr<ReplaySerialLine> makeReplaySerialLine(std::function<QString(int comPort)> deviceFor);
// COM n as the machine's n-th serial device, /dev/ttyS(n-1).
QString serialDeviceOf(int comPort);

}  // namespace qor
