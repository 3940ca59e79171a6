/*
 * Fakes the FTDI devices, serial ports and parallel port over plain records that the test owns.
 * FakeFtdi finds a device by its handle, with live() refusing unplugged devices. Each setter
 * stores its arguments on the device, reads drain the device's incoming queue, and writes are
 * appended to it. A FakeSerialPort made by create() binds to the FakeSerialDevice behind a COM
 * number while it is open, marking that device open so a second port cannot take it, and runs the
 * device's respond function on each write.
 */
#include "platform/fake/FakePeripherals.h"

#include <algorithm>

namespace qor::platform {

// ---- FTDI ---------------------------------------------------------------------------------------

FakeFtdiDevice& FakeFtdi::attach(const std::string& description) {
    // devices is a deque, so emplace_back at the end leaves references to earlier devices valid.
    return devices.emplace_back(description);
}

FakeFtdiDevice* FakeFtdi::device(Handle h) {
    // Closed devices all carry handle 0, so refusing 0 keeps a lookup from matching any of them.
    if (h == 0) return nullptr;
    for (auto& d : devices)
        if (d.handle == h) return &d;
    return nullptr;
}

int FakeFtdi::openCount() const {
    return int(std::count_if(devices.begin(), devices.end(), [](const FakeFtdiDevice& d) { return d.isOpen(); }));
}

FakeFtdiDevice* FakeFtdi::live(Handle h) {
    FakeFtdiDevice* d = device(h);
    return d && d->attached ? d : nullptr;
}

int FakeFtdi::deviceCount() {
    ++listCalls;
    if (listFails) return -1;
    return int(std::count_if(devices.begin(), devices.end(), [](const FakeFtdiDevice& d) { return d.attached; }));
}

bool FakeFtdi::description(int index, std::string& out) {
    int i = 0;
    for (auto& d : devices) {
        if (!d.attached) continue;
        // index counts only attached devices. With A unplugged and B attached, index 0 is B.
        if (i++ != index) continue;
        if (!d.descriptionReadable) return false;
        out = d.description;
        return true;
    }
    return false;
}

Ftdi::Handle FakeFtdi::openByDescription(const std::string& description) {
    for (auto& d : devices) {
        // Only the first attached, closed device with this description is tried; if it refuses, 0
        // comes back without trying any other match.
        if (!d.attached || d.isOpen() || d.description != description) continue;
        if (!d.opens) return 0;
        // Handles count up from 1 and are never reused, so a handle from an earlier open stops
        // matching once the device is reopened.
        d.handle = next_++;
        ++d.opened;
        return d.handle;
    }
    return 0;
}

bool FakeFtdi::setBaudRate(Handle h, int baud) {
    FakeFtdiDevice* d = live(h);
    if (!d || !d->baudRateTaken) return false;
    d->baud = baud;
    return true;
}

bool FakeFtdi::setBitMode(Handle h, uint8_t mask, uint8_t mode) {
    FakeFtdiDevice* d = live(h);
    if (!d || !d->bitModeTaken) return false;
    d->bitMask = mask;
    d->bitMode = mode;
    return true;
}

bool FakeFtdi::setDataCharacteristics(Handle h, int bits, int stopBits, int parity) {
    FakeFtdiDevice* d = live(h);
    if (!d) return false;
    d->dataBits = bits;
    d->stopBits = stopBits;
    d->parity = parity;
    return true;
}

bool FakeFtdi::setFlowControl(Handle h, int flow, uint8_t xon, uint8_t xoff) {
    FakeFtdiDevice* d = live(h);
    if (!d) return false;
    d->flow = flow;
    d->xon = xon;
    d->xoff = xoff;
    return true;
}

bool FakeFtdi::setChars(Handle h, uint8_t eventChar, bool eventOn, uint8_t errorChar, bool errorOn) {
    FakeFtdiDevice* d = live(h);
    if (!d) return false;
    d->eventChar = eventChar;
    d->eventOn = eventOn;
    d->errorChar = errorChar;
    d->errorOn = errorOn;
    return true;
}

bool FakeFtdi::setTimeouts(Handle h, int readMs, int writeMs) {
    FakeFtdiDevice* d = live(h);
    if (!d) return false;
    d->readTimeout = readMs;
    d->writeTimeout = writeMs;
    return true;
}

int FakeFtdi::bytesWaiting(Handle h) {
    FakeFtdiDevice* d = device(h);
    // The query is counted even for an unplugged device, which answers -1.
    if (d) ++d->statusQueries;
    if (!d || !d->attached) return -1;
    return int(d->incoming.size());
}

int FakeFtdi::read(Handle h, uint8_t* buffer, int max) {
    FakeFtdiDevice* d = live(h);
    if (!d) return -1;
    ++d->reads;
    int n = 0;
    // Copies at most max bytes in arrival order. With nothing queued it returns 0, which is not a
    // failure.
    while (n < max && !d->incoming.empty()) {
        buffer[n++] = d->incoming.front();
        d->incoming.pop_front();
    }
    return n;
}

int FakeFtdi::write(Handle h, const uint8_t* data, int size) {
    FakeFtdiDevice* d = live(h);
    if (!d) return -1;
    // Each call is kept as one entry and always reports the whole size as written.
    d->writes.emplace_back(data, data + size);
    return size;
}

void FakeFtdi::close(Handle h) {
    // Closing does not require the device to be attached, so an unplugged device can still be
    // closed.
    FakeFtdiDevice* d = device(h);
    if (!d) return;
    d->handle = 0;
    ++d->closed;
}

// ---- serial ports -------------------------------------------------------------------------------

namespace {

class FakeSerialPort : public SerialPort {
public:
    explicit FakeSerialPort(FakeSerialPorts& ports) : ports_(ports) {}
    // Closing in the destructor frees the device for the next port that opens it.
    ~FakeSerialPort() override { close(); }

    bool open(int port, int baud) override {
        // Any device held from before is released first. The attempt is logged before the checks,
        // so failed opens appear too.
        close();
        port_ = port;
        ports_.openAttempts.emplace_back(port, baud);
        FakeSerialDevice* d = ports_.device(port);
        // A device already held open by another port refuses.
        if (!d || !d->attached || !d->opens || d->open) return false;
        d->open = true;
        d->baud = baud;
        ++d->opened;
        device_ = d;
        return true;
    }
    bool isOpen() const override { return device_ != nullptr; }
    int port() const override { return port_; }
    void close() override {
        if (!device_) return;
        device_->open = false;
        ++device_->closed;
        device_ = nullptr;
    }
    bool write(std::string_view bytes) override {
        if (!device_ || !device_->attached) return false;
        const std::string b(bytes);
        device_->writes.emplace_back(device_->baud, b);
        // The answer is queued at once, so the very next bytesWaiting() or readAll() sees it.
        if (device_->respond) device_->incoming += device_->respond(b, device_->baud);
        return true;
    }
    int bytesWaiting() override {
        if (!device_ || !device_->attached) return -1;
        return int(device_->incoming.size());
    }
    std::string readAll() override {
        if (!device_ || !device_->attached) return {};
        // Hands back everything queued and leaves the queue empty.
        return std::exchange(device_->incoming, std::string());
    }
    void clear() override {
        if (!device_) return;
        device_->incoming.clear();
        ++device_->clears;
    }

private:
    FakeSerialPorts& ports_;
    FakeSerialDevice* device_ = nullptr;
    int port_ = 0;
};

}  // namespace

FakeSerialDevice& FakeSerialPorts::add(int port) {
    // operator[] creates a default device when the port has none, and map nodes keep the returned
    // reference valid as more ports are added.
    return devices[port];
}

FakeSerialDevice* FakeSerialPorts::device(int port) {
    auto it = devices.find(port);
    return it == devices.end() ? nullptr : &it->second;
}

std::unique_ptr<SerialPort> FakeSerialPorts::create() {
    return std::make_unique<FakeSerialPort>(*this);
}

std::string FakeSerialPorts::deviceFor(int port) {
    // Names a device only for a port that has one, and gives an empty name otherwise.
    return device(port) ? "fake" + std::to_string(port) : std::string();
}

// ---- parallel port ------------------------------------------------------------------------------

void FakeParallelPort::write(int address, uint8_t value) {
    // Bytes sent to addresses not in ports are dropped without a record.
    if (exists(address)) writes.emplace_back(address, value);
}

}  // namespace qor::platform
