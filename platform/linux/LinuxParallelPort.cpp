#include "platform/linux/LinuxParallelPort.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace qor::platform {

LinuxParallelPort::LinuxParallelPort(std::string portsFolder, std::string devFolder)
    : portsFolder_(std::move(portsFolder)), devFolder_(std::move(devFolder)) {}

LinuxParallelPort::~LinuxParallelPort() {
    release();
}

std::string LinuxParallelPort::deviceFor(int address) const {
    if (address <= 0) return {};
    const QDir ports(QString::fromStdString(portsFolder_));
    for (const QString& name : ports.entryList({QStringLiteral("parport*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numbered = false;
        name.mid(7).toInt(&numbered);
        if (!numbered) continue;
        // "base-addr" holds the base address and the extended-mode base, in decimal.
        QFile base(ports.filePath(name + QStringLiteral("/base-addr")));
        if (!base.open(QIODevice::ReadOnly)) continue;
        const QList<QByteArray> fields = base.readAll().simplified().split(' ');
        bool ok = false;
        const int value = fields.isEmpty() ? 0 : fields.first().toInt(&ok);
        if (ok && value == address) return devFolder_ + "/" + name.toStdString();
    }
    return {};
}

bool LinuxParallelPort::exists(int address) {
    return !deviceFor(address).empty();
}

void LinuxParallelPort::release() {
    if (fd_ < 0) return;
    ioctl(fd_, PPRELEASE);
    ::close(fd_);
    fd_ = -1;
}

void LinuxParallelPort::write(int address, uint8_t value) {
    if (address != address_) {
        // A new address: the port of the old one is let go, the new one looked up and claimed
        // once. An address without a port (or a port that cannot be claimed) stays silent until
        // the address changes again.
        release();
        address_ = address;
        const std::string device = deviceFor(address);
        if (device.empty()) return;
        const int fd = ::open(device.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) return;
        if (ioctl(fd, PPCLAIM) != 0) {
            ::close(fd);
            return;
        }
        fd_ = fd;
    }
    if (fd_ < 0) return;
    unsigned char byte = value;
    if (ioctl(fd_, PPWDATA, &byte) != 0) release();
}

}  // namespace qor::platform
