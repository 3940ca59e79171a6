// The FTDI peripherals, the parallel repeater and the remote receivers inside the whole program:
// the start-up scan, "Re-scan", the lamps reaching every repeater, the receiver's keys reaching
// the command table, the remote dialog and the quit.
#include "devices/ProgramPorts.h"
#include "tests/support/BoutRig.h"

#include <gtest/gtest.h>

namespace qor::test {
namespace {

namespace vk = platform::vk;
using platform::FakeFtdiDevice;

// Each test attaches its fake FTDI devices before calling start(), so that the start-up scan is
// the one that finds them.
class PortsWiring : public ::testing::Test {
protected:
    // The fake machine has parallel ports at 0x378 and 0x278 only. The third address in the
    // dialog's list, 3BC, is not one of them, and the lamp test relies on that.
    PortsWiring() { rig.fake.parallelPort.ports = {0x378, 0x278}; }
    // start() runs the program and then clears the rig's records, so every later check sees only
    // what happened after start-up.
    void start() {
        rig.start();
        rig.clearRecords();
    }
    ui::Form& sound() { return *rig.m().Windows.frmSoundGamePad; }
    ui::Form& remote() { return *rig.m().Windows.frmQORRemote; }
    std::string lastWrite(const FakeFtdiDevice& d) {
        // Gives the bytes of the most recent write as text, or an empty string if the device has
        // had no writes at all.
        return d.writes.empty() ? std::string() : std::string(d.writes.back().begin(), d.writes.back().end());
    }
    // Lamps changed by the engine reach the repeaters through its role.
    void lamps(bool leftValid, bool rightValid) {
        rig.m().Lights.LeftValidLit = leftValid;
        rig.m().Lights.RightValidLit = rightValid;
        rig.program->roles().devices->UpdateRepeater();
    }
    BoutRig rig;
};

// Of the three devices, only the FT232R one counts as a remote receiver (USBRemotes is 1). The
// other two count as repeaters, so the sound dialog shows "2".
TEST_F(PortsWiring, TheStartUpScanFindsEveryDeviceAndSaysSoInBothDialogs) {
    FakeFtdiDevice& receiver = rig.fake.ftdi.attach("FT232R USB UART");
    FakeFtdiDevice& io8 = rig.fake.ftdi.attach("DLP-IO8");
    FakeFtdiDevice& fifo = rig.fake.ftdi.attach("FT245R USB FIFO");
    start();
    EXPECT_TRUE(receiver.isOpen() && io8.isOpen() && fifo.isOpen());
    EXPECT_EQ(io8.baud, 115200);
    EXPECT_EQ(rig.m().Input.USBRemotes, 1);
    EXPECT_EQ(remote().ctl("lblNumRemotes").caption(), "1");
    EXPECT_EQ(sound().ctl("lblNumUSBRepeaters").caption(), "2");
    EXPECT_EQ(sound().ctl("lblRepeaterInfo").caption(), "Found:");
}

TEST_F(PortsWiring, NothingAttachedFindsNothingAndThePollCostsNothing) {
    start();
    EXPECT_EQ(rig.m().Input.USBRemotes, 0);
    EXPECT_EQ(sound().ctl("lblNumUSBRepeaters").caption(), "0");
    EXPECT_EQ(remote().ctl("lblNumRemotes").caption(), "0");
    // The list-call count taken here must not grow over 50 idle turns. With no receivers, the
    // polling does not list devices again.
    const int listCalls = rig.fake.ftdi.listCalls;
    rig.idle(50);
    EXPECT_EQ(rig.fake.ftdi.listCalls, listCalls);
}

TEST_F(PortsWiring, ReScanOfTheSoundDialogFindsABoardPluggedInLaterAndFocusesDone) {
    start();
    sound().show();
    sound().activateWindow();
    QApplication::processEvents();
    FakeFtdiDevice& ior4 = rig.fake.ftdi.attach("DLP-IOR4");
    // The board is attached after start-up. It is only opened because "Re-scan" is clicked, and
    // the click also moves the focus to "Done".
    sound().ctl("cmdScan").onClick();
    EXPECT_TRUE(ior4.isOpen());
    EXPECT_EQ(sound().ctl("lblNumUSBRepeaters").caption(), "1");
    EXPECT_TRUE(sound().ctl("cmdSoundDone").hasFocus());
    // The remote dialog's "Re-scan" runs the same scan and counts the receivers.
    rig.fake.ftdi.attach("FT232R USB UART");
    remote().ctl("cmdScan").onClick();
    EXPECT_EQ(remote().ctl("lblNumRemotes").caption(), "1");
    EXPECT_EQ(rig.m().Input.USBRemotes, 1);
}

TEST_F(PortsWiring, LampsReachTheParallelPortAndEveryBoardWhileTheLptBoxIsTicked) {
    FakeFtdiDevice& io8 = rig.fake.ftdi.attach("DLP-IO8");
    FakeFtdiDevice& ior4 = rig.fake.ftdi.attach("DLP-IOR4");
    start();
    lamps(true, false);
    EXPECT_TRUE(rig.fake.parallelPort.writes.empty()) << "the box is unticked";
    EXPECT_TRUE(io8.writes.empty());

    // Ticking the LPT box enables the port list. From then on, each lamp update reaches the
    // parallel port as well as the boards.
    sound().ctl("chkLPT").setValue(1);
    EXPECT_TRUE(sound().ctl("cboPort").enabled());
    lamps(true, false);
    // One lamp update makes four identical writes to 0x378.
    EXPECT_EQ(rig.fake.parallelPort.writes,
              (std::vector<std::pair<int, uint8_t>>(4, {0x378, uint8_t(0x12)})));
    EXPECT_EQ(lastWrite(io8), "IUY5RE2");
    EXPECT_EQ(lastWrite(ior4), "432Q");

    // A new address: taken from the list, darkened once, and the lamps go there from then on.
    rig.fake.parallelPort.writes.clear();
    // Choosing "278" stores 0x278 as the port address and writes a single 0 there, even before any
    // lamp update.
    sound().ctl("cboPort").setText(QStringLiteral("278"));
    EXPECT_EQ(rig.m().Devices.LptPort, 0x278);
    EXPECT_EQ(rig.fake.parallelPort.writes, (std::vector<std::pair<int, uint8_t>>{{0x278, 0}}));
    // An address that is no parallel port of this machine writes nothing at all.
    rig.fake.parallelPort.writes.clear();
    // 0x3BC is not among the fake's ports. The lamps still reach the board, but the parallel port
    // gets nothing.
    sound().ctl("cboPort").setText(QStringLiteral("3BC"));
    lamps(false, true);
    EXPECT_TRUE(rig.fake.parallelPort.writes.empty());
    EXPECT_EQ(lastWrite(io8), "8UYTRE2");
}

TEST_F(PortsWiring, AtQuitTheDarkLampsReachTheBoardsBeforeTheyAreClosed) {
    FakeFtdiDevice& io8 = rig.fake.ftdi.attach("DLP-IO8");
    start();
    sound().ctl("chkLPT").setValue(1);
    lamps(true, true);
    EXPECT_EQ(lastWrite(io8), "8UY5RE2");
    // Quitting first sends the dark lamps to the board, then closes it. The parallel port's last
    // write is also a 0 at 0x378.
    rig.program->quit();
    EXPECT_EQ(lastWrite(io8), "IUYTREW");
    EXPECT_FALSE(io8.isOpen());
    EXPECT_EQ(rig.fake.parallelPort.writes.back(), (std::pair<int, uint8_t>{0x378, 0}));
}

TEST_F(PortsWiring, ARemoteButtonActsAsItsKeyThroughTheCommandTable) {
    FakeFtdiDevice& receiver = rig.fake.ftdi.attach("FT232R USB UART");
    start();
    ASSERT_TRUE(rig.m().Dialogs.ScoreboardActive);
    std::vector<int> remoteKeys;
    // Records every key the receiver produces, so the test can tell the remote's key apart from
    // its effect on the score.
    rig.program->devices().ports().onRemoteKey = [&remoteKeys](int key) { remoteKeys.push_back(key); };
    rig.idle(1000);
    receiver.send("N6E0006");  // left score +1
    rig.turn();
    // Idling for kActAfterMs gives the command table time to act on the injected key before the
    // score is read.
    rig.idle(BoutRig::kActAfterMs);
    EXPECT_EQ(remoteKeys, (std::vector<int>{vk::Left}));
    EXPECT_EQ(rig.score(), "1-0");
    EXPECT_TRUE(receiver.incoming.empty());

    // Another remote is ignored while only the paired one is obeyed.
    receiver.send("N7A0008");
    rig.turn();
    rig.idle(BoutRig::kActAfterMs);
    EXPECT_EQ(rig.score(), "1-0");

    // Pairing from the dialog: the next frame's remote becomes the paired one at once.
    remote().ctl("cmdGetCode").onClick();
    rig.idle(400);
    receiver.send("N7A0008");
    rig.turn();
    rig.idle(BoutRig::kActAfterMs);
    EXPECT_EQ(remote().ctl("lblRemoteCode").caption(), "7A");
    EXPECT_TRUE(remote().ctl("cmdGetCode").enabled());
    EXPECT_EQ(rig.score(), "1-1");
}

TEST_F(PortsWiring, TheRemoteDialogOpensOverTheScoreboardAndItsFileIsReadAtStartUp) {
    rig.writeData(QStringLiteral("remote.qor"),
                  "1\r\n\"3C\"\r\n7\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n#FALSE#\r\n");
    start();
    EXPECT_EQ(remote().ctl("lblRemoteCode").caption(), "3C");
    EXPECT_EQ(remote().ctl(devices::remoteKeyListName(0)).text(), "Reset Time/Team");
    EXPECT_EQ(rig.m().Devices.NetRemoteAllowed, 0);

    rig.program->roles().settingsDialogs->showRemoteDialog();
    EXPECT_TRUE(remote().isVisible());
    EXPECT_TRUE(rig.m().Dialogs.RemoteConfigOpen);
    EXPECT_FALSE(rig.m().Dialogs.ScoreboardActive);
    // "Done" closes the dialog at once. The scoreboard only becomes active again when tmrMainApp
    // ticks.
    remote().ctl("cmdDone").onClick();
    EXPECT_FALSE(rig.m().Dialogs.RemoteConfigOpen);
    remote().ctl("tmrMainApp").onTick();
    EXPECT_TRUE(rig.m().Dialogs.ScoreboardActive);

    remote().ctl("chkNetRemote").setValue(1);
    EXPECT_NE(rig.m().Devices.NetRemoteAllowed, 0);
}

}  // namespace
}  // namespace qor::test
