// The FTDI USB serial chips the peripherals sit on (the remote receiver, the repeater boards).
//
// Devices are listed by index with the description their chip reports, opened by that description
// and then reached through a handle. Every call answers at once: reading never waits for the
// device, the bytes it has sent are kept in a small queue per device, so "how many bytes are
// waiting" is known without a blocking call and a poll never stalls the scoring tick.
#pragma once

#include <cstdint>
#include <string>

namespace qor::platform {

struct Ftdi {
    // An open device; 0 is no device.
    using Handle = int;

    virtual ~Ftdi() = default;

    // Number of attached FTDI devices; -1 when the devices cannot be listed.
    virtual int deviceCount() = 0;
    // The description the device at this index reports; false when it cannot be read.
    virtual bool description(int index, std::string& out) = 0;
    // Opens the first attached device with exactly this description that is not open yet;
    // 0 when there is none or it cannot be opened.
    virtual Handle openByDescription(const std::string& description) = 0;

    // Configuration; each is true when the device took it.
    virtual bool setBaudRate(Handle h, int baud) = 0;
    virtual bool setBitMode(Handle h, uint8_t mask, uint8_t mode) = 0;
    // Data bits (7 or 8), stop bits (0 one, 2 two), parity (0 none, 1 odd, 2 even, 3 mark, 4 space).
    virtual bool setDataCharacteristics(Handle h, int bits, int stopBits, int parity) = 0;
    // Flow control (0 none), with the XON and XOFF characters.
    virtual bool setFlowControl(Handle h, int flow, uint8_t xon, uint8_t xoff) = 0;
    // The event character (its arrival sends the chip's buffer at once) and the error character.
    virtual bool setChars(Handle h, uint8_t eventChar, bool eventOn, uint8_t errorChar, bool errorOn) = 0;
    // Read and write time-outs in ms. Reads never wait whatever the value; 0 lets a write take
    // as long as the device needs within a bound of the backend.
    virtual bool setTimeouts(Handle h, int readMs, int writeMs) = 0;

    // Bytes received and waiting to be read; -1 when the device is gone or the handle is not open.
    virtual int bytesWaiting(Handle h) = 0;
    // Takes up to `max` waiting bytes; the number taken, -1 when the device is gone.
    virtual int read(Handle h, uint8_t* buffer, int max) = 0;
    // Sends the bytes without waiting for the device; the number accepted, -1 when the device is gone.
    virtual int write(Handle h, const uint8_t* data, int size) = 0;
    // Closes the device (bytes already written are still delivered); an unknown handle is ignored.
    virtual void close(Handle h) = 0;
};

}  // namespace qor::platform
