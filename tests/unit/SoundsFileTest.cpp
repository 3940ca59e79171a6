// "sounds.qor": reading it item by item, writing its 21 lines, and the dialog's sound settings
// taken from it at start-up.
#include "devices/SoundsFile.h"
#include "tests/support/CaptionInk.h"
#include "tests/support/TestApp.h"
#include "tests/unit/SoundRig.h"
#include "tools/WavFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qor::devices {
namespace {

QByteArray lines(std::initializer_list<const char*> items) {
    QByteArray b;
    for (const char* i : items) b += QByteArray("\"") + i + "\"\r\n";
    return b;
}

const std::initializer_list<const char*> kThirteen = {"a.wav", "b.wav", "c.wav", "d.wav", "e.wav", "f.wav", "g.wav",
                                                      "h.wav", "i.wav", "j.wav", "k.wav", "l.wav", "m.wav"};

TEST(SoundsFileFormat, WritesTheTwentyOneItemsQuotedOnALineEach) {
    SoundsSettings s;
    for (int i = 0; i < kSoundSlots; ++i) s.names[size_t(i)] = QString::fromLatin1(DefaultSounds[size_t(i)]);
    s.volume = QStringLiteral("5");
    s.port = QStringLiteral("3BC");
    s.replay = 1;
    s.useCommPort = true;
    s.useUdp = false;
    const QByteArray bytes = FormatSoundsFile(s);
    EXPECT_EQ(bytes, lines({"on_saber.wav", "buzz1.wav", "buzz1.wav", "fence.wav", "halt.wav", "cash1.wav", "cash2.wav",
                            "pop.wav", "voltage.wav", "bell1.wav", "Blip.wav", "off_saber.wav", "Ready.wav", "5", "1",
                            "3BC", "1", "1", "True", "False", "50101"}));
    EXPECT_EQ(bytes.count("\r\n"), 21);
}

TEST(SoundsFileFormat, ReadsNamesThenTheOptionItems) {
    QByteArray b;
    for (const char* n : kThirteen) b += lines({n});
    b += lines({"4", "0", "278", "12", "1", "True", "False", "50110"});
    const SoundsFileContents c = ParseSoundsFile(b);
    ASSERT_EQ(c.names.size(), 13);
    EXPECT_EQ(c.names[12], QStringLiteral("m.wav"));
    EXPECT_EQ(c.volume, 4);
    EXPECT_EQ(c.autoMute, 0);
    EXPECT_EQ(c.port, QStringLiteral("278"));
    EXPECT_EQ(c.replayCommPort, QStringLiteral("12"));
    EXPECT_EQ(c.replay, 1);
    EXPECT_EQ(c.useCommPort, true);
    EXPECT_EQ(c.useUdp, false);
    EXPECT_EQ(c.replayUdpPort, QStringLiteral("50110"));
}

TEST(SoundsFileFormat, ANumberInPlaceOfANameIsTheVolume) {
    const SoundsFileContents c = ParseSoundsFile(lines({"a.wav", "b.wav", "c.wav", "d.wav", "e.wav", "f.wav", "g.wav",
                                                        "h.wav", "i.wav", "j.wav", "k.wav", "l.wav", "7", "1", "378"}));
    EXPECT_EQ(c.names.size(), 12);
    EXPECT_EQ(c.volume, 7);
    EXPECT_EQ(c.autoMute, 1);
    EXPECT_EQ(c.port, QStringLiteral("378"));
    const SoundsFileContents early = ParseSoundsFile(lines({"a.wav", "5", "0"}));
    EXPECT_EQ(early.names, QStringList{QStringLiteral("a.wav")});
    EXPECT_EQ(early.volume, 5);
    EXPECT_EQ(early.autoMute, 0);
}

TEST(SoundsFileFormat, OptionItemsOutsideTheirRangeAreLeftOut) {
    struct Case {
        const char* port;
        const char* comm;
        const char* udp;
        std::optional<QString> wantPort, wantComm, wantUdp;
    };
    const std::vector<Case> cases = {
        {"3bc", "64", "49152", QStringLiteral("3BC"), QStringLiteral("64"), QStringLiteral("49152")},
        {"FEE8", "1", "65023", QStringLiteral("FEE8"), QStringLiteral("1"), QStringLiteral("65023")},
        {"XYZ", "0", "50100", std::nullopt, std::nullopt, std::nullopt},
        // Any address of one to four hexadecimal digits: the dialog decides whether it is a port here.
        {"d010", "65", "65024", QStringLiteral("D010"), std::nullopt, std::nullopt},
        {"0379", "2", "60000", QStringLiteral("379"), QStringLiteral("2"), QStringLiteral("60000")},
        {"1D010", "3", "50101", std::nullopt, QStringLiteral("3"), QStringLiteral("50101")},
        {"0", "4", "50100", std::nullopt, QStringLiteral("4"), std::nullopt},
        {"", "COM3", "49151", std::nullopt, std::nullopt, std::nullopt},
        {"378 & rm", "-2", "port", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        QByteArray b;
        for (const char* n : kThirteen) b += lines({n});
        b += lines({"7", "1", c.port, c.comm, "0", "False", "True", c.udp});
        const SoundsFileContents got = ParseSoundsFile(b);
        EXPECT_EQ(got.port, c.wantPort) << c.port;
        EXPECT_EQ(got.replayCommPort, c.wantComm) << c.comm;
        EXPECT_EQ(got.replayUdpPort, c.wantUdp) << c.udp;
        EXPECT_EQ(got.useUdp, true);  // the items after a bad one are still read
    }
}

TEST(SoundsFileFormat, TheVolumeIsTakenOnlyFromZeroToTen) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"0", 0},             {"10", 10},           {"6.5", 6},           {"7.5", 8},
        {"11", std::nullopt}, {"-1", std::nullopt}, {"1e300", std::nullopt}, {"-1e300", std::nullopt},
        {"2147483648", std::nullopt},
    };
    for (const auto& [text, want] : cases) {
        EXPECT_EQ(ParseSoundsFile(lines({"a.wav", text, "0"})).volume, want) << text;
        QByteArray b;
        for (const char* n : kThirteen) b += lines({n});
        EXPECT_EQ(ParseSoundsFile(b + lines({text, "0"})).volume, want) << text << " after thirteen names";
    }
}

TEST(SoundsFileFormat, ShortEmptyAndGarbledFilesGiveWhatTheyCan) {
    const SoundsFileContents empty = ParseSoundsFile({});
    EXPECT_TRUE(empty.names.isEmpty());
    EXPECT_FALSE(empty.volume);
    EXPECT_FALSE(empty.autoMute);

    const SoundsFileContents shortFile = ParseSoundsFile(lines({"a.wav", "b.wav"}));
    EXPECT_EQ(shortFile.names.size(), 2);
    EXPECT_FALSE(shortFile.volume);

    QByteArray garbage("\x01\x02\xff\"unterminated\r\n,,,\"7\"\n#TRUE#,\"1e9999\"\x00zz", 40);
    const SoundsFileContents garbled = ParseSoundsFile(garbage);
    EXPECT_LE(garbled.names.size(), kSoundSlots);
    EXPECT_FALSE(garbled.port);
    EXPECT_FALSE(garbled.replayUdpPort);

    const SoundsFileContents badItems = ParseSoundsFile(lines({"a.wav", "loud"}) + lines({"b.wav", "2", "maybe", "yes"}));
    EXPECT_EQ(badItems.names.size(), 3);
    EXPECT_EQ(badItems.volume, 2);
    EXPECT_FALSE(badItems.autoMute);
    EXPECT_FALSE(badItems.port);
}

// The dialog's settings, read from a sounds folder.
class SoundSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::app();
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + "/";
        for (const char* name : DefaultSounds) wavFile(name);
        rig.dialog.Load();
    }
    void wavFile(const QString& name) {
        ASSERT_TRUE(wav::write((folder + name).toStdString(), std::vector<int16_t>(480, 800), 48000));
    }
    void soundsFile(const QByteArray& bytes) {
        QFile f(folder + "sounds.qor");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray readSoundsFile() {
        QFile f(folder + "sounds.qor");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    ui::Control& ctl(const std::string& name) { return rig.dialog.form().ctl(name); }
    // The file the slot's sound was loaded from, "" when nothing is loaded for it.
    std::string loaded(int slot) {
        const int record = rig.slots.SoundIds[size_t(slot)];
        const auto* b = rig.fake.audio.buffer(rig.dialog.bank().Record(record).Buffer);
        return b ? QFileInfo(QString::fromStdString(b->source)).fileName().toStdString() : std::string();
    }
    int attenuation(int slot) {
        const auto* b = rig.fake.audio.buffer(rig.dialog.bank().Record(rig.slots.SoundIds[size_t(slot)]).Buffer);
        return b ? b->attenuation : 1;
    }

    QTemporaryDir dir;
    QString folder;
    test::SoundRig rig;
};

TEST_F(SoundSettingsTest, WithoutAFileEverySlotPlaysItsBuiltInSoundAtLevelSeven) {
    rig.dialog.LoadSoundSettings(folder);
    EXPECT_FALSE(rig.slots.SoundsFileFound);
    for (int slot = 0; slot < kSoundSlots; ++slot) {
        EXPECT_EQ(loaded(slot), DefaultSounds[size_t(slot)]) << slot;
        EXPECT_EQ(attenuation(slot), -1500) << slot;
        EXPECT_EQ(ctl(SoundComboName(slot)).listCount(), 12) << slot;
    }
    EXPECT_EQ(ctl("cboDefaultVolume").text(), QStringLiteral("7"));
    EXPECT_EQ(rig.host.scoreboardVolume, 7);
    EXPECT_TRUE(rig.slots.SameTouchSound);
    // Each slot has its own record; the two hits load the same file twice.
    EXPECT_NE(rig.slots.SoundIds[1], rig.slots.SoundIds[2]);
}

TEST_F(SoundSettingsTest, TwelveNamesThenTheVolumeKeepTheReadySlotsOwnSound) {
    wavFile("Other.wav");
    soundsFile(lines({"other.WAV", "buzz1.wav", "buzz1.wav", "fence.wav", "halt.wav", "cash1.wav", "cash2.wav", "pop.wav",
                      "voltage.wav", "bell1.wav", "Blip.wav", "off_saber.wav", "5", "0", "3BC"}));
    rig.dialog.LoadSoundSettings(folder);
    EXPECT_TRUE(rig.slots.SoundsFileFound);
    // The name matches the listed file whatever its letter case, and takes the list's spelling.
    EXPECT_EQ(loaded(0), "Other.wav");
    EXPECT_EQ(rig.slots.SoundFiles[0], QStringLiteral("Other.wav"));
    EXPECT_EQ(loaded(12), "Ready.wav");
    EXPECT_EQ(attenuation(12), -2500);
    EXPECT_EQ(ctl("cboDefaultVolume").text(), QStringLiteral("5"));
    EXPECT_EQ(ctl("chkAutoMute").value(), 0);
    EXPECT_EQ(ctl("cboPort").text(), QStringLiteral("3BC"));
    EXPECT_EQ(rig.host.lptPort, 0x3BC);
    EXPECT_EQ(rig.host.scoreboardVolume, 5);
}

// A stored name is only ever looked up among the WAV files the folder lists. One that is not
// among them and is no built-in sound's name leaves its slot on its own built-in sound, under that
// sound's name; the rest of the file is read all the same.
TEST_F(SoundSettingsTest, ANameTheFolderDoesNotListKeepsTheSlotsBuiltInSoundAndTheRestOfTheFileIsRead) {
    QDir(folder).mkdir("sub");
    ASSERT_TRUE(wav::write((folder + "sub/hidden.wav").toStdString(), std::vector<int16_t>(480, 800), 48000));
    wavFile("chime.wav");
    // One bad name per slot, the hit sounds included; slot 11 is a listed file for contrast.
    const std::vector<QByteArray> names = {"sub/hidden.wav", "../../x",      "/dev/zero",      "nosuch.wav",
                                           "\x01\x7fgarbled\xfe", "../buzz1.wav", "/etc/passwd",    "chime",
                                           "chime.wav.bak", "bell1.wav/",   "*.wav",          "chime.wav",
                                           "Ready .wav"};
    QByteArray b;
    for (const QByteArray& n : names) b += "\"" + n + "\"\r\n";
    b += lines({"5", "0", "3BC", "7", "1", "True", "False", "50110"});
    soundsFile(b);
    rig.dialog.LoadSoundSettings(folder);
    for (int slot = 0; slot < kSoundSlots; ++slot) {
        SCOPED_TRACE(names[size_t(slot)].toStdString());
        const std::string want = slot == 11 ? "chime.wav" : DefaultSounds[size_t(slot)];
        EXPECT_EQ(loaded(slot), want);
        EXPECT_EQ(rig.slots.SoundFiles[size_t(slot)].toStdString(), want);
        EXPECT_EQ(ctl(SoundComboName(slot)).text().toStdString(), want);
        EXPECT_EQ(attenuation(slot), -2500);
    }
    EXPECT_TRUE(rig.slots.SameTouchSound);
    rig.dialog.PlaySlot(1);
    rig.dialog.PlaySlot(2);
    EXPECT_EQ(rig.fake.audio.played,
              (std::vector<std::string>{(folder + "buzz1.wav").toStdString(), (folder + "buzz1.wav").toStdString()}));
    // The items after the names.
    EXPECT_EQ(ctl("cboDefaultVolume").text(), QStringLiteral("5"));
    EXPECT_EQ(ctl("chkAutoMute").value(), 0);
    EXPECT_EQ(ctl("cboPort").text(), QStringLiteral("3BC"));
    EXPECT_EQ(ctl("cboReplayCommPort").text(), QStringLiteral("7"));
    EXPECT_EQ(ctl("chkReplay").value(), 1);
    EXPECT_EQ(ctl("cboReplayUDPport").text(), QStringLiteral("50110"));

    // A save writes the built-in names, and that file comes back byte for byte.
    ASSERT_TRUE(rig.dialog.SaveSoundSettings());
    const QByteArray saved = readSoundsFile();
    EXPECT_EQ(saved, lines({"on_saber.wav", "buzz1.wav", "buzz1.wav", "fence.wav", "halt.wav", "cash1.wav", "cash2.wav",
                            "pop.wav", "voltage.wav", "bell1.wav", "Blip.wav", "chime.wav", "Ready.wav", "5", "0",
                            "3BC", "7", "1", "True", "False", "50110"}));
    test::SoundRig next;
    next.dialog.Load();
    next.dialog.LoadSoundSettings(folder);
    ASSERT_TRUE(next.dialog.SaveSoundSettings());
    EXPECT_EQ(readSoundsFile(), saved);
}

// A bad name whose slot's built-in file the folder lacks as well: the built-in copy the program
// carries plays, and a save still writes the built-in name.
TEST_F(SoundSettingsTest, ABadNameWhoseBuiltInFileIsMissingTooGetsTheCopyInTheProgram) {
    QFile::remove(folder + "fence.wav");
    rig.fake.audio.resources = {"fence.wav"};
    QByteArray b = lines({"on_saber.wav", "buzz1.wav", "buzz1.wav", "nosuch.wav"});
    b += lines({"halt.wav", "cash1.wav", "cash2.wav", "pop.wav", "voltage.wav", "bell1.wav", "Blip.wav", "off_saber.wav",
                "Ready.wav", "6", "1"});
    soundsFile(b);
    rig.dialog.LoadSoundSettings(folder);
    EXPECT_EQ(rig.slots.SoundFiles[3], QStringLiteral("fence.wav"));
    rig.dialog.PlaySlot(3);
    EXPECT_EQ(rig.fake.audio.played, std::vector<std::string>{"resource:fence.wav"});
    EXPECT_EQ(attenuation(3), -2000);
    ASSERT_TRUE(rig.dialog.SaveSoundSettings());
    EXPECT_EQ(readSoundsFile().split('\n').value(3), QByteArray("\"fence.wav\"\r"));
}

// A file of the sounds folder that cannot be read as a sound (random bytes; text with a WAV's first
// word), chosen in the dialog: the slot keeps the sound it had, the chooser goes back to that
// sound's name so that a save writes what plays, and the dialog says on one line which file could
// not be read. The next choice that loads takes the note away.
TEST_F(SoundSettingsTest, AChosenFileThatCannotBeReadLeavesTheSlotItsSoundAndTheDialogSaysSo) {
    wavFile("chime.wav");
    for (const char* name : {"bad.wav", "<b>loud.wav", "a&lt;b.wav", "<img src=x>.wav"})
        ASSERT_TRUE(wav::writeUndecodable((folder + name).toStdString()));
    QFile text(folder + "text.wav");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("RIFF this is not a sound");
    text.close();
    rig.dialog.LoadSoundSettings(folder);
    ASSERT_TRUE(rig.dialog.SelectSound(slot::Exit, QStringLiteral("chime.wav")));

    struct Case {
        int slot;
        const char* file;
        const char* keeps;  // the file the slot played before, and plays after
        const char* caption;
    };
    const Case cases[] = {
        {slot::Exit, "bad.wav", "chime.wav", "Exit Sound"},
        {slot::Exit, "text.wav", "chime.wav", "Exit Sound"},
        {slot::LeftHit, "bad.wav", "buzz1.wav", "Left Hit"},
        {slot::Ready, "text.wav", "Ready.wav", "\"Ready\" Sound"},
        // Names Linux allows that read as formatted text: the note shows them as they are.
        {slot::LeftHit, "<b>loud.wav", "buzz1.wav", "Left Hit"},
        {slot::Exit, "a&lt;b.wav", "chime.wav", "Exit Sound"},
        {slot::Ready, "<img src=x>.wav", "Ready.wav", "\"Ready\" Sound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " for " + c.caption);
        const int record = rig.slots.SoundIds[size_t(c.slot)];
        ui::Control& chooser = ctl(SoundComboName(c.slot));
        for (int i = 0; i < chooser.listCount(); ++i)
            if (chooser.listItem(i) == QLatin1String(c.file)) chooser.setListIndex(i);
        EXPECT_EQ(rig.slots.SoundIds[size_t(c.slot)], record);
        EXPECT_EQ(loaded(c.slot), c.keeps);
        EXPECT_EQ(rig.slots.SoundFiles[size_t(c.slot)].toStdString(), c.keeps);
        EXPECT_EQ(chooser.text().toStdString(), c.keeps);
        EXPECT_TRUE(rig.slots.SameTouchSound);
        rig.fake.audio.played.clear();
        rig.dialog.PlaySlot(c.slot);
        EXPECT_EQ(rig.fake.audio.played, std::vector<std::string>{(folder + c.keeps).toStdString()});
        EXPECT_EQ(ctl("lblSoundNote").caption(), QStringLiteral("\"%1\" could not be read as a sound: %2 is unchanged.")
                                                     .arg(QLatin1String(c.file), QLatin1String(c.caption)));
        EXPECT_TRUE(test::drawsAsPlainText(*qobject_cast<QLabel*>(ctl("lblSoundNote").widget())));
        // Picked by name, as the rest of the program picks, the file does not load either.
        EXPECT_FALSE(rig.dialog.SelectSound(c.slot, QString::fromLatin1(c.file)));
        EXPECT_EQ(rig.slots.SoundFiles[size_t(c.slot)].toStdString(), c.keeps);
    }

    // A save writes what plays.
    ASSERT_TRUE(rig.dialog.SaveSoundSettings());
    const QList<QByteArray> saved = readSoundsFile().split('\n');
    EXPECT_EQ(saved.value(slot::LeftHit), QByteArray("\"buzz1.wav\"\r"));
    EXPECT_EQ(saved.value(slot::Exit), QByteArray("\"chime.wav\"\r"));
    EXPECT_EQ(saved.value(slot::Ready), QByteArray("\"Ready.wav\"\r"));

    // A choice that loads takes the note away.
    EXPECT_TRUE(rig.dialog.SelectSound(slot::LeftHit, QStringLiteral("chime.wav")));
    EXPECT_EQ(loaded(slot::LeftHit), "chime.wav");
    EXPECT_FALSE(rig.slots.SameTouchSound);
    EXPECT_TRUE(ctl("lblSoundNote").caption().isEmpty());
}

// A stored name of a listed file that cannot be read counts as a name the folder does not list:
// the slot gets its built-in sound, under that sound's name, which the chooser shows and a save
// writes; a built-in sound's own file that cannot be read gives way to the copy in the program.
TEST_F(SoundSettingsTest, AStoredFileThatCannotBeReadGivesTheSlotItsBuiltInSound) {
    wavFile("chime.wav");
    for (const char* name : {"bad.wav", "fence.wav", "bell1.wav"})
        ASSERT_TRUE(wav::writeUndecodable((folder + name).toStdString()));
    rig.fake.audio.resources = {"fence.wav", "bell1.wav"};
    struct Case {
        int slot;
        const char* stored;
        const char* plays;  // the file, or "resource:" and the built-in sound's name
        const char* name;   // what the slot, its chooser and a save then name
    };
    const Case cases[] = {
        {slot::Intro, "chime.wav", "chime.wav", "chime.wav"},
        {slot::LeftHit, "bad.wav", "buzz1.wav", "buzz1.wav"},
        {slot::RightHit, "BAD.WAV", "buzz1.wav", "buzz1.wav"},
        {slot::ClockOn, "fence.wav", "resource:fence.wav", "fence.wav"},
        {slot::TimeExpired, "bad.wav", "resource:bell1.wav", "bell1.wav"},
        {slot::Exit, "bad.wav", "off_saber.wav", "off_saber.wav"},
    };
    QByteArray b;
    for (int slot = 0; slot < kSoundSlots; ++slot) {
        const char* name = DefaultSounds[size_t(slot)];
        for (const Case& c : cases)
            if (c.slot == slot) name = c.stored;
        b += lines({name});
    }
    soundsFile(b + lines({"6", "1"}));
    rig.dialog.LoadSoundSettings(folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " in slot " + std::to_string(c.slot));
        EXPECT_EQ(rig.slots.SoundFiles[size_t(c.slot)].toStdString(), c.name);
        EXPECT_EQ(ctl(SoundComboName(c.slot)).text().toStdString(), c.name);
        rig.fake.audio.played.clear();
        rig.dialog.PlaySlot(c.slot);
        const std::string plays = QByteArray(c.plays).startsWith("resource:") ? c.plays : (folder + c.plays).toStdString();
        EXPECT_EQ(rig.fake.audio.played, std::vector<std::string>{plays});
        EXPECT_EQ(attenuation(c.slot), -2000);
    }
    EXPECT_TRUE(rig.slots.SameTouchSound);
    EXPECT_TRUE(ctl("lblSoundNote").caption().isEmpty());
    ASSERT_TRUE(rig.dialog.SaveSoundSettings());
    const QList<QByteArray> saved = readSoundsFile().split('\n');
    for (const Case& c : cases) EXPECT_EQ(saved.value(c.slot), "\"" + QByteArray(c.name) + "\"\r") << c.slot;
}

TEST_F(SoundSettingsTest, AMissingSoundFileLeavesItsSlotSilentAndTheOthersSounding) {
    QFile::remove(folder + "buzz1.wav");
    rig.dialog.LoadSoundSettings(folder);
    EXPECT_EQ(rig.slots.SoundIds[1], kNoSound);
    EXPECT_EQ(rig.slots.SoundIds[2], kNoSound);
    rig.dialog.PlaySlot(1);
    rig.dialog.PlaySlot(3);
    EXPECT_EQ(rig.fake.audio.played, std::vector<std::string>{(folder + "fence.wav").toStdString()});
}

TEST_F(SoundSettingsTest, SaveAllWritesTheFileThatTheNextStartReadsBackByteForByte) {
    wavFile("chime.wav");
    rig.dialog.LoadSoundSettings(folder);
    ui::Control& chooser = ctl(SoundComboName(1));
    for (int i = 0; i < chooser.listCount(); ++i) {
        if (chooser.listItem(i) == QStringLiteral("chime.wav")) chooser.setListIndex(i);
    }
    EXPECT_EQ(loaded(1), "chime.wav");
    EXPECT_FALSE(rig.slots.SameTouchSound);
    ctl("cboDefaultVolume").setText(QStringLiteral("9"));
    ctl("chkAutoMute").setValue(0);
    ctl("cboPort").setText(QStringLiteral("FEE0"));
    ctl("chkReplay").setValue(1);
    ctl("optUseCommPort").setValue(1);
    ctl("cboReplayCommPort").setText(QStringLiteral("3"));
    ctl("cboReplayUDPport").setText(QStringLiteral("50120"));
    ctl("cmdSoundSave").onClick();
    const QByteArray saved = readSoundsFile();
    EXPECT_EQ(saved, lines({"on_saber.wav", "chime.wav", "buzz1.wav", "fence.wav", "halt.wav", "cash1.wav", "cash2.wav",
                            "pop.wav", "voltage.wav", "bell1.wav", "Blip.wav", "off_saber.wav", "Ready.wav", "9", "0",
                            "FEE0", "3", "1", "True", "False", "50120"}));
    EXPECT_TRUE(QDir(folder).entryList({"*.tmp", "*.new"}, QDir::Files).isEmpty());

    // The next start.
    test::SoundRig next;
    next.dialog.Load();
    next.dialog.LoadSoundSettings(folder);
    ui::Form& f = next.dialog.form();
    EXPECT_EQ(f.ctl(SoundComboName(1)).text(), QStringLiteral("chime.wav"));
    EXPECT_EQ(f.ctl("cboDefaultVolume").text(), QStringLiteral("9"));
    EXPECT_EQ(f.ctl("cboPort").text(), QStringLiteral("FEE0"));
    EXPECT_EQ(f.ctl("optUseCommPort").value(), 1);
    EXPECT_EQ(f.ctl("optUseUDP").value(), 0);
    EXPECT_EQ(next.host.lptPort, 0xFEE0);
    next.dialog.SaveSoundSettings();
    EXPECT_EQ(readSoundsFile(), saved);
}

// A parallel port of this machine at an address the list does not offer (a card's port, typed into
// the list and saved) comes back at the next start; an address with no port here is left out, and
// the dialog says so instead of falling back in silence.
TEST_F(SoundSettingsTest, ASavedAddressOfAParallelPortOfThisMachineIsKeptAndAnyOtherIsNamedAsLeftOut) {
    rig.fake.parallelPort.ports = {0x378, 0xD010};
    rig.dialog.LoadSoundSettings(folder);
    ctl("chkLPT").setValue(1);
    ctl("cboPort").setText(QStringLiteral("D010"));
    EXPECT_EQ(rig.host.lptPort, 0xD010);
    EXPECT_TRUE(ctl("lblLptNote").caption().isEmpty()) << ctl("lblLptNote").caption().toStdString();
    ASSERT_TRUE(rig.dialog.SaveSoundSettings());

    test::SoundRig next;
    next.fake.parallelPort.ports = {0x378, 0xD010};
    next.dialog.Load();
    next.dialog.LoadSoundSettings(folder);
    EXPECT_EQ(next.dialog.form().ctl("cboPort").text(), QStringLiteral("D010"));
    EXPECT_EQ(next.host.lptPort, 0xD010);
    EXPECT_TRUE(next.dialog.form().ctl("lblLptNote").caption().isEmpty());

    // The same file on a machine without that port: the address stays out, in plain words.
    test::SoundRig other;
    other.fake.parallelPort.ports = {0x378};
    other.dialog.Load();
    other.dialog.LoadSoundSettings(folder);
    ui::Form& f = other.dialog.form();
    EXPECT_EQ(f.ctl("cboPort").text(), QStringLiteral("378"));
    EXPECT_EQ(other.host.lptPort, 0x378);
    const QString note = f.ctl("lblLptNote").caption();
    EXPECT_TRUE(note.contains(QStringLiteral("D010")) && note.contains(QStringLiteral("378"))) << note.toStdString();
    // Typing an address without a port here, with the repeater on, is named too; a port clears it.
    f.ctl("chkLPT").setValue(1);
    f.ctl("cboPort").setText(QStringLiteral("2F8"));
    EXPECT_TRUE(f.ctl("lblLptNote").caption().contains(QStringLiteral("2F8")));
    f.ctl("cboPort").setText(QStringLiteral("378"));
    EXPECT_TRUE(f.ctl("lblLptNote").caption().isEmpty());
}

TEST_F(SoundSettingsTest, AnEmptyOrGarbledFileKeepsTheBuiltInSounds) {
    for (const QByteArray& bytes : {QByteArray(), QByteArray("\xfe\xff\x00\x01garbage,,\"\r\n\r\n", 18)}) {
        soundsFile(bytes);
        rig.dialog.LoadSoundSettings(folder);
        EXPECT_TRUE(rig.slots.SoundsFileFound);
        EXPECT_EQ(loaded(3), "fence.wav");
        EXPECT_EQ(loaded(12), "Ready.wav");
        EXPECT_EQ(ctl("cboDefaultVolume").text(), QStringLiteral("7"));
        EXPECT_EQ(ctl("cboPort").text(), QStringLiteral("378"));
    }
}

TEST_F(SoundSettingsTest, ASaveThatCannotBeWrittenIsSaidAndChangesNothing) {
    rig.dialog.LoadSoundSettings(folder + "no-such-folder/");
    EXPECT_FALSE(rig.dialog.SaveSoundSettings());
    EXPECT_FALSE(ctl("lblSaveStatus").caption().isEmpty());
    EXPECT_FALSE(QFile::exists(folder + "no-such-folder/sounds.qor"));
}

TEST_F(SoundSettingsTest, AVolumeTextThatIsNoNumberLoadsASlotAtLevelSeven) {
    rig.dialog.LoadSoundSettings(folder);
    ctl("cboDefaultVolume").setText(QStringLiteral("loud"));
    ui::Control& chooser = ctl(SoundComboName(4));
    chooser.setListIndex(0);
    EXPECT_EQ(attenuation(4), -1500);
}

}  // namespace
}  // namespace qor::devices
