// The custom remote's receivers: byte streams and the keys or functions they give.
#include "tests/unit/PeripheralRig.h"

#include <gtest/gtest.h>

namespace qor::test {
namespace {

namespace vk = platform::vk;
using platform::FakeFtdiDevice;

// According to these rows, a frame is 'N', a two-character id, two characters that are not
// checked, and a two-character upper-case hex code. Leading CRLF is skipped and anything after the
// seventh character is ignored. A leading space, a lower-case code or a frame that is not at the
// front is rejected.
TEST(RemoteFrameTest, TheFirstWellFormedFrameAtTheFrontIsDecodedAndAnythingElseIsNot) {
    const std::pair<const char*, const char*> good[] = {
        {"N6E0006", "6E/06"},     {"\r\nN6E0006", "6E/06"}, {"N6E0006N6E0008", "6E/06"},
        {"N7aXY1F", "7a/1F"},     {"N6E00067", "6E/06"},
    };
    for (auto [in, out] : good) {
        const auto f = devices::decodeRemoteFrame(in);
        ASSERT_TRUE(f) << in;
        EXPECT_EQ(f->id + "/" + f->code, out) << in;
    }
    for (const char* in : {"", "\r\n", "N6E000", "M6E0006", " N6E0006", "N6E00 6", "NG10006", "N6E000a", "N6E00\x01\x02",
                           "0006N6E0006"}) {
        EXPECT_FALSE(devices::decodeRemoteFrame(in)) << in;
    }
}

// The fixture is also the rig itself. SetUp attaches one receiver and scans, so every test starts
// with one open remote.
class ReceiverTest : public ::testing::Test, public PeripheralRig {
protected:
    void SetUp() override {
        receiver = &fake.ftdi.attach("FT232R USB UART");
        devices.ScanUSBDevices();
    }
    // One poll after the receiver sent `bytes`; the keys injected by it.
    std::vector<int> poll(const std::string& bytes) {
        receiver->send(bytes);
        // The keys are cleared just before the poll, so the returned list holds only this poll's
        // keys.
        host.keys.clear();
        devices.PollUSBRemotes();
        return host.keys;
    }
    void assign(int key, int function) { remote(("cboRemotekey(" + std::to_string(key) + ")").c_str()).setListIndex(function); }
    FakeFtdiDevice* receiver = nullptr;
    using Keys = std::vector<int>;
};

// Each row: a stream fed in polls (with the clock moved before each), and the keys it gives.
struct StreamCase {
    // Each row moves the clock before each poll and then checks the keys collected over all of its
    // polls.
    const char* name;
    std::vector<std::pair<int32_t, std::string>> polls;  // (ms before the poll, bytes arriving)
    std::vector<int> keys;
};

// By these rows, repeats of the same code are measured from the previous frame, not from the last
// accepted one. At 100 ms steps a held button gives only one key, while a gap of 400 ms lets it
// through. A different code needs between 80 and 120 ms. Reset, code 02, is dropped 1000 ms after
// the last frame but accepted after 1600 ms. A frame from another id does not count toward the
// wait.
TEST_F(ReceiverTest, ByteStreamsGiveTheirKeys) {
    const StreamCase cases[] = {
        {"one frame", {{1000, "N6E0006"}}, {vk::Left}},
        {"a frame after a line end", {{1000, "\r\nN6E0008"}}, {vk::Right}},
        {"a frame split over two polls", {{1000, "N6E"}, {10, "0006"}}, {vk::Left}},
        {"two frames in one read: the first only", {{1000, "N6E0006N6E0008"}}, {vk::Left}},
        {"a wrong id", {{1000, "N7A0006"}}, {}},
        {"garbage", {{1000, "X#k@@!!"}, {1000, "N6E00ZZ"}, {1000, "\x01\x02\x03"}}, {}},
        {"a repeat inside the debounce, then after it",
         {{1000, "N6E0006"}, {100, "N6E0006"}, {100, "N6E0006"}, {400, "N6E0006"}},
         {vk::Left, vk::Left}},
        {"a held button repeating every 100 ms", {{1000, "N6E000A"}, {100, "N6E000A"}, {100, "N6E000A"}, {100, "N6E000A"}},
         {vk::Return}},
        {"Reset twice within 1.5 s, then after", {{1000, "N6E0002"}, {1000, "N6E0002"}, {1600, "N6E0002"}}, {'G', 'G'}},
        {"two buttons 120 ms apart", {{1000, "N6E0006"}, {120, "N6E0008"}}, {vk::Left, vk::Right}},
        {"two buttons 80 ms apart", {{1000, "N6E0006"}, {80, "N6E0008"}}, {vk::Left}},
        {"an unknown code counts for the debounce", {{1000, "N6E0001"}, {80, "N6E0006"}}, {}},
        {"a foreign frame leaves the debounce alone", {{1000, "N6E0006"}, {350, "N7A0008"}, {20, "N6E0006"}}, {vk::Left, vk::Left}},
    };
    for (const StreamCase& c : cases) {
        SCOPED_TRACE(c.name);
        PeripheralRig rig;
        FakeFtdiDevice& r = rig.fake.ftdi.attach("FT232R USB UART");
        rig.devices.ScanUSBDevices();
        for (const auto& [ms, bytes] : c.polls) {
            rig.host.advance(ms);
            r.send(bytes);
            rig.devices.PollUSBRemotes();
        }
        EXPECT_EQ(rig.host.keys, c.keys);
        // Whatever a poll read and did not use is gone: nothing stays queued.
        if (c.polls.back().second.size() >= 7) {
            EXPECT_TRUE(r.incoming.empty());
        }
    }
}

TEST_F(ReceiverTest, FewerThanSevenBytesWaitingAreNotReadAndCostOneStatusQuery) {
    // Three bytes are fewer than a frame, so they cost one status query and stay queued unread.
    poll("N6E");
    EXPECT_EQ(receiver->reads, 0);
    EXPECT_EQ(receiver->statusQueries, 1);
    EXPECT_EQ(receiver->incoming.size(), 3u);
    poll("");
    EXPECT_EQ(receiver->statusQueries, 2);
}

TEST_F(ReceiverTest, ALongQueueIsReadIn256ByteReadsWithinOnePoll) {
    host.advance(1000);
    // 607 bytes are waiting: reads of 256, 256 and 95 empty the queue in one poll. Only the first
    // frame gives a key.
    EXPECT_EQ(poll("N6E0006" + std::string(600, 'x')), (Keys{vk::Left}));
    EXPECT_EQ(receiver->reads, 3);
    EXPECT_TRUE(receiver->incoming.empty());
}

TEST_F(ReceiverTest, FixedButtonsGiveTheirKeysAndScoreboardOnlyButtonsNothingInADialog) {
    const std::tuple<const char*, int, int> map[] = {
        // code, key on the scoreboard, key while a dialog is open
        {"00", 'Q', 'Q'},          {"02", 'G', 'G'},         {"06", vk::Left, 0},       {"08", vk::Right, 0},
        {"09", vk::OemComma, 0},   {"0A", vk::Return, vk::Return}, {"0B", vk::OemPeriod, 0}, {"0C", 122, 0},
        {"0E", 123, 0},            {"18", 113, 113},         {"19", 'F', vk::Tab},      {"1A", 121, 121},
        {"1B", 'W', 'W'},          {"1C", 'E', 'E'},         {"1D", '0', '0'},          {"1E", 'M', 'M'},
        {"1F", 'D', 'D'},          {"20", 'S', 'S'},         {"01", 0, 0},              {"03", 0, 0},
        {"07", 0, 0},              {"0D", 0, 0},             {"21", 0, 0},              {"FF", 0, 0},
    };
    for (bool active : {true, false}) {
        host.scoreboardActive = active;
        for (auto [code, onBoard, inDialog] : map) {
            // Two seconds between frames keep every code outside both debounce waits.
            host.advance(2000);
            const Keys got = poll(std::string("N6E00") + code);
            const int want = active ? onBoard : inDialog;
            // A zero in the table means no key is expected.
            EXPECT_EQ(got, want ? Keys{want} : Keys{}) << code << (active ? " on the scoreboard" : " in a dialog");
        }
    }
}

TEST_F(ReceiverTest, OnlyTheFirstReceiversFrameIsHandledWhenBothSentInOnePoll) {
    FakeFtdiDevice& second = fake.ftdi.attach("FT232R USB UART");
    devices.ScanUSBDevices();
    ASSERT_EQ(devices.lists().USBRemotes, 2);
    host.advance(1000);
    second.send("N6E0008");
    // The second receiver's frame is read and dropped in the same poll. Only the first receiver's
    // frame gives a key.
    EXPECT_EQ(poll("N6E0006"), (Keys{vk::Left}));
    EXPECT_TRUE(second.incoming.empty());
    // The second receiver alone is heard as well.
    host.advance(1000);
    second.send("N6E0008");
    EXPECT_EQ(poll(""), (Keys{vk::Right}));
}

TEST_F(ReceiverTest, WindowEventsAreProcessedOncePerReceiverBeforeItIsRead) {
    fake.ftdi.attach("FT232R USB UART");
    devices.ScanUSBDevices();
    const int before = host.eventRounds;
    devices.PollUSBRemotes();
    // With two receivers, window events are processed twice in one poll, once before each receiver
    // is read.
    EXPECT_EQ(host.eventRounds - before, 2);
}

TEST_F(ReceiverTest, AReScanDuringThePollsEventsEndsThePollWithoutTouchingTheNewLists) {
    fake.ftdi.attach("FT232R USB UART");
    devices.ScanUSBDevices();
    // The handler clears itself before rescanning, so the rescan happens once, during the first
    // poll's event processing.
    host.onEvents = [&] {
        host.onEvents = nullptr;
        devices.ScanUSBDevices();
    };
    host.advance(1000);
    // The rescan ends that poll: no key is given, and the receiver count of 2 from the new scan is
    // kept.
    EXPECT_EQ(poll("N6E0006"), Keys{});
    EXPECT_EQ(devices.lists().USBRemotes, 2);
    // The frame is still queued and heard at the next poll.
    EXPECT_EQ(poll(""), (Keys{vk::Left}));
}

TEST_F(ReceiverTest, AnyRemoteIsObeyedWhileOnlyThisRemoteIsUnticked) {
    remote("chkOnlyThisRemote").setValue(0);
    host.advance(1000);
    EXPECT_EQ(poll("N7A0006"), (Keys{vk::Left}));
    EXPECT_EQ(remote("lblRemoteCode").caption(), "6E");
}

TEST_F(ReceiverTest, PairingTakesTheNextFramesIdAndClosesTheWindow) {
    ui::Control& getCode = remote("cmdGetCode");
    ui::Control& window = remote("Timer1");
    // "Get Code:" pressed: the button is disabled, the id cleared and the 5 s window started.
    getCode.setEnabled(false);
    remote("lblRemoteCode").setCaption(QString());
    window.setInterval(1234);
    window.setEnabled(true);

    host.advance(1000);
    EXPECT_EQ(poll("N3C0008"), (Keys{vk::Right}));
    EXPECT_EQ(remote("lblRemoteCode").caption(), "3C");
    EXPECT_TRUE(getCode.enabled());
    EXPECT_FALSE(window.enabled());
    // The frame closes the window and sets the timer's interval back to 5000, replacing the 1234.
    EXPECT_EQ(window.interval(), 5000);
    // From now on only 3C is obeyed.
    host.advance(1000);
    EXPECT_EQ(poll("N6E0006"), Keys{});
    host.advance(1000);
    EXPECT_EQ(poll("N3C0006"), (Keys{vk::Left}));
}

TEST_F(ReceiverTest, AGarbledFrameNeitherPairsNorMovesTheDebounce) {
    host.advance(1000);
    poll("N6E0006");
    const devices::RemoteDebounce before = devices.usbDebounce();
    remote("cmdGetCode").setEnabled(false);  // the pairing window is open
    host.advance(50);
    // The garbled frame neither takes a new id nor closes the open window, and the debounce keeps
    // its last time and code.
    EXPECT_EQ(poll("N?E00\x7f\x7f"), Keys{});
    EXPECT_EQ(remote("lblRemoteCode").caption(), "6E");
    EXPECT_FALSE(remote("cmdGetCode").enabled());
    EXPECT_EQ(devices.usbDebounce().LastFrameMs, before.LastFrameMs);
    EXPECT_EQ(devices.usbDebounce().LastCode, "06");
}

TEST_F(ReceiverTest, TheDebounceMeasuresAcrossTheDailyClockRebase) {
    // The clock starts at 86399900. After moving by 400 it would be 86400300, which is past one
    // day, so it becomes 86400300 − 172800000 = −86399700. The repeat is still 400 ms after the
    // last frame and is accepted.
    host.ms = 86400000 - 100;
    EXPECT_EQ(poll("N6E0006"), (Keys{vk::Left}));
    host.advance(400);  // past one day: the clock is set back by two
    ASSERT_LT(host.ms, 0);
    EXPECT_EQ(poll("N6E0006"), (Keys{vk::Left}));
    host.advance(50);
    // A different code only 50 ms later falls inside the wait between codes and gives nothing.
    EXPECT_EQ(poll("N6E0008"), Keys{});
}

TEST_F(ReceiverTest, AReceiverPulledOutIsClosedAndNoLongerPolled) {
    receiver->attached = false;
    devices.PollUSBRemotes();
    EXPECT_FALSE(receiver->isOpen());
    EXPECT_EQ(devices.lists().USBRemotes, 0);
    EXPECT_EQ(host.usbRemotes, 0);
}

// ---- the assignable buttons ---------------------------------------------------------------------

struct AssignCase {
    // The function assigned, the replay and halted states to set, and the expected key, where 0
    // means none.
    int function;
    bool replay, halted;
    int key;
};

TEST_F(ReceiverTest, AssignableButtonsGiveTheKeyOfTheirFunction) {
    namespace fn = devices::remotefn;
    const AssignCase cases[] = {
        {fn::None, false, true, 0},
        {fn::SelfStart, false, true, 'C'},
        {fn::AutoWeapon, false, true, 115},
        {fn::AutoScoreEpee, false, true, 116},
        {fn::BigSmallLights, false, true, vk::Up},
        {fn::InfoDisplays, false, true, vk::Down},
        {fn::Help, false, true, 191},
        {fn::ResetTimeTeam, false, true, 'T'},
        {fn::VolumeUp, false, true, 175},
        {fn::VolumeDown, false, true, 174},
        {fn::Quit, false, true, 'X'},
        {fn::ReplayMode, false, true, 'R'},
        {fn::ReplayAdvance, true, true, vk::Right},
        {fn::ReplayAdvance, false, true, 0},
        {fn::ReplayReverse, true, true, vk::Left},
        {fn::ReplayFirst, true, true, vk::Home},
        {fn::ReplayEnd, true, true, vk::End},
        {fn::ReplayPrevHalt, true, true, vk::Prior},
        {fn::ReplayNextHalt, true, true, vk::Next},
        {fn::ReplayPlay, true, true, vk::Return},
        {fn::ReplayPlay, false, true, 0},
        {fn::Diagnostics, false, true, 'V'},
        {fn::NetRemote, false, true, 118},
        {fn::ShowTeam, false, true, '4'},
        {fn::BreakAt, false, true, '6'},
        {fn::TeamMode, false, true, '0'},
        {fn::NonCombativity, false, true, vk::End},
    };
    for (const AssignCase& c : cases) {
        // Buttons 0, 4 and 8 send codes 15, 19 and 23.
        for (int button = 0; button < 9; button += 4) {
            SCOPED_TRACE(std::string(devices::remoteFunctionText(c.function)) + " on Key #" + std::to_string(button + 1));
            assign(button, c.function);
            host.replayActive = c.replay;
            host.clockHalted = c.halted;
            // MapAssignableKey returns the key as a decimal string, or an empty string when no key
            // is given.
            EXPECT_EQ(devices.MapAssignableKey(15 + button), c.key ? std::to_string(c.key) : std::string());
            host.advance(2000);
            char code[3];
            // The code is written as two upper-case hex digits, for example 19 becomes "13".
            std::snprintf(code, sizeof code, "%02X", 15 + button);
            EXPECT_EQ(poll(std::string("N6E00") + code), c.key ? Keys{c.key} : Keys{});
        }
    }
}

TEST_F(ReceiverTest, TheConfirmFunctionsOpenTheirDialogOnlyWhileTheClockIsHalted) {
    namespace fn = devices::remotefn;
    const std::pair<int, int> functions[] = {{fn::ShutDown, 1}, {fn::SwitchProgram, 2}, {fn::SwitchDisplay, 3}};
    for (auto [function, type] : functions) {
        // Button 2 sends code 17. Each function opens its own confirm type, 1 to 3, and only while
        // the clock is halted.
        assign(2, function);
        host.confirms.clear();
        host.confirmOpen = false;
        host.clockHalted = false;
        EXPECT_EQ(devices.MapAssignableKey(17), "");
        EXPECT_TRUE(host.confirms.empty());
        host.clockHalted = true;
        // The dialog the button opens stays open: no Escape behind it.
        EXPECT_EQ(devices.MapAssignableKey(17), "");
        EXPECT_EQ(host.confirms, std::vector<int>{type});
    }
}

TEST_F(ReceiverTest, AnyAssignableButtonBacksOutOfAnOpenConfirmDialog) {
    host.confirmOpen = true;
    for (int function : {devices::remotefn::None, devices::remotefn::SelfStart, devices::remotefn::ReplayPlay}) {
        assign(0, function);
        // While a confirm dialog is open, every assigned function maps to "27". A real poll turns
        // this into vk::Escape.
        EXPECT_EQ(devices.MapAssignableKey(15), "27");
    }
    host.advance(1000);
    EXPECT_EQ(poll("N6E000F"), (Keys{vk::Escape}));
}

TEST_F(ReceiverTest, AutoMuteOnOffTurnsTheOptionAndItsBoxWithoutAKey) {
    // Button 8 sends code 23, which is 0x17 as written in the frames below.
    assign(8, devices::remotefn::AutoMute);
    sound("chkAutoMute").setValue(0);
    host.advance(1000);
    // The first press turns auto-mute on and ticks its box without giving any key. The second
    // press turns both off again.
    EXPECT_EQ(poll("N6E0017"), Keys{});
    EXPECT_TRUE(host.autoMute);
    EXPECT_EQ(sound("chkAutoMute").value(), 1);
    host.advance(1000);
    poll("N6E0017");
    EXPECT_FALSE(host.autoMute);
    EXPECT_EQ(sound("chkAutoMute").value(), 0);
}

// ---- the COM path ---------------------------------------------------------------------------------

TEST(ComReceiverTest, TheReceiverOnACommPortIsReadOnceSevenCharactersWaitWithItsOwnDebounce) {
    PeripheralRig rig;
    rig.host.os = "Win98";
    platform::FakeSerialDevice& port = rig.fake.serialPorts.add(4);
    rig.devices.ScanCommPorts();
    ASSERT_EQ(rig.devices.lists().RemotePort, 4);
    rig.host.advance(1000);
    // Three characters are too few, so the port is left unread with "N6E" still waiting.
    port.send("N6E");
    rig.devices.PollCommRemote();
    EXPECT_TRUE(rig.host.keys.empty());
    EXPECT_EQ(port.incoming, "N6E");
    // The read takes all of "N6E0006\r\nN6E", acts on the first frame and leaves nothing queued.
    port.send("0006\r\nN6E");
    rig.devices.PollCommRemote();
    EXPECT_EQ(rig.host.keys, (std::vector<int>{vk::Left}));
    EXPECT_TRUE(port.incoming.empty());
    // The COM path keeps its own debounce, so the USB debounce's last code is still empty.
    EXPECT_EQ(rig.devices.comDebounce().LastCode, "06");
    EXPECT_EQ(rig.devices.usbDebounce().LastCode, "");

    // The port's device goes away: the port is closed and the receiver no longer polled.
    port.attached = false;
    rig.devices.PollCommRemote();
    EXPECT_EQ(rig.devices.lists().RemotePort, 0);
    EXPECT_EQ(rig.host.usbRemotes, 0);
}

}  // namespace
}  // namespace qor::test
