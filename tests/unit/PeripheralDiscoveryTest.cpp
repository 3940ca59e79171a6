// Finding the FTDI devices and probing the COM ports, on fake devices.
#include "tests/unit/PeripheralRig.h"

#include <gtest/gtest.h>

namespace qor::test {
namespace {

using platform::FakeFtdiDevice;
using platform::FakeSerialDevice;

// Ticks chkLPT on the sound dialog before each test. The first test then sees the scan's closing
// repeater update written to the parallel port.
class DiscoveryTest : public ::testing::Test, public PeripheralRig {
protected:
    void SetUp() override { sound("chkLPT").setValue(1); }
    QString caption(ui::Form& f, const char* name) { return f.ctl(name).caption(); }
    // Every device is set up the same way once adopted.
    void expectConfigured(const FakeFtdiDevice& d) {
        EXPECT_EQ(d.dataBits, 8);
        EXPECT_EQ(d.stopBits, 0);
        EXPECT_EQ(d.parity, 0);
        EXPECT_EQ(d.flow, 0);
        EXPECT_EQ(d.xon, 0);
        EXPECT_EQ(d.xoff, 0);
        EXPECT_EQ(d.eventChar, 0x7E);
        EXPECT_TRUE(d.eventOn);
        EXPECT_EQ(d.errorChar, 0);
        EXPECT_FALSE(d.errorOn);
        EXPECT_EQ(d.readTimeout, 0);
        EXPECT_EQ(d.writeTimeout, 0);
    }
};

// With only a parallel port at 0x378, the counts and captions read zero. The repeater update still
// runs and makes four parallel writes and the given command string.
TEST_F(DiscoveryTest, NothingAttachedFindsNothingSaysSoAndStillUpdatesTheRepeaters) {
    fake.parallelPort.ports = {0x378};
    devices.ScanUSBDevices();
    EXPECT_EQ(devices.lists().USBRemotes, 0);
    EXPECT_EQ(devices.lists().USBRepeaters, 0);
    EXPECT_EQ(host.usbRemotes, 0);
    EXPECT_EQ(caption(*remoteDialog, "lblNumRemotes"), "0");
    EXPECT_EQ(caption(*soundDialog, "lblNumUSBRepeaters"), "0");
    EXPECT_EQ(caption(*soundDialog, "lblRepeaterInfo"), "Found:");
    // The repeater update at the end of the scan: the dark lamps on the parallel port.
    EXPECT_EQ(fake.parallelPort.writes.size(), 4u);
    EXPECT_EQ(devices.LastRepeaterCommand(), "4321IUYTREW");
}

// An "FT232R USB UART" description marks a receiver. It is opened at 9600, configured, kept by
// handle in USBRemoteHandles, and counted on the host and in the remote dialog.
TEST_F(DiscoveryTest, OneReceiverIsOpenedAt9600ConfiguredAndCounted) {
    FakeFtdiDevice& receiver = fake.ftdi.attach("FT232R USB UART");
    devices.ScanUSBDevices();
    ASSERT_EQ(devices.lists().USBRemotes, 1);
    EXPECT_EQ(devices.lists().USBRemoteHandles[0], receiver.handle);
    EXPECT_TRUE(receiver.isOpen());
    EXPECT_EQ(receiver.baud, 9600);
    expectConfigured(receiver);
    EXPECT_EQ(host.usbRemotes, 1);
    EXPECT_EQ(caption(*remoteDialog, "lblNumRemotes"), "1");
    EXPECT_EQ(caption(*remoteDialog, "lblRemoteInfo"), "Remotes Found:");
    EXPECT_EQ(caption(*soundDialog, "lblNumUSBRepeaters"), "0");
}

// The three repeater descriptions are listed in attach order, each at its own speed. The FIFO
// board is also put in bit-bang mode with mask and mode 255. LeftValidLit is set before the scan,
// so each board's first write shows the lamps in its own format.
TEST_F(DiscoveryTest, RepeaterBoardsAreOpenedAtTheirSpeedsListedInOrderAndShownTheLampsAtOnce) {
    FakeFtdiDevice& relays = fake.ftdi.attach("DLP-IOR4");
    FakeFtdiDevice& lines = fake.ftdi.attach("DLP-IO8");
    FakeFtdiDevice& fifo = fake.ftdi.attach("FT245R USB FIFO");
    host.lamps.LeftValidLit = true;
    devices.ScanUSBDevices();

    const auto& l = devices.lists();
    ASSERT_EQ(l.USBRepeaters, 3);
    EXPECT_EQ(l.USBRepeaterDescriptions, (std::vector<std::string>{"DLP-IOR4", "DLP-IO8", "FT245R USB FIFO"}));
    EXPECT_EQ(l.USBRemotes, 0);
    EXPECT_EQ(relays.baud, 9600);
    EXPECT_EQ(lines.baud, 115200);
    EXPECT_EQ(fifo.baud, 9600);
    EXPECT_EQ(fifo.bitMask, 255);
    EXPECT_EQ(fifo.bitMode, 255);
    for (const FakeFtdiDevice* d : {&relays, &lines, &fifo}) expectConfigured(*d);
    EXPECT_EQ(caption(*soundDialog, "lblNumUSBRepeaters"), "3");

    // Guards the indexing below; the relay board must get exactly one write during the scan.
    ASSERT_EQ(relays.writes.size(), 1u);
    EXPECT_EQ(std::string(relays.writes[0].begin(), relays.writes[0].end()), "432Q");
    EXPECT_EQ(std::string(lines.writes[0].begin(), lines.writes[0].end()), "IUY5RE2");
    EXPECT_EQ(fifo.writes[0], (std::vector<uint8_t>{0xFF, 0x00, 0x08}));
}

// Each row: the devices attached, and what the scan lists of them.
struct ScanCase {
    // Shown by SCOPED_TRACE, so a failing row can be identified.
    const char* name;
    // Attaches the row's devices to a fresh fake, possibly with failure flags set.
    std::function<void(platform::FakeFtdi&)> attach;
    // leftOpen counts devices still open after the scan, which includes any listed ones.
    int remotes, repeaters, leftOpen;
};

// An unknown description, a refused speed, a refused bit mode or a failed open lists nothing and
// leaves nothing open. An unreadable description skips only that device: the IOR4 after it is
// still listed. A stranger between two receivers is closed while both receivers are kept.
TEST_F(DiscoveryTest, DevicesThatAreNotOursOrFailTheirSetUpAreNotListedAndClosedAgain) {
    const ScanCase cases[] = {
        {"another FTDI device", [](auto& f) { f.attach("USB <-> Serial"); }, 0, 0, 0},
        {"an IO8 refusing 115200", [](auto& f) { f.attach("DLP-IO8").baudRateTaken = false; }, 0, 0, 0},
        {"a FIFO board refusing bit-bang", [](auto& f) { f.attach("FT245R USB FIFO").bitModeTaken = false; }, 0, 0, 0},
        {"a receiver that cannot be opened", [](auto& f) { f.attach("FT232R USB UART").opens = false; }, 0, 0, 0},
        {"a description that cannot be read",
         [](auto& f) {
             f.attach("FT232R USB UART").descriptionReadable = false;
             f.attach("DLP-IOR4");
         },
         0, 1, 1},
        {"two receivers and a stranger",
         [](auto& f) {
             f.attach("FT232R USB UART");
             f.attach("Something else");
             f.attach("FT232R USB UART");
         },
         2, 0, 2},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row builds its own PeripheralRig, so devices from earlier rows cannot carry over.
        // The fixture's own rig is not used here.
        PeripheralRig rig;
        c.attach(rig.fake.ftdi);
        rig.devices.ScanUSBDevices();
        EXPECT_EQ(rig.devices.lists().USBRemotes, c.remotes);
        EXPECT_EQ(rig.devices.lists().USBRepeaters, c.repeaters);
        // A rejected device must be closed again, or it would be counted here.
        EXPECT_EQ(rig.fake.ftdi.openCount(), c.leftOpen);
        EXPECT_EQ(rig.remoteDialog->ctl("lblNumRemotes").caption(), QString::number(c.remotes));
    }
}

// When the device count cannot be read, the scan stops before writing any caption or updating the
// repeater.
TEST_F(DiscoveryTest, ACountThatCannotBeReadEndsTheScanWithoutCaptionsOrRepeaterUpdate) {
    fake.parallelPort.ports = {0x378};
    fake.ftdi.listFails = true;
    // The caption is preset to "2", so the check can show it was not rewritten.
    remote("lblNumRemotes").setCaption(QStringLiteral("2"));
    devices.ScanUSBDevices();
    EXPECT_EQ(devices.lists().USBRemotes, 0);
    EXPECT_EQ(caption(*remoteDialog, "lblNumRemotes"), "2");
    EXPECT_EQ(caption(*soundDialog, "lblNumUSBRepeaters"), "--");
    EXPECT_TRUE(fake.parallelPort.writes.empty());
}

TEST_F(DiscoveryTest, ReScanClosesWhatWasOpenFirstAndFindsADeviceUnpluggedInUseAgain) {
    FakeFtdiDevice& receiver = fake.ftdi.attach("FT232R USB UART");
    FakeFtdiDevice& board = fake.ftdi.attach("DLP-IO8");
    devices.ScanUSBDevices();
    // The first handle is kept to show that the re-scan opens the receiver anew.
    const platform::Ftdi::Handle first = receiver.handle;

    // Both are pulled out while in use: the next poll and the next lamp change find them gone.
    receiver.attached = false;
    board.attached = false;
    // The poll finds the receiver gone. The lamp change below gives UpdateRepeater a write that
    // fails on the board, and both are then dropped and closed.
    devices.PollUSBRemotes();
    host.lamps.RightValidLit = true;
    devices.UpdateRepeater();
    EXPECT_EQ(devices.lists().USBRemotes, 0);
    EXPECT_EQ(devices.lists().USBRepeaters, 0);
    EXPECT_EQ(host.usbRemotes, 0);
    EXPECT_FALSE(receiver.isOpen());
    EXPECT_FALSE(board.isOpen());
    EXPECT_EQ(caption(*remoteDialog, "lblNumRemotes"), "0");

    // Plugged in again: "Re-scan" finds both.
    receiver.attached = true;
    board.attached = true;
    // cmdScan reaches the scanner only once the sound dialog is attached.
    devices.attachSoundDialog(*soundDialog);
    sound("cmdScan").onClick();
    EXPECT_EQ(devices.lists().USBRemotes, 1);
    EXPECT_EQ(devices.lists().USBRepeaters, 1);
    EXPECT_NE(receiver.handle, first);
    // Opened twice and closed once: the failed poll closed it, and the re-scan opened it again.
    EXPECT_EQ(receiver.opened, 2);
    EXPECT_EQ(receiver.closed, 1);
    EXPECT_EQ(caption(*soundDialog, "lblNumUSBRepeaters"), "1");
}

// Two receivers with the same description are both kept. The second scan closes each one once
// before reopening it, so both end open.
TEST_F(DiscoveryTest, ASecondScanClosesEveryDeviceOnceBeforeOpeningThemAgain) {
    FakeFtdiDevice& one = fake.ftdi.attach("FT232R USB UART");
    FakeFtdiDevice& two = fake.ftdi.attach("FT232R USB UART");
    devices.ScanUSBDevices();
    devices.ScanUSBDevices();
    for (const FakeFtdiDevice* d : {&one, &two}) {
        EXPECT_EQ(d->opened, 2);
        EXPECT_EQ(d->closed, 1);
        EXPECT_TRUE(d->isOpen());
    }
    EXPECT_EQ(devices.lists().USBRemotes, 2);
}

// CloseUSBDevices closes every device but leaves the counts as they were, so the lists still
// report one of each.
TEST_F(DiscoveryTest, CloseUSBDevicesClosesEveryReceiverAndBoardAndLeavesTheListsAsTheyAre) {
    fake.ftdi.attach("FT232R USB UART");
    fake.ftdi.attach("DLP-IOR4");
    devices.ScanUSBDevices();
    devices.CloseUSBDevices();
    EXPECT_EQ(fake.ftdi.openCount(), 0);
    EXPECT_EQ(devices.lists().USBRemotes, 1);
    EXPECT_EQ(devices.lists().USBRepeaters, 1);
}

// ---- the COM-port probe -----------------------------------------------------------------------

// A DLP board: answers the ping at its own speed, and with its letter when `atAnySpeed`.
std::function<std::string(const std::string&, int)> board(const char* letter, int speed, bool atAnySpeed = false) {
    // The fake answers only when the bytes are exactly the single-quote ping and the speed
    // matches, or atAnySpeed is set. For example, board("Q", 115200) stays silent at 9600.
    return [=](const std::string& bytes, int baud) {
        return bytes == "'" && (baud == speed || atAnySpeed) ? std::string(letter) : std::string();
    };
}

// Probe tests run with host.os set to "Win98".
class ProbeTest : public DiscoveryTest {
protected:
    void SetUp() override {
        DiscoveryTest::SetUp();
        host.os = "Win98";
    }
    // The ports tried, at one speed, in order.
    std::vector<int> tried(int baud) {
        std::vector<int> ports;
        for (auto [port, speed] : fake.serialPorts.openAttempts)
            if (speed == baud) ports.push_back(port);
        return ports;
    }
    // Inclusive in either direction: range(1, 3) is 1, 2, 3 and range(64, 3) is 64 down to 3.
    static std::vector<int> range(int from, int to) {
        std::vector<int> r;
        for (int p = from; from <= to ? p <= to : p >= to; p += from <= to ? 1 : -1) r.push_back(p);
        return r;
    }
};

TEST_F(ProbeTest, NoPortAnywhereFindsNothingAndLeavesTheCaptions) {
    devices.ScanCommPorts();
    EXPECT_EQ(devices.lists().RepeaterPort, 0);
    EXPECT_EQ(devices.lists().RemotePort, 0);
    EXPECT_EQ(devices.lists().USBRemotes, 0);
    EXPECT_EQ(caption(*soundDialog, "lblNumUSBRepeaters"), "--");
    EXPECT_EQ(caption(*remoteDialog, "lblNumRemotes"), "");
    // Three passes over 64 ports, one polling turn for each port that does not open.
    EXPECT_EQ(fake.serialPorts.openAttempts.size(), 192u);
    EXPECT_EQ(host.turns, 192);
}

// With no answers, the third pass walks down from 64 and takes the first port that opens, here 3,
// as the receiver. Port 1 is left closed.
TEST_F(ProbeTest, SilentPortsGiveNoBoardAndTheHighestOfThemIsTheReceiver) {
    FakeSerialDevice& one = fake.serialPorts.add(1);
    FakeSerialDevice& three = fake.serialPorts.add(3);
    devices.ScanCommPorts();
    EXPECT_EQ(devices.lists().RepeaterPort, 0);
    EXPECT_EQ(devices.lists().RemotePort, 3);
    EXPECT_EQ(devices.lists().USBRemotes, 1);
    EXPECT_EQ(host.usbRemotes, 1);
    EXPECT_EQ(caption(*remoteDialog, "lblRemoteInfo"), "Remote Port:");
    EXPECT_EQ(caption(*remoteDialog, "lblNumRemotes"), "3");
    EXPECT_TRUE(three.open);
    EXPECT_EQ(three.baud, 9600);
    EXPECT_FALSE(one.open);
    EXPECT_EQ(tried(115200), range(1, 64));
    // The third pass stops at the receiver.
    const auto slow = tried(9600);
    // The first 64 entries at 9600 are the second pass, so dropping them leaves the third pass, 64
    // down to 3.
    EXPECT_EQ(std::vector<int>(slow.begin() + 64, slow.end()), range(64, 3));
    // Each port that opened got the ping at the pass's speed.
    EXPECT_EQ(one.writes, (std::vector<std::pair<int, std::string>>{{115200, "'"}, {9600, "'"}}));
}

// A "Q" at 115200 on port 3 ends the first pass there and skips the second. The third pass walks
// 64 down, passes over port 3, and takes port 1, since port 2 does not exist.
TEST_F(ProbeTest, AnIO8AnsweringQIsTheBoardAndTheReceiverIsTheHighestOtherPort) {
    FakeSerialDevice& one = fake.serialPorts.add(1);
    FakeSerialDevice& three = fake.serialPorts.add(3);
    three.respond = board("Q", 115200);
    devices.ScanCommPorts();
    EXPECT_EQ(devices.lists().RepeaterPort, 3);
    EXPECT_EQ(devices.lists().RepeaterKind, "IO8");
    EXPECT_TRUE(three.open);
    EXPECT_EQ(three.baud, 115200);
    EXPECT_EQ(caption(*soundDialog, "lblRepeaterInfo"), "On Comm:");
    EXPECT_EQ(caption(*soundDialog, "lblNumUSBRepeaters"), "3");
    // The second pass is skipped; the third skips the board's port and takes port 1.
    EXPECT_EQ(tried(115200), range(1, 3));
    std::vector<int> third = range(64, 4);
    third.insert(third.end(), {2, 1});
    EXPECT_EQ(tried(9600), third);
    EXPECT_EQ(devices.lists().RemotePort, 1);
    EXPECT_TRUE(one.open);
}

// An "R" at 115200 ends the first pass at port 2. The second pass finds the relay board there at
// 9600 and records it as IOR4.
TEST_F(ProbeTest, AnRAt115200EndsTheFirstPassAndTheSecondFindsTheRelayBoard) {
    fake.serialPorts.add(1);
    FakeSerialDevice& two = fake.serialPorts.add(2);
    two.respond = board("R", 9600, true);
    devices.ScanCommPorts();
    EXPECT_EQ(tried(115200), range(1, 2));
    EXPECT_EQ(devices.lists().RepeaterPort, 2);
    EXPECT_EQ(devices.lists().RepeaterKind, "IOR4");
    EXPECT_EQ(two.baud, 9600);
    EXPECT_EQ(devices.lists().RemotePort, 1);
}

// Port 2 answers "Q" only at 9600, so the first pass finds nothing. The second pass stops at port
// 2 without taking a board, and the third starts at 64.
TEST_F(ProbeTest, AQInTheSecondPassEndsItAndAnRInTheThirdIsNoReceiver) {
    FakeSerialDevice& two = fake.serialPorts.add(2);
    two.respond = [](const std::string&, int baud) { return std::string(baud == 9600 ? "Q" : ""); };
    FakeSerialDevice& five = fake.serialPorts.add(5);
    five.respond = board("R", 9600);
    devices.ScanCommPorts();
    EXPECT_EQ(devices.lists().RepeaterPort, 0);
    // Second pass: port 2 answers "Q" at 9600, which ends it before port 5.
    const std::vector<int> slow = tried(9600);
    ASSERT_GE(slow.size(), 2u);
    EXPECT_EQ(std::vector<int>(slow.begin(), slow.begin() + 2), (std::vector<int>{1, 2}));
    EXPECT_EQ(slow[2], 64);
    // Third pass: 5 answers "R" and is passed over, 2 answers "Q" and is taken.
    EXPECT_EQ(devices.lists().RemotePort, 2);
    // Port 5 answers "R" in the third pass; it is not taken as the receiver and is left closed.
    EXPECT_FALSE(five.open);
}

// At 7 ms a turn, 14 turns reach only 98 ms, so waiting the full 100 ms takes 15.
TEST_F(ProbeTest, EachPingIsAnsweredAfterAtLeast100MsOfLivePollingTurns) {
    FakeSerialDevice& one = fake.serialPorts.add(1);
    std::vector<int> turnsAtPing;
    one.respond = [&](const std::string&, int) {
        turnsAtPing.push_back(host.turns);
        return std::string();
    };
    // Makes each polling turn advance the fake clock by 7 ms.
    host.turnMs = 7;
    devices.ScanCommPorts();
    ASSERT_EQ(turnsAtPing.size(), 3u);
    // 100 ms at 7 ms a turn: 15 turns of waiting, then 63 ports of one turn each.
    EXPECT_EQ(turnsAtPing[1] - turnsAtPing[0], 15 + 1 + 63);
}

TEST_F(ProbeTest, AWaitAcrossTheDailyClockRebaseEndsOnTime) {
    FakeSerialDevice& one = fake.serialPorts.add(1);
    int waits = 0;
    one.respond = [&](const std::string&, int) {
        ++waits;
        // The clock is just short of its daily step back when the ping goes out.
        host.ms = 86400000 - 30;
        return std::string();
    };
    devices.ScanCommPorts();
    // Each of the three waits took ten turns of 10 ms, not two days; every other port one turn.
    EXPECT_EQ(waits, 3);
    // The first two passes each take a 10-turn wait on port 1 plus one turn for each of the other
    // 63 ports. The third pass misses 64 down to 2, then waits on port 1 and takes it.
    EXPECT_EQ(host.turns, (10 + 1 + 63) * 2 + 63 + 10);
    EXPECT_EQ(devices.lists().RemotePort, 1);
}

TEST_F(ProbeTest, ASecondScanClosesTheOldPortsFirstAndKeepsTheKindUntilANewBoardIsFound) {
    FakeSerialDevice& three = fake.serialPorts.add(3);
    three.respond = board("Q", 115200);
    fake.serialPorts.add(1);
    devices.ScanCommPorts();
    ASSERT_EQ(devices.lists().RepeaterPort, 3);
    // Port 3 now stays silent and refuses to open, so the second scan cannot find a board.
    three.respond = nullptr;
    three.opens = false;
    devices.ScanCommPorts();
    // The old board port is closed once before the new scan.
    EXPECT_EQ(three.closed, 1);
    EXPECT_EQ(devices.lists().RepeaterPort, 0);
    // The kind from the first scan is kept even though no board was found this time.
    EXPECT_EQ(devices.lists().RepeaterKind, "IO8");
    EXPECT_EQ(devices.lists().RemotePort, 1);
}

TEST_F(ProbeTest, AReScanPressedDuringTheProbesWaitsIsNotStartedInsideIt) {
    fake.serialPorts.add(1);
    devices.attachSoundDialog(*soundDialog);
    int presses = 0;
    host.onTurn = [&] {
        // Presses Re-scan once, on the sixth polling turn, while a probe is waiting.
        if (presses++ == 5) sound("cmdScan").onClick();
    };
    devices.ScanCommPorts();
    // Exactly one full probe of 192 tries, so the press did not start a second scan inside the
    // first.
    EXPECT_EQ(fake.serialPorts.openAttempts.size(), 64u + 64u + 64u);
    EXPECT_FALSE(devices.scanning());
}

TEST_F(ProbeTest, TheProgramEndingDuringAWaitStopsTheScan) {
    fake.serialPorts.add(1);
    host.onTurn = [&] {
        // On the third turn, during the first wait on port 1, the program is marked as ending, so
        // only that one open attempt is made.
        if (host.turns == 3) host.isEnded = true;
    };
    devices.ScanCommPorts();
    EXPECT_EQ(fake.serialPorts.openAttempts.size(), 1u);
}

}  // namespace
}  // namespace qor::test
