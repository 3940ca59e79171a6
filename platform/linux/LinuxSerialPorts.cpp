/*
 * Maps COM numbers to serial devices and opens them through QSerialPort with 8 data bits, no
 * parity, one stop bit and no flow control. listDevices scans a tty class folder, keeps ttyS,
 * ttyUSB and ttyACM names and sorts them; deviceFor picks the n-th. Each port made by create()
 * asks its LinuxSerialPorts for the device on every open, so the list is read anew each time. A
 * resource error marks a port gone, after which isOpen, write and bytesWaiting report failure
 * until it is opened again.
 */
#include "platform/linux/LinuxSerialPorts.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSerialPort>

#include <algorithm>
#include <tuple>

namespace qor::platform {

namespace {

class LinuxSerialPort : public SerialPort {
public:
    // The port keeps a reference to its LinuxSerialPorts, which must outlive it.
    explicit LinuxSerialPort(LinuxSerialPorts& ports) : ports_(ports) {
        // A device that disappears (a USB adapter pulled out) reports a resource error.
        QObject::connect(&serial_, &QSerialPort::errorOccurred, &serial_, [this](QSerialPort::SerialPortError e) {
            if (e == QSerialPort::ResourceError) gone_ = true;
        });
    }
    ~LinuxSerialPort() override { close(); }

    bool open(int port, int baud) override {
        close();
        // Set before the lookup, so port() reports the asked number even when opening fails.
        port_ = port;
        const std::string device = ports_.deviceFor(port);
        if (device.empty()) return false;
        serial_.setPortName(QString::fromStdString(device));
        serial_.setBaudRate(baud);
        serial_.setDataBits(QSerialPort::Data8);
        serial_.setParity(QSerialPort::NoParity);
        serial_.setStopBits(QSerialPort::OneStop);
        serial_.setFlowControl(QSerialPort::NoFlowControl);
        // Cleared before opening, so an earlier disappearance does not mark the new connection.
        gone_ = false;
        if (!serial_.open(QIODevice::ReadWrite)) return false;
        return true;
    }
    bool isOpen() const override { return serial_.isOpen() && !gone_; }
    int port() const override { return port_; }
    void close() override {
        if (serial_.isOpen()) serial_.close();
    }
    bool write(std::string_view bytes) override {
        if (!isOpen()) return false;
        const qint64 n = serial_.write(bytes.data(), qint64(bytes.size()));
        // Writes out as much of the buffer as it can without blocking.
        serial_.flush();
        return n == qint64(bytes.size()) && !gone_;
    }
    int bytesWaiting() override {
        if (!isOpen()) return -1;
        take();
        // -1 marks a closed or vanished device, apart from 0 bytes waiting.
        return gone_ ? -1 : int(serial_.bytesAvailable());
    }
    std::string readAll() override {
        if (!isOpen()) return {};
        take();
        return serial_.readAll().toStdString();
    }
    void clear() override {
        if (serial_.isOpen()) serial_.clear(QSerialPort::AllDirections);
    }

private:
    // Moves what the device received into the port's buffer now, without waiting and without
    // relying on the event processing having run since.
    void take() {
        serial_.waitForReadyRead(0);
        // A zero wait with nothing received sets a timeout error, cleared so it is not taken for a
        // fault.
        if (serial_.error() == QSerialPort::TimeoutError) serial_.clearError();
    }

    LinuxSerialPorts& ports_;
    QSerialPort serial_;
    int port_ = 0;
    bool gone_ = false;
};

}  // namespace

LinuxSerialPorts::LinuxSerialPorts(DeviceLister lister) : lister_(std::move(lister)) {
    // The default lister scans /sys/class/tty on each call and yields paths under /dev.
    if (!lister_) lister_ = [] { return listDevices("/sys/class/tty", "/dev"); };
}

std::unique_ptr<SerialPort> LinuxSerialPorts::create() {
    return std::make_unique<LinuxSerialPort>(*this);
}

std::string LinuxSerialPorts::deviceFor(int port) {
    if (port < 1) return {};
    const std::vector<std::string> devices = lister_();
    // COM 1 is devices[0]; asking for COM 3 with two devices gives an empty path.
    return port <= int(devices.size()) ? devices[size_t(port - 1)] : std::string();
}

std::vector<std::string> LinuxSerialPorts::listDevices(const std::string& ttyClassFolder, const std::string& devFolder) {
    static const QRegularExpression pattern(QStringLiteral("^tty(S|USB|ACM)(\\d+)$"));
    const QDir classDir(QString::fromStdString(ttyClassFolder));
    std::vector<std::tuple<int, int, QString>> found;  // (kind, number, name)
    for (const QString& name : classDir.entryList(QDir::Dirs | QDir::System | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch m = pattern.match(name);
        if (!m.hasMatch()) continue;
        const QString kind = m.captured(1);
        if (kind == QLatin1String("S")) {
            // The kernel keeps ttyS entries for ports that have no UART; their type reads 0.
            QFile type(classDir.filePath(name + QStringLiteral("/type")));
            // A ttyS whose type file cannot be opened is kept.
            if (type.open(QIODevice::ReadOnly) && type.readAll().trimmed() == "0") continue;
        }
        // Ranks the kinds so on-board ports come first, then ttyUSB, then ttyACM.
        const int order = kind == QLatin1String("S") ? 0 : kind == QLatin1String("USB") ? 1 : 2;
        found.emplace_back(order, m.captured(2).toInt(), name);
    }
    // Tuples compare by kind, then number as an integer, then name, so ttyUSB2 comes before
    // ttyUSB10, which a plain name sort would reverse.
    std::sort(found.begin(), found.end());
    std::vector<std::string> paths;
    for (const auto& f : found) paths.push_back(devFolder + "/" + std::get<2>(f).toStdString());
    return paths;
}

}  // namespace qor::platform
