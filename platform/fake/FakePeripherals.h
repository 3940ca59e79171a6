// Fakes of the FTDI devices, the serial ports and the parallel port. A test attaches devices,
// queues what they send and reads back what the program wrote and how it set them up.
#pragma once

#include "platform/Ftdi.h"
#include "platform/ParallelPort.h"
#include "platform/SerialPorts.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace qor::platform {

// One attached FTDI device and what the program did with it.
struct FakeFtdiDevice {
    explicit FakeFtdiDevice(std::string desc) : description(std::move(desc)) {}

    // How the device behaves.
    std::string description;
    bool descriptionReadable = true;
    bool opens = true;
    bool baudRateTaken = true;
    bool bitModeTaken = true;
    bool attached = true;  // false: unplugged, every call on it fails

    // Its state as the program left it.
    Ftdi::Handle handle = 0;  // 0 while closed
    int opened = 0, closed = 0;
    int baud = 0;
    int bitMask = -1, bitMode = -1;
    int dataBits = 0, stopBits = -1, parity = -1;
    int flow = -1, xon = -1, xoff = -1;
    int eventChar = -1, errorChar = -1;
    bool eventOn = false, errorOn = false;
    int readTimeout = -1, writeTimeout = -1;
    std::deque<uint8_t> incoming;              // bytes the device sent, not read yet
    std::vector<std::vector<uint8_t>> writes;  // every write, in order
    int statusQueries = 0;                     // bytesWaiting calls
    int reads = 0;                             // read calls

    // Queues bytes as if the device had sent them.
    void send(const std::string& bytes) { incoming.insert(incoming.end(), bytes.begin(), bytes.end()); }
    bool isOpen() const { return handle != 0; }
};

class FakeFtdi : public Ftdi {
public:
    // Attaches a device at the end of the list; the reference stays valid.
    FakeFtdiDevice& attach(const std::string& description);
    FakeFtdiDevice* device(Handle h);
    // Open devices right now.
    int openCount() const;

    bool listFails = false;
    int listCalls = 0;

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

    std::deque<FakeFtdiDevice> devices;

private:
    FakeFtdiDevice* live(Handle h);
    Handle next_ = 1;
};

// One serial device standing behind a COM number.
struct FakeSerialDevice {
    bool opens = true;
    bool attached = true;  // false: unplugged
    // Answers what is written to it at a speed; the answer is queued at once.
    std::function<std::string(const std::string& bytes, int baud)> respond;

    bool open = false;
    int baud = 0;
    std::string incoming;                          // received by the port, not read yet
    std::vector<std::pair<int, std::string>> writes;  // (speed, bytes) of every write
    int opened = 0, closed = 0, clears = 0;

    void send(const std::string& bytes) { incoming += bytes; }
};

class FakeSerialPorts : public SerialPorts {
public:
    // Puts a device behind COM `port`; the reference stays valid.
    FakeSerialDevice& add(int port);
    FakeSerialDevice* device(int port);

    std::unique_ptr<SerialPort> create() override;
    std::string deviceFor(int port) override;

    std::map<int, FakeSerialDevice> devices;
    std::vector<std::pair<int, int>> openAttempts;  // (port, speed) of every open, in order
};

class FakeParallelPort : public ParallelPort {
public:
    bool exists(int address) override { return ports.count(address) != 0; }
    void write(int address, uint8_t value) override;

    std::set<int> ports;                          // base addresses of this machine's ports
    std::vector<std::pair<int, uint8_t>> writes;  // (address, byte) of every byte that reached a port
};

}  // namespace qor::platform
