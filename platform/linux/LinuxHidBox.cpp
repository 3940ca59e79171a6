#include "platform/linux/LinuxHidBox.h"

#include "platform/linux/LinuxPlatform.h"

#include <hidapi/hidapi.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <linux/hidraw.h>
#include <poll.h>
#include <set>
#include <sys/ioctl.h>
#include <unistd.h>

namespace qor::platform {

namespace {

// Milliseconds of a monotonic clock, for waits that a signal interrupts.
int64_t monotonicMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// The name of a device node: "hidraw3" of "/dev/hidraw3".
std::string nodeName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// At most this many queued reports are discarded by one flush (the system queues far fewer).
constexpr int kMaxFlush = 1024;

}  // namespace

std::vector<LinuxHidBox::Device> enumerateHidDevices() {
    std::vector<LinuxHidBox::Device> devices;
    hid_device_info* list = hid_enumerate(0, 0);
    std::set<std::string> seen;
    for (hid_device_info* d = list; d; d = d->next) {
        if (!d->path || !seen.insert(d->path).second) continue;  // one entry per node
        devices.push_back({d->path, d->vendor_id, d->product_id});
    }
    hid_free_enumeration(list);
    return devices;
}

LinuxHidBox::LinuxHidBox() : LinuxHidBox(enumerateHidDevices, "/sys/class/hidraw") {}

LinuxHidBox::LinuxHidBox(Enumerator enumerate, std::string sysfsRoot)
    : enumerate_(std::move(enumerate)), sysfsRoot_(std::move(sysfsRoot)) {}

LinuxHidBox::~LinuxHidBox() {
    close();
}

bool LinuxHidBox::open(uint16_t vendor, uint16_t product) {
    close();
    passedOver_ = 0;
    std::set<std::string> tried;
    for (const Device& d : enumerate_()) {
        if (!tried.insert(d.path).second) continue;
        // Only the vendor and the product make the box; a box that cannot be opened or whose
        // reports cannot be learnt counts as another device.
        if (d.vendor == vendor && d.product == product && openNode(d.path)) return true;
        ++passedOver_;
    }
    return false;
}

bool LinuxHidBox::readDescriptor(const std::string& path, std::vector<uint8_t>& out) {
    int size = 0;
    if (ioctl(fd_, HIDIOCGRDESCSIZE, &size) == 0 && size > 0 && size <= HID_MAX_DESCRIPTOR_SIZE) {
        hidraw_report_descriptor desc{};
        desc.size = uint32_t(size);
        if (ioctl(fd_, HIDIOCGRDESC, &desc) == 0) {
            out.assign(desc.value, desc.value + size);
            return true;
        }
    }
    std::ifstream in(sysfsRoot_ + "/" + nodeName(path) + "/device/report_descriptor", std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

bool LinuxHidBox::openNode(const std::string& path) {
    // Close-on-exec: a program started from here never inherits the box.
    fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) return false;
    std::vector<uint8_t> descriptor;
    if (readDescriptor(path, descriptor)) layout_ = parseInputReports(descriptor.data(), descriptor.size());
    if (layout_.length <= 1) {
        close();
        return false;
    }
    return true;
}

HidBox::Read LinuxHidBox::read(std::vector<uint8_t>& report, int timeoutMs) {
    if (fd_ < 0) return Read::Error;
    const size_t length = size_t(layout_.length);
    // Without numbered reports the system leaves out the id; it is 0 then.
    const size_t offset = layout_.numbered ? 0 : 1;
    report.resize(length);
    const int64_t deadline = monotonicMs() + (timeoutMs > 0 ? timeoutMs : 0);
    for (;;) {
        const int64_t left = deadline - monotonicMs();
        pollfd p{fd_, POLLIN, 0};
        const int ready = ::poll(&p, 1, int(left > 0 ? left : 0));
        if (ready < 0) {
            if (errno == EINTR) continue;
            return Read::Error;
        }
        if (ready == 0) return Read::Timeout;
        if (!(p.revents & POLLIN)) return Read::Error;  // unplugged or broken
        const ssize_t n = ::read(fd_, report.data() + offset, length - offset);
        if (n > 0) {
            if (offset) report[0] = 0;
            report.resize(offset + size_t(n));
            return report.size() < length ? Read::Short : Read::Ok;
        }
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        return Read::Error;
    }
}

void LinuxHidBox::flush() {
    if (fd_ < 0) return;
    std::vector<uint8_t> scratch(size_t(layout_.length > 0 ? layout_.length : 1));
    for (int i = 0; i < kMaxFlush; ++i) {
        if (::read(fd_, scratch.data(), scratch.size()) <= 0) break;
    }
}

void LinuxHidBox::close() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    layout_ = {};
}

std::unique_ptr<HidBox> makeLinuxHidBox() { return std::make_unique<LinuxHidBox>(); }

}  // namespace qor::platform
