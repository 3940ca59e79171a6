// Loopback clients for the network links, written from the wire formats (bytes and lengths), and
// the small fixtures the link tests share.
#pragma once

#include "links/LinkState.h"
#include "links/SocketSlots.h"
#include "platform/fake/FakePlatform.h"

#include <QByteArray>
#include <QNetworkDatagram>
#include <QTcpSocket>
#include <QUdpSocket>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace qor::test {

// Bytes from their values.
inline QByteArray bytes(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values) b.append(char(uint8_t(v)));
    return b;
}

// Bytes as hexadecimal pairs, for readable comparisons.
inline std::string hex(const QByteArray& b) {
    return b.toHex(' ').toStdString();
}

// Runs the event loop (not the fake timers) until `done` holds or `ms` of real time have passed
// (long enough for a loaded machine running the sanitizer build: it only ends early when it holds);
// true when it holds. Loopback traffic needs the loop to run on both ends.
bool waitFor(const std::function<bool()>& done, int ms = 15000);
// Runs the fake platform's pump once: the fake timers that are due fire.
void pump(platform::FakePlatform& fake);

// A TCP client of the scoreboard or of the replay server.
class WireClient {
public:
    WireClient();
    // Connects to 127.0.0.1:port; false when the connection is refused or fails.
    bool connectTo(quint16 port);
    bool connected() const { return socket.state() == QAbstractSocket::ConnectedState; }
    void send(const QByteArray& bytes);
    // Waits until at least n bytes have arrived since the client connected.
    bool waitForBytes(qsizetype n, int ms = 15000);
    // Waits until the server has closed the connection.
    bool waitForClose(int ms = 15000);
    void close() { socket.abort(); }

    // Every byte received so far (read as it arrives).
    QByteArray received;
    QTcpSocket socket;
};

// A new client in `clients`, connected to 127.0.0.1:port and seen connected by the server's slots.
WireClient& connectClient(std::vector<std::unique_ptr<WireClient>>& clients, SocketSlots& slots, quint16 port);

// The scoreboard's packets, split off a byte stream by their type and length: type 2 is 11 bytes,
// 3 is 5, 4 is 10, 5 is 6, 7 is 7. An unknown type ends the split (and is reported by `bad`);
// `consumed` tells how many bytes the whole packets took.
std::vector<QByteArray> splitPackets(const QByteArray& stream, bool* bad = nullptr, qsizetype* consumed = nullptr);
// The video-replay frames in a byte stream: SOH up to EOT, and the info frame's trailing 0.
std::vector<QByteArray> splitFrames(const QByteArray& stream);

// A UDP receiver on 127.0.0.1.
class UdpReceiver {
public:
    UdpReceiver();
    // Binds the port exclusively; false when it is taken.
    bool bind(quint16 port);
    bool waitForDatagrams(size_t n, int ms = 15000);
    std::vector<QNetworkDatagram> datagrams;
    QUdpSocket socket;
    // When set, only the datagrams sent from the port it gives as they arrive are kept: those of
    // the program under test, not of another one on the machine that aims at the same port.
    std::function<quint16()> from;
};

// The ports a scoreboard with its default settings uses: its strip's, and its video-replay ports.
// Another scoreboard running on the machine sends to them whether or not anything listens, so a
// test never picks them for what it counts.
constexpr int kDefaultStrip = 1;
constexpr quint16 kDefaultReplayUdpPort = 50101, kDefaultReplayTcpPort = 50102;

// A strip number (2 to 64, not `other`) whose TCP port 65537 - 2n and UDP port 65536 - 2n are
// free on loopback now; 0 when none is.
int freeStrip(int other = 0);
// A port of the video-replay range (50103 to 50228, not `other`) free on loopback now for TCP and
// UDP; 0 when none is.
quint16 freeReplayPort(quint16 other = 0);
// A port free for TCP and UDP on loopback from 55000 to 64999, beyond the replay lists' ports, or 0.
quint16 freeHighReplayPort();

// The program's side of the links, on the fake clock.
class FakeLinkHost : public LinkHost {
public:
    explicit FakeLinkHost(platform::FakeClock& clock) : clock_(clock) {}
    LinkState linkState() override { return state; }
    int32_t milliseconds() override { return int32_t(clock_.tickCount()); }
    bool netRemoteAllowed() override { return allowed; }

    LinkState state;
    bool allowed = true;

private:
    platform::FakeClock& clock_;
};

}  // namespace qor::test
