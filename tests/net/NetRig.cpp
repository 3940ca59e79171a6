/*
 * Test helpers that drive real loopback sockets from the test thread. waitFor runs the Qt event
 * loop until a predicate holds or a deadline passes, and every other wait here is built on it.
 * WireClient and UdpReceiver collect incoming data in readyRead handlers, so their buffers grow
 * only while the event loop runs, for example inside waitFor. splitPackets and splitFrames cut a
 * collected stream into units by type byte or by end marker. The port pickers probe loopback by
 * binding a throwaway TCP server and UDP socket, each of which releases the port when it is
 * destroyed.
 */
#include "tests/net/NetRig.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTimer>

#include <gtest/gtest.h>

#include <unistd.h>

namespace qor::test {

bool waitFor(const std::function<bool()>& done, int ms) {
    QDeadlineTimer deadline(ms);
    // Wakes the wait now and then, so that the deadline is seen even when nothing arrives.
    QTimer wake;
    wake.start(5);
    while (!done()) {
        // The deadline is checked only after done() has failed, so a condition that already holds
        // returns true even when ms is 0.
        if (deadline.hasExpired()) return false;
        // WaitForMoreEvents blocks instead of spinning, and the 5 ms timer limits each block so
        // that the loop comes back to the deadline check.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void pump(platform::FakePlatform& fake) {
    fake.pump.processEvents();
}

WireClient::WireClient() {
    // Everything readable is appended, so received keeps growing until a test clears it.
    QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [this] { received += socket.readAll(); });
}

bool WireClient::connectTo(quint16 port) {
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    bool failed = false;
    // failed is a stack variable captured by reference, so this connection is removed before the
    // method returns; otherwise a later error would write into a dead frame.
    const auto conn = QObject::connect(&socket, &QTcpSocket::errorOccurred, &socket, [&failed] { failed = true; });
    // Returns on whichever comes first, success or an error, and otherwise after waitFor's default
    // 15 s.
    waitFor([&] { return failed || connected(); });
    QObject::disconnect(conn);
    // Success needs both checks: the socket is connected and no error was reported during the
    // wait.
    return connected() && !failed;
}

void WireClient::send(const QByteArray& bytes) {
    socket.write(bytes);
    // flush writes what it can at once, without waiting for the event loop.
    socket.flush();
}

bool WireClient::waitForBytes(qsizetype n, int ms) {
    return waitFor([&] { return received.size() >= n; }, ms);
}

bool WireClient::waitForClose(int ms) {
    return waitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, ms);
}

WireClient& connectClient(std::vector<std::unique_ptr<WireClient>>& clients, SocketSlots& slots, quint16 port) {
    clients.push_back(std::make_unique<WireClient>());
    WireClient& c = *clients.back();
    // The count is taken before connecting because the client can see itself connected before the
    // server has accepted. Waiting for exactly one more server-side connection closes that gap.
    const int before = slots.connectedCount();
    EXPECT_TRUE(c.connectTo(port));
    EXPECT_TRUE(waitFor([&] { return slots.connectedCount() == before + 1; }));
    return c;
}

std::vector<QByteArray> splitPackets(const QByteArray& stream, bool* bad, qsizetype* consumed) {
    std::vector<QByteArray> packets;
    if (bad) *bad = false;
    qsizetype at = 0;
    // Tell's destructor stores the offset in consumed on every return path: the unknown-type
    // return, the break on a partial packet and the normal end.
    struct Tell {
        qsizetype& at;
        qsizetype* out;
        ~Tell() {
            if (out) *out = at;
        }
    } tell{at, consumed};
    while (at < stream.size()) {
        qsizetype length = 0;
        // The byte is cast to uint8_t so that values above 127 reach default rather than being
        // read as negative.
        switch (uint8_t(stream[at])) {
        case 2: length = 11; break;
        case 3: length = 5; break;
        case 4: length = 10; break;
        case 5: length = 6; break;
        case 7: length = 7; break;
        default:
            if (bad) *bad = true;
            return packets;
        }
        // A partial packet is left unconsumed. For example, 11 bytes of type 2 followed by 3 bytes
        // of type 3 give one packet and a consumed value of 11.
        if (at + length > stream.size()) break;  // the rest has not arrived yet
        packets.push_back(stream.mid(at, length));
        at += length;
    }
    return packets;
}

std::vector<QByteArray> splitFrames(const QByteArray& stream) {
    std::vector<QByteArray> frames;
    qsizetype at = 0;
    while (at < stream.size()) {
        const qsizetype end = stream.indexOf('\x04', at);
        // Bytes after the last EOT form no frame and are dropped.
        if (end < 0) break;
        qsizetype next = end + 1;
        // The info frame ("I") ends with one more byte, 0.
        if (end - at >= 2 && stream[at + 2] == 'I' && next < stream.size() && stream[next] == '\0') ++next;
        frames.push_back(stream.mid(at, next - at));
        at = next;
    }
    return frames;
}

UdpReceiver::UdpReceiver() {
    QObject::connect(&socket, &QUdpSocket::readyRead, &socket, [this] {
        while (socket.hasPendingDatagrams()) {
            QNetworkDatagram d = socket.receiveDatagram();
            // from() is called for each datagram, so a sender port that changes, as after a strip
            // change, is read fresh.
            if (!from || d.senderPort() == from()) datagrams.push_back(std::move(d));
        }
    });
}

bool UdpReceiver::bind(quint16 port) {
    // DontShareAddress makes the bind fail when another socket holds the port, instead of sharing
    // it.
    return socket.bind(QHostAddress(QHostAddress::LocalHost), port, QUdpSocket::DontShareAddress);
}

bool UdpReceiver::waitForDatagrams(size_t n, int ms) {
    return waitFor([&] { return datagrams.size() >= n; }, ms);
}

namespace {

bool tcpFree(quint16 port) {
    QTcpServer probe;
    // The probe closes when it returns, so "free" only means free at this moment; another process
    // can take the port before the caller binds it.
    return probe.listen(QHostAddress(QHostAddress::LocalHost), port);
}

bool udpFree(quint16 port) {
    QUdpSocket probe;
    return probe.bind(QHostAddress(QHostAddress::LocalHost), port, QUdpSocket::DontShareAddress);
}

}  // namespace

int freeStrip(int other) {
    // Tests run in parallel: each process starts looking at a strip of its own, and each call
    // further on, so that a caller whose pick was taken meanwhile gets another.
    static int calls = 0;
    // For pid 1000 the first call starts at 1000 % 64 = 40, giving strip 41 (TCP 65455, UDP
    // 65454). The next call starts at 1037 % 64 = 13, giving strip 14.
    const int start = int((getpid() + 37 * calls++) % 64);
    for (int k = 0; k < 64; ++k) {
        const int n = 1 + (start + k) % 64;
        if (n == other || n == kDefaultStrip) continue;
        if (tcpFree(quint16(65537 - 2 * n)) && udpFree(quint16(65536 - 2 * n))) return n;
    }
    // Returned only when every strip from 2 to 64 other than other failed a probe.
    return 0;
}

quint16 freeReplayPort(quint16 other) {
    // Each call starts further on, so that a caller whose pick was taken meanwhile gets another.
    static int calls = 0;
    const int start = int((getpid() + 37 * calls++) % 128);
    for (int k = 0; k < 128; ++k) {
        // The offsets 0 to 127 give ports 50101 to 50228; the first two are skipped below as the
        // defaults.
        const auto p = quint16(50101 + (start + k) % 128);
        if (p == other || p == kDefaultReplayUdpPort || p == kDefaultReplayTcpPort) continue;
        if (tcpFree(p) && udpFree(p)) return p;
    }
    return 0;
}

quint16 freeHighReplayPort() {
    // There is no call counter here, so within one process every call begins its search at the
    // same port.
    const int start = int(getpid() % 10000);
    for (int k = 0; k < 10000; ++k) {
        const auto p = quint16(55000 + (start + k) % 10000);
        if (tcpFree(p) && udpFree(p)) return p;
    }
    return 0;
}

}  // namespace qor::test
