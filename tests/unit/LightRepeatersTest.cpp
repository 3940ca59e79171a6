// The repeater outputs for states of the lamps, on each kind of board.
#include "devices/RepeaterCodes.h"
#include "tests/unit/PeripheralRig.h"

#include <gtest/gtest.h>

namespace qor::test {
namespace {

using devices::LightFlags;
using platform::FakeFtdiDevice;

// Each byte becomes one character, so a board's write can be compared with a command substring.
std::string text(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Each row: the lit flags, the two sound switches, and the byte, command and FT245R mask.
struct LampCase {
    const char* name;
    LightFlags lights;
    // The two sound switches. The table shows that turning hit sounds off or auto mute on changes
    // the byte and the last command character.
    bool hitSoundOn, autoMute;
    uint8_t byte;
    const char* command;
    uint8_t mask;
};

// Sets each flag named by a pointer to member. All other flags keep LightFlags' default.
LightFlags lit(std::initializer_list<bool LightFlags::*> flags) {
    LightFlags f;
    for (auto flag : flags) f.*flag = true;
    return f;
}

TEST(RepeaterCodesTest, EveryLampStateGivesItsByteCommandAndMask) {
    using F = LightFlags;
    // Each row drives repeaterLamps and checks all three encodings of its result.
    const LampCase cases[] = {
        {"all dark", {}, true, false, 0x00, "4321IUYTREW", 0x00},
        {"left valid", lit({&F::LeftValidLit}), true, false, 0x12, "432QIUY5RE2", 0x08},
        {"left valid, hit sounds muted", lit({&F::LeftValidLit}), false, false, 0x10, "432QIUY5REW", 0x08},
        {"left valid, auto mute", lit({&F::LeftValidLit}), true, true, 0x10, "432QIUY5REW", 0x08},
        {"right valid", lit({&F::RightValidLit}), true, false, 0x82, "43W18UYTRE2", 0x04},
        {"left off-target", lit({&F::LeftOffTargetLit}), true, false, 0x22, "R321IU6TRE2", 0x01},
        {"right off-target", lit({&F::RightOffTargetLit}), true, false, 0x42, "4E21I7YTRE2", 0x02},
        {"right blade-contact fault: off-target lamp, no horn", lit({&F::RightFaultLit}), true, false, 0x40,
         "4E21I7YTREW", 0x02},
        {"left fault", lit({&F::LeftFaultLit}), true, false, 0x20, "R321IU6TREW", 0x01},
        {"blocking only: no horn", lit({&F::LeftBlockingLit, &F::RightBlockingLit}), true, false, 0x0C,
         "4321IUYT43W", 0x00},
        {"double valid", lit({&F::LeftValidLit, &F::RightValidLit}), true, false, 0x92, "43WQ8UY5RE2", 0x0C},
        {"everything", lit({&F::LeftValidLit, &F::RightValidLit, &F::LeftOffTargetLit, &F::RightOffTargetLit,
                            &F::LeftBlockingLit, &F::RightBlockingLit}),
         true, false, 0xFE, "REWQ8765432", 0x0F},
    };
    for (const LampCase& c : cases) {
        SCOPED_TRACE(c.name);
        const devices::RepeaterLamps lamps = devices::repeaterLamps(c.lights, c.hitSoundOn, c.autoMute);
        EXPECT_EQ(devices::RepeaterByte(lamps), c.byte);
        const std::string command = devices::RepeaterCommand(lamps);
        EXPECT_EQ(command, c.command);
        // The mask is always three bytes, and only the last byte varies with the lamps.
        EXPECT_EQ(devices::RepeaterMask(command), (std::array<uint8_t, 3>{0xFF, 0x00, c.mask}));
    }
}

TEST(RepeaterCodesTest, ThePortTextIsOneToFourHexadecimalDigits) {
    // Surrounding spaces are accepted, lower and upper case both parse, and "0" is a valid
    // address.
    const std::pair<const char*, int> good[] = {{"378", 0x378}, {"278", 0x278}, {"3bc", 0x3BC}, {" FEE8 ", 0xFEE8}, {"0", 0}};
    for (auto [t, v] : good) {
        int a = -1;
        EXPECT_TRUE(devices::parsePortAddress(t, a)) << t;
        EXPECT_EQ(a, v) << t;
    }
    // Empty text, non-hex text, five digits, a prefix, inner spaces and a sign are all rejected.
    for (const char* t : {"", "XYZ", "12345", "&H378", "37 8", "-1"}) {
        int a = -1;
        EXPECT_FALSE(devices::parsePortAddress(t, a)) << t;
        // A rejected text leaves the output untouched, so a caller keeps its previous address.
        EXPECT_EQ(a, -1);
    }
}

// Fixture with two parallel ports, the LPT box ticked and three FTDI boards. The boards are
// attached before ScanUSBDevices so that the scan finds them.
class RepeaterTest : public ::testing::Test, public PeripheralRig {
protected:
    void SetUp() override {
        fake.parallelPort.ports = {0x378, 0x278};
        sound("chkLPT").setValue(1);
        relays = &fake.ftdi.attach("DLP-IOR4");
        lines = &fake.ftdi.attach("DLP-IO8");
        fifo = &fake.ftdi.attach("FT245R USB FIFO");
        devices.ScanUSBDevices();
        clearRecords();
    }
    // Drops the writes made during setup and earlier steps, so each check sees only the next
    // update.
    void clearRecords() {
        fake.parallelPort.writes.clear();
        for (FakeFtdiDevice* d : {relays, lines, fifo}) d->writes.clear();
    }
    // The expected list of times identical writes of value to address.
    std::vector<std::pair<int, uint8_t>> bytes(int address, uint8_t value, int times) {
        return std::vector<std::pair<int, uint8_t>>(size_t(times), {address, value});
    }
    FakeFtdiDevice* relays = nullptr;
    FakeFtdiDevice* lines = nullptr;
    FakeFtdiDevice* fifo = nullptr;
};

TEST_F(RepeaterTest, ALampChangeGoesToTheParallelPortFourTimesAndToEachBoardItsOwnPart) {
    host.lamps.LeftValidLit = true;
    host.lamps.RightValidLit = true;
    devices.UpdateRepeater();
    // The parallel port gets the whole byte four times at 0x378.
    EXPECT_EQ(fake.parallelPort.writes, bytes(0x378, 0x92, 4));
    ASSERT_EQ(relays->writes.size(), 1u);
    // The 11-character command is split: the relay board gets the first four characters, the line
    // board the remaining seven, and the FIFO the three-byte mask.
    EXPECT_EQ(text(relays->writes[0]), "43WQ");
    EXPECT_EQ(text(lines->writes[0]), "8UY5RE2");
    EXPECT_EQ(fifo->writes[0], (std::vector<uint8_t>{0xFF, 0x00, 0x0C}));
    EXPECT_EQ(devices.LastRepeaterCommand(), "43WQ8UY5RE2");
}

TEST_F(RepeaterTest, AnUnchangedStateRewritesOnlyTheParallelPortAndABlockingLampAlonRewritesEveryBoard) {
    host.lamps.LeftValidLit = true;
    devices.UpdateRepeater();
    clearRecords();
    devices.UpdateRepeater();
    // The parallel port is rewritten on every update, even when nothing changed. The boards get
    // nothing.
    EXPECT_EQ(fake.parallelPort.writes, bytes(0x378, 0x12, 4));
    EXPECT_TRUE(relays->writes.empty());

    host.lamps.RightBlockingLit = true;
    devices.UpdateRepeater();
    // The DLP-IOR4's part did not change, it is sent again all the same.
    EXPECT_EQ(text(relays->writes.at(0)), "432Q");
    EXPECT_EQ(text(lines->writes.at(0)), "IUY54E2");
    EXPECT_EQ(fifo->writes.size(), 1u);
}

TEST_F(RepeaterTest, WithTheLptBoxUntickedNothingIsSentAndTheLastCommandIsKept) {
    host.lamps.LeftValidLit = true;
    devices.UpdateRepeater();
    // Unticking stops every output. LastRepeaterCommand keeps the last command that was sent.
    sound("chkLPT").setValue(0);
    host.lamps.LeftValidLit = false;
    clearRecords();
    devices.UpdateRepeater();
    EXPECT_TRUE(fake.parallelPort.writes.empty());
    EXPECT_TRUE(lines->writes.empty());
    EXPECT_EQ(devices.LastRepeaterCommand(), "432QIUY5RE2");
    // Ticked again: the change since is sent at the next update.
    sound("chkLPT").setValue(1);
    devices.UpdateRepeater();
    // The first update after re-ticking sends the dark state that arose while unticked.
    EXPECT_EQ(text(lines->writes.at(0)), "IUYTREW");
}

TEST_F(RepeaterTest, AtQuitTheDarkLampsReachEveryRepeaterBeforeTheDevicesClose) {
    host.lamps.LeftValidLit = true;
    host.lamps.RightOffTargetLit = true;
    devices.UpdateRepeater();
    clearRecords();
    // The quit switches the lamps off, updates the repeaters, then closes the devices.
    host.lamps = {};
    devices.UpdateRepeater();
    devices.CloseUSBDevices();
    EXPECT_EQ(fake.parallelPort.writes, bytes(0x378, 0x00, 4));
    EXPECT_EQ(text(relays->writes.at(0)), "4321");
    EXPECT_EQ(text(lines->writes.at(0)), "IUYTREW");
    EXPECT_EQ(fifo->writes.at(0), (std::vector<uint8_t>{0xFF, 0x00, 0x00}));
    // All devices are closed after the dark state has been written.
    EXPECT_EQ(fake.ftdi.openCount(), 0);
}

TEST_F(RepeaterTest, AnAddressThatIsNoParallelPortOfThisMachineWritesNothing) {
    // 0x3F8 is not among the fake machine's ports (0x378 and 0x278).
    host.lptPort = 0x3F8;  // a serial port's address
    host.lamps.LeftValidLit = true;
    devices.UpdateRepeater();
    EXPECT_TRUE(fake.parallelPort.writes.empty());
    // The boards still follow the lamps.
    EXPECT_EQ(text(lines->writes.at(0)), "IUY5RE2");
}

TEST_F(RepeaterTest, APortTextSetsTheAddressAndDarkensTheNewPortOnceWhileTheBoxIsTicked) {
    devices.attachSoundDialog(*soundDialog);
    // A valid text switches the address and writes a single 0 to the new port at once.
    sound("cboPort").setText(QStringLiteral("278"));
    EXPECT_EQ(host.lptPort, 0x278);
    EXPECT_EQ(fake.parallelPort.writes, bytes(0x278, 0, 1));

    clearRecords();
    sound("cboPort").setText(QStringLiteral("XYZ"));  // not an address: the one in force stays
    EXPECT_EQ(host.lptPort, 0x278);
    // The address is taken even though no port exists there. The write is simply skipped.
    sound("cboPort").setText(QStringLiteral("2F8"));  // an address without a port: nothing written
    EXPECT_EQ(host.lptPort, 0x2F8);
    EXPECT_TRUE(fake.parallelPort.writes.empty());

    sound("chkLPT").setValue(0);
    EXPECT_FALSE(sound("cboPort").enabled());
    // While unticked, the combo box is disabled, yet a text still sets the address. No write
    // happens, not even on re-ticking.
    sound("cboPort").setText(QStringLiteral("378"));
    EXPECT_EQ(host.lptPort, 0x378);
    EXPECT_TRUE(fake.parallelPort.writes.empty());
    sound("chkLPT").setValue(1);
    EXPECT_TRUE(sound("cboPort").enabled());
    EXPECT_TRUE(fake.parallelPort.writes.empty());
}

TEST_F(RepeaterTest, ABoardThatFailsAWriteIsClosedAndTheOthersGoOn) {
    // A detached board fails its next write.
    lines->attached = false;
    host.lamps.RightValidLit = true;
    devices.UpdateRepeater();
    // The failing board drops out of the list and the count label shows the two that remain, while
    // the other boards still get their parts.
    EXPECT_EQ(devices.lists().USBRepeaterDescriptions, (std::vector<std::string>{"DLP-IOR4", "FT245R USB FIFO"}));
    EXPECT_FALSE(lines->isOpen());
    EXPECT_EQ(text(relays->writes.at(0)), "43W1");
    EXPECT_EQ(fifo->writes.size(), 1u);
    EXPECT_EQ(sound("lblNumUSBRepeaters").caption(), "2");
}

// ---- the COM path ---------------------------------------------------------------------------------

class ComRepeaterTest : public ::testing::Test, public PeripheralRig {
protected:
    void SetUp() override {
        // These COM tests run with os set to "Win98".
        host.os = "Win98";
        sound("chkLPT").setValue(1);
    }
    // Adds a serial device on port 2 that answers only a "'" probe at the given speed. The probe
    // writes from the scan are then cleared.
    void findBoard(const char* answer, int baud) {
        platform::FakeSerialDevice& d = fake.serialPorts.add(2);
        d.respond = [=](const std::string& b, int speed) { return b == "'" && speed == baud ? answer : ""; };
        devices.ScanCommPorts();
        d.writes.clear();
    }
};

TEST_F(ComRepeaterTest, AnIO8GetsItsSevenCharactersAndAnIOR4ItsFourOnlyWhenTheCommandChanges) {
    findBoard("Q", 115200);
    platform::FakeSerialDevice& board = *fake.serialPorts.device(2);
    host.lamps.LeftValidLit = true;
    devices.UpdateRepeater();
    devices.UpdateRepeater();
    // Two updates with the same lamps give one write: COM boards are written only when the command
    // changes.
    EXPECT_EQ(board.writes, (std::vector<std::pair<int, std::string>>{{115200, "IUY5RE2"}}));

    // A second, independent rig, so that the relay board on port 1 at 9600 baud is scanned on its
    // own.
    PeripheralRig other;
    other.host.os = "Win98";
    other.soundDialog->ctl("chkLPT").setValue(1);
    platform::FakeSerialDevice& relays = other.fake.serialPorts.add(1);
    relays.respond = [](const std::string&, int speed) { return speed == 9600 ? "R" : ""; };
    other.devices.ScanCommPorts();
    relays.writes.clear();
    other.host.lamps.RightValidLit = true;
    other.devices.UpdateRepeater();
    // The relay board gets only the first four characters of the command.
    EXPECT_EQ(relays.writes, (std::vector<std::pair<int, std::string>>{{9600, "43W1"}}));
}

TEST_F(ComRepeaterTest, WithoutABoardNothingIsSentButTheCommandIsStillTaken) {
    devices.ScanCommPorts();
    host.lamps.LeftValidLit = true;
    devices.UpdateRepeater();
    EXPECT_EQ(devices.LastRepeaterCommand(), "432QIUY5RE2");
    // With no board found, the command is still computed and kept, and no FTDI device appears.
    EXPECT_TRUE(fake.ftdi.devices.empty());
}

TEST_F(ComRepeaterTest, ABoardPortThatFailsIsClosedAndTheBoutGoesOn) {
    findBoard("Q", 115200);
    fake.serialPorts.device(2)->attached = false;
    host.lamps.LeftValidLit = true;
    devices.UpdateRepeater();
    // The failing port is closed and the repeater port is reset to 0, so later updates stop using
    // it.
    EXPECT_EQ(devices.lists().RepeaterPort, 0);
    EXPECT_FALSE(fake.serialPorts.device(2)->open);
}

}  // namespace
}  // namespace qor::test
