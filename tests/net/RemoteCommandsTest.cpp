// The network remote: control taken, refused, released and not inherited, over loopback clients,
// and the command language.
#include "links/ClientPackets.h"
#include "links/NetServer.h"
#include "links/RemoteCommands.h"
#include "tests/net/NetRig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qor {
namespace {

using test::FakeLinkHost;
using test::WireClient;
using test::hex;
using test::waitFor;

// The packet every client hears after a remote authorisation: type byte 5, four letters and a
// closing zero, six bytes in all.
const QByteArray kOkay = QByteArray("\x05Okay", 5) + '\0';
const QByteArray kNope = QByteArray("\x05Nope", 5) + '\0';
// The literal is split so that the C of "Cant" is not read into the hex escape, which a single
// "\x05Cant" would swallow as one larger escape.
const QByteArray kCant = QByteArray("\x05" "Cant", 5) + '\0';

// Records what the remote asks of the program.
class RecordingActions : public RemoteActions {
public:
    // Each action the remote triggers, in the order it arrived, as text such as "key 13", so a
    // test compares the whole sequence at once.
    std::vector<std::string> calls;
    // The clock starts halted, so quit and shut-off run no clock call unless a test first sets
    // this to false.
    bool halted = true;
    bool team = false;
    bool tall = false;
    // Whether starting and stopping the clock works (the scoreboard takes commands).
    bool clockObeys = true;

    void pressKey(int vk) override { add("key " + std::to_string(vk)); }
    void selectWeapon(int weapon) override { add("weapon " + std::to_string(weapon)); }
    void toggleAutoEpee() override { add("autoEpee"); }
    void toggleAutoWeapon() override { add("autoWeapon"); }
    void toggleAutoMute() override { add("autoMute"); }
    void setTeam() override { add("setTeam"); }
    bool teamMode() override { return team; }
    bool clockHalted() override { return halted; }
    // Flips the halted state only when clockObeys is set, which lets the switch test model a clock
    // that refuses to halt and so blocks the quit.
    void startStopClock() override {
        add("startStopClock");
        if (clockObeys) halted = !halted;
    }
    void setClock(int32_t ms) override { add("setClock " + std::to_string(ms)); }
    void setVolume(int level) override { add("volume " + std::to_string(level)); }
    bool tallScoreboard() override { return tall; }
    void movePointer(int dx, int dy) override { add("move " + std::to_string(dx) + " " + std::to_string(dy)); }
    void tapClick() override { add("click"); }
    void saveStatusFile() override { add("saveStatus"); }
    void quitProgram() override { add("quit"); }
    // The switch test adds this path to the fake launcher's existing files; until then no display
    // program counts as installed.
    std::string displayProgramPath() override { return "/opt/qor/Qortel/qortel2"; }

private:
    void add(std::string call) { calls.push_back(std::move(call)); }
};

// Builds a NetServer on fake timers and loopback addresses and sends every remote message it reads
// into RemoteCommands, which acts on RecordingActions.
class RemoteTest : public ::testing::Test {
protected:
    void SetUp() override {
        const int strip = test::freeStrip();
        ASSERT_NE(strip, 0);
        // Wired before Load so that every message read from any slot reaches the command processor
        // together with that slot's index.
        server.onRemoteCommand = [this](const QByteArray& text, int slot) { commands.ProcessRemoteCommands(text, slot); };
        server.Load();
        server.ApplyStripPorts(strip);
        // Two announcement periods are needed: the first only starts the network, and a slot
        // listens only from the second, so connectClient would find nothing before then.
        after(NetServer::kAnnounceMs);
        after(NetServer::kAnnounceMs);
    }
    void after(uint32_t ms) {
        fake.clock.advance(ms);
        test::pump(fake);
    }
    WireClient& connectClient() {
        WireClient& c = test::connectClient(clients, server.slots(), server.tcpPort());
        // A packet sent after a connection makes the server open the next listening slot, so the
        // following connectClient finds a listener.
        server.SendClientPacket(packet_type::KeepAlive, 0);
        return c;
    }
    // Sends a remote message (0x01 and the commands) and waits until the server has read it.
    void sendCommands(WireClient& c, int slot, const QByteArray& text) {
        const qint64 read = server.slots().bytesRead(slot);
        // A remote message is the byte 0x01 followed by commands separated by 0x01.
        c.send("\x01" + text);
        // Waits only until the server's read count has grown, meaning the message was consumed and
        // acted on before the test checks results.
        ASSERT_TRUE(waitFor([&] { return server.slots().bytesRead(slot) > read; }));
    }
    // The holder in `slot` keeps control until `ms` from now and loses it, and its connection, then.
    void expectReleasedAfter(uint32_t ms, WireClient& holder, int slot) {
        // One millisecond before the limit the holder still has control; the last millisecond
        // releases it and closes its connection, which pins the release time exactly.
        after(ms - 1);
        EXPECT_EQ(server.RemoteSocket(), slot);
        after(1);
        EXPECT_EQ(server.RemoteSocket(), -1);
        EXPECT_TRUE(holder.waitForClose());
    }
    // The authorisation answer every client hears (other packets, such as the keep-alive's, aside).
    void expectAnswer(const QByteArray& answer) {
        for (auto& c : clients) {
            // The released holder's closed connection is skipped, since it can hear nothing more.
            if (!c->connected()) continue;
            QByteArray heard;
            EXPECT_TRUE(waitFor([&] {
                // Keeps the last type-5 packet, so keep-alives and other packets in the stream do
                // not disturb the check.
                for (const QByteArray& p : test::splitPackets(c->received))
                    if (p[0] == 5) heard = p;
                return !heard.isEmpty();
            }));
            EXPECT_EQ(hex(heard), hex(answer));
            // Clearing the stream means the next expectAnswer sees only answers sent after this
            // one.
            c->received.clear();
        }
    }

    // Members are built in declaration order, and each one below uses those above it: host the
    // clock, server the timers and host, commands the server and launcher.
    platform::FakePlatform fake;
    FakeLinkHost host{fake.clock};
    NetServer server{fake.timers, host, NetAddresses::loopback()};
    RecordingActions actions;
    RemoteCommands commands{server, actions, fake.launcher};
    std::vector<std::unique_ptr<WireClient>> clients;
};

TEST_F(RemoteTest, RemoteAuthGivesControlAndEveryClientHearsOkay) {
    WireClient& a = connectClient();
    connectClient();
    // Go follows RemoteAuth in the same message and still acts, because control is taken before
    // the rest of the message runs.
    sendCommands(a, 0, "RemoteAuth\x01Go");
    expectAnswer(kOkay);
    EXPECT_EQ(server.RemoteSocket(), 0);
    EXPECT_TRUE(server.IdleTimerRunning());
    EXPECT_EQ(actions.calls, std::vector<std::string>{"key 13"});
}

TEST_F(RemoteTest, ASecondClientIsRefusedAndItsCommandsAreIgnored) {
    WireClient& a = connectClient();
    WireClient& b = connectClient();
    sendCommands(a, 0, "RemoteAuth");
    expectAnswer(kOkay);
    // The Go after a refused RemoteAuth is dropped along with it.
    sendCommands(b, 1, "RemoteAuth\x01Go");
    expectAnswer(kNope);
    EXPECT_EQ(server.RemoteSocket(), 0);
    sendCommands(b, 1, "Left+\x01RemoteAuth");
    EXPECT_TRUE(actions.calls.empty());
    // The holder still commands.
    sendCommands(a, 0, "Right+");
    EXPECT_EQ(actions.calls, std::vector<std::string>{"key 39"});
}

TEST_F(RemoteTest, OnlyTheHoldersCommandsKeepItsControlAlive) {
    WireClient& a = connectClient();
    WireClient& b = connectClient();
    sendCommands(a, 0, "RemoteAuth");
    expectAnswer(kOkay);
    // 9000 ms plus 9000 ms would pass the idle limit, but the holder's Null in between restarts
    // its count.
    after(9000);
    sendCommands(a, 0, "Null");  // a holder that sends "Null" keeps control
    after(9000);
    sendCommands(b, 1, "Go");  // another client's commands do not
    sendCommands(b, 1, "RemoteAuth");
    expectAnswer(kNope);
    // 1000 ms more makes 10000 ms since the holder's own Null; b's messages did not reset the
    // count.
    expectReleasedAfter(1000, a, 0);
    EXPECT_TRUE(b.connected());
    EXPECT_TRUE(actions.calls.empty());
    // Now anyone may take control.
    sendCommands(b, 1, "RemoteAuth");
    expectAnswer(kOkay);
    EXPECT_EQ(server.RemoteSocket(), 1);
}

// Whatever a client that holds no control sends, the holder's idle time runs on from the holder's
// own last message: a stranger cannot keep a silent holder's control alive.
class StrangerTest : public RemoteTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(StrangerTest, AStrangersMessageLeavesTheHoldersIdleTimeRunning) {
    WireClient& a = connectClient();
    WireClient& b = connectClient();
    sendCommands(a, 0, "RemoteAuth");
    expectAnswer(kOkay);
    after(9000);
    sendCommands(b, 1, GetParam());
    expectReleasedAfter(1000, a, 0);
    EXPECT_TRUE(b.connected());
    EXPECT_TRUE(actions.calls.empty());
}

// Each message is tried from the stranger, including ones that mix RemoteAuth or Null with other
// commands.
INSTANTIATE_TEST_SUITE_P(Messages, StrangerTest,
                         ::testing::Values("Null", "Go", "RemoteAuth", "Null\x01Left+", "RemoteAuth\x01Null",
                                           "Volume5\x01RemoteAuth"));

TEST_F(RemoteTest, ControlEndsWithItsConnectionAndANewClientInThatSlotHoldsNothing) {
    // Listening slots rotate 0, 1, 2 as clients connect, so the fourth client lands back in slot
    // 0.
    WireClient& a = connectClient();  // slot 0; slot 1 listens
    sendCommands(a, 0, "RemoteAuth");
    expectAnswer(kOkay);
    connectClient();  // slot 1; slot 2 listens
    a.close();
    ASSERT_TRUE(waitFor([&] { return !server.slots().connected(0); }));
    EXPECT_EQ(server.RemoteSocket(), -1);
    EXPECT_FALSE(server.IdleTimerRunning());
    connectClient();  // slot 2; slot 0 listens
    WireClient& d = connectClient();  // slot 0 again
    ASSERT_TRUE(server.slots().connected(0));
    // Slot 0 once held control, but the new client in it inherits nothing: its commands are
    // ignored until it authorises itself.
    sendCommands(d, 0, "Go\x01Left+");
    EXPECT_TRUE(actions.calls.empty());
    sendCommands(d, 0, "RemoteAuth");
    expectAnswer(kOkay);
    EXPECT_EQ(server.RemoteSocket(), 0);
}

TEST_F(RemoteTest, WithoutPermissionOnlyALoneRemoteAuthIsAnsweredAndWithCant) {
    WireClient& a = connectClient();
    host.allowed = false;
    // With permission off, a RemoteAuth followed by other commands gets no answer; only the lone
    // RemoteAuth below is answered, with Cant.
    sendCommands(a, 0, "RemoteAuth\x01Go");
    sendCommands(a, 0, "RemoteAuth");
    expectAnswer(kCant);
    EXPECT_EQ(server.RemoteSocket(), -1);
    EXPECT_TRUE(actions.calls.empty());

    // A holder keeps its slot while the box is unticked, but nothing it sends acts; ticking the
    // box again repeats the answer.
    host.allowed = true;
    sendCommands(a, 0, "RemoteAuth");
    expectAnswer(kOkay);
    host.allowed = false;
    // PermissionChanged sends the current answer to every client again without releasing the
    // holder's slot.
    server.PermissionChanged();
    expectAnswer(kCant);
    sendCommands(a, 0, "Go");
    EXPECT_TRUE(actions.calls.empty());
    host.allowed = true;
    server.PermissionChanged();
    expectAnswer(kOkay);
    sendCommands(a, 0, "Go");
    EXPECT_EQ(actions.calls, std::vector<std::string>{"key 13"});
}

TEST_F(RemoteTest, AMessageOverOneKilobyteIsDroppedWhole) {
    WireClient& a = connectClient();
    sendCommands(a, 0, "RemoteAuth");
    expectAnswer(kOkay);
    QByteArray longOne = "Go";
    while (longOne.size() <= 1024) longOne += "\x01Null";
    sendCommands(a, 0, longOne);
    EXPECT_TRUE(actions.calls.empty());
}

// The command language, from the holder.
class CommandTest : public RemoteTest {
protected:
    void SetUp() override {
        RemoteTest::SetUp();
        holder = &connectClient();
        sendCommands(*holder, 0, "RemoteAuth");
        expectAnswer(kOkay);
    }
    // Calls the processor directly as slot 0, the holder, and clears earlier calls and log entries
    // so each result holds only this message's actions.
    std::vector<std::string> run(const QByteArray& text) {
        actions.calls.clear();
        fake.log.calls.clear();
        commands.ProcessRemoteCommands(text, 0);
        return actions.calls;
    }
    using Calls = std::vector<std::string>;
    WireClient* holder = nullptr;
};

TEST_F(CommandTest, KeyCommandsPressTheirKey) {
    // The numbers are Windows virtual-key codes, for example 13 Enter, 37 left arrow, 39 right
    // arrow, 49 to 51 the digit keys.
    const std::pair<const char*, int> table[] = {
        {"Mute", 81}, {"Reset", 71}, {"Left+", 37}, {"Go", 13}, {"Right+", 39}, {"Left-", 122},
        {"Right-", 123}, {"1 Min Rest", 113}, {"3 Min Rest", 114}, {"10 Min Rest", 121},
        {"Card Left", 188}, {"Card Right", 190}, {"1 Period", 49}, {"2 Periods", 50}, {"3 Periods", 51},
        {"Flip Sides", 70}, {"Reset Clock Only", 84}, {"Manual Priority", 80}, {"Manual Period", 74},
        {"Diagnostic View", 86}, {"Self-Start", 67}, {"Big-Small", 38}, {"EIDs", 40}, {"ShowTeam", 52},
        {"BreakAt", 54},
    };
    for (const auto& [word, vk] : table) EXPECT_EQ(run(word), Calls{"key " + std::to_string(vk)}) << word;
}

TEST_F(CommandTest, CommandsAreComparedExactlyAndUnknownOnesDoNothing) {
    EXPECT_EQ(run("go"), Calls{});
    EXPECT_EQ(run("Go "), Calls{});
    // An unknown command is skipped and the next one in the same message still runs.
    EXPECT_EQ(run("Fly\x01Go"), Calls{"key 13"});
    EXPECT_EQ(run("Null\x01Left+"), Calls{"key 37"});
}

TEST_F(CommandTest, DirectCommands) {
    EXPECT_EQ(run("Foil\x01" "Epee\x01Saber"), (Calls{"weapon 0", "weapon 1", "weapon 2"}));
    EXPECT_EQ(run("Auto Score Epee\x01" "Auto-Weapon\x01" "Auto-Mute"), (Calls{"autoEpee", "autoWeapon", "autoMute"}));
    EXPECT_EQ(run("SetTeam"), Calls{"setTeam"});
    EXPECT_EQ(run("Tap-Click"), Calls{"click"});
    EXPECT_EQ(run("ResetTeam"), Calls{});
    actions.team = true;
    // ResetTeam acts only in team mode, where it presses the same key as Reset Clock Only.
    EXPECT_EQ(run("ResetTeam"), Calls{"key 84"});
}

TEST_F(CommandTest, VolumeTakesAWholeLevelFromZeroToTen) {
    EXPECT_EQ(run("Volume7"), Calls{"volume 7"});
    EXPECT_EQ(run("Volume 0"), Calls{"volume 0"});
    EXPECT_EQ(run("Volume10"), Calls{"volume 10"});
    // Only whole numbers from 0 to 10 count; anything else, including an empty or fractional
    // level, does nothing.
    for (const char* bad : {"Volume11", "Volume-1", "Volume", "Volumex", "Volume 2.5"}) EXPECT_EQ(run(bad), Calls{}) << bad;
}

TEST_F(CommandTest, MoveTakesTwoFiveCharacterFieldsScaledOnATallScoreboard) {
    // After "Move" come two five-character fields, here "   -4" and "   12".
    EXPECT_EQ(run("Move   -4   12"), Calls{"move -4 12"});
    EXPECT_EQ(run("Move    3    5"), Calls{"move 3 5"});
    actions.tall = true;
    // On a tall board each field is multiplied by 1.5 and rounded half to even: 3 gives 4.5, then
    // 4; 5 gives 7.5, then 8; -3 gives -4.5, then -4; 1 gives 1.5, then 2.
    EXPECT_EQ(run("Move    3    5"), Calls{"move 4 8"});  // 4.5 and 7.5 go to the even neighbour
    EXPECT_EQ(run("Move   -3    1"), Calls{"move -4 2"});
}

TEST_F(CommandTest, AMoveFieldThatIsNoNumberCountsAsZero) {
    const std::pair<const char*, const char*> cases[] = {
        {"Move    x    5", "move 0 5"}, {"Move    3  a 5", "move 3 0"}, {"Move    3", "move 3 0"},
        {"Move", "move 0 0"},           {"Move  1.5   -2", "move 0 -2"}, {"Move   -4   12junk", "move -4 12"},
    };
    for (const auto& [command, moved] : cases) EXPECT_EQ(run(command), Calls{moved}) << command;
    // The command after it in the message still runs.
    EXPECT_EQ(run("Move   zz    7\x01Go"), (Calls{"move 0 7", "key 13"}));
}

TEST_F(CommandTest, SetClockReadsMSSFFAndSendsTheClockPacket) {
    holder->received.clear();
    // Minutes, seconds and hundredths: 0·60000 + 5·1000 + 5·10 = 5050 ms; a type-4 clock packet of
    // ten bytes goes to the clients as well.
    EXPECT_EQ(run("SetClock0:05.05"), Calls{"setClock 5050"});
    ASSERT_TRUE(holder->waitForBytes(10));
    EXPECT_EQ(holder->received[0], 4);
    EXPECT_EQ(uint8_t(holder->received[7]), 255);
    EXPECT_EQ(run("SetClock0:05.50"), Calls{"setClock 5500"});
    EXPECT_EQ(run("SetClock3:00.00"), Calls{"setClock 180000"});
    // 2·60000 + 59·1000 + 50·10 = 179500.
    EXPECT_EQ(run("SetClock2-59x50"), Calls{"setClock 179500"});  // the separators are not looked at
    EXPECT_EQ(run("SetClock1:00.00\x01SetClock0:30.00"), (Calls{"setClock 60000", "setClock 30000"}));
    // Too short, non-digit minutes or seconds, or a space among the hundredths: the command is
    // dropped.
    for (const char* bad : {"SetClock1:00", "SetClock", "SetClockx:00.00", "SetClock1:0a.00", "SetClock1:00. 5"})
        EXPECT_EQ(run(bad), Calls{}) << bad;
}

TEST_F(CommandTest, EveryCommandOfAMessageIsObeyed) {
    QByteArray many = "Left+";
    for (int i = 0; i < 9; ++i) many += "\x01Left+";
    EXPECT_EQ(run(many), Calls(10, "key 37"));
    // A message as long as one may be: a thousand bytes of two-letter commands.
    QByteArray full = "Go";
    while (full.size() + 3 <= 1000) full += "\x01Go";
    EXPECT_EQ(run(full).size(), size_t(full.count('\x01') + 1));
}

TEST_F(CommandTest, ShutOffHaltsTheClockSavesTheBoutThenPowersOff) {
    actions.halted = false;
    // A running clock is halted first, then the status is saved, then the platform is asked to
    // power off.
    EXPECT_EQ(run("Shut-Off PC"), (Calls{"startStopClock", "saveStatus"}));
    EXPECT_EQ(fake.log.calls, std::vector<std::string>{"powerOff"});
}

TEST_F(CommandTest, QuitHaltsARunningClockFirst) {
    actions.halted = false;
    EXPECT_EQ(run("QuitQOR"), (Calls{"startStopClock", "quit"}));
    // The first QuitQOR flipped the recorded clock to halted, so the second one quits without a
    // clock call.
    EXPECT_EQ(run("QuitQOR"), Calls{"quit"});
}

TEST_F(CommandTest, SwitchStartsTheDisplayProgramOnlyWhenTheQuitGoesAhead) {
    // No display program installed: nothing more than the halt.
    EXPECT_EQ(run("SwitchQOR"), Calls{});
    EXPECT_TRUE(fake.log.calls.empty());

    fake.launcher.existingFiles.push_back("/opt/qor/Qortel/qortel2");
    // A clock that cannot be halted (a dialog is open): the quit would not go ahead.
    actions.halted = false;
    actions.clockObeys = false;
    // The clock stays running after startStopClock, so neither the quit nor the launch happens.
    EXPECT_EQ(run("SwitchQOR"), Calls{"startStopClock"});
    EXPECT_TRUE(fake.log.calls.empty());

    actions.clockObeys = true;
    EXPECT_EQ(run("SwitchQOR"), (Calls{"startStopClock", "quit"}));
    EXPECT_EQ(fake.log.calls, std::vector<std::string>{"start /opt/qor/Qortel/qortel2"});
}

}  // namespace
}  // namespace qor
