// The scoreboard's network server against loopback clients written from the packets' layout.
#include "links/ClientPackets.h"
#include "links/NetServer.h"
#include "tests/net/NetRig.h"

#include <QTcpServer>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

namespace qor {
namespace {

using test::FakeLinkHost;
using test::bytes;
using test::hex;
using test::UdpReceiver;
using test::WireClient;
using test::splitPackets;
using test::waitFor;

// A state packet (its cue is byte 9), a lights packet (byte 3) and a clock packet (byte 7), each
// without a sound (255).
void expectStateLightsClockWithoutSound(const std::vector<QByteArray>& packets) {
    // The sizes of packets are fixed by splitPackets; each check reads a type byte and then the
    // sound byte at that type's index.
    ASSERT_EQ(packets.size(), 3u);
    EXPECT_EQ(packets[0][0], 2);
    EXPECT_EQ(uint8_t(packets[0][9]), 255);
    EXPECT_EQ(packets[1][0], 3);
    EXPECT_EQ(uint8_t(packets[1][3]), 255);
    EXPECT_EQ(packets[2][0], 4);
    EXPECT_EQ(uint8_t(packets[2][7]), 255);
}

// The ports a test picks keep clear of those a scoreboard with its default settings aims at.
TEST(TestPorts, KeepClearOfTheDefaultStripAndReplayPorts) {
    // Each call moves its start by 37, so 200 calls begin from many different points in both
    // ranges, and none may return a default.
    for (int call = 0; call < 200; ++call) {
        const quint16 port = test::freeReplayPort();
        EXPECT_NE(port, test::kDefaultReplayUdpPort);
        EXPECT_NE(port, test::kDefaultReplayTcpPort);
    }
    for (int call = 0; call < 200; ++call) EXPECT_NE(test::freeStrip(), test::kDefaultStrip);
}

class NetServerTest : public ::testing::Test {
protected:
    // Each test takes its own free strip, so tests running in parallel processes do not share
    // ports.
    void SetUp() override {
        strip = test::freeStrip();
        ASSERT_NE(strip, 0) << "no free strip ports on loopback";
        server.Load();
        server.ApplyStripPorts(strip);
        // announcePort() is read after ApplyStripPorts, so it is the chosen strip's announcement
        // port (65536 - 2 * strip).
        ASSERT_TRUE(announcements.bind(server.announcePort()));
        // Only datagrams sent from the server's TCP port are counted, so another scoreboard aiming
        // at the same port is ignored.
        announcements.from = [this] { return server.tcpPort(); };
    }

    // Lets ms pass on the fake clock and runs the timers that are due.
    void after(uint32_t ms) {
        // This moves only the fake clock; the pump fires the fake timers that are due. Socket
        // traffic still needs waitFor to run the real event loop.
        fake.clock.advance(ms);
        test::pump(fake);
    }
    // Two announcement ticks: the network has started and slot 0 listens.
    void startNetwork() {
        after(NetServer::kAnnounceMs);
        after(NetServer::kAnnounceMs);
        ASSERT_TRUE(server.NetworkStarted());
    }
    // A new client, connected and seen by the server; the slots are re-armed afterwards.
    WireClient& connectClient(bool rearm = true) {
        WireClient& c = test::connectClient(clients, server.slots(), server.tcpPort());
        // KeepAlive sends no bytes but re-arms the slots, so the next connectClient finds a slot
        // listening.
        if (rearm) server.SendClientPacket(packet_type::KeepAlive, 0);
        return c;
    }
    // Every packet a client has received, once the rest packet sent last has arrived.
    std::vector<QByteArray> packetsUpToMarker(WireClient& c, int marker = 59) {
        // The rest packet is a marker. Because TCP keeps order, once it has arrived every earlier
        // packet has arrived too. It is then removed by pop_back, and received is cleared for the
        // next call.
        server.SendClientPacket(packet_type::Rest, marker);
        const QByteArray m = RestPacket(marker);
        EXPECT_TRUE(waitFor([&] { return c.received.endsWith(m); }));
        bool bad = false;
        auto packets = splitPackets(c.received, &bad);
        EXPECT_FALSE(bad) << c.received.toHex().constData();
        c.received.clear();
        if (!packets.empty()) packets.pop_back();
        return packets;
    }

    // Members are constructed in declaration order: host needs fake.clock, and server needs
    // fake.timers and host, so fake must come first.
    platform::FakePlatform fake;
    FakeLinkHost host{fake.clock};
    NetServer server{fake.timers, host, NetAddresses::loopback()};
    UdpReceiver announcements;
    std::vector<std::unique_ptr<WireClient>> clients;
    int strip = 0;
};

TEST_F(NetServerTest, EveryFiveSecondsTheAddressAndTheTagGoFromTheStripsPortToTheNextLowerOne) {
    // One millisecond short of the period must give no announcement; the last millisecond fires
    // it.
    after(NetServer::kAnnounceMs - 1);
    EXPECT_TRUE(announcements.datagrams.empty());
    after(1);
    // Each tick sends two datagrams: the address first, then the tag.
    ASSERT_TRUE(announcements.waitForDatagrams(2));
    EXPECT_EQ(announcements.datagrams[0].data(), QByteArray("127.0.0.1"));
    EXPECT_EQ(announcements.datagrams[1].data(), QByteArray("##QOR20"));
    // For strip 3 the datagrams go from port 65531 to port 65530.
    EXPECT_EQ(announcements.datagrams[0].senderPort(), 65537 - 2 * strip);
    EXPECT_EQ(server.announcePort(), 65536 - 2 * strip);
    after(NetServer::kAnnounceMs);
    ASSERT_TRUE(announcements.waitForDatagrams(4));
    // Index 3 is the second tick's tag, the fourth datagram in all.
    EXPECT_EQ(announcements.datagrams[3].data(), QByteArray("##QOR20"));
}

TEST_F(NetServerTest, TheFirstAnnouncementOnlyStartsTheNetworkAndTheSecondMakesASlotListen) {
    WireClient early;
    // Before any tick nothing listens on the strip's TCP port.
    EXPECT_FALSE(early.connectTo(server.tcpPort()));
    after(NetServer::kAnnounceMs);
    EXPECT_TRUE(server.NetworkStarted());
    WireClient tooSoon;
    EXPECT_FALSE(tooSoon.connectTo(server.tcpPort()));
    after(NetServer::kAnnounceMs);
    EXPECT_EQ(server.slots().listening(), 0);
    WireClient first;
    EXPECT_TRUE(first.connectTo(server.tcpPort()));
    EXPECT_EQ(server.tcpPort(), 65537 - 2 * strip);
}

TEST_F(NetServerTest, AClientTakesTheListenerAndTheNextPacketOrTickGivesItToTheLowestFreeSlot) {
    startNetwork();
    connectClient(false);
    EXPECT_TRUE(server.slots().connected(0));
    // The connected client has taken the listener, so no slot listens until something re-arms the
    // slots.
    EXPECT_EQ(server.slots().listening(), -1);
    WireClient refused;
    EXPECT_FALSE(refused.connectTo(server.tcpPort()));

    // Type 1 sends nothing, yet re-arms the slots.
    server.SendClientPacket(packet_type::KeepAlive, 0);
    EXPECT_EQ(server.slots().listening(), 1);
    connectClient(false);
    EXPECT_TRUE(server.slots().connected(1));
    // The announcement tick re-arms the slots just as a packet does, and moves the listener to
    // slot 2.
    after(NetServer::kAnnounceMs);
    EXPECT_EQ(server.slots().listening(), 2);

    // A slot that frees up below the listener stays closed while the listener waits.
    clients[0]->close();
    ASSERT_TRUE(waitFor([&] { return !server.slots().connected(0); }));
    server.SendClientPacket(packet_type::KeepAlive, 0);
    EXPECT_EQ(server.slots().listening(), 2);
    connectClient();
    EXPECT_TRUE(server.slots().connected(2));
    // Once slot 2 is taken, the re-arm picks the lowest free slot, which is 0.
    EXPECT_EQ(server.slots().listening(), 0);

    // Every packet sent to clients[1] so far was a KeepAlive, which carries no bytes.
    EXPECT_TRUE(packetsUpToMarker(*clients[1]).empty());
}

TEST_F(NetServerTest, APortHeldElsewhereIsTriedOncePerPacketAndTakenOnceItIsFree) {
    QTcpServer holder;
    // The holder keeps the strip's port busy, so every attempt to listen is refused.
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, server.tcpPort()));
    startNetwork();
    EXPECT_EQ(server.slots().listening(), -1);
    // Every slot is closed; the port refuses the first, and the others are not tried again.
    const int before = server.slots().listenRefusals();
    server.SendClientPacket(packet_type::State, 255);
    // Exactly one refusal is added per packet, even though every slot is closed.
    EXPECT_EQ(server.slots().listenRefusals(), before + 1);
    EXPECT_EQ(server.slots().listening(), -1);
    holder.close();
    server.SendClientPacket(packet_type::KeepAlive, 0);
    EXPECT_EQ(server.slots().listening(), 0);
    connectClient();
    EXPECT_TRUE(server.slots().connected(0));
}

TEST_F(NetServerTest, EachPacketTypeCarriesTheBoutByteForByte) {
    startNetwork();
    WireClient& c = connectClient();
    LinkState& s = host.state;

    struct Case {
        const char* what;
        std::function<void()> set;
        int type, argument;
        QByteArray expected;
    };
    const Case cases[] = {
        {"state: halted, hit sounds on, priority left, yellow left, red right, 3 periods",
         [&] {
             // Each case starts from LinkState{}, so fields set by an earlier case cannot leak
             // into it.
             s = LinkState{};
             s.PacketSeq = 7; s.ClockHalted = true; s.HitSoundOn = true; s.Priority = -1;
             s.CardLeft = 1; s.CardRight = 2; s.NumPeriods = 3;
             // Byte 1 of the expected packet is PacketSeq (7); the argument 5 appears at index 9;
             // the score texts "5" and "12" become the bytes 5 and 12.
             s.ScoreLeft = "5"; s.ScoreRight = "12"; s.Weapon = 2;
         },
         2, 5, bytes({2, 7, 1 | 2 | 4 | 16 | 128, 3, 5, 12, 0, 0, 2, 5, 0})},
        {"state: running, priority right, red left, yellow right, relay bout 4, flipped, priority minute",
         [&] {
             s = LinkState{};
             s.PacketSeq = 255; s.ClockHalted = false; s.HitSoundOn = false; s.Priority = 1;
             s.CardLeft = 2; s.CardRight = 1; s.NumPeriods = 1; s.TeamBout = 4; s.SidesFlipped = true;
             s.InPriorityTime = true; s.ScoreLeft = "15"; s.ScoreRight = "0"; s.Weapon = 1;
         },
         2, 255, bytes({2, 255, 8 | 32 | 64, 209, 15, 0, 0, 0, 1, 255, 0})},
        {"state: a score that is no number or too big is 0",
         [&] {
             s = LinkState{};
             // Neither "x" nor "300" fits in a score byte, so both become 0 in the expected bytes.
             s.ScoreLeft = "x"; s.ScoreRight = "300";
         },
         2, 254, bytes({2, 0, 1 | 2, 1, 0, 0, 0, 0, 0, 254, 0})},
        {"lights: left valid, right off-target, left fault",
         [&] {
             s = LinkState{};
             s.PacketSeq = 9; s.LeftValidLit = true; s.RightOffTargetLit = true; s.LeftFaultLit = true;
         },
         3, 1, bytes({3, 9, 1 | 4 | 64, 1, 0})},
        {"lights: right valid, left off-target, both blocking, right fault",
         [&] {
             s = LinkState{};
             s.RightValidLit = true; s.LeftOffTargetLit = true; s.LeftBlockingLit = true;
             s.RightBlockingLit = true; s.RightFaultLit = true;
         },
         3, 255, bytes({3, 0, 8 | 2 | 16 | 32 | 128, 255, 0})},
        {"clock halted at 1:05.37: hundredths",
         [&] {
             s = LinkState{};
             // With the clock halted, 65370 ms gives 370 ms past the second, sent as hundredths:
             // 37.
             s.PacketSeq = 3; s.ClockHalted = true; s.RemainingMs = 65370; s.ClockMinutes = 1; s.ClockSeconds = 5;
             s.CurrentPeriod = 2; s.NonCombatState = 1;
         },
         4, 255, bytes({4, 3, 1, 5, 37, 2, 0, 255, 1, 0})},
        {"clock running at 1:05.37: tenths",
         [&] {
             s = LinkState{};
             // With the clock running, the same 370 ms is sent as tenths: 3.
             s.ClockHalted = false; s.RemainingMs = 65370; s.ClockMinutes = 1; s.ClockSeconds = 5;
         },
         4, 9, bytes({4, 0, 1, 5, 3, 1, 0, 9, 0, 0})},
        {"clock at 12:34 with the disarmed display shown and the bar red: the minutes' last digit",
         [&] {
             s = LinkState{};
             // For 12 minutes the minutes byte carries only the last digit, 2, and the seconds
             // byte is 34.
             s.RemainingMs = 754000; s.ClockMinutes = 12; s.ClockSeconds = 34; s.CurrentPeriod = 3;
             s.ScoringDisarmedShown = true; s.NonCombatState = 2;
         },
         4, 255, bytes({4, 0, 2, 34, 0, 3, 255, 255, 2, 0})},
        {"rest 75 s", [] {}, 7, 75, bytes({7, '0', '1', ':', '1', '5', 0})},
        {"rest 0 s", [] {}, 7, 0, bytes({7, '0', '0', ':', '0', '0', 0})},
        {"rest 6000 s: the first two digits of 100 minutes", [] {}, 7, 6000, bytes({7, '1', '0', ':', '0', '0', 0})},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        k.set();
        // The buffer is cleared before each send, so the comparison covers exactly this case's
        // packet. hex makes a mismatch readable.
        c.received.clear();
        server.SendClientPacket(k.type, k.argument);
        ASSERT_TRUE(c.waitForBytes(k.expected.size()));
        EXPECT_EQ(hex(c.received), hex(k.expected));
    }
}

TEST_F(NetServerTest, AStatusRequestIsAnsweredToEveryClientWithStateLightsAndClock) {
    startNetwork();
    WireClient& a = connectClient();
    WireClient& b = connectClient();
    host.state.PacketSeq = 42;
    // Only b asks for the status, yet both clients must receive the 11 + 5 + 10 = 26 bytes of the
    // answer.
    b.send(bytes({0xFF}));
    for (WireClient* c : {&a, &b}) {
        ASSERT_TRUE(c->waitForBytes(11 + 5 + 10));
        const auto packets = splitPackets(c->received);
        expectStateLightsClockWithoutSound(packets);
        // Index 1 of the clock packet carries PacketSeq.
        EXPECT_EQ(uint8_t(packets[2][1]), 42);
    }
}

TEST_F(NetServerTest, OnlyTheFirstByteOfAMessageDecides) {
    startNetwork();
    WireClient& a = connectClient();
    // bytesRead shows that the server has consumed a message even when it sends no answer, which
    // is what the later cases need.
    qint64 read = server.slots().bytesRead(0);
    // A status request and a command in one message: only the request is served.
    int commands = 0;
    server.onRemoteCommand = [&](const QByteArray&, int) { ++commands; };
    a.send(QByteArray("\xFF\x01RemoteAuth"));
    ASSERT_TRUE(waitFor([&] { return server.slots().bytesRead(0) > read; }));
    EXPECT_EQ(commands, 0);
    // Three packets means a single state, lights and clock answer.
    EXPECT_EQ(packetsUpToMarker(a).size(), 3u);

    // Any other first byte: no answer.
    read = server.slots().bytesRead(0);
    a.send(QByteArray("\x02\xFF\x01"));
    ASSERT_TRUE(waitFor([&] { return server.slots().bytesRead(0) > read; }));
    EXPECT_TRUE(packetsUpToMarker(a).empty());

    // A command message hands its text, after the first byte, to the remote.
    QByteArray text;
    int from = -1;
    server.onRemoteCommand = [&](const QByteArray& t, int slot) { text = t; from = slot; };
    a.send(QByteArray("\x01Go\x01Null"));
    ASSERT_TRUE(waitFor([&] { return from == 0; }));
    // The remote receives everything after the first byte, including the embedded \x01.
    EXPECT_EQ(text, QByteArray("Go\x01Null"));
}

TEST_F(NetServerTest, AClientAskingForTheStateOverAndOverIsAnsweredAtMostOncePerGap) {
    startNetwork();
    WireClient& a = connectClient();
    for (int n = 1; n <= 3; ++n) {
        const qint64 read = server.slots().bytesRead(0);
        a.send(bytes({0xFF}));
        ASSERT_TRUE(waitFor([&] { return server.slots().bytesRead(0) > read; }));
    }
    // Three requests within one gap produce a single answer of three packets.
    EXPECT_EQ(packetsUpToMarker(a).size(), 3u);
    // Only the fake clock is advanced. No timer is pumped, so the next answer comes from the
    // request itself.
    fake.clock.advance(NetServer::kStatusRequestGapMs);
    const qint64 read = server.slots().bytesRead(0);
    a.send(bytes({0xFF}));
    ASSERT_TRUE(waitFor([&] { return server.slots().bytesRead(0) > read; }));
    EXPECT_EQ(packetsUpToMarker(a).size(), 3u);
}

TEST_F(NetServerTest, TheKeepAliveResendsTheStateTenSecondsAfterTheLastPacketOfAnyType) {
    startNetwork();
    WireClient& a = connectClient();  // its re-arm is a packet: the keep-alive starts again
    // The KeepAlive sent 9000 ms after connecting counts as a packet and restarts the 10 s wait.
    // The resend is therefore due kKeepAliveMs after that KeepAlive, not after connecting.
    after(9000);
    server.SendClientPacket(packet_type::KeepAlive, 0);
    after(NetServer::kKeepAliveMs - 1);
    after(1);
    // Exactly three packets arrive, so the keep-alive resent the state once.
    expectStateLightsClockWithoutSound(packetsUpToMarker(a));
    // And every 10 s while nothing else is sent.
    after(NetServer::kKeepAliveMs);
    EXPECT_EQ(packetsUpToMarker(a).size(), 3u);
}

// Every slot taken by idle connections (one client can open them all) must not lock the displays
// out for good: a newcomer takes the place of the connection silent longest, and the one holding
// network-remote control is never the one to go, however long it has been silent.
TEST_F(NetServerTest, AFullServerLetsANewcomerInInPlaceOfTheLongestSilentClientNeverTheHolder) {
    startNetwork();
    WireClient& holder = connectClient();
    // AuthReply 0 makes slot 0's client the holder of network-remote control.
    server.SendClientPacket(packet_type::AuthReply, 0);
    ASSERT_EQ(server.RemoteSocket(), 0);
    // The holder plus MaxConnections clients fill every slot.
    for (int i = 1; i <= NetServer::MaxConnections; ++i) connectClient();
    ASSERT_EQ(server.slots().connectedCount(), NetServer::MaxConnections + 1);
    EXPECT_EQ(server.FindFreeClientSocket(), -1);
    // The client in slot 1 has spoken since it connected: slot 2's is the one silent longest now,
    // after the holder's.
    const qint64 read = server.slots().bytesRead(1);
    clients[1]->send(bytes({0xFF}));
    ASSERT_TRUE(waitFor([&] { return server.slots().bytesRead(1) > read; }));

    // The announcement tick (or any packet) opens the door.
    after(NetServer::kAnnounceMs);
    for (int round = 0; round < 2; ++round) {
        // Round 0 evicts slot 2, the longest silent after the holder. In round 1 the slot-2 place
        // holds a fresh client, so slot 3 is now the longest silent and is the one to leave.
        const size_t leaving = size_t(2 + round);
        WireClient newcomer;
        ASSERT_TRUE(newcomer.connectTo(server.tcpPort())) << "round " << round;
        EXPECT_TRUE(clients[leaving]->waitForClose()) << "round " << round;
        ASSERT_TRUE(waitFor([&] { return server.slots().connectedCount() == NetServer::MaxConnections + 1; }));
        EXPECT_EQ(server.RemoteSocket(), 0);
        EXPECT_TRUE(holder.connected());
        // The newcomer is served like every other client.
        for (auto& c : clients) c->received.clear();
        server.SendClientPacket(packet_type::Rest, 1);
        const QByteArray rest = RestPacket(1);
        EXPECT_TRUE(waitFor([&] { return newcomer.received.endsWith(rest); })) << "round " << round;
        EXPECT_TRUE(waitFor([&] { return holder.received.endsWith(rest); }));
        EXPECT_TRUE(waitFor([&] { return clients[1]->received.endsWith(rest); }));
        newcomer.close();
        // Closing the newcomer frees the slot it took; connectClient then fills it again through
        // the normal listener.
        ASSERT_TRUE(waitFor([&] { return server.slots().connectedCount() == NetServer::MaxConnections; }));
        // The slot it left is free again; filled by the next one in the normal way.
        connectClient();
        ASSERT_EQ(server.slots().connectedCount(), NetServer::MaxConnections + 1);
        EXPECT_TRUE(server.slots().listeningForNewcomer());
    }
}

TEST_F(NetServerTest, AStripChangeMovesEverySlotAndTheAnnouncementToTheNewStripsPorts) {
    startNetwork();
    WireClient& a = connectClient();
    WireClient& b = connectClient();
    const quint16 oldPort = server.tcpPort();
    // Slot 1 becomes the holder, so the check after the move shows that holding control does not
    // survive a strip change.
    server.SendClientPacket(packet_type::AuthReply, 1);
    ASSERT_EQ(server.RemoteSocket(), 1);

    const int newStrip = test::freeStrip(strip);
    ASSERT_NE(newStrip, 0);
    UdpReceiver moved;
    ASSERT_TRUE(moved.bind(quint16(65536 - 2 * newStrip)));
    moved.from = [newStrip] { return quint16(65537 - 2 * newStrip); };
    server.ApplyStripPorts(newStrip);
    EXPECT_EQ(server.RemoteSocket(), -1);
    EXPECT_TRUE(a.waitForClose());
    EXPECT_TRUE(b.waitForClose());
    WireClient old;
    EXPECT_FALSE(old.connectTo(oldPort));
    EXPECT_EQ(server.tcpPort(), 65537 - 2 * newStrip);
    WireClient fresh;
    // The network is already started, so the new port listens at once, without announcement ticks.
    EXPECT_TRUE(fresh.connectTo(server.tcpPort()));

    after(NetServer::kAnnounceMs);
    ASSERT_TRUE(moved.waitForDatagrams(2));
    EXPECT_EQ(moved.datagrams[1].data(), QByteArray("##QOR20"));
    EXPECT_EQ(moved.datagrams[1].senderPort(), 65537 - 2 * newStrip);
}

TEST_F(NetServerTest, AClientThatSendsGarbageAndVanishesTroublesNobody) {
    startNetwork();
    WireClient& display = connectClient();
    WireClient& rogue = connectClient();
    QByteArray junk(4096, '\0');
    // The junk is i * 37 + 11 taken modulo 256, so the messages start with many different first
    // bytes.
    for (int i = 0; i < junk.size(); ++i) junk[i] = char(i * 37 + 11);
    rogue.send(junk);
    rogue.send(QByteArray("\x01") + junk);
    rogue.send(bytes({0x01, 'G', 'o'}));
    rogue.close();
    // Only the display remains once the server has seen the rogue's close.
    ASSERT_TRUE(waitFor([&] { return server.slots().connectedCount() == 1; }));
    host.state.PacketSeq = 5;
    server.SendClientPacket(packet_type::Lights, 255);
    const auto packets = packetsUpToMarker(display);
    ASSERT_EQ(packets.size(), 1u);
    // Lights packet with no light set: sequence 5, flags 0 and sound 255.
    EXPECT_EQ(hex(packets[0]), hex(bytes({3, 5, 0, 255, 0})));
}

TEST_F(NetServerTest, ClosingTheNetworkEndsEveryConnectionAndTheAnnouncements) {
    startNetwork();
    WireClient& a = connectClient();
    server.SendClientPacket(packet_type::AuthReply, 0);
    EXPECT_EQ(server.RemoteSocket(), 0);
    server.CloseNetwork();
    EXPECT_EQ(server.RemoteSocket(), -1);
    EXPECT_TRUE(a.waitForClose());
    const size_t heard = announcements.datagrams.size();
    after(NetServer::kAnnounceMs);
    // Neither the tick nor a packet reopens the network, so late is refused and no further
    // announcement arrives.
    server.SendClientPacket(packet_type::State, 255);
    WireClient late;
    EXPECT_FALSE(late.connectTo(server.tcpPort()));
    EXPECT_EQ(announcements.datagrams.size(), heard);
}

// A slot array on its own: a client that stops reading is dropped once the data waiting for it
// passes the bound, instead of piling up.
TEST(SocketSlotsTest, APeerThatStopsReadingIsDroppedRatherThanBufferedWithoutBound) {
    const quint16 port = test::freeReplayPort();
    ASSERT_NE(port, 0);
    // Three slots on a port picked from the replay range, with no NetServer around them.
    SocketSlots slots(3, QHostAddress(QHostAddress::LocalHost));
    slots.setPort(port);
    int closed = -1;
    slots.onClosed = [&](int slot) { closed = slot; };
    slots.listen(0);
    ASSERT_EQ(slots.listening(), 0);

    // A client with a small receive window that never reads.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    int small = 4096;
    // SO_RCVBUF is set before connecting, so the window offered to the server stays small.
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
    ASSERT_TRUE(waitFor([&] { return slots.connected(0); }));

    const QByteArray chunk(32 * 1024, 'x');
    int sent = 0;
    // At most 4096 chunks of 32 KiB (128 MiB) are sent, so the loop ends even if the slot is never
    // dropped; connected(0) stops it as soon as it is.
    while (slots.connected(0) && sent < 4096) {
        slots.send(0, chunk);
        ++sent;
    }
    EXPECT_FALSE(slots.connected(0));
    // onClosed reports the dropped slot by its index, 0.
    EXPECT_EQ(closed, 0);
    ::close(fd);
}

}  // namespace
}  // namespace qor
