// The network links inside the whole qor2 program: a display client and a video-replay client,
// written from the wire formats, against the real program object on the fake platform, and
// against the bout driver qor2_script running as a process of its own.
#include "engine/Controls.h"
#include "links/ClientPackets.h"
#include "tests/net/NetRig.h"
#include "tests/support/ProgramFixture.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace qor {
namespace {

using test::bytes;
using test::hex;
using test::splitFrames;
using test::splitPackets;
using test::UdpReceiver;
using test::waitFor;
using test::WireClient;

QByteArray command(const char* text) {
    return QByteArray(1, '\x01') + QByteArray(text).replace('|', '\x01');
}

// The packets of one type in a client's stream.
std::vector<QByteArray> packetsOfType(const WireClient& c, int type) {
    std::vector<QByteArray> out;
    for (const QByteArray& p : splitPackets(c.received))
        if (uint8_t(p[0]) == type) out.push_back(p);
    return out;
}

class ProgramNetTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig.start();
        strip = test::freeStrip();
        ASSERT_NE(strip, 0) << "no free strip ports on loopback";
        tcpPort = quint16(65537 - 2 * strip);
        ASSERT_TRUE(announcements.bind(quint16(65536 - 2 * strip)));
        announcements.from = [this] { return tcpPort; };
        // The strip is chosen on the weapon parameters dialog, as the operator does.
        m().Windows.frmTimeDefaults->ctl(ctl::cboStripNum).setText(QString::number(strip));
        // The first announcement only starts the network; from the second on a slot listens.
        for (int tick = 0; tick < 2; ++tick) advance(5000);
    }

    QorMain& m() { return rig.m(); }
    NetLinks& net() { return rig.program->network(); }

    void advance(int ms) {
        rig.fake.clock.advance(uint32_t(ms));
        test::pump(rig.fake);
    }

    WireClient& connect() { return test::connectClient(clients, net().server().slots(), tcpPort); }

    test::ProgramRig rig;
    int strip = 0;
    quint16 tcpPort = 0;
    UdpReceiver announcements;
    std::vector<std::unique_ptr<WireClient>> clients;
};

TEST_F(ProgramNetTest, TheStripsAnnouncementLeadsAClientToTheBoutsPackets) {
    ASSERT_TRUE(announcements.waitForDatagrams(2)) << "strip " << strip << " received " << announcements.datagrams.size() << " started " << net().server().NetworkStarted() << " listen " << net().server().slots().listening();
    EXPECT_EQ(announcements.datagrams[0].data(), QByteArray("127.0.0.1"));
    EXPECT_EQ(announcements.datagrams[1].data(), QByteArray("##QOR20"));
    EXPECT_EQ(net().server().slots().port(), tcpPort) << "the slots moved to the strip's port";

    WireClient& display = connect();
    // A score raised: the state packet with the score shown and the score's sound.
    rig.program->bout().ScoreLeftUp();
    ASSERT_TRUE(display.waitForBytes(11));
    const auto state = packetsOfType(display, 2);
    ASSERT_FALSE(state.empty());
    EXPECT_EQ(uint8_t(state.back()[4]), 1) << hex(state.back());
    EXPECT_EQ(uint8_t(state.back()[5]), 0);
    EXPECT_EQ(uint8_t(state.back()[9]), 5) << "the left score's sound";

    // A whole-state request is answered with the state, the lights and the clock as they are.
    display.received.clear();
    display.send(bytes({0xFF}));
    ASSERT_TRUE(display.waitForBytes(11 + 5 + 10));
    const auto answer = splitPackets(display.received);
    ASSERT_GE(answer.size(), 3u);
    EXPECT_EQ(hex(answer[0]), hex(bytes({2, 0, 1 | 2, 1, 1, 0, 0, 0, 0, 255, 0})));
    EXPECT_EQ(hex(answer[1]), hex(bytes({3, 0, 0, 255, 0})));
    EXPECT_EQ(hex(answer[2]), hex(bytes({4, 0, 3, 0, 0, 1, 0, 255, 0, 0})));
}

TEST_F(ProgramNetTest, TheNetworkRemoteActsOnTheRealBoutWithThePermissionOfItsBox) {
    WireClient& holder = connect();
    // The next client finds a listener after the next packet or announcement.
    advance(5000);
    WireClient& other = connect();
    auto& sent = rig.fake.keyboard.sentKeys;

    holder.send(command("RemoteAuth|Left+"));
    ASSERT_TRUE(holder.waitForBytes(6));
    ASSERT_TRUE(other.waitForBytes(6));
    EXPECT_EQ(holder.received.left(6), bytes({5, 'O', 'k', 'a', 'y', 0}));
    EXPECT_EQ(other.received.left(6), bytes({5, 'O', 'k', 'a', 'y', 0})) << "every client hears the answer";
    EXPECT_EQ(net().server().RemoteSocket(), 0);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), 37), 1) << "Left+ is the left arrow key";

    // The clock set from the remote: shown, and sent to every display.
    holder.received.clear();
    holder.send(command("SetClock0:05.05"));
    ASSERT_TRUE(holder.waitForBytes(10));
    EXPECT_EQ(m().Clock.RemainingMs, 5050);
    EXPECT_EQ(m().board(ctl::lblMins).caption() + m().board(ctl::lblColon).caption() + m().board(ctl::lblSecs).caption(),
              QStringLiteral("5.5"));
    const auto clock = packetsOfType(holder, 4);
    ASSERT_FALSE(clock.empty());
    EXPECT_EQ(hex(clock.back().mid(2, 3)), hex(bytes({0, 5, 5})));

    // Weapon and the automatic modes act on the bout itself.
    holder.send(command("Saber|Auto Score Epee"));
    ASSERT_TRUE(waitFor([&] { return m().Bout.Weapon == weapon::Sabre; }));
    EXPECT_FALSE(m().Modes.AutoEpee);
    EXPECT_EQ(m().board(ctl::chkAuto_Score_Epee).value(), 0);

    // Another client cannot take control, and its commands do nothing.
    other.send(command("RemoteAuth"));
    EXPECT_TRUE(waitFor([&] { return other.received.contains(bytes({5, 'N', 'o', 'p', 'e', 0})); }));
    const qint64 read = net().server().slots().bytesRead(1);
    other.send(command("Right+"));
    ASSERT_TRUE(waitFor([&] { return net().server().slots().bytesRead(1) == read + 7; }));
    EXPECT_EQ(std::count(sent.begin(), sent.end(), 39), 0);

    // The operator unticks the permission: everyone hears "Cant" and the holder's keys stop.
    m().Windows.frmQORRemote->ctl(ctl::chkNetRemote).setValue(0);
    EXPECT_TRUE(waitFor([&] { return other.received.contains(bytes({5, 'C', 'a', 'n', 't', 0})); }));
    EXPECT_EQ(m().Devices.NetRemoteAllowed, 0);
    const auto before = sent.size();
    const qint64 holderRead = net().server().slots().bytesRead(0);
    holder.send(command("Go"));
    ASSERT_TRUE(waitFor([&] { return net().server().slots().bytesRead(0) == holderRead + 3; }));
    EXPECT_EQ(sent.size(), before);
}

TEST_F(ProgramNetTest, TheVideoReplayLinkFollowsTheSoundDialogsPortsAndSendsTheBout) {
    const quint16 udpPort = test::freeReplayPort();
    const quint16 replayTcp = test::freeReplayPort(udpPort);
    ASSERT_NE(udpPort, 0);
    ASSERT_NE(replayTcp, 0);
    UdpReceiver datagrams;
    ASSERT_TRUE(datagrams.bind(udpPort));
    // Only this program's frames count (every port change binds its sending socket anew).
    datagrams.from = [this] { return net().replayLink().udpSenderPort(); };
    ui::Form& sound = *m().Windows.frmSoundGamePad;
    sound.ctl(ctl::cboReplayUDPport).setText(QString::number(udpPort));
    sound.ctl(ctl::cboReplayTCPport).setText(QString::number(replayTcp));
    // A port outside the offered ones gives way to the last accepted one.
    sound.ctl(ctl::cboReplayTCPport).setText(QStringLiteral("50100"));
    EXPECT_EQ(sound.ctl(ctl::cboReplayTCPport).text(), QString::number(replayTcp));

    // Another scoreboard on the machine that aims at the same port: its frames are not this one's.
    QUdpSocket stranger;
    ASSERT_TRUE(stranger.bind(QHostAddress(QHostAddress::LocalHost), 0));
    const QByteArray strangers = bytes({1, 19, 'D', 2, '0', '9', ':', '0', '9', 2, '0', '0', '0', '0', '0', 2,
                                        '0', '0', '0', '0', '0', 2, '0', 2, '1', 2, ' ', ' ', 4});
    stranger.writeDatagram(strangers, QHostAddress(QHostAddress::LocalHost), udpPort);

    std::vector<std::unique_ptr<WireClient>> replayClients;
    WireClient& replay = test::connectClient(replayClients, net().replayLink().slots(), replayTcp);
    rig.program->bout().ScoreRightUp();
    rig.program->bout().ScoreRightUp();
    const QByteArray score = bytes({1, 19, 'D', 2, '0', '2', ':', '0', '0', 2, '0', '0', '0', '0', '0', 2,
                                    '0', '0', '0', '0', '0', 2, '0', 2, '1', 2, ' ', ' ', 4});
    ASSERT_TRUE(replay.waitForBytes(2 * 29));
    EXPECT_EQ(hex(splitFrames(replay.received).back()), hex(score));
    ASSERT_TRUE(datagrams.waitForDatagrams(2));
    EXPECT_EQ(hex(datagrams.datagrams.back().data()), hex(score));
    stranger.writeDatagram(strangers, QHostAddress(QHostAddress::LocalHost), udpPort);

    // "Video Replay" unticked: nothing goes out. Ticked again, the next score is the first frame
    // to arrive after those already heard.
    sound.ctl(ctl::chkReplay).setValue(0);
    const auto received = replay.received.size();
    const auto count = datagrams.datagrams.size();
    rig.program->bout().ScoreLeftUp();
    sound.ctl(ctl::chkReplay).setValue(1);
    rig.program->bout().ScoreLeftUp();
    const QByteArray next = bytes({1, 19, 'D', 2, '0', '2', ':', '0', '2', 2, '0', '0', '0', '0', '0', 2,
                                   '0', '0', '0', '0', '0', 2, '0', 2, '1', 2, ' ', ' ', 4});
    ASSERT_TRUE(replay.waitForBytes(received + 29));
    EXPECT_EQ(hex(replay.received.mid(qsizetype(received))), hex(next));
    ASSERT_TRUE(datagrams.waitForDatagrams(count + 1));
    ASSERT_EQ(datagrams.datagrams.size(), count + 1);
    EXPECT_EQ(hex(datagrams.datagrams.back().data()), hex(next));
}

// A video-replay port saved in "sounds.qor" beyond the lists' ports (any from 49152 to 65023 but
// 50100) is the link's port after the start-up, and the next save writes it back.
TEST(ProgramReplayPortTest, AStoredUdpPortBeyondTheListsReachesTheLinkAndIsSavedBack) {
    const quint16 udpPort = test::freeHighReplayPort();
    ASSERT_NE(udpPort, 0);
    UdpReceiver datagrams;
    ASSERT_TRUE(datagrams.bind(udpPort));

    test::ProgramRig rig;
    QByteArray file;
    for (const char* item : {"on_saber.wav", "buzz1.wav", "buzz1.wav", "fence.wav", "halt.wav", "cash1.wav", "cash2.wav",
                             "pop.wav", "voltage.wav", "bell1.wav", "Blip.wav", "off_saber.wav", "Ready.wav", "7", "1",
                             "378", "1", "1", "False", "True"})
        file += QByteArray("\"") + item + "\"\r\n";
    file += "\"" + QByteArray::number(udpPort) + "\"\r\n";
    {
        QFile f(rig.folder() + QStringLiteral("data/sounds/sounds.qor"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(file);
    }
    rig.start();

    ui::Form& sound = *rig.m().Windows.frmSoundGamePad;
    EXPECT_EQ(sound.ctl(ctl::cboReplayUDPport).text(), QString::number(udpPort));
    EXPECT_EQ(rig.m().Links.ReplayUDPPort, QString::number(udpPort));
    EXPECT_EQ(rig.program->network().replayLink().ReplayUDPPort(), QString::number(udpPort));
    // The start-up's frames and a score's frame go to that port.
    rig.program->bout().ScoreRightUp();
    ASSERT_TRUE(waitFor([&] {
        return std::any_of(datagrams.datagrams.begin(), datagrams.datagrams.end(),
                           [](const QNetworkDatagram& d) { return d.data().size() == 29 && d.data()[2] == 'D'; });
    }));

    // The TCP field takes such a port too, and refuses 50100.
    const quint16 tcpPort = test::freeHighReplayPort();  // the UDP port is taken by now
    ASSERT_NE(tcpPort, 0);
    ASSERT_NE(tcpPort, udpPort);
    sound.ctl(ctl::cboReplayTCPport).setText(QString::number(tcpPort));
    EXPECT_EQ(rig.m().Links.ReplayTCPPort, QString::number(tcpPort));
    sound.ctl(ctl::cboReplayTCPport).setText(QStringLiteral("50100"));
    EXPECT_EQ(sound.ctl(ctl::cboReplayTCPport).text(), QString::number(tcpPort));

    sound.ctl(ctl::cmdSoundSave).onClick();
    QFile saved(rig.folder() + QStringLiteral("data/sounds/sounds.qor"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().endsWith("\"" + QByteArray::number(udpPort) + "\"\r\n"));
}

// The bout driver, a process of its own, as an outside display client and network remote meet it:
// found by its announcement, connected, a touch seen as a lights packet, control taken and a key
// command acting on the score.
TEST(DriverNetTest, AClientFindsTheDriversScoreboardTakesControlAndSeesTheBout) {
    const int strip = test::freeStrip();
    ASSERT_NE(strip, 0);
    const quint16 tcpPort = quint16(65537 - 2 * strip);
    UdpReceiver announcements;
    ASSERT_TRUE(announcements.bind(quint16(65536 - 2 * strip)));
    announcements.from = [tcpPort] { return tcpPort; };

    QProcess driver;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QOR_BROADCAST_ADDRESS"), QStringLiteral("127.0.0.1"));
    env.insert(QStringLiteral("QOR_LOCAL_ADDRESS"), QStringLiteral("127.0.0.1"));
    driver.setProcessEnvironment(env);
    driver.start(QStringLiteral(QOR_PROGRAM_DIR "/qor2_script"), {});
    ASSERT_TRUE(driver.waitForStarted(10000));
    const QByteArray script = "text frmTimeDefaults cboStripNum " + QByteArray::number(strip) +
                              "\n"
                              "wait 10500\n"
                              "await NetClients 1 20000\n"
                              "await lblScore_Left 1 20000\n"
                              "wait 500\n"
                              "samples 08 10 40\n"
                              "samples 04 10 40\n"
                              "hold 1000\n";
    driver.write(script);
    driver.closeWriteChannel();

    // The scoreboard is found by its announcement, and answers once its second one has gone out.
    ASSERT_TRUE(announcements.waitForDatagrams(2, 20000));
    EXPECT_EQ(announcements.datagrams[1].data(), QByteArray("##QOR20"));
    WireClient client;
    ASSERT_TRUE(waitFor([&] { return client.connectTo(tcpPort); }, 20000));

    client.send(command("RemoteAuth|Left+"));
    ASSERT_TRUE(waitFor([&] { return client.received.contains(bytes({5, 'O', 'k', 'a', 'y', 0})); }, 20000));
    // The left score's state packet, then the touch's lights packet with its sound.
    ASSERT_TRUE(waitFor(
        [&] {
            const auto lights = packetsOfType(client, 3);
            return std::any_of(lights.begin(), lights.end(), [](const QByteArray& p) { return (p[2] & 1) != 0; });
        },
        20000));
    const auto state = packetsOfType(client, 2);
    EXPECT_TRUE(std::any_of(state.begin(), state.end(), [](const QByteArray& p) { return p[4] == 1; }));

    ASSERT_TRUE(driver.waitForFinished(30000));
    EXPECT_EQ(driver.exitCode(), 0) << driver.readAllStandardError().toStdString();
    const QString out = QString::fromUtf8(driver.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QStringLiteral(" NetPort %1\n").arg(tcpPort))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral(" RemoteSocket 0\n")));
    EXPECT_TRUE(out.contains(QStringLiteral(" lblScore_Left 1\n")));
}

}  // namespace
}  // namespace qor
