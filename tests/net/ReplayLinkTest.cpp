// The video-replay link against loopback clients and pseudo-terminals written from the frames'
// layout.
#include "links/ReplayLink.h"
#include "platform/linux/LinuxSerialPorts.h"
#include "tests/net/NetRig.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <memory>

namespace qor {
namespace {

using test::FakeLinkHost;
using test::UdpReceiver;
using test::WireClient;
using test::hex;
using test::splitFrames;
using test::waitFor;

// Takes an explicit length so every byte is kept, including the trailing "\x00" of the info
// frames, which a constructor reading up to the first null would drop.
QByteArray frame(const char* text, int length) {
    return QByteArray(text, length);
}

// The kind of a frame, told by its letters.
int kindOf(const QByteArray& f) {
    // Frames shorter than four bytes are kind 0, which also keeps the reads of f[1] to f[3] below
    // within the array.
    if (f.size() < 4) return 0;
    // The lights frame is told by its second byte alone and is tested first, so "\x01\x14R1..." is
    // kind 1 even though index 2 holds 'R', as a running clock frame's does.
    if (f[1] == 20) return 1;
    // Must come before the name tests: "\x01\x13N\x02..." is a clock frame (kind 2), while
    // "\x01\x13NL..." has 'L' rather than 2 at index 3, so it falls through to kind 5.
    if ((f[2] == 'N' || f[2] == 'R') && f[3] == 2) return 2;
    if (f[2] == 'D') return 3;
    if (f[2] == 'I') return 4;
    if (f[2] == 'N' && f[3] == 'L') return 5;
    if (f[2] == 'N' && f[3] == 'R') return 6;
    if (f[2] == 'M') return 7;
    return 0;
}

// A pseudo-terminal pair standing in for a serial device: the link opens the device end, the test
// reads the other.
class PtyPair {
public:
    // If openpty fails, master_ stays -1 and path_ stays empty, which the serial test checks
    // before using the pair.
    PtyPair() {
        char name[256] = {};
        int device = -1;
        if (openpty(&master_, &device, name, nullptr, nullptr) != 0) return;
        path_ = QString::fromLocal8Bit(name);
        ::close(device);
        // Non-blocking, so the loop in read() stops once nothing is waiting instead of hanging on
        // an idle line.
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    }
    ~PtyPair() {
        if (master_ >= 0) ::close(master_);
    }
    std::string path() const { return path_.toStdString(); }
    // The line's speed as the device end set it.
    speed_t speed() const {
        termios t{};
        // Gives 0 when the attributes cannot be read, which equals no real baud constant, so a
        // speed check then fails.
        return tcgetattr(master_, &t) == 0 ? cfgetospeed(&t) : 0;
    }
    // Everything the device end has written so far.
    QByteArray read() {
        // Appends into received_ and returns the whole buffer. Repeated calls return every byte
        // seen so far, which lets a later call show that nothing new arrived.
        char buffer[4096];
        ssize_t n = 0;
        while ((n = ::read(master_, buffer, sizeof buffer)) > 0) received_.append(buffer, n);
        return received_;
    }

private:
    int master_ = -1;
    QString path_;
    QByteArray received_;
};

class ReplayLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The ports lie inside the system's range for outgoing sockets: one found free can be
        // taken before it is bound, so another pair is tried.
        bool bound = false;
        // Up to ten pairs are tried. The ASSERTs stop the test at once if no free port is found at
        // all.
        for (int attempt = 0; attempt < 10 && !bound; ++attempt) {
            tcpPort = test::freeReplayPort();
            udpPort = test::freeReplayPort(tcpPort);
            ASSERT_NE(tcpPort, 0);
            ASSERT_NE(udpPort, 0);
            // Only the receiver's UDP bind is tested here. The TCP port is bound by the link when
            // it is validated below.
            bound = datagrams.bind(udpPort);
        }
        ASSERT_TRUE(bound);
        // Load comes before the validations, so the ports set below are the ones the test's
        // clients and receiver use.
        link.Load();
        // Every validation of the port binds the sending socket anew.
        datagrams.from = [this] { return link.udpSenderPort(); };
        link.ValidateTcpPort(QString::number(tcpPort));
        link.ValidateUdpPort(QString::number(udpPort));
    }
    void after(uint32_t ms) {
        // The fake clock moves first and the pump then runs the timers that have fallen due, so
        // one call can fire a whole resend tick.
        fake.clock.advance(ms);
        test::pump(fake);
    }
    WireClient& connectClient() { return test::connectClient(clients, link.slots(), tcpPort); }
    // The kinds of the datagrams heard since the last call, once `marker` (kind 7) has arrived.
    std::vector<int> datagramKindsUpToMarker() {
        // A kind-7 frame is sent as the marker. Once it is the last datagram heard, the frames
        // sent before it are assumed to be in the list.
        link.SendReplayMessage(7);
        EXPECT_TRUE(waitFor([&] { return !datagrams.datagrams.empty() && kindOf(datagrams.datagrams.back().data()) == 7; }));
        std::vector<int> kinds;
        for (const auto& d : datagrams.datagrams) kinds.push_back(kindOf(d.data()));
        datagrams.datagrams.clear();
        // Drops the marker itself, so callers see only the frames that preceded it.
        if (!kinds.empty()) kinds.pop_back();
        return kinds;
    }

    // Members are built in declaration order. fake, host, sendTimes and serialPorts must come
    // before link, which holds references to them.
    platform::FakePlatform fake;
    FakeLinkHost host{fake.clock};
    // Handed to the link, so a test can see whether any frame was built: it stays all zero while
    // replay is off.
    std::array<int32_t, 3> sendTimes{};
    // The machine's serial devices, COM 1 first: pseudo-terminals put there by a test.
    std::vector<std::string> devices;
    // The lambda reads devices each time it is called, so a test can put pseudo-terminals there
    // after the link exists.
    platform::LinuxSerialPorts serialPorts{[this] { return devices; }};
    ReplayLink link{fake.timers, serialPorts, host, NetAddresses::loopback(), sendTimes};
    UdpReceiver datagrams;
    std::vector<std::unique_ptr<WireClient>> clients;
    quint16 tcpPort = 0, udpPort = 0;
};

TEST_F(ReplayLinkTest, EveryFrameKindByteForByteOverTcpAndUdp) {
    WireClient& c = connectClient();
    LinkState& s = host.state;
    struct Case {
        const char* what;
        std::function<void()> set;
        int kind;
        QByteArray expected;
    };
    // Each setter starts with s = {} so no field from an earlier case leaks into the next. Cases
    // with an empty setter build frames that do not depend on the state.
    const Case cases[] = {
        {"lights: left valid, right off-target", [&] { s = {}; s.LeftValidLit = true; s.RightOffTargetLit = true; },
         1, frame("\x01\x14R1G0W1w0\x04", 11)},
        {"lights: right valid, left off-target", [&] { s = {}; s.RightValidLit = true; s.LeftOffTargetLit = true; },
         1, frame("\x01\x14R0G1W0w1\x04", 11)},
        {"clock halted with 10.000 s", [&] { s = {}; s.RemainingMs = 10000; s.ClockMinutes = 0; s.ClockSeconds = 10; },
         2, frame("\x01\x13N\x02 0:10\x04", 10)},
        {"clock running with 9.999 s",
         [&] { s = {}; s.ClockHalted = false; s.RemainingMs = 9999; s.ClockMinutes = 0; s.ClockSeconds = 9; },
         2, frame("\x01\x13R\x02 9.99\x04", 10)},
        {"clock with nothing left", [&] { s = {}; s.RemainingMs = 0; s.ClockMinutes = 0; s.ClockSeconds = 0; },
         2, frame("\x01\x13N\x02 0.00\x04", 10)},
        {"clock at 0.05", [&] { s = {}; s.RemainingMs = 50; s.ClockMinutes = 0; s.ClockSeconds = 0; },
         2, frame("\x01\x13N\x02 0.05\x04", 10)},
        {"clock at 12:05: the first digit of the minutes",
         [&] { s = {}; s.RemainingMs = 725000; s.ClockMinutes = 12; s.ClockSeconds = 5; },
         2, frame("\x01\x13N\x02 1:05\x04", 10)},
        {"score 5 left, 12 right, yellow right, red left, priority right, period 2",
         [&] {
             // In the expected frame the right score comes first: with left "5" and right "12" the
             // score field reads "12:05".
             s = {};
             s.ScoreLeft = "5"; s.ScoreRight = "12"; s.CardRight = 1; s.CardLeft = 2; s.Priority = 1; s.CurrentPeriod = 2;
         },
         3, frame("\x01\x13" "D\x02" "12:05\x02" "01000\x02" "00010\x02" "1\x02" "2\x02" "  \x04", 29)},
        {"score in team mode, relay bout 7, priority left",
         [&] { s = {}; s.TeamMode = true; s.TeamBout = 7; s.CurrentPeriod = 1; s.Priority = -1; s.ScoreLeft = "45"; },
         3, frame("\x01\x13" "D\x02" "00:45\x02" "00000\x02" "00000\x02" "2\x02" "7\x02" "  \x04", 29)},
        {"score during the priority minute",
         [&] { s = {}; s.InPriorityTime = true; s.CurrentPeriod = 3; },
         3, frame("\x01\x13" "D\x02" "00:00\x02" "00000\x02" "00000\x02" "0\x02" "X\x02" "  \x04", 29)},
        {"info: sabre", [&] { s = {}; s.Weapon = 2; }, 4, frame("\x01\x13I\x02" "0\x02" "2\x02" "0\x02" "0\x04\x00", 13)},
        {"info: foil", [&] { s = {}; s.Weapon = 0; }, 4, frame("\x01\x13I\x02" "0\x02" "3\x02" "0\x02" "0\x04\x00", 13)},
        {"info: epee", [&] { s = {}; s.Weapon = 1; }, 4, frame("\x01\x13I\x02" "0\x02" "1\x02" "0\x02" "0\x04\x00", 13)},
        {"left name", [] {}, 5, frame("\x01\x13NL\x02\x02\x02\x04", 8)},
        {"right name", [] {}, 6, frame("\x01\x13NR\x02\x02\x02\x04", 8)},
        {"MC", [] {}, 7, frame("\x01\x13MC\x02\x02\x02\x02\x04", 9)},
    };
    // Both receivers are cleared before each send, so each comparison sees only this case's frame.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        k.set();
        c.received.clear();
        datagrams.datagrams.clear();
        link.SendReplayMessage(k.kind);
        // TCP is a byte stream, so the wait is on a byte count. UDP carries the frame as a single
        // datagram, checked at index 0.
        ASSERT_TRUE(c.waitForBytes(k.expected.size()));
        EXPECT_EQ(hex(c.received), hex(k.expected));
        ASSERT_TRUE(datagrams.waitForDatagrams(1));
        EXPECT_EQ(hex(datagrams.datagrams[0].data()), hex(k.expected));
    }
}

TEST_F(ReplayLinkTest, LightsClockAndScoreAreRepeatedAfterSilenceAndTheOthersEveryTwelveSeconds) {
    // Each of the 1200 ms ticks below resends the lights, clock and score frames that have been
    // silent long enough.
    link.EnableResend();
    link.SendReplayMessage(1);
    link.SendReplayMessage(2);
    link.SendReplayMessage(3);
    EXPECT_EQ(datagramKindsUpToMarker(), (std::vector<int>{1, 2, 3}));
    // The lights and score went out at t=0. The clock is sent again here, at t=600.
    after(600);
    link.SendReplayMessage(2);  // the clock changed
    after(600);                 // first resend tick: the clock went out 600 ms ago
    // Order 2, 1, 3: the clock is the explicit send. At the tick at t=1200 only lights and score
    // are resent, because the clock was silent for just 600 ms.
    EXPECT_EQ(datagramKindsUpToMarker(), (std::vector<int>{2, 1, 3}));
    after(1200);
    // At t=2400 all three have been silent for 1200 ms, so all three are resent.
    EXPECT_EQ(datagramKindsUpToMarker(), (std::vector<int>{1, 2, 3}));
    // Ticks 3 to 9 each resend three frames: 7 × 3 = 21 datagrams.
    for (int tick = 3; tick < 10; ++tick) after(1200);
    EXPECT_EQ(datagramKindsUpToMarker().size(), 7u * 3u);
    // 600 + 600 + 1200 + 7 × 1200 + 1200 = 12000 ms, when kinds 4 to 7 follow the resend.
    after(1200);  // 12 s: the resend, then the periodic frames
    EXPECT_EQ(datagramKindsUpToMarker(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(ReplayLinkTest, WithVideoReplayOffNothingIsBuiltOrSent) {
    WireClient& c = connectClient();
    link.EnableResend();
    link.SetReplayOn(false);
    sendTimes = {};
    for (int kind = 1; kind <= 7; ++kind) link.SendReplayMessage(kind);
    // One periodic interval lets both the resend timer and the periodic timer fire while replay is
    // off.
    after(ReplayLink::kPeriodicMs);
    EXPECT_EQ(sendTimes, (std::array<int32_t, 3>{}));
    link.SetReplayOn(true);
    link.SendReplayMessage(1);
    ASSERT_TRUE(c.waitForBytes(11));
    // A single frame arrives, so nothing held back while replay was off is flushed when it comes
    // back on.
    EXPECT_EQ(splitFrames(c.received).size(), 1u);
    EXPECT_EQ(datagramKindsUpToMarker(), std::vector<int>{1});
}

TEST_F(ReplayLinkTest, TheSerialLineCarriesTheFramesOnTheChosenComPortAlone) {
    WireClient& c = connectClient();
    PtyPair com3, com4;
    ASSERT_FALSE(com3.path().empty());
    // COM 1 is index 0, so com3 is index 2. The first two paths do not exist and are never opened.
    devices = {"/nonexistent/tty1", "/nonexistent/tty2", com3.path(), com4.path()};
    link.SetCommPort(3);
    link.SetUseComm(true);
    EXPECT_TRUE(link.serialProblem().isEmpty());
    EXPECT_EQ(com3.speed(), speed_t(B38400));
    host.state.LeftValidLit = true;
    link.SendReplayMessage(1);
    link.SendReplayMessage(5);
    const QByteArray expected = frame("\x01\x14R1G0W0w0\x04", 11) + frame("\x01\x13NL\x02\x02\x02\x04", 8);
    // read() accumulates, so the wait ends once both frames have arrived.
    ASSERT_TRUE(waitFor([&] { return com3.read().size() >= expected.size(); }));
    EXPECT_EQ(hex(com3.read()), hex(expected));

    // Another COM port: the line is opened there again.
    link.SetCommPort(4);
    link.SendReplayMessage(7);
    ASSERT_TRUE(waitFor([&] { return com4.read().size() >= 9; }));
    EXPECT_EQ(hex(com4.read()), hex(frame("\x01\x13MC\x02\x02\x02\x02\x04", 9)));
    // com3's count is unchanged, so nothing more went to it after the switch to COM 4.
    EXPECT_EQ(com3.read().size(), expected.size());

    // The network heard none of it.
    link.SetUseComm(false);
    link.SendReplayMessage(4);
    ASSERT_TRUE(c.waitForBytes(13));
    // The client received only this frame, none of those sent while the serial line was in use.
    EXPECT_EQ(splitFrames(c.received).size(), 1u);
    EXPECT_EQ(datagramKindsUpToMarker(), std::vector<int>{4});
}

TEST_F(ReplayLinkTest, AComPortThatCannotBeOpenedIsReportedAndNothingIsSentAnywhere) {
    WireClient& c = connectClient();
    QString shown;
    link.onSerialProblem = [&](const QString& problem) { shown = problem; };
    // devices is empty here, so COM 9 has no device to open.
    link.SetCommPort(9);
    link.SetUseComm(true);
    EXPECT_FALSE(link.serialProblem().isEmpty());
    EXPECT_TRUE(shown.contains(QStringLiteral("COM9")));
    for (int kind = 1; kind <= 7; ++kind) link.SendReplayMessage(kind);
    // Back on the network, only what is sent from now on arrives.
    link.SetUseComm(false);
    // Turning the serial line off reports the problem again as an empty text.
    EXPECT_TRUE(shown.isEmpty());
    link.SendReplayMessage(3);
    ASSERT_TRUE(c.waitForBytes(29));
    EXPECT_EQ(splitFrames(c.received).size(), 1u);
    // The frames sent while the port was broken went nowhere, not even over the network.
    EXPECT_EQ(datagramKindsUpToMarker(), std::vector<int>{3});
}

TEST_F(ReplayLinkTest, PortsAreTakenFrom49152To65023Except50100) {
    struct Case {
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {"50101", true}, {"50228", true}, {" 50150 ", true}, {"50150.4", true},
        {"49152", true}, {"65023", true}, {"60000", true}, {"50229", true}, {"50099", true},
        {"50100", false}, {"49151", false}, {"65024", false}, {"65535", false}, {"49151.4", false},
        {"", false}, {"abc", false}, {"-50101", false}, {"1e9", false},
    };
    for (const Case& k : cases) {
        int port = 0;
        EXPECT_EQ(ReplayLink::PortAccepted(QString::fromLatin1(k.text), port), k.accepted) << k.text;
    }
    const QString udpBefore = link.ReplayUDPPort();
    // A refused port leaves the setting alone, and the previous port text is returned.
    EXPECT_EQ(link.ValidateUdpPort(QStringLiteral("49151")), udpBefore);
    EXPECT_EQ(link.ValidateUdpPort(QStringLiteral("50100")), udpBefore);
    EXPECT_EQ(link.ReplayUDPPort(), udpBefore);
    link.SendReplayMessage(2);
    EXPECT_EQ(datagramKindsUpToMarker(), std::vector<int>{2});
}

TEST_F(ReplayLinkTest, TheDatagramsGoToTheChosenUdpPort) {
    const quint16 other = test::freeReplayPort(udpPort);
    ASSERT_NE(other, 0);
    UdpReceiver moved;
    ASSERT_TRUE(moved.bind(other));
    EXPECT_EQ(link.ValidateUdpPort(QString::number(other)), QString::number(other));
    EXPECT_EQ(link.ReplayUDPPort(), QString::number(other));
    // Validation rebinds the link's sending socket, so the new receiver's source is read only
    // after it.
    moved.from = [this] { return link.udpSenderPort(); };
    link.SendReplayMessage(4);
    link.SendReplayMessage(5);
    ASSERT_TRUE(moved.waitForDatagrams(2));
    EXPECT_EQ(kindOf(moved.datagrams[0].data()), 4);
    EXPECT_EQ(kindOf(moved.datagrams[1].data()), 5);
    // The first receiver, still bound, hears nothing once the port has moved.
    EXPECT_TRUE(datagrams.datagrams.empty());
}

TEST_F(ReplayLinkTest, SeveralClientsEachReceiveEveryFrameAndATcpPortChangeDropsThem) {
    WireClient& a = connectClient();
    WireClient& b = connectClient();
    WireClient& c = connectClient();
    link.SendReplayMessage(3);
    for (WireClient* w : {&a, &b, &c}) EXPECT_TRUE(w->waitForBytes(29));

    // Any validation of the TCP port, even one that keeps it, ends every connection and makes slot
    // 0 listen on the port.
    EXPECT_EQ(link.ValidateTcpPort(QStringLiteral("1")), QString::number(tcpPort));
    for (WireClient* w : {&a, &b, &c}) EXPECT_TRUE(w->waitForClose());
    EXPECT_EQ(link.slots().listening(), 0);
    WireClient& d = connectClient();
    link.SendReplayMessage(1);
    EXPECT_TRUE(d.waitForBytes(11));
}

TEST_F(ReplayLinkTest, WhatAClientSendsIsDroppedAndAClientThatVanishesTroublesNobody) {
    WireClient& display = connectClient();
    WireClient& rogue = connectClient();
    // 8000 bytes of 0xFF, then four bytes shaped like a frame. The link reads all of them, as the
    // wait on 8004 bytes shows.
    rogue.send(QByteArray(8000, '\xFF'));
    rogue.send(QByteArray("\x01\x13I\x04"));
    ASSERT_TRUE(waitFor([&] { return link.slots().bytesRead(1) == 8000 + 4; }));
    rogue.close();
    // The rogue's slot is freed once it closes, leaving only the display connected.
    ASSERT_TRUE(waitFor([&] { return link.slots().connectedCount() == 1; }));
    link.SendReplayMessage(6);
    ASSERT_TRUE(display.waitForBytes(8));
    // The display holds exactly the right-name frame, with nothing from the rogue passed on.
    EXPECT_EQ(hex(display.received), hex(frame("\x01\x13NR\x02\x02\x02\x04", 8)));
    // The freed slot serves the next client.
    WireClient& next = connectClient();
    link.SendReplayMessage(7);
    EXPECT_TRUE(next.waitForBytes(9));
}

// When the serial line is opened: on the chosen COM port at 38400 baud while "Comm" is chosen and
// the link is on, again after the port changes, and closed otherwise.
TEST(ReplaySerialTest, TheLineIsOpenedWhileCommIsChosenAndTheLinkIsOn) {
    platform::FakePlatform fake;
    FakeLinkHost host{fake.clock};
    std::array<int32_t, 3> times{};
    // Only ports 2 and 5 are offered by the fake platform.
    fake.serialPorts.add(2);
    fake.serialPorts.add(5);
    ReplayLink link{fake.timers, fake.serialPorts, host, NetAddresses::loopback(), times};
    link.SetCommPort(2);
    EXPECT_TRUE(fake.serialPorts.openAttempts.empty());  // the network is chosen
    link.SetUseComm(true);
    // Each attempt records its port and baud rate.
    EXPECT_EQ(fake.serialPorts.openAttempts, (std::vector<std::pair<int, int>>{{2, 38400}}));
    EXPECT_TRUE(fake.serialPorts.device(2)->open);
    link.SetCommPort(5);
    EXPECT_FALSE(fake.serialPorts.device(2)->open);
    EXPECT_TRUE(fake.serialPorts.device(5)->open);
    // 65 is not offered, so the call neither opens anything nor closes COM 5.
    link.SetCommPort(65);  // not offered: the port in use stays
    EXPECT_EQ(link.commPort(), 5);
    link.SetReplayOn(false);
    EXPECT_FALSE(fake.serialPorts.device(5)->open);
    // Turning replay back on reopens the chosen port: the third open attempt.
    link.SetReplayOn(true);
    EXPECT_TRUE(fake.serialPorts.device(5)->open);
    link.SendReplayMessage(7);
    ASSERT_FALSE(fake.serialPorts.device(5)->writes.empty());
    EXPECT_EQ(fake.serialPorts.device(5)->writes.back().second, std::string("\x01\x13MC\x02\x02\x02\x02\x04", 9));
    // What the replay system sends back is read and dropped.
    fake.serialPorts.device(5)->send("ack");
    link.SendReplayMessage(7);
    // The incoming bytes were read and dropped during the send.
    EXPECT_TRUE(fake.serialPorts.device(5)->incoming.empty());
    link.SetUseComm(false);
    EXPECT_FALSE(fake.serialPorts.device(5)->open);
    // Three attempts: COM 2, COM 5, then COM 5 again after replay came back on. None was made for
    // 65.
    EXPECT_EQ(fake.serialPorts.openAttempts.size(), 3u);
}

}  // namespace
}  // namespace qor
