#include "links/ReplaySerial.h"

#include <QSerialPort>

namespace qor {

namespace {

class QtReplaySerialLine : public ReplaySerialLine {
public:
    explicit QtReplaySerialLine(std::function<QString(int)> deviceFor) : deviceFor_(std::move(deviceFor)) {
        // The link is one-way: what arrives on the line is read and dropped.
        port_.setReadBufferSize(1024);
        QObject::connect(&port_, &QSerialPort::readyRead, &port_, [this] { port_.readAll(); });
    }

    bool open(int comPort) override {
        close();
        port_.setPortName(deviceFor_(comPort));
        if (!port_.open(QIODevice::ReadWrite)) return false;
        port_.setBaudRate(QSerialPort::Baud38400);
        port_.setDataBits(QSerialPort::Data8);
        port_.setParity(QSerialPort::NoParity);
        port_.setStopBits(QSerialPort::OneStop);
        port_.setFlowControl(QSerialPort::NoFlowControl);
        return true;
    }

    bool isOpen() override { return port_.isOpen(); }

    void write(const QByteArray& bytes) override {
        if (!port_.isOpen()) return;
        // A line that does not drain (nobody at the other end, flow held) is not buffered without
        // bound: what does not fit is dropped.
        if (port_.bytesToWrite() + bytes.size() > kMaxUnsent) return;
        if (port_.write(bytes) == bytes.size()) port_.flush();
    }

    void close() override {
        if (port_.isOpen()) port_.close();
    }

private:
    static constexpr qint64 kMaxUnsent = 16 * 1024;
    std::function<QString(int)> deviceFor_;
    QSerialPort port_;
};

}  // namespace

std::unique_ptr<ReplaySerialLine> makeReplaySerialLine(std::function<QString(int)> deviceFor) {
    return std::make_unique<QtReplaySerialLine>(std::move(deviceFor));
}

QString serialDeviceOf(int comPort) {
    return QStringLiteral("/dev/ttyS") + QString::number(comPort - 1);
}

}  // namespace qor
