#include "platform/linux/LinuxFtdi.h"

#include <ftdi.h>
#include <libusb.h>

#include <chrono>
#include <deque>
#include <list>
#include <vector>

namespace qor::platform {

namespace {

// A write that the device does not take within this time is given up (a time-out of 0 asks for
// no limit, which a stuck device would turn into a transfer pending for ever).
constexpr int kDefaultWriteTimeoutMs = 1000;
// Writes in flight beyond this mean the device has stopped taking them: it counts as gone.
constexpr size_t kMaxPendingWrites = 32;
// How long closing waits for bytes already written to leave.
constexpr int kCloseDrainMs = 250;
// Bytes kept for reading at most; older ones are dropped when a device sends more unread.
constexpr size_t kMaxQueued = 4096;

struct ContextDeleter {
    void operator()(ftdi_context* c) const { ftdi_free(c); }
};
using Context = std::unique_ptr<ftdi_context, ContextDeleter>;

// Bus and address name one attached USB device.
uint32_t usbIdentity(libusb_device* dev) {
    return (uint32_t(libusb_get_bus_number(dev)) << 8) | libusb_get_device_address(dev);
}

std::string readDescription(ftdi_context* ctx, libusb_device* dev) {
    char desc[256] = {};
    if (ftdi_usb_get_strings(ctx, dev, nullptr, 0, desc, sizeof desc, nullptr, 0) < 0) return {};
    desc[sizeof desc - 1] = 0;
    return desc;
}

}  // namespace

// The devices found by the last listing, kept for reading their descriptions by index.
struct LinuxFtdi::Listing {
    Context ctx{ftdi_new()};
    ftdi_device_list* list = nullptr;
    std::vector<libusb_device*> devices;

    ~Listing() { clear(); }
    void clear() {
        devices.clear();
        if (list) ftdi_list_free(&list);
        list = nullptr;
    }
    // Lists every FTDI device of the usual vendor and product numbers; -1 on failure.
    int refresh() {
        clear();
        if (!ctx) return -1;
        const int n = ftdi_usb_find_all(ctx.get(), &list, 0, 0);
        if (n < 0) return -1;
        for (ftdi_device_list* p = list; p; p = p->next) devices.push_back(p->dev);
        return int(devices.size());
    }
};

// One open device: its library context, the bytes it sent and not yet read, the read in flight
// and the writes in flight.
struct LinuxFtdi::Device {
    Context ctx{ftdi_new()};
    uint32_t identity = 0;
    std::deque<uint8_t> queue;
    ftdi_transfer_control* reading = nullptr;
    unsigned char readByte = 0;
    struct Write {
        std::vector<unsigned char> bytes;
        ftdi_transfer_control* tc = nullptr;
    };
    std::list<Write> writes;  // a list: each buffer stays where it is while its transfer runs
    bool reads = false;       // set by the first look at the bytes waiting; boards only written never read
    bool gone = false;

    // Handles what the USB side has finished, without waiting: completed reads go into the
    // queue (and the next read is started), completed writes are released.
    void pump() {
        if (gone || !ctx) return;
        timeval zero{0, 0};
        if (libusb_handle_events_timeout_completed(ctx->usb_ctx, &zero, nullptr) < 0) {
            gone = true;
            return;
        }
        reapWrites();
        if (!reads) return;
        // A read of one byte at a time: what the chip sent beyond it waits in the library's
        // buffer and the following reads are served from there at once.
        for (;;) {
            if (!reading) {
                reading = ftdi_read_data_submit(ctx.get(), &readByte, 1);
                if (!reading) {
                    gone = true;
                    return;
                }
            }
            if (!reading->completed) return;
            const int n = ftdi_transfer_data_done(reading);
            reading = nullptr;
            if (n < 0) {
                gone = true;
                return;
            }
            if (n == 1) queue.push_back(readByte);
            if (queue.size() > kMaxQueued) queue.pop_front();
        }
    }

    void reapWrites() {
        for (auto it = writes.begin(); it != writes.end();) {
            if (!it->tc->completed) {
                ++it;
                continue;
            }
            if (ftdi_transfer_data_done(it->tc) < 0) gone = true;
            it = writes.erase(it);
        }
    }

    void shutDown() {
        if (!ctx) return;
        timeval step{0, 10000};
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kCloseDrainMs);
        while (!gone && !writes.empty() && std::chrono::steady_clock::now() < until) {
            if (libusb_handle_events_timeout_completed(ctx->usb_ctx, &step, nullptr) < 0) break;
            reapWrites();
        }
        timeval cancelWait{0, 100000};
        for (auto& w : writes) ftdi_transfer_data_cancel(w.tc, &cancelWait);
        writes.clear();
        if (reading) ftdi_transfer_data_cancel(reading, &cancelWait);
        reading = nullptr;
        ftdi_usb_close(ctx.get());
        ctx.reset();
    }
};

LinuxFtdi::LinuxFtdi() = default;

LinuxFtdi::~LinuxFtdi() {
    for (auto& [h, d] : open_) d->shutDown();
}

LinuxFtdi::Device* LinuxFtdi::find(Handle h) {
    auto it = open_.find(h);
    return it == open_.end() ? nullptr : it->second.get();
}

int LinuxFtdi::deviceCount() {
    if (!listing_) listing_ = std::make_unique<Listing>();
    return listing_->refresh();
}

bool LinuxFtdi::description(int index, std::string& out) {
    if (!listing_ || index < 0 || index >= int(listing_->devices.size())) return false;
    std::string d = readDescription(listing_->ctx.get(), listing_->devices[size_t(index)]);
    if (d.empty()) return false;
    out = std::move(d);
    return true;
}

Ftdi::Handle LinuxFtdi::openByDescription(const std::string& description) {
    Listing fresh;
    if (fresh.refresh() <= 0) return 0;
    for (libusb_device* dev : fresh.devices) {
        const uint32_t id = usbIdentity(dev);
        bool taken = false;
        for (auto& [h, d] : open_) taken = taken || d->identity == id;
        if (taken || readDescription(fresh.ctx.get(), dev) != description) continue;
        auto device = std::make_unique<Device>();
        if (!device->ctx || ftdi_usb_open_dev(device->ctx.get(), dev) < 0) return 0;
        device->identity = id;
        device->ctx->usb_write_timeout = kDefaultWriteTimeoutMs;
        const Handle h = next_++;
        open_[h] = std::move(device);
        return h;
    }
    return 0;
}

bool LinuxFtdi::setBaudRate(Handle h, int baud) {
    Device* d = find(h);
    return d && !d->gone && ftdi_set_baudrate(d->ctx.get(), baud) == 0;
}

bool LinuxFtdi::setBitMode(Handle h, uint8_t mask, uint8_t mode) {
    Device* d = find(h);
    return d && !d->gone && ftdi_set_bitmode(d->ctx.get(), mask, mode) == 0;
}

bool LinuxFtdi::setDataCharacteristics(Handle h, int bits, int stopBits, int parity) {
    Device* d = find(h);
    if (!d || d->gone) return false;
    const ftdi_bits_type b = bits == 7 ? BITS_7 : BITS_8;
    const ftdi_stopbits_type s = stopBits == 2 ? STOP_BIT_2 : stopBits == 1 ? STOP_BIT_15 : STOP_BIT_1;
    const ftdi_parity_type p = parity == 1 ? ODD : parity == 2 ? EVEN : parity == 3 ? MARK : parity == 4 ? SPACE : NONE;
    return ftdi_set_line_property(d->ctx.get(), b, s, p) == 0;
}

bool LinuxFtdi::setFlowControl(Handle h, int flow, uint8_t xon, uint8_t xoff) {
    Device* d = find(h);
    if (!d || d->gone) return false;
    if (flow == SIO_XON_XOFF_HS) return ftdi_setflowctrl_xonxoff(d->ctx.get(), xon, xoff) == 0;
    return ftdi_setflowctrl(d->ctx.get(), flow) == 0;
}

bool LinuxFtdi::setChars(Handle h, uint8_t eventChar, bool eventOn, uint8_t errorChar, bool errorOn) {
    Device* d = find(h);
    if (!d || d->gone) return false;
    return ftdi_set_event_char(d->ctx.get(), eventChar, eventOn ? 1 : 0) == 0 &&
           ftdi_set_error_char(d->ctx.get(), errorChar, errorOn ? 1 : 0) == 0;
}

bool LinuxFtdi::setTimeouts(Handle h, int readMs, int writeMs) {
    Device* d = find(h);
    if (!d || d->gone) return false;
    // Reads are never waited for; the value only bounds each transfer the library keeps running.
    d->ctx->usb_read_timeout = readMs > 0 ? readMs : 5000;
    d->ctx->usb_write_timeout = writeMs > 0 ? writeMs : kDefaultWriteTimeoutMs;
    return true;
}

int LinuxFtdi::bytesWaiting(Handle h) {
    Device* d = find(h);
    if (!d) return -1;
    d->reads = true;
    d->pump();
    return d->gone ? -1 : int(d->queue.size());
}

int LinuxFtdi::read(Handle h, uint8_t* buffer, int max) {
    Device* d = find(h);
    if (!d) return -1;
    d->reads = true;
    d->pump();
    if (d->gone && d->queue.empty()) return -1;
    int n = 0;
    while (n < max && !d->queue.empty()) {
        buffer[n++] = d->queue.front();
        d->queue.pop_front();
    }
    return n;
}

int LinuxFtdi::write(Handle h, const uint8_t* data, int size) {
    Device* d = find(h);
    if (!d) return -1;
    d->pump();
    if (d->gone || d->writes.size() >= kMaxPendingWrites) {
        d->gone = true;
        return -1;
    }
    if (size <= 0) return 0;
    Device::Write& w = d->writes.emplace_back();
    w.bytes.assign(data, data + size);
    w.tc = ftdi_write_data_submit(d->ctx.get(), w.bytes.data(), size);
    if (!w.tc) {
        d->writes.pop_back();
        d->gone = true;
        return -1;
    }
    return size;
}

void LinuxFtdi::close(Handle h) {
    auto it = open_.find(h);
    if (it == open_.end()) return;
    it->second->shutDown();
    open_.erase(it);
}

}  // namespace qor::platform
