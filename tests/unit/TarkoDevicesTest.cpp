// Tarko2's peripherals: "sounds.tkz" and "remote.tkz" item by item, the remote's frames as Tarko2
// reads them, its twenty assignable functions, the USB devices it knows, and, inside a started
// Tarko2 on the fake platform, the repeater output, the sound dialog and the remote dialog.
#include "apps/Tarko2/TarkoProgram.h"
#include "devices/ProgramPorts.h"
#include "devices/RemoteDialog.h"
#include "devices/RemoteFile.h"
#include "devices/RemoteFrames.h"
#include "devices/SoundDialog.h"
#include "devices/SoundsFile.h"
#include "engine/Controls.h"
#include "screens/Display.h"
#include "tarko/devices/DeviceProfile.h"
#include "tests/unit/PeripheralRig.h"
#include "tools/WavFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <tuple>

namespace qor::test {
namespace {

namespace vk = platform::vk;
using devices::SoundsFileContents;
using platform::FakeFtdiDevice;

// Every test reads Tarko2's device profile through these three helpers, so the parser layouts and
// the frame decoding checked here are the ones the started program is given.
const devices::DeviceProfile& profile() { return tarko::deviceProfile(); }
const devices::SoundsFileLayout& soundsLayout() { return profile().sound.file; }
const devices::RemoteFileLayout& remoteLayout() { return profile().remoteFile; }

// Builds a file in the quoted-line form these parsers take: each item in double quotes and ended
// by CR LF, so {"a.wav", "5"} gives "\"a.wav\"\r\n\"5\"\r\n". The volume and Auto Mute items are
// quoted too when written this way.
QByteArray lines(const std::vector<std::string>& items) {
    QByteArray b;
    for (const std::string& i : items) b += QByteArray("\"") + i.c_str() + "\"\r\n";
    return b;
}

// Twelve different names, one per sound slot, so a read-back shows which line landed in which
// slot.
const std::vector<std::string> kTwelve = {"a.wav", "b.wav", "c.wav", "d.wav", "e.wav", "f.wav",
                                          "g.wav", "h.wav", "i.wav", "j.wav", "k.wav", "l.wav"};

// Takes the left list by value and appends the right one, so neither argument changes; the tests
// use it to put the volume and Auto Mute items after the twelve names.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// ---- "sounds.tkz" -------------------------------------------------------------------------------

TEST(TarkoSoundsFile, FourteenQuotedLinesRoundTripByteForByte) {
    // Twelve names, then volume 5 and Auto Mute 0: fourteen lines in all.
    const QByteArray file = lines(kTwelve + std::vector<std::string>{"5", "0"});
    const SoundsFileContents c = devices::ParseSoundsFile(file, soundsLayout());
    ASSERT_EQ(c.names.size(), 12);
    EXPECT_EQ(c.volume, 5);
    EXPECT_EQ(c.autoMute, 0);
    EXPECT_FALSE(c.port) << "the repeater port is no item of this file";

    // Settings are rebuilt from what was parsed, so the byte comparison below proves that
    // formatting what was read gives back the very bytes that were read.
    devices::SoundsSettings s;
    for (int i = 0; i < 12; ++i) s.names[size_t(i)] = c.names[i];
    // The settings hold the volume as text, as the dialog's list does, so the parsed number is
    // turned back into a string.
    s.volume = QString::number(*c.volume);
    s.autoMute = *c.autoMute;
    // What else the dialog holds is left out of the file.
    s.port = QStringLiteral("3BC");
    // The port and replay get values other than their defaults; the comparison with the original
    // file shows that neither reaches the written bytes.
    s.replay = 1;
    const QByteArray written = devices::FormatSoundsFile(s, soundsLayout());
    EXPECT_EQ(written, file);
    // Fourteen line ends: one per item, and no trailing blank line.
    EXPECT_EQ(written.count("\r\n"), 14);
}

// Each case gives the names as read, in slot order, and which of volume and Auto Mute come
// through; std::nullopt means the parser gave none.
TEST(TarkoSoundsFile, ShortDamagedGarbledAndHugeFilesGiveOnlyWhatTheyCan) {
    struct Case {
        const char* name;
        QByteArray bytes;
        std::vector<std::string> names;  // as read, in slot order
        std::optional<int> volume, autoMute;
    };
    // The built-in file name of a slot, taken from tarko::DefaultSounds.
    const auto builtIn = [](int slot) { return std::string(tarko::DefaultSounds[size_t(slot)]); };
    // What an empty fourth line gives: slot 3 holds its built-in name and the other eleven slots
    // what the file wrote.
    std::vector<std::string> withGap = kTwelve;
    withGap[3] = builtIn(3);
    // In the first case the leading "5" is taken as slot 0's name, the first eleven of kTwelve
    // fill slots 1 to 11, and "l.wav" falls on the volume line, where it is no number; with no
    // fourteenth line both volume and Auto Mute come out absent. "11" and "2" are out of range and
    // both dropped, "loud" drops only the volume, and lines past the fourteenth are ignored.
    const std::vector<Case> cases = {
        {"a name that is a number is a name", lines(std::vector<std::string>{"5"} + kTwelve), std::vector<std::string>{"5"} + std::vector<std::string>(kTwelve.begin(), kTwelve.begin() + 11), std::nullopt, std::nullopt},
        {"three names, then the end", lines({"a.wav", "b.wav", "c.wav"}), {"a.wav", "b.wav", "c.wav"}, std::nullopt, std::nullopt},
        {"an empty name stands for the built-in file",
         lines(std::vector<std::string>(kTwelve.begin(), kTwelve.begin() + 3) + std::vector<std::string>{""} +
               std::vector<std::string>(kTwelve.begin() + 4, kTwelve.end()) + std::vector<std::string>{"3", "1"}),
         withGap, 3, 1},
        {"a volume out of the list and Auto Mute not 0 or 1", lines(kTwelve + std::vector<std::string>{"11", "2"}), kTwelve,
         std::nullopt, std::nullopt},
        {"a volume that is no number", lines(kTwelve + std::vector<std::string>{"loud", "1"}), kTwelve, std::nullopt, 1},
        {"more lines than fourteen", lines(kTwelve + std::vector<std::string>{"4", "0", "378", "1", "1"}), kTwelve, 4, 0},
        {"an empty file", QByteArray(), {}, std::nullopt, std::nullopt},
    };
    // SCOPED_TRACE puts the case's name on any failure inside the loop; the names are turned into
    // std::string so they compare with the table.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SoundsFileContents got = devices::ParseSoundsFile(c.bytes, soundsLayout());
        std::vector<std::string> names;
        for (const QString& n : got.names) names.push_back(n.toStdString());
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(got.volume, c.volume);
        EXPECT_EQ(got.autoMute, c.autoMute);
    }

    // Garbage of every kind and a huge file: never more than twelve names, and the volume and
    // Auto Mute only ever values the dialog has.
    QRandomGenerator random(28);
    // Two hundred rounds of random bytes, up to 3999 of them, seeded with 28 so every run sees the
    // same input; every third round turns each NUL into a line feed, which yields many short
    // lines. Only the bounds are checked, not what is read.
    for (int round = 0; round < 200; ++round) {
        QByteArray garbage(int(random.bounded(4000)), '\0');
        for (char& ch : garbage) ch = char(random.bounded(256));
        if (round % 3 == 0) garbage.replace('\0', '\n');
        const SoundsFileContents got = devices::ParseSoundsFile(garbage, soundsLayout());
        EXPECT_LE(got.names.size(), 12);
        EXPECT_TRUE(!got.volume || (*got.volume >= 0 && *got.volume <= 10));
        EXPECT_TRUE(!got.autoMute || *got.autoMute == 0 || *got.autoMute == 1);
    }
    // One quoted name of 4 << 20 = 4194304 bytes followed by 200000 bare line feeds; only the
    // twelve-name bound is checked.
    const QByteArray huge = QByteArray("\"") + QByteArray(4 << 20, 'x') + "\"\r\n" + QByteArray(200000, '\n');
    const SoundsFileContents got = devices::ParseSoundsFile(huge, soundsLayout());
    EXPECT_LE(got.names.size(), 12);
}

// ---- "remote.tkz" -------------------------------------------------------------------------------

TEST(TarkoRemoteFile, ElevenLinesRoundTripByteForByte) {
    // OnlyThisRemote 0, remote code "3C" and nine button assignments, each an index into the
    // twenty functions.
    devices::RemoteSettings s;
    s.OnlyThisRemote = 0;
    s.RemoteCode = QStringLiteral("3C");
    s.Keys = {1, 2, 3, 10, 11, 17, 18, 19, 0};
    const QByteArray bytes = devices::RemoteFileBytes(s, remoteLayout());
    // The byte form: the flag unquoted, the code quoted, then the nine function indexes, each on
    // its own line ended by CR LF, eleven lines in all.
    EXPECT_EQ(bytes, QByteArray("0\r\n\"3C\"\r\n1\r\n2\r\n3\r\n10\r\n11\r\n17\r\n18\r\n19\r\n0\r\n"));
    // Parsed back and written again: both directions must agree byte for byte.
    const devices::RemoteSettings back = devices::ParseRemoteFile(bytes, remoteLayout());
    EXPECT_EQ(back.OnlyThisRemote, 0);
    EXPECT_EQ(back.RemoteCode, QStringLiteral("3C"));
    EXPECT_EQ(back.Keys, s.Keys);
    EXPECT_EQ(devices::RemoteFileBytes(back, remoteLayout()), bytes);
}

TEST(TarkoRemoteFile, ShortDamagedGarbledAndHugeFilesKeepTheDefaultsOfWhatTheyCannotGive) {
    using Keys = std::array<int, 9>;
    // Where a line is missing or cannot be used, the value kept is the parser's starting one; the
    // cases show it as flag 1, code "6E" and every button assignment 0.
    struct Case {
        const char* name;
        QByteArray bytes;
        int only;
        QString code;
        Keys keys;
    };
    // In the second case "20", "28" and "-1" are outside 0 to 19 and read as 0 while 19 and 2 are
    // kept, giving {19, 0, 0, 0, 2, 0, 0, 0, 0}. In the fourth, "7" is no flag and "../x" no code,
    // so both stay at their starting values while the key 3 on the next line is still read.
    const std::vector<Case> cases = {
        {"ends after the fifth line", "0\r\n\"7A\"\r\n4\r\n5\r\n6\r\n", 0, "7A", {4, 5, 6, 0, 0, 0, 0, 0, 0}},
        {"a function the list does not have", "1\r\n\"6E\"\r\n19\r\n20\r\n28\r\n-1\r\n2\r\n", 1, "6E", {19, 0, 0, 0, 2, 0, 0, 0, 0}},
        {"a twelfth line is no item of this file", "1\r\n\"6E\"\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n#FALSE#\r\n", 1, "6E", {}},
        {"an id that is no remote's, a box value that is none", "7\r\n\"../x\"\r\n3\r\n", 1, "6E", {3, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"an empty file", "", 1, "6E", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const devices::RemoteSettings s = devices::ParseRemoteFile(c.bytes, remoteLayout());
        EXPECT_EQ(s.OnlyThisRemote, c.only);
        EXPECT_EQ(s.RemoteCode, c.code);
        EXPECT_EQ(s.Keys, c.keys);
    }
    // Odd rounds use the whole byte range; even rounds use bounded(64) + 32, characters 32 to 95
    // only. Each result must stay within the values the dialog can show: flag 0 or 1, functions 0
    // to 19, a code of at most two characters.
    QRandomGenerator random(24);
    for (int round = 0; round < 200; ++round) {
        QByteArray garbage(int(random.bounded(2000)), '\0');
        for (char& ch : garbage) ch = char(random.bounded(round % 2 ? 256 : 64) + (round % 2 ? 0 : 32));
        const devices::RemoteSettings s = devices::ParseRemoteFile(garbage, remoteLayout());
        EXPECT_TRUE(s.OnlyThisRemote == 0 || s.OnlyThisRemote == 1);
        for (int key : s.Keys) EXPECT_TRUE(key >= 0 && key < 20);
        EXPECT_LE(s.RemoteCode.size(), 2);
    }
    // 8 << 20 bytes of '9' with no line break at all: no button assignment is read.
    const devices::RemoteSettings huge = devices::ParseRemoteFile(QByteArray(8 << 20, '9'), remoteLayout());
    EXPECT_EQ(huge.Keys, Keys{});
}

// ---- the remote's frames ------------------------------------------------------------------------

TEST(TarkoRemoteFrames, FramesAreReadAsTarko2ReadsThemAndAsQor2Does) {
    // The same gathered text is decoded with Tarko2's profile and with qor2's, to show where the
    // two programs differ.
    const devices::RemoteDecoding& tarko = profile().decoding;
    const devices::RemoteDecoding& qor = devices::qorDeviceProfile().decoding;
    // Each row: what was gathered, then "id/code=number" as each program reads it ("-" for no
    // frame, "?" for a code that is no number).
    struct Row {
        const char* gathered;
        const char* tarko;
        const char* qor;
    };
    // Tarko2 takes any first character, a code in lower case and a code that is no hexadecimal
    // number (reported as "?"), where qor2 gives no frame. Leading CR LF and a control byte are
    // skipped by both, and of two frames in a row only the first is read. With a leading space
    // Tarko2 reads from the space on, so the id comes out "N6" and the code "00". Five characters
    // give no frame to either.
    const Row rows[] = {
        {"N6E000A", "6E/0A=10", "6E/0A=10"},
        {"X6E000A", "6E/0A=10", "-"},
        {"N6E000a", "6E/0a=10", "-"},
        {"N6E00ZZ", "6E/ZZ=?", "-"},
        {"\r\n\x01N6E0006", "6E/06=6", "6E/06=6"},
        {"N6E0006N6E0008", "6E/06=6", "6E/06=6"},
        {" N6E000A", "N6/00=0", "-"},
        {"N6E000A ", "6E/0A=10", "6E/0A=10"},
        {"N6E00", "-", "-"},
        {"\r\n", "-", "-"},
        {"NG1000A", "G1/0A=10", "-"},
        {"N6E001g", "6E/1g=?", "-"},
    };
    // Formats a result as "id/code=number": "-" when decodeRemoteFrame gives no frame, "?" when
    // remoteCodeNumber cannot turn the code into a number.
    auto read = [](std::string_view in, const devices::RemoteDecoding& d) {
        const auto f = devices::decodeRemoteFrame(in, d);
        if (!f) return std::string("-");
        const auto n = devices::remoteCodeNumber(f->code, d);
        return f->id + "/" + f->code + "=" + (n ? std::to_string(*n) : "?");
    };
    for (const Row& r : rows) {
        EXPECT_EQ(read(r.gathered, tarko), r.tarko) << r.gathered;
        EXPECT_EQ(read(r.gathered, qor), r.qor) << r.gathered;
    }
}

// The receivers with Tarko2's profile.
class TarkoReceiver : public ::testing::Test, public PeripheralRig {
protected:
    // One receiver is attached under the USB UART description and the USB devices are scanned
    // before any test polls, so the receiver is already known when the first frame arrives.
    void SetUp() override {
        devices.setProfile(profile());
        receiver = &fake.ftdi.attach("FT232R USB UART");
        devices.ScanUSBDevices();
    }
    // The keys of the polls, each `ms` after the one before.
    std::vector<int> polls(const std::vector<std::pair<int32_t, std::string>>& frames) {
        // Cleared first, so the returned keys are those of this call only.
        host.keys.clear();
        // For each frame the host clock moves on by its gap, then the bytes arrive, then one poll
        // runs; the gaps decide whether a frame counts as a repeat of the one before.
        for (const auto& [ms, bytes] : frames) {
            host.advance(ms);
            receiver->send(bytes);
            devices.PollUSBRemotes();
        }
        return host.keys;
    }
    // Picks a function for one of the nine buttons through the remote dialog's list for that
    // button.
    void assign(int key, int function) { remote(devices::remoteKeyListName(key).c_str()).setListIndex(function); }
    // Set in SetUp; the device belongs to the fake FTDI bus.
    FakeFtdiDevice* receiver = nullptr;
    using Keys = std::vector<int>;
};

// The first Reset is taken; a second one 200 ms later is dropped as a repeat; one more 1500 ms
// after that, 1700 ms after the first, is taken again.
TEST_F(TarkoReceiver, TheFirstFrameIsTakenWhateverTheClockReads) {
    // Gaps add up on the host clock, so the third poll sits 1700 ms after the first.
    host.ms = -1073741000;  // Tarko2's clock shortly after the machine started
    EXPECT_EQ(polls({{0, "N6E0002"}}), Keys{'G'});
    EXPECT_EQ(polls({{200, "N6E0002"}}), Keys{}) << "the second Reset within 1.5 s";
    EXPECT_EQ(polls({{1500, "N6E0002"}}), Keys{'G'});
}

// Each case lists its frames with the gap before each and the keys the host must receive.
TEST_F(TarkoReceiver, StreamsGiveTheirKeys) {
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, std::string>> frames;
        std::vector<int> keys;
    };
    // A "ZZ" frame, then "06" 80 ms later and "08" 120 ms after that give only Right. A frame from
    // remote 7A between "06" and "08" gives no key, and the "08" 10 ms after it still gives Right.
    const Case cases[] = {
        {"any first character", {{1000, "X6E000A"}}, {vk::Return}},
        {"a code in lower case", {{1000, "N6E000a"}}, {vk::Return}},
        {"the same code in either case is a repeat", {{1000, "N6E000A"}, {200, "N6E000a"}}, {vk::Return}},
        {"a code that is no number counts as the previous frame",
         {{1000, "N6E00ZZ"}, {80, "N6E0006"}, {120, "N6E0008"}},
         {vk::Right}},
        {"another remote's frame changes nothing", {{1000, "N6E0006"}, {120, "N7A0008"}, {10, "N6E0008"}}, {vk::Left, vk::Right}},
        {"flip sides on the scoreboard", {{1000, "N6E0019"}}, {'F'}},
        {"the clock keys", {{1000, "N6E001E"}, {120, "N6E001F"}, {120, "N6E0020"}}, {'M', 'D', 'S'}},
    };
    // Each case gets a rig of its own, so the repeat timing of one case cannot hold back the
    // frames of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PeripheralRig rig;
        rig.devices.setProfile(profile());
        FakeFtdiDevice& r = rig.fake.ftdi.attach("FT232R USB UART");
        rig.devices.ScanUSBDevices();
        for (const auto& [ms, bytes] : c.frames) {
            rig.host.advance(ms);
            r.send(bytes);
            rig.devices.PollUSBRemotes();
        }
        EXPECT_EQ(rig.host.keys, c.keys);
    }
}

// The twenty functions of the assignable buttons: the list the dialog shows and what each gives.
TEST_F(TarkoReceiver, TheTwentyAssignableFunctions) {
    // For each function: its text in the list, the key sent outside replay with the clock halted,
    // the key sent in replay, and the confirm dialog number opened while the clock is halted (0
    // for none).
    struct Row {
        const char* text;
        int key;        // outside replay, the clock halted
        int replayKey;  // in replay
        int confirm;    // the confirm dialog shown while the clock is halted
    };
    const Row rows[] = {
        {"- None -", 0, 0, 0},
        {"Self-Start", 'C', 'C', 0},
        {"Off-Target Sounds", vk::F1 + 3, vk::F1 + 3, 0},
        {"Big/Small Lights", vk::Up, vk::Up, 0},
        {"Enhanced Information Displays", vk::Down, vk::Down, 0},
        {"Help Screens", 191, 191, 0},
        {"Reset Time/Team", 'T', 'T', 0},
        {"Volume Up", 175, 175, 0},
        {"Volume Down", 174, 174, 0},
        {"Quit Tarko", 'X', 'X', 0},
        {"Replay Mode", 'R', 'R', 0},
        {"Replay F. Adv", 0, vk::Right, 0},
        {"Replay F. Rev", 0, vk::Left, 0},
        {"Replay First Event", 0, vk::Home, 0},
        {"Replay End Event", 0, vk::End, 0},
        {"Replay Prev Halt", 0, vk::Prior, 0},
        {"Replay Next Halt", 0, vk::Next, 0},
        {"Replay Play", 0, vk::Return, 0},
        {"Exit and Shut-down Windows!", 0, 0, 1},
        {"Switch to QOR", 0, 0, 2},
    };
    // The table must hold as many rows as the profile has functions and as the remote file's
    // layout counts: twenty.
    ASSERT_EQ(profile().remoteFunctions.size(), std::size(rows));
    ASSERT_EQ(remoteLayout().functions, int(std::size(rows)));
    for (int index = 0; index < int(std::size(rows)); ++index) {
        const Row& r = rows[index];
        SCOPED_TRACE(r.text);
        EXPECT_STREQ(profile().remoteFunctions[size_t(index)].text, r.text);
        // The twenty functions cycle over the nine buttons, so each assignment replaces the last
        // one made to that button; index 11 goes to button 2.
        const int button = index % 9;
        assign(button, index);
        // The button's code is 15 + button in two upper-case hexadecimal digits: button 0 gives
        // "N6E000F", button 8 gives "N6E0017".
        const std::string frame = "N6E00" + QStringLiteral("%1").arg(15 + button, 2, 16, QLatin1Char('0')).toUpper().toStdString();
        host.replayActive = false;
        host.confirms.clear();
        // Every poll here comes 2000 ms after the previous one, past the 1500 ms shown to be
        // enough above, so each counts as a fresh press.
        EXPECT_EQ(polls({{2000, frame}}), r.key ? Keys{r.key} : Keys{});
        EXPECT_EQ(host.confirms, r.confirm ? std::vector<int>{r.confirm} : std::vector<int>{});
        // Cleared after each stage, so a dialog opened by one poll does not turn the next poll
        // into Escape.
        host.confirmOpen = false;
        host.replayActive = true;
        EXPECT_EQ(polls({{2000, frame}}), r.replayKey ? Keys{r.replayKey} : Keys{});
        host.confirmOpen = false;
        // While the clock runs the confirm dialogs do not open; an open one is backed out of.
        host.replayActive = false;
        host.clockHalted = false;
        host.confirms.clear();
        // With the clock running, no function opens a confirm dialog, whatever keys it sends.
        polls({{2000, frame}});
        EXPECT_TRUE(host.confirms.empty());
        host.clockHalted = true;
        host.confirmOpen = true;
        // With the clock halted and a confirm dialog open, every function, "- None -" included,
        // gives Escape.
        EXPECT_EQ(polls({{2000, frame}}), Keys{vk::Escape});
        host.confirmOpen = false;
    }
    // A code past Key #9 is no assignable button.
    EXPECT_EQ(devices.MapAssignableKey(15 + 9), "");
}

// A host whose injected keys let the receiver's port receive more, as if it came meanwhile.
struct ArrivingHost : TestHost {
    // Run after each injected key, once the base host has recorded it.
    std::function<void()> onKey;
    // The key is recorded before the hook runs, so the hook sees the host as it is after the key.
    void sendKey(int key) override {
        TestHost::sendKey(key);
        if (onKey) onKey();
    }
};

// A COM port receiver on "Win98": port 4 is the only serial port, and the host's own sound and
// remote dialogs are handed to the devices object.
TEST(TarkoComReceiver, WhatArrivesWhileAFrameIsHandledIsDiscarded) {
    app();
    platform::FakePlatform fake;
    ArrivingHost host;
    host.os = "Win98";
    auto sound = makeSoundDialog();
    auto remote = makeRemoteDialog();
    host.sound = sound.get();
    host.remote = remote.get();
    // Built directly with Tarko2's profile, without a started program.
    devices::PeripheralDevices devices(fake.platform(), host, profile());
    platform::FakeSerialDevice& port = fake.serialPorts.add(4);
    devices.ScanCommPorts();
    // The scan must have taken port 4 as the remote's port for the rest to mean anything.
    ASSERT_EQ(devices.lists().RemotePort, 4);
    // Each injected key makes another frame arrive on the port, as if it came while the first
    // frame was being handled.
    host.onKey = [&port] { port.send("N6E0008"); };
    // The clock moves on 1000 ms before the first frame.
    host.advance(1000);
    port.send("N6E0006");
    devices.PollCommRemote();
    // Only the first frame's Left is sent; the frame that came meanwhile gives no key.
    EXPECT_EQ(host.keys, (std::vector<int>{vk::Left}));
    // The frame that came meanwhile was taken off the port, not left for the next poll.
    EXPECT_TRUE(port.incoming.empty());
}

// Three FTDI devices: a FIFO board and two repeater boards.
TEST(TarkoDiscovery, AnFt245rBoardIsNeitherListedNorCountedNorWritten) {
    // The repeater output is switched on before the scan.
    PeripheralRig rig;
    rig.devices.setProfile(profile());
    rig.sound("chkLPT").setValue(1);
    FakeFtdiDevice& fifo = rig.fake.ftdi.attach("FT245R USB FIFO");
    FakeFtdiDevice& io8 = rig.fake.ftdi.attach("DLP-IO8");
    FakeFtdiDevice& ior4 = rig.fake.ftdi.attach("DLP-IOR4");
    rig.devices.ScanUSBDevices();
    // The count and the list hold only the two DLP boards.
    EXPECT_EQ(rig.sound("lblNumUSBRepeaters").caption(), QStringLiteral("2"));
    EXPECT_EQ(rig.devices.lists().USBRepeaterDescriptions, (std::vector<std::string>{"DLP-IO8", "DLP-IOR4"}));
    // The FIFO board is never opened and its bit mode stays at -1, as it was before the scan.
    EXPECT_FALSE(fifo.isOpen());
    EXPECT_EQ(fifo.bitMode, -1);
    // Each DLP board is opened at its own speed: 115200 for the IO8, 9600 for the IOR4.
    EXPECT_EQ(io8.baud, 115200);
    EXPECT_EQ(ior4.baud, 9600);
    // A lit lamp makes the update write something, so an empty FIFO log is not merely a silent
    // update.
    rig.host.lamps.RightValidLit = true;
    rig.devices.UpdateRepeater();
    EXPECT_TRUE(fifo.writes.empty());
    ASSERT_FALSE(io8.writes.empty());
}

// ---- a started Tarko2 on the fake platform ---------------------------------------------------------

class TarkoRig {
public:
    // Builds Tarko2 on the fake platform in a temporary folder with data/sounds and data/graphics,
    // one parallel port at 0x378, a fixed display and the stored choice file inside the folder.
    // Nothing is started; tests write their files first and then call start().
    TarkoRig() {
        app();
        // The shared bout control still reaches a few of qor2's own controls while Tarko2 starts
        // (the non-combativity bar); that is not what these tests are about.
        ui::setMissingControlPolicy(ui::MissingControl::LogOnce);
        QDir(dir_.path()).mkpath(QStringLiteral("data/sounds"));
        QDir(dir_.path()).mkpath(QStringLiteral("data/graphics"));
        fake.osInfo.folder = dir_.path().toStdString();
        fake.parallelPort.ports = {0x378};
        program = std::make_unique<tarko::TarkoProgram>(fake.platform());
        program->screens().setDisplay(display);
        program->screens().setStoredChoicePath(dir_.filePath(QStringLiteral("RezDefault.tkz")));
    }
    // The program is destroyed before the policy goes back to Throw, so its teardown still only
    // logs missing controls; it is also gone before dir_ removes the folder.
    ~TarkoRig() {
        program.reset();
        ui::setMissingControlPolicy(ui::MissingControl::Throw);
    }

    // Runs Tarko2's startup, which reads whatever files the test has written by then.
    void start() { program->main().startup(); }
    QString sounds() const { return dir_.path() + QStringLiteral("/data/sounds/"); }
    QString data() const { return dir_.path() + QStringLiteral("/data/"); }
    // ASSERT_TRUE returns from this void helper at once if the file cannot be created, which fails
    // the test.
    void writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened reads as empty, so a missing file compares equal to an empty
    // QByteArray.
    QByteArray readFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A short readable sound, 100 silent samples at 8000 Hz, under `name` in the sounds folder.
    void wav(const QString& name) { wav::write((sounds() + name).toStdString(), std::vector<int16_t>(100, 0), 8000); }
    // Window events, with the fake clock moved on by `ms` first.
    void events(int ms = 0) {
        // The fake clock moves first, so timers due by then fire in the pumps that follow; the
        // fake platform's events are handled before Qt's.
        fake.clock.advance(uint32_t(ms));
        fake.platform().pump->processEvents();
        QApplication::processEvents();
    }

    // The program's shared state.
    tarko::TarkoMain& m() { return program->main(); }
    ui::Form& sound() { return *m().Windows.frmSoundGamePad; }
    // Started, the scoreboard taking commands, and the settings dialog opened from its button.
    ui::Form& openSettings() {
        // The scoreboard must take commands before its Timing Config button is clicked; the events
        // that follow let the dialog appear.
        start();
        program->bout().UpdateInputEnabled();
        m().board(ctl::cmdTiming_Config).onClick();
        events();
        return *m().Windows.frmTimeDefaults;
    }
    ui::Form& remote() { return *m().Windows.frmQORRemote; }

    // Public, so tests reach the fake devices, the display and the program directly.
    platform::FakePlatform fake;
    FixedDisplay display;
    std::unique_ptr<tarko::TarkoProgram> program;

private:
    // Declared last and so destroyed first of the members; the destructor's explicit reset is what
    // keeps the program from outliving it.
    QTemporaryDir dir_;
};

// Two boards are attached before start, so startup's scan finds them.
TEST(TarkoRepeaterOutput, TheByteGoesOutFourTimesOnEveryCallAndTheBoardsHearOfEveryChange) {
    TarkoRig rig;
    FakeFtdiDevice& ior4 = rig.fake.ftdi.attach("DLP-IOR4");
    FakeFtdiDevice& io8 = rig.fake.ftdi.attach("DLP-IO8");
    rig.start();
    // Switches the repeater output on.
    rig.sound().ctl("chkLPT").setValue(1);
    struct Case {
        const char* name;
        // Which lamp is lit in the case, as a pointer to a LightsState member; nullptr lights
        // none.
        bool LightsState::*flag;  // lit, or none
        uint8_t byte;
        const char* command;
    };
    // Each case gives the byte for the parallel port and the command for the boards: its first
    // four characters go to the IOR4, the other seven to the IO8.
    const Case cases[] = {
        {"all dark", nullptr, 0x00, "4321IUYTREW"},
        {"left valid, hit sound on", &LightsState::LeftValidLit, 0x12, "432QIUY5RE2"},
        {"left off-target flag: the horn only", &LightsState::LeftOffTargetLit, 0x02, "4321IUYTRE2"},
        {"right off-target flag: the horn only", &LightsState::RightOffTargetLit, 0x02, "4321IUYTRE2"},
        {"right blocking", &LightsState::RightBlockingLit, 0x08, "4321IUYT4EW"},
        {"left blocking", &LightsState::LeftBlockingLit, 0x04, "4321IUYTR3W"},
        {"right valid", &LightsState::RightValidLit, 0x82, "43W18UYTRE2"},
    };
    // Hit sounds on and Auto Mute off, for every case below.
    LightsState& lights = rig.m().Lights;
    rig.m().Modes.HitSoundOn = true;
    rig.m().Modes.AutoMute = false;
    std::string last;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All six lamps go dark first, so at most the case's own lamp is lit.
        lights.LeftValidLit = lights.RightValidLit = lights.LeftOffTargetLit = lights.RightOffTargetLit = false;
        lights.LeftBlockingLit = lights.RightBlockingLit = false;
        if (c.flag) lights.*(c.flag) = true;
        rig.fake.parallelPort.writes.clear();
        ior4.writes.clear();
        io8.writes.clear();
        rig.program->roles().devices->UpdateRepeater();
        // Every update writes the byte four times to port 0x378, whether it changed or not.
        EXPECT_EQ(rig.fake.parallelPort.writes, (std::vector<std::pair<int, uint8_t>>(4, {0x378, c.byte})));
        const std::string command = c.command;
        // The boards hear only a changed command: the right off-target case gives the same command
        // as the left one, so for it neither board gets a write.
        if (command == last) {
            EXPECT_TRUE(ior4.writes.empty() && io8.writes.empty()) << "the same command is not sent again";
        } else {
            ASSERT_EQ(ior4.writes.size(), 1u);
            ASSERT_EQ(io8.writes.size(), 1u);
            EXPECT_EQ(std::string(ior4.writes[0].begin(), ior4.writes[0].end()), command.substr(0, 4));
            EXPECT_EQ(std::string(io8.writes[0].begin(), io8.writes[0].end()), command.substr(4));
        }
        last = command;
    }
    // Muted hit sounds: the off-target flag shows nothing at all.
    lights.RightValidLit = false;
    lights.LeftOffTargetLit = true;
    rig.m().Modes.HitSoundOn = false;
    rig.fake.parallelPort.writes.clear();
    rig.program->roles().devices->UpdateRepeater();
    EXPECT_EQ(rig.fake.parallelPort.writes, (std::vector<std::pair<int, uint8_t>>(4, {0x378, 0x00})));
}

// Started with no "sounds.tkz" in the folder.
TEST(TarkoSoundDialog, WithoutASoundsFileTheTwelveSlotsPlayTheirBuiltInFiles) {
    TarkoRig rig;
    rig.start();
    ui::Form& f = rig.sound();
    const std::vector<std::pair<const char*, const char*>> slots = {
        {"Intro Sound", "on_saber.wav"},   {"Left Hit", "buzz1.wav"},  {"Right Hit", "buzz2.wav"},
        {"Left Off Target", "Gorbo_Doh.wav"}, {"Right Off Target", "doh.wav"}, {"Clock On", "fence.wav"},
        {"Clock Off", "halt.wav"},         {"Score Left", "cash1.wav"}, {"Score Right", "cash2.wav"},
        {"Score Decrement", "pop.wav"},    {"Time Expired", "bell8.wav"}, {"Exit Sound", "off_saber.wav"}};
    // Each of the twelve slots shows its caption and holds its built-in file name.
    for (int slot = 0; slot < 12; ++slot) {
        EXPECT_EQ(f.ctl(devices::SoundLabelName(slot)).caption(), QString::fromLatin1(slots[size_t(slot)].first));
        EXPECT_EQ(rig.m().Devices.SoundFiles[size_t(slot)], QString::fromLatin1(slots[size_t(slot)].second));
    }
    // There are twelve choosers only, 0 to 11.
    EXPECT_FALSE(f.has(devices::SoundComboName(12)));
    EXPECT_FALSE(rig.m().Devices.SameTouchSound);
    EXPECT_FALSE(rig.m().Devices.SoundsFileFound);
    // With no file the volume list shows 7.
    EXPECT_EQ(f.ctl(ctl::cboDefaultVolume).text(), QStringLiteral("7"));
    EXPECT_EQ(f.ctl("cmdSoundSave").caption(), QStringLiteral("Save as Default Sound Set"));
    for (const char* name : {"chkReplay", "optUseCommPort", "optUseUDP", "cboReplayCommPort", "cboReplayUDPport",
                             "cboReplayTCPport", "wskVideoReplay", "ReplaySComm", "tmrReplayCom123"})
        EXPECT_FALSE(f.has(name)) << name;
    // The repeater's controls are on this dialog.
    for (const char* name : {"chkLPT", "cboPort", "cmdScan", "lblNumUSBRepeaters", "chkDataDump", "chkAutoMute"})
        EXPECT_TRUE(f.has(name)) << name;
    // Every slot loaded the built-in copy, at the default volume.
    for (int slot = 0; slot < 12; ++slot) EXPECT_EQ(rig.program->devices().volumes[size_t(slot)], 7) << slot;
    // 888 is 0x378 in decimal, the one parallel port the rig's fake lists.
    EXPECT_EQ(rig.m().Devices.LptPort, 888);
}

// The file names twelve files that exist, with volume 5 and Auto Mute 0.
TEST(TarkoSoundDialog, TheSoundsFileGivesTheSlotsTheVolumeAndAutoMuteAndIsSavedWithoutTheRepeater) {
    TarkoRig rig;
    std::vector<std::string> names;
    // s0.wav to s11.wav are written, so every name in the file is a real, readable sound.
    for (int slot = 0; slot < 12; ++slot) {
        names.push_back("s" + std::to_string(slot) + ".wav");
        rig.wav(QString::fromStdString(names.back()));
    }
    const QByteArray file = lines(names + std::vector<std::string>{"5", "0"});
    rig.writeFile(rig.sounds() + QStringLiteral("sounds.tkz"), file);
    // qor2's file beside it is none of Tarko2's business.
    rig.writeFile(rig.sounds() + QStringLiteral("sounds.qor"), lines({"x.wav"}));
    // The file is read at start.
    rig.start();
    ui::Form& f = rig.sound();
    // Each slot shows its own name and loads at the file's volume.
    EXPECT_TRUE(rig.m().Devices.SoundsFileFound);
    for (int slot = 0; slot < 12; ++slot) {
        EXPECT_EQ(f.ctl(devices::SoundComboName(slot)).text().toStdString(), names[size_t(slot)]);
        EXPECT_EQ(rig.program->devices().volumes[size_t(slot)], 5) << slot;
    }
    EXPECT_EQ(f.ctl(ctl::cboDefaultVolume).text(), QStringLiteral("5"));
    EXPECT_EQ(f.ctl(ctl::chkAutoMute).value(), 0);

    // The repeater's settings stay out of the file; the rest comes back as it was read.
    f.ctl("chkLPT").setValue(1);
    // The repeater settings are changed and the file deleted, so the save below must write it
    // anew; the written bytes equal the original, so none of these changes reached it.
    f.ctl("cboPort").setText(QStringLiteral("278"));
    f.ctl("chkDataDump").setValue(1);
    QFile::remove(rig.sounds() + QStringLiteral("sounds.tkz"));
    f.ctl("cmdSoundSave").onClick();
    EXPECT_EQ(rig.readFile(rig.sounds() + QStringLiteral("sounds.tkz")), file);
}

// A file with three names, the middle one empty, and no volume or Auto Mute lines.
TEST(TarkoSoundDialog, AShortFileKeepsTheBuiltInFilesAndTheVolumeOfWhatItCannotGive) {
    TarkoRig rig;
    rig.wav(QStringLiteral("gong.wav"));
    rig.writeFile(rig.sounds() + QStringLiteral("sounds.tkz"), lines({"gong.wav", "", "gong.wav"}));
    rig.start();
    // Slot 0 and slot 2 get gong.wav; slot 1's empty name and slots 3 to 11, which the file never
    // reached, keep their built-in files.
    EXPECT_EQ(rig.m().Devices.SoundFiles[0], QStringLiteral("gong.wav"));
    EXPECT_EQ(rig.m().Devices.SoundFiles[1], QStringLiteral("buzz1.wav"));
    EXPECT_EQ(rig.m().Devices.SoundFiles[2], QStringLiteral("gong.wav"));
    EXPECT_EQ(rig.m().Devices.SoundFiles[3], QStringLiteral("Gorbo_Doh.wav"));
    EXPECT_EQ(rig.m().Devices.SoundFiles[11], QStringLiteral("off_saber.wav"));
    // With no line for them, the volume stays 7 and Auto Mute 1.
    EXPECT_EQ(rig.sound().ctl(ctl::cboDefaultVolume).text(), QStringLiteral("7"));
    EXPECT_EQ(rig.sound().ctl(ctl::chkAutoMute).value(), 1);
}

// A name that is not among the folder's WAV files (a number is a name in this file) keeps its
// slot on the slot's built-in sound, under that sound's name; the volume and Auto Mute are read.
TEST(TarkoSoundDialog, ANameTheFolderDoesNotListKeepsTheSlotsBuiltInSoundAndTheRestIsRead) {
    // All built-in sounds and gong.wav exist in the folder.
    TarkoRig rig;
    for (const char* name : tarko::DefaultSounds) rig.wav(QString::fromLatin1(name));
    rig.wav(QStringLiteral("gong.wav"));
    // Paths, a device file, a missing file, control bytes, a wildcard, a number and a name with a
    // trailing space: of these only gong.wav in slot 0 gives a sound other than its slot's
    // built-in one.
    const std::vector<std::string> names = {"gong.wav", "../../x",  "/dev/zero", "nosuch.wav", "\x01garbled\xfe",
                                            "fence.wav", "../halt.wav", "sub/cash1.wav", "cash2.wav", "*",
                                            "5",         "off_saber.wav "};
    const QByteArray file = lines(names + std::vector<std::string>{"4", "0"});
    rig.writeFile(rig.sounds() + QStringLiteral("sounds.tkz"), file);
    rig.start();
    devices::SoundGamePadDialog& dialog = *rig.program->devices().soundDialog();
    for (int slot = 0; slot < 12; ++slot) {
        SCOPED_TRACE(names[size_t(slot)]);
        // Slot 0 gets gong.wav and every other slot its built-in file; in slots 5 and 8 the file's
        // names already match the built-in ones.
        const std::string want = slot == 0 ? "gong.wav" : tarko::DefaultSounds[size_t(slot)];
        EXPECT_EQ(rig.m().Devices.SoundFiles[size_t(slot)].toStdString(), want);
        EXPECT_EQ(rig.sound().ctl(devices::SoundComboName(slot)).text().toStdString(), want);
        EXPECT_EQ(rig.program->devices().volumes[size_t(slot)], 4);
        rig.fake.audio.played.clear();
        // Playing a slot plays exactly one file, the one it holds.
        dialog.PlaySlot(slot);
        ASSERT_EQ(rig.fake.audio.played.size(), 1u);
        EXPECT_EQ(QFileInfo(QString::fromStdString(rig.fake.audio.played[0])).fileName().toStdString(), want);
    }
    EXPECT_FALSE(rig.m().Devices.SameTouchSound);
    EXPECT_EQ(rig.sound().ctl(ctl::cboDefaultVolume).text(), QStringLiteral("4"));
    EXPECT_EQ(rig.sound().ctl(ctl::chkAutoMute).value(), 0);

    // The save writes the built-in names.
    rig.sound().ctl("cmdSoundSave").onClick();
    // The save writes the built-in names, with gong.wav in slot 0, and the read volume and Auto
    // Mute.
    std::vector<std::string> saved(tarko::DefaultSounds.begin(), tarko::DefaultSounds.end());
    saved[0] = "gong.wav";
    EXPECT_EQ(rig.readFile(rig.sounds() + QStringLiteral("sounds.tkz")), lines(saved + std::vector<std::string>{"4", "0"}));
}

// A file of the sounds folder that cannot be read as a sound never leaves a slot silent: named by
// "sounds.tkz" it gives the slot its built-in sound; chosen in the dialog it leaves the slot the
// sound it had, the chooser that sound's name, and a note of the file on one line. A save writes
// what plays.
TEST(TarkoSoundDialog, AFileThatCannotBeReadNeverLeavesASlotSilent) {
    // Every built-in sound, gong.wav, and bad.wav, which exists but cannot be decoded.
    TarkoRig rig;
    for (const char* name : tarko::DefaultSounds) rig.wav(QString::fromLatin1(name));
    rig.wav(QStringLiteral("gong.wav"));
    ASSERT_TRUE(wav::writeUndecodable((rig.sounds() + QStringLiteral("bad.wav")).toStdString()));
    // The file gives gong.wav to slot 0 and bad.wav to slot 2, with built-in names everywhere
    // else.
    std::vector<std::string> names(tarko::DefaultSounds.begin(), tarko::DefaultSounds.end());
    names[0] = "gong.wav";
    names[2] = "bad.wav";
    rig.writeFile(rig.sounds() + QStringLiteral("sounds.tkz"), lines(names + std::vector<std::string>{"4", "0"}));
    rig.start();
    devices::SoundGamePadDialog& dialog = *rig.program->devices().soundDialog();
    ui::Form& f = rig.sound();
    // Whatever plays in a slot, by the file's name.
    auto plays = [&](int slot) {
        // Returns the played file's name, or an empty string when nothing played.
        rig.fake.audio.played.clear();
        dialog.PlaySlot(slot);
        return rig.fake.audio.played.empty() ? std::string()
                                             : QFileInfo(QString::fromStdString(rig.fake.audio.played[0])).fileName().toStdString();
    };

    // Named by the file: the right hit's built-in sound.
    EXPECT_EQ(rig.m().Devices.SoundFiles[2], QStringLiteral("buzz2.wav"));
    // The chooser shows the sound that plays, not the name the file gave.
    EXPECT_EQ(f.ctl(devices::SoundComboName(2)).text(), QStringLiteral("buzz2.wav"));
    EXPECT_EQ(plays(2), "buzz2.wav");
    // The slot keeps the volume the file gave.
    EXPECT_EQ(rig.program->devices().volumes[2], 4);

    // Chosen in the dialog, for the exit sound and for the left hit.
    for (const auto& [slot, keeps, caption] : {std::tuple{11, "off_saber.wav", "Exit Sound"}, std::tuple{1, "buzz1.wav", "Left Hit"}}) {
        SCOPED_TRACE(caption);
        ui::Control& chooser = f.ctl(devices::SoundComboName(slot));
        // Selecting bad.wav from the chooser's list is the dialog choice being tested.
        for (int i = 0; i < chooser.listCount(); ++i)
            if (chooser.listItem(i) == QStringLiteral("bad.wav")) chooser.setListIndex(i);
        EXPECT_EQ(plays(slot), keeps);
        EXPECT_EQ(rig.m().Devices.SoundFiles[size_t(slot)].toStdString(), keeps);
        EXPECT_EQ(chooser.text().toStdString(), keeps);
        // The note names the file and the caption of the slot that kept its sound.
        EXPECT_EQ(f.ctl("lblSoundNote").caption(),
                  QStringLiteral("\"bad.wav\" could not be read as a sound: %1 is unchanged.").arg(QLatin1String(caption)));
    }
    EXPECT_FALSE(rig.m().Devices.SameTouchSound);

    // The save writes what plays: buzz2.wav in slot 2, not the bad.wav the file named.
    rig.sound().ctl("cmdSoundSave").onClick();
    names[2] = "buzz2.wav";
    EXPECT_EQ(rig.readFile(rig.sounds() + QStringLiteral("sounds.tkz")), lines(names + std::vector<std::string>{"4", "0"}));
}

TEST(TarkoSoundDialog, ShowingItPutsThePointerOnDoneAndDoneHandsTheKeysBack) {
    TarkoRig rig;
    rig.start();
    // The scoreboard takes commands before the dialog opens, so the check below shows the dialog
    // taking them away.
    rig.program->bout().UpdateInputEnabled();
    ASSERT_TRUE(rig.m().Dialogs.ScoreboardActive);
    rig.program->roles().settingsDialogs->showSoundDialog();
    rig.events();
    EXPECT_TRUE(rig.m().Dialogs.SoundGamePadOpen);
    EXPECT_FALSE(rig.m().Dialogs.ScoreboardActive);
    QWidget* done = rig.sound().ctl("cmdSoundDone").widget();
    // Done's centre in screen coordinates, where the fake pointer must be.
    const QPoint centre = done->mapToGlobal(QPoint(done->width() / 2, done->height() / 2));
    EXPECT_EQ(rig.fake.keyboard.cursorX, centre.x());
    EXPECT_EQ(rig.fake.keyboard.cursorY, centre.y());

    // Done closes the dialog at once, but the scoreboard gets its commands back only later.
    rig.sound().ctl("cmdSoundDone").onClick();
    EXPECT_FALSE(rig.m().Dialogs.SoundGamePadOpen);
    EXPECT_FALSE(rig.sound().isVisible());
    // Up to 60 rounds of 10 ms fake time, 600 ms in all, for the scoreboard to take commands
    // again.
    for (int i = 0; i < 60 && !rig.m().Dialogs.ScoreboardActive; ++i) rig.events(10);
    EXPECT_TRUE(rig.m().Dialogs.ScoreboardActive);
}

TEST(TarkoRemoteDialog, TwentyFunctionsNoNetworkRemoteAndRemoteTkzReadAndSavedAsItWas) {
    TarkoRig rig;
    // Flag 0, code 3C and nine function indexes, one per button.
    const QByteArray file("0\r\n\"3C\"\r\n1\r\n2\r\n9\r\n10\r\n17\r\n18\r\n19\r\n0\r\n5\r\n");
    rig.writeFile(rig.data() + QStringLiteral("remote.tkz"), file);
    // qor2's remote file sits beside it with other values.
    rig.writeFile(rig.data() + QStringLiteral("remote.qor"), "1\r\n\"7A\"\r\n");
    rig.start();
    ui::Form& f = rig.remote();
    // No network remote in Tarko2's dialog.
    EXPECT_FALSE(f.has("chkNetRemote"));
    EXPECT_EQ(f.ctl("chkOnlyThisRemote").value(), 0);
    // In the state this file gives, Get Code is disabled.
    EXPECT_FALSE(f.ctl("cmdGetCode").enabled());
    EXPECT_EQ(f.ctl("lblRemoteCode").caption(), QStringLiteral("3C"));
    const std::array<int, 9> keys = {1, 2, 9, 10, 17, 18, 19, 0, 5};
    for (int k = 0; k < 9; ++k) {
        ui::Control& list = f.ctl(devices::remoteKeyListName(k));
        // Every button's list holds the twenty functions.
        EXPECT_EQ(list.listCount(), 20);
        EXPECT_EQ(list.listIndex(), keys[size_t(k)]) << k;
    }
    EXPECT_EQ(f.ctl(devices::remoteKeyListName(0)).listItem(19), QStringLiteral("Switch to QOR"));

    // The file is deleted so the save must write it anew; the new bytes equal the old, and
    // remote.qor is left as it was.
    QFile::remove(rig.data() + QStringLiteral("remote.tkz"));
    f.ctl("cmdSave").onClick();
    EXPECT_EQ(rig.readFile(rig.data() + QStringLiteral("remote.tkz")), file);
    EXPECT_EQ(rig.readFile(rig.data() + QStringLiteral("remote.qor")), QByteArray("1\r\n\"7A\"\r\n"));
}

// Showing the dialog moves the pointer to Done.
TEST(TarkoRemoteDialog, ShowingItAndGetCodePutThePointerOnDone) {
    TarkoRig rig;
    rig.start();
    rig.program->roles().settingsDialogs->showRemoteDialog();
    rig.events();
    ui::Form& f = rig.remote();
    EXPECT_TRUE(rig.m().Dialogs.RemoteConfigOpen);
    QWidget* done = f.ctl("cmdDone").widget();
    const QPoint centre = done->mapToGlobal(QPoint(done->width() / 2, done->height() / 2));
    EXPECT_EQ(rig.fake.keyboard.cursorX, centre.x());
    EXPECT_EQ(rig.fake.keyboard.cursorY, centre.y());
    // The pointer is moved away first, so the check after Get Code shows Get Code itself putting
    // it back on Done.
    rig.fake.keyboard.setCursorPos(0, 0);
    f.ctl("cmdGetCode").onClick();
    EXPECT_EQ(rig.fake.keyboard.cursorX, centre.x());
    EXPECT_EQ(rig.fake.keyboard.cursorY, centre.y());
    // Get Code clears the code shown.
    EXPECT_TRUE(f.ctl("lblRemoteCode").caption().isEmpty());
}


// ---- the settings dialog's own buttons ------------------------------------------------------------

QWidget* shownWindow(const char* name) {
    // The first visible top-level widget with that object name, or nullptr if none is shown.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
    return nullptr;
}

// Sends one Return key press with text "\r" straight to the widget; no key release follows.
void pressEnter(QWidget* w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w, &press);
}

TEST(TarkoSettingsDialog, EnterOnTheFocusedDoneClosesItAndTheScoreboardTakesTheKeysAgain) {
    TarkoRig rig;
    // The settings dialog is open and the scoreboard has lost its commands.
    ui::Form& td = rig.openSettings();
    tarko::TarkoMain& m = rig.m();
    ASSERT_TRUE(td.isVisible());
    ASSERT_FALSE(m.Dialogs.ScoreboardActive);
    // Enter on a check box or a list is no click of "Done".
    pressEnter(td.ctl(ctl::chkEASclock).widget());
    EXPECT_TRUE(td.isVisible());
    // Enter on the focused Done closes the dialog and clears its open flag.
    pressEnter(td.ctl(ctl::cmdDefaultsDone).widget());
    EXPECT_FALSE(td.isVisible());
    EXPECT_FALSE(m.Dialogs.TimeDefaultsOpen);
    // Up to 600 ms of fake time for the scoreboard to take commands again.
    for (int i = 0; i < 60 && !m.Dialogs.ScoreboardActive; ++i) rig.events(10);
    EXPECT_TRUE(m.Dialogs.ScoreboardActive);

    // The sound and remote dialogs take Enter on their "Done" alike.
    rig.program->roles().settingsDialogs->showSoundDialog();
    // Each dialog is shown and its events pumped before Enter is sent to its Done.
    rig.events();
    ASSERT_TRUE(m.Dialogs.SoundGamePadOpen);
    pressEnter(rig.sound().ctl("cmdSoundDone").widget());
    EXPECT_FALSE(m.Dialogs.SoundGamePadOpen);
    rig.program->roles().settingsDialogs->showRemoteDialog();
    rig.events();
    ASSERT_TRUE(m.Dialogs.RemoteConfigOpen);
    pressEnter(rig.remote().ctl("cmdDone").widget());
    EXPECT_FALSE(m.Dialogs.RemoteConfigOpen);
}

TEST(TarkoSettingsDialog, TheRestTimerAndRemoteButtonsCloseItAndOpenTheirWindow) {
    struct Case {
        const char* button;
        const char* window;
        // Which open flag the button's window sets, as a pointer to a DialogsState member.
        bool DialogsState::*open;
    };
    const Case cases[] = {
        {ctl::cmd1min, ctl::frmRestPeriod, &DialogsState::RestPeriodOpen},
        {ctl::cmd3min, ctl::frm3Mins, &DialogsState::ThreeMinsOpen},
        {ctl::cmd10min, ctl::frm10Mins, &DialogsState::TenMinsOpen},
        {ctl::cmdQORRemote, "frmQORRemote", &DialogsState::RemoteConfigOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A fresh rig for each button, so one window left open cannot affect the next case.
        TarkoRig rig;
        ui::Form& td = rig.openSettings();
        tarko::TarkoMain& m = rig.m();
        ASSERT_TRUE(td.isVisible());
        // The weapon is noted, to show the button changes nothing but the windows.
        const int game = m.Bout.Weapon;
        // The button closes the settings dialog, shows its window and sets that window's open
        // flag.
        td.ctl(c.button).onClick();
        rig.events();
        EXPECT_FALSE(td.isVisible());
        EXPECT_FALSE(m.Dialogs.TimeDefaultsOpen);
        EXPECT_NE(shownWindow(c.window), nullptr);
        EXPECT_TRUE(m.Dialogs.*(c.open));
        EXPECT_EQ(m.Bout.Weapon, game);
        // The window's own time keeps the scoreboard without commands, the focus return too.
        for (int i = 0; i < 60; ++i) rig.events(10);
        // After 600 ms of fake time the scoreboard still takes no commands while the window is
        // open.
        EXPECT_FALSE(m.Dialogs.ScoreboardActive);
    }
}

// ---- "Win98": the boards and the receiver behind COM ports ----------------------------------------

TEST(TarkoComPorts, TheStartUpProbesTheComPortsAndTheBoardAndReceiverServeTheBout) {
    // On "Win98" the boards and the receiver sit behind COM ports 3 and 5.
    TarkoRig rig;
    rig.fake.osInfo.osName = "Win98";
    platform::FakeSerialDevice& io8 = rig.fake.serialPorts.add(3);
    // The device on port 3 answers "Q" only to "'" sent at 115200 baud and nothing otherwise;
    // startup takes it as an IO8 repeater and port 5, which never answers, as the remote's port.
    io8.respond = [](const std::string& bytes, int baud) { return bytes == "'" && baud == 115200 ? "Q" : ""; };
    platform::FakeSerialDevice& receiver = rig.fake.serialPorts.add(5);
    rig.start();
    tarko::TarkoMain& m = rig.m();
    const devices::DeviceLists& lists = rig.program->devices().ports().devices().lists();
    EXPECT_EQ(lists.RepeaterPort, 3);
    EXPECT_EQ(lists.RepeaterKind, "IO8");
    EXPECT_EQ(lists.RemotePort, 5);
    EXPECT_EQ(m.Input.USBRemotes, 1);
    // The repeater and remote labels read "3" and "5".
    EXPECT_EQ(rig.sound().ctl("lblNumUSBRepeaters").caption(), QStringLiteral("3"));
    EXPECT_EQ(rig.remote().ctl("lblNumRemotes").caption(), QStringLiteral("5"));

    // The lamps go to the board as its seven characters, once per change.
    rig.sound().ctl("chkLPT").setValue(1);
    // Hit sounds on, Auto Mute off and one lamp lit.
    io8.writes.clear();
    m.Modes.HitSoundOn = true;
    m.Modes.AutoMute = false;
    m.Lights.LeftValidLit = true;
    // Two updates with no change between them give a single write of the board's seven characters
    // at 115200 baud.
    rig.program->roles().devices->UpdateRepeater();
    rig.program->roles().devices->UpdateRepeater();
    EXPECT_EQ(io8.writes, (std::vector<std::pair<int, std::string>>{{115200, "IUY5RE2"}}));

    // The receiver's frame, whatever its first character and in lower case, gives its key.
    rig.program->bout().UpdateInputEnabled();
    // The scoreboard takes commands, and the clock moves on 1000 ms before the frame.
    rig.events(1000);
    rig.fake.keyboard.sentKeys.clear();
    // A frame with an unusual first character and a lower-case code still gives Return.
    receiver.send("X6E000a");
    rig.program->devices().ports().devices().PollCommRemote();
    EXPECT_EQ(rig.fake.keyboard.sentKeys, std::vector<int>{vk::Return});
}
}  // namespace
}  // namespace qor::test
