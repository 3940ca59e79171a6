// The Linux backends of the serial ports, the parallel port and the FTDI devices. Pseudo-terminals
// stand in for serial devices: the probe's bytes are read at their far end, which answers as a
// board or a receiver would.
#include "platform/linux/LinuxFtdi.h"
#include "platform/linux/LinuxParallelPort.h"
#include "platform/linux/LinuxSerialPorts.h"
#include "tests/unit/PeripheralRig.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace qor::test {
namespace {

void writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

TEST(LinuxSerialPortsTest, ComNumbersFollowTheOnBoardPortsWithAUartThenUsbAdaptersThenUsbModems) {
    QTemporaryDir sys;
    for (const char* name : {"ttyS0", "ttyS1", "ttyS10", "ttyS2"})
        writeFile(sys.filePath(QStringLiteral("%1/type").arg(QLatin1String(name))),
                  QByteArray(name == std::string("ttyS1") ? "0\n" : "4\n"));
    for (const char* name : {"ttyUSB1", "ttyUSB0", "ttyACM0", "tty0", "ttyprintk", "console"})
        QDir().mkpath(sys.filePath(QLatin1String(name)));
    const auto devices = platform::LinuxSerialPorts::listDevices(sys.path().toStdString(), "/dev");
    EXPECT_EQ(devices, (std::vector<std::string>{"/dev/ttyS0", "/dev/ttyS2", "/dev/ttyS10", "/dev/ttyUSB0", "/dev/ttyUSB1",
                                                 "/dev/ttyACM0"}));

    platform::LinuxSerialPorts ports([&] { return devices; });
    EXPECT_EQ(ports.deviceFor(1), "/dev/ttyS0");
    EXPECT_EQ(ports.deviceFor(4), "/dev/ttyUSB0");
    EXPECT_EQ(ports.deviceFor(7), "");
    EXPECT_EQ(ports.deviceFor(0), "");
    auto control = ports.create();
    EXPECT_FALSE(control->open(7, 9600));
    EXPECT_FALSE(control->isOpen());
    EXPECT_EQ(control->port(), 7);
    EXPECT_EQ(control->bytesWaiting(), -1);
    EXPECT_FALSE(control->write("x"));
}

// A pseudo-terminal pair: the program opens the far end's twin as a COM port.
class Pty {
public:
    Pty() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
        path_ = ptsname(master_);
        // Kept open to see when an answer has reached the port's side.
        watch_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    }
    ~Pty() {
        if (watch_ >= 0) ::close(watch_);
        if (master_ >= 0) ::close(master_);
    }
    bool ok() const { return master_ >= 0 && watch_ >= 0; }
    const std::string& path() const { return path_; }

    // What the port sent since the last look.
    std::string received() {
        std::string s;
        char buf[256];
        for (ssize_t n; (n = ::read(master_, buf, sizeof buf)) > 0;) s.append(buf, size_t(n));
        return s;
    }
    // The port's line settings as the far end sees them: speed, and whether it is 8N1.
    int speed() const {
        termios t{};
        tcgetattr(master_, &t);
        switch (cfgetospeed(&t)) {
        case B9600: return 9600;
        case B38400: return 38400;
        case B115200: return 115200;
        default: return -1;
        }
    }
    bool eightNOne() const {
        termios t{};
        tcgetattr(master_, &t);
        return (t.c_cflag & CSIZE) == CS8 && !(t.c_cflag & PARENB) && !(t.c_cflag & CSTOPB);
    }
    // Sends bytes to the port and returns once they are there to be read.
    void send(const std::string& bytes) {
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
        pollfd p{watch_, POLLIN, 0};
        ASSERT_EQ(::poll(&p, 1, 5000), 1);
    }

private:
    int master_ = -1;
    int watch_ = -1;
    std::string path_;
};

// A board or receiver at the far end: notes the speed of every ping and answers it.
struct Responder {
    Pty pty;
    std::function<std::string(int baud)> answer = [](int) { return std::string(); };
    std::vector<int> pings;
    bool all8N1 = true;

    void serve() {
        const std::string got = pty.received();
        for (char c : got) {
            if (c != '\'') continue;
            pings.push_back(pty.speed());
            all8N1 = all8N1 && pty.eightNOne();
            const std::string a = answer(pty.speed());
            if (!a.empty()) pty.send(a);
        }
    }
};

class PtyProbeTest : public ::testing::Test, public PeripheralRig {
protected:
    void SetUp() override {
        ASSERT_TRUE(a.pty.ok() && b.pty.ok());
        fake.platform().serialPorts = &ports;
        host.os = "Win98";
        host.onTurn = [this] {
            a.serve();
            b.serve();
        };
    }
    Responder a, b;  // COM 1 and COM 2
    platform::LinuxSerialPorts ports{[this] { return std::vector<std::string>{a.pty.path(), b.pty.path()}; }};
};

TEST_F(PtyProbeTest, AnIO8AnsweringAt115200IsTheBoardAndTheSilentPortTheReceiver) {
    a.answer = [](int baud) { return std::string(baud == 115200 ? "Q" : ""); };
    devices.ScanCommPorts();
    EXPECT_EQ(a.pings, std::vector<int>{115200});
    EXPECT_EQ(b.pings, std::vector<int>{9600});
    EXPECT_TRUE(a.all8N1 && b.all8N1);
    EXPECT_EQ(devices.lists().RepeaterPort, 1);
    EXPECT_EQ(devices.lists().RepeaterKind, "IO8");
    EXPECT_EQ(devices.lists().RemotePort, 2);

    // The board takes the lamps at its speed; the receiver's frames become keys.
    sound("chkLPT").setValue(1);
    host.lamps.LeftValidLit = true;
    devices.UpdateRepeater();
    EXPECT_EQ(a.pty.received(), "IUY5RE2");
    EXPECT_EQ(a.pty.speed(), 115200);
    host.advance(1000);
    b.pty.send("N6E0006");
    devices.PollCommRemote();
    EXPECT_EQ(host.keys, std::vector<int>{platform::vk::Left});
}

TEST_F(PtyProbeTest, ARelayBoardAnsweringRAt9600IsFoundInTheSecondPass) {
    a.answer = [](int baud) { return std::string(baud == 9600 ? "R" : ""); };
    devices.ScanCommPorts();
    EXPECT_EQ(a.pings, (std::vector<int>{115200, 9600}));
    EXPECT_EQ(b.pings, (std::vector<int>{115200, 9600}));
    EXPECT_EQ(devices.lists().RepeaterPort, 1);
    EXPECT_EQ(devices.lists().RepeaterKind, "IOR4");
    EXPECT_EQ(devices.lists().RemotePort, 2);
}

TEST_F(PtyProbeTest, APortAnsweringRIsRejectedAsTheReceiver) {
    a.answer = [](int) { return std::string("R"); };
    b.answer = [](int) { return std::string("R"); };
    devices.ScanCommPorts();
    EXPECT_EQ(a.pings, (std::vector<int>{115200, 9600}));
    EXPECT_EQ(b.pings, std::vector<int>{9600});
    EXPECT_EQ(devices.lists().RepeaterKind, "IOR4");
    EXPECT_EQ(devices.lists().RemotePort, 0);
    EXPECT_EQ(devices.lists().USBRemotes, 0);
    EXPECT_FALSE(devices.lists().RemoteSComm->isOpen());
}

TEST(LinuxParallelPortTest, ThePortIsFoundByItsBaseAddressAndNoOtherAddressIsWritten) {
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("proc/parport0/base-addr")), "888\t1912\n");
    writeFile(dir.filePath(QStringLiteral("proc/parport1/base-addr")), "632\t1656\n");
    writeFile(dir.filePath(QStringLiteral("proc/parportx/base-addr")), "956\n");
    writeFile(dir.filePath(QStringLiteral("dev/parport0")), "");
    platform::LinuxParallelPort port(dir.filePath(QStringLiteral("proc")).toStdString(),
                                     dir.filePath(QStringLiteral("dev")).toStdString());
    EXPECT_EQ(port.deviceFor(0x378), dir.filePath(QStringLiteral("dev/parport0")).toStdString());
    EXPECT_EQ(port.deviceFor(0x278), dir.filePath(QStringLiteral("dev/parport1")).toStdString());
    EXPECT_EQ(port.deviceFor(0x3BC), "");
    EXPECT_TRUE(port.exists(0x378));
    EXPECT_FALSE(port.exists(0x3F8));

    port.write(0x3F8, 0xFF);
    EXPECT_FALSE(port.claimed());
    // A file that is no parallel port cannot be claimed: nothing reaches it.
    port.write(0x378, 0xFF);
    EXPECT_FALSE(port.claimed());
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("dev/parport0"))).size(), 0);
}

TEST(LinuxFtdiTest, WithoutDevicesNothingOpensAndEveryCallOnAMissingDeviceFailsQuietly) {
    platform::LinuxFtdi ftdi;
    EXPECT_GE(ftdi.deviceCount(), -1);
    std::string description;
    EXPECT_FALSE(ftdi.description(999, description));
    EXPECT_EQ(ftdi.openByDescription("No Such Device Here"), 0);
    EXPECT_EQ(ftdi.bytesWaiting(42), -1);
    uint8_t byte = 0;
    EXPECT_EQ(ftdi.read(42, &byte, 1), -1);
    EXPECT_EQ(ftdi.write(42, &byte, 1), -1);
    EXPECT_FALSE(ftdi.setBaudRate(42, 9600));
    ftdi.close(42);
}

}  // namespace
}  // namespace qor::test
