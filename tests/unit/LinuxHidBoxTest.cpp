// The Linux scoring box: the input reports a descriptor declares, and the search, reads, flush
// and close on a device node. A named pipe stands in for the hidraw node, with the descriptor in
// a sysfs tree of the test's own.
#include "platform/linux/HidDescriptor.h"
#include "platform/linux/LinuxHidBox.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace qor::platform {
namespace {

using Bytes = std::vector<uint8_t>;

// A box without numbered reports: 6 data bytes (status, sequence and two sample pairs follow the
// id the system leaves out).
const Bytes kPlainBox = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x75, 0x08, 0x95, 0x06, 0x81, 0x02, 0xC0};
// Two numbered input reports of 6 and 64 data bytes, and an output report.
const Bytes kNumberedBox = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x01, 0x75, 0x08, 0x95, 0x06, 0x81,
                            0x02, 0x85, 0x02, 0x95, 0x40, 0x81, 0x02, 0x85, 0x03, 0x95, 0x80, 0x91, 0x02, 0xC0};

TEST(HidDescriptor, InputReportLengthAndNumbering) {
    struct Case {
        const char* what;
        Bytes descriptor;
        int length;
        bool numbered;
    };
    const Case cases[] = {
        {"plain reports", kPlainBox, 7, false},
        {"numbered reports, the longest counts", kNumberedBox, 65, true},
        {"bit fields round up to bytes", {0x75, 0x01, 0x95, 0x03, 0x81, 0x02, 0x75, 0x01, 0x95, 0x02, 0x81, 0x03}, 2, false},
        {"output and feature reports only", {0x75, 0x08, 0x95, 0x08, 0x91, 0x02, 0xB1, 0x02}, 0, false},
        {"push and pop keep the sizes",
         {0x75, 0x08, 0x95, 0x04, 0xA4, 0x75, 0x10, 0x95, 0x0A, 0xB4, 0x81, 0x02}, 5, false},
        {"four-byte item", {0x75, 0x08, 0x97, 0x02, 0x00, 0x00, 0x00, 0x81, 0x02}, 3, false},
        {"long item skipped", {0xFE, 0x02, 0x10, 0xAA, 0xBB, 0x75, 0x08, 0x95, 0x03, 0x81, 0x02}, 4, false},
        {"cut off in the middle of an item", {0x75, 0x08, 0x95, 0x02, 0x81, 0x02, 0x95}, 3, false},
        {"empty", {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const InputReportLayout layout = parseInputReports(c.descriptor.data(), c.descriptor.size());
        EXPECT_EQ(layout.length, c.length);
        EXPECT_EQ(layout.numbered, c.numbered);
    }
}

class LinuxHidBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        node = (dir.path() + QStringLiteral("/hidraw7")).toStdString();
        ASSERT_EQ(mkfifo(node.c_str(), 0600), 0);
    }
    void TearDown() override {
        if (writer >= 0) ::close(writer);
    }

    void describe(const Bytes& descriptor) {
        const QString folder = dir.path() + QStringLiteral("/sys/hidraw7/device");
        QDir().mkpath(folder);
        QFile f(folder + QStringLiteral("/report_descriptor"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(descriptor.data()), qint64(descriptor.size()));
    }
    LinuxHidBox makeBox(std::vector<LinuxHidBox::Device> devices) {
        return LinuxHidBox([devices] { return devices; }, (dir.path() + QStringLiteral("/sys")).toStdString());
    }
    // The box's end of the pipe is open; this is the device's end.
    void send(const Bytes& report) {
        if (writer < 0) writer = ::open(node.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(writer, 0);
        ASSERT_EQ(::write(writer, report.data(), report.size()), ssize_t(report.size()));
    }

    QTemporaryDir dir;
    std::string node;
    int writer = -1;
};

TEST_F(LinuxHidBoxTest, FindsTheBoxByVendorAndProductAndAddsTheLeftOutReportId) {
    describe(kPlainBox);
    LinuxHidBox box = makeBox({{"/dev/null-keyboard", 0x046D, 0xC31C},
                               {"/dev/null-other-product", 0x04BC, 0xC002},
                               {node, 0x04BC, 0xC001},
                               {node, 0x04BC, 0xC001}});
    ASSERT_TRUE(box.open(0x04BC, 0xC001));
    // The keyboard and the other product are passed over; the box's node is tried once.
    EXPECT_EQ(box.devicesPassedOver(), 2);
    EXPECT_TRUE(box.isOpen());
    EXPECT_EQ(box.inputReportLength(), 7);
    // A program started from here never inherits the box.
    EXPECT_TRUE(fcntl(box.fileDescriptor(), F_GETFD) & FD_CLOEXEC);
    EXPECT_FALSE(box.setInputBuffers(128));

    send({0x00, 0x2A, 0x01, 0x02, 0x03, 0x04});
    Bytes report;
    ASSERT_EQ(box.read(report, 1280), HidBox::Read::Ok);
    EXPECT_EQ(report, (Bytes{0x00, 0x00, 0x2A, 0x01, 0x02, 0x03, 0x04}));

    EXPECT_EQ(box.read(report, 0), HidBox::Read::Timeout);

    send({0x00, 0x01, 0, 0, 0, 0});
    send({0x00, 0x02, 0, 0, 0, 0});
    box.flush();
    EXPECT_EQ(box.read(report, 0), HidBox::Read::Timeout);

    box.close();
    EXPECT_FALSE(box.isOpen());
    EXPECT_EQ(box.inputReportLength(), 0);
    EXPECT_EQ(box.read(report, 0), HidBox::Read::Error);
}

TEST_F(LinuxHidBoxTest, NumberedReportsKeepTheirIdAndShortOnesComeAsTheyCameNeverFilledUp) {
    describe(kNumberedBox);
    LinuxHidBox box = makeBox({{node, 0x04BC, 0xC001}});
    ASSERT_TRUE(box.open(0x04BC, 0xC001));
    EXPECT_EQ(box.devicesPassedOver(), 0);
    EXPECT_EQ(box.inputReportLength(), 65);
    send({0x01, 0x00, 0x07, 0x11, 0x22, 0x33, 0x44});
    Bytes report;
    EXPECT_EQ(box.read(report, 1280), HidBox::Read::Short);
    EXPECT_EQ(report, (Bytes{0x01, 0x00, 0x07, 0x11, 0x22, 0x33, 0x44}));

    Bytes whole(65, 0x05);
    whole[0] = 0x01;
    send(whole);
    ASSERT_EQ(box.read(report, 1280), HidBox::Read::Ok);
    EXPECT_EQ(report, whole);
}

TEST_F(LinuxHidBoxTest, BoxThatCannotBeOpenedOrDescribedIsNotTheBox) {
    // No descriptor anywhere: the node opens but its reports are unknown.
    LinuxHidBox box = makeBox({{node, 0x04BC, 0xC001}, {"/nonexistent/hidraw0", 0x04BC, 0xC001}});
    EXPECT_FALSE(box.open(0x04BC, 0xC001));
    EXPECT_EQ(box.devicesPassedOver(), 2);
    EXPECT_FALSE(box.isOpen());
    EXPECT_EQ(box.fileDescriptor(), -1);

    LinuxHidBox none = makeBox({});
    EXPECT_FALSE(none.open(0x04BC, 0xC001));
    EXPECT_EQ(none.devicesPassedOver(), 0);
}

TEST_F(LinuxHidBoxTest, OpeningAgainClosesTheOldHandleFirst) {
    describe(kPlainBox);
    LinuxHidBox box = makeBox({{node, 0x04BC, 0xC001}});
    ASSERT_TRUE(box.open(0x04BC, 0xC001));
    const int first = box.fileDescriptor();
    ASSERT_TRUE(box.open(0x04BC, 0xC001));
    // The old descriptor was closed before the new one was taken, so its number is free again.
    EXPECT_EQ(box.fileDescriptor(), first);
}

TEST(LinuxHidDevices, ListingTheAttachedDevicesNeverFails) {
    for (const LinuxHidBox::Device& d : enumerateHidDevices()) EXPECT_FALSE(d.path.empty());
}

}  // namespace
}  // namespace qor::platform
