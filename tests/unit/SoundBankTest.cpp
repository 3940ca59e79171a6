// The sound bank's records, volumes and end events, on the fake sound output.
#include "devices/SoundBank.h"
#include "platform/fake/FakeAudio.h"
#include "tools/WavFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qor::devices {
namespace {

// A window that records, in order, every end event id delivered to it, and always reports itself
// in the foreground.
struct EndEvents : EventWindow {
    std::vector<int32_t> received;
    void DirectXEvent8_DXCallback(int32_t id) override { received.push_back(id); }
    bool IsForeground() const override { return true; }
};

// SetUp writes three short WAV files, then opens the device, which must happen before any load.
// bank is declared last, so it is built after the audio, events and slots it takes, and it is
// destroyed first.
class SoundBankTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        for (const char* name : {"a.wav", "b.wav", "c.wav"}) {
            ASSERT_TRUE(wav::write(path(name), std::vector<int16_t>(480, 1000), 48000));
        }
        ASSERT_TRUE(bank.InitDirectSound());
    }
    std::string path(const char* name) { return (dir.path() + "/" + name).toStdString(); }
    // Only the volume, looping and end-notification flags vary. The return value is the record
    // index, or -1.
    int load(const char* name, bool volume = true, bool looping = false, bool endNotify = false) {
        return bank.LoadSound(path(name), true, false, endNotify, false, false, volume, looping, &window);
    }
    // Looks up the fake device's buffer through the record's Buffer handle.
    const platform::FakeAudio::Buffer& buffer(int record) { return *audio.buffer(bank.Record(record).Buffer); }

    QTemporaryDir dir;
    platform::FakeAudio audio;
    DxEvents events;
    SoundSlots slots;
    EndEvents window;
    SoundBank bank{audio, events, slots};
};

// Trace: records 0, 1 and 2 are taken. Freeing 1 makes it the next one taken, and the following
// load appends 3. After freeing 2 and 0, loads take 0, then 2, then append 4. A record that is
// loaded but not played reads "Stopped", while StopSound sets "stopped".
TEST_F(SoundBankTest, StartsWithOneFreeRecordAndTakesTheLowestFreeOneOrAppends) {
    EXPECT_EQ(bank.RecordCount(), 1);
    EXPECT_TRUE(bank.Record(0).Free);
    EXPECT_EQ(load("a.wav"), 0);
    EXPECT_EQ(load("b.wav"), 1);
    EXPECT_EQ(load("c.wav"), 2);
    bank.UnloadSound(1);
    EXPECT_TRUE(bank.Record(1).Free);
    EXPECT_EQ(bank.Record(1).Status, "empty");
    EXPECT_EQ(load("c.wav"), 1);
    EXPECT_EQ(load("a.wav"), 3);
    EXPECT_EQ(bank.Record(3).Status, "Stopped");
    EXPECT_EQ(bank.Record(3).FileName, path("a.wav"));
    // A record freed below the last one taken is the next one taken; then the first free after it.
    bank.UnloadSound(2);
    bank.UnloadSound(0);
    EXPECT_EQ(load("b.wav"), 0);
    EXPECT_EQ(load("b.wav"), 2);
    EXPECT_EQ(load("b.wav"), 4);
    bank.UnloadAllSounds();
    EXPECT_EQ(load("a.wav"), 0);
    EXPECT_EQ(load("a.wav"), 1);
}

// Playing a record twice counts two plays on the same buffer. Looping is fixed per record when it
// is loaded.
TEST_F(SoundBankTest, PlayRestartsFromTheStartStopRewindsAndLoopingIsTheRecordsOwn) {
    const int once = load("a.wav");
    const int loop = load("b.wav", true, true);
    bank.PlaySound(once);
    bank.PlaySound(once);
    bank.PlaySound(loop);
    EXPECT_EQ(buffer(once).plays, 2);
    EXPECT_FALSE(buffer(once).looping);
    EXPECT_TRUE(buffer(loop).looping);
    EXPECT_EQ(bank.Record(once).Status, "playing");
    bank.StopSound(once);
    EXPECT_FALSE(buffer(once).playing);
    EXPECT_EQ(bank.Record(once).Status, "stopped");
}

// Below level 10, each level lowers the attenuation by 500. Levels above 10 give 0, and nothing
// goes below -10000. SetVolumeLevel takes a slot, not a record, and finds the record through
// slots.SoundIds.
TEST_F(SoundBankTest, LevelsGiveTheirAttenuationsWithinTheFloorAndTheTop) {
    const std::vector<std::pair<int, int>> table = {{10, 0},     {9, -500},   {8, -1000},  {7, -1500},
                                                    {6, -2000},  {5, -2500},  {4, -3000},  {3, -3500},
                                                    {2, -4000},  {1, -4500},  {0, -5000},  {12, 0},
                                                    {-1, -5500}, {-10, -10000}, {-20, -10000}};
    for (const auto& [level, attenuation] : table) EXPECT_EQ(SoundBank::LevelAttenuation(level), attenuation) << level;

    slots.SoundIds[3] = load("a.wav");
    bank.SetVolumeLevel(3, 7);
    EXPECT_EQ(buffer(slots.SoundIds[3]).attenuation, -1500);
    bank.SetVolumeLevel(3, 0);
    EXPECT_EQ(buffer(slots.SoundIds[3]).attenuation, -5000);
}

// A record loaded without volume control keeps attenuation 0.
TEST_F(SoundBankTest, OnlyARecordWithVolumeControlTakesAnAttenuation) {
    const int plain = load("a.wav", false);
    bank.SetSoundVolume(plain, -3000);
    EXPECT_EQ(buffer(plain).attenuation, 0);
}

// For freed records, kNoSound and indices past the count, every call does nothing. Nothing is
// played.
TEST_F(SoundBankTest, FreeUnloadedOrUnknownRecordsDoNothing) {
    const int a = load("a.wav");
    bank.UnloadSound(a);
    for (const int record : {a, kNoSound, 7, 40000}) {
        bank.PlaySound(record);
        bank.StopSound(record);
        bank.SetSoundVolume(record, -100);
        bank.UnloadSound(record);
    }
    EXPECT_TRUE(audio.played.empty());
    slots.SoundIds[2] = kNoSound;
    bank.SetVolumeLevel(2, 5);  // a slot with nothing loaded
    bank.SetVolumeLevel(13, 5);
}

// A missing or refused source returns -1 but keeps its record, so records 0 and 1 stay taken with
// Buffer 0 and a.wav goes to 2.
TEST_F(SoundBankTest, ARefusedOrMissingSourceGivesNoIndexAndTheRecordStaysInUse) {
    EXPECT_EQ(load("missing.wav"), -1);
    audio.refused.push_back(path("b.wav"));
    EXPECT_EQ(load("b.wav"), -1);
    EXPECT_FALSE(bank.Record(0).Free);
    EXPECT_EQ(bank.Record(0).Buffer, 0);
    EXPECT_EQ(load("a.wav"), 2);
    bank.PlaySound(0);  // in use, without a buffer: silent
    EXPECT_EQ(audio.played.size(), 0u);
}

// With the second and third flags set the other way round from load, the name is looked up among
// the fake device's resources. An unknown name gives -1.
TEST_F(SoundBankTest, ResourcesOfTheProgramLoadByName) {
    audio.resources = {"buzz1.wav"};
    EXPECT_EQ(bank.LoadSound("buzz1.wav", false, true, false, false, false, true, false, &window), 0);
    EXPECT_EQ(buffer(0).source, "resource:buzz1.wav");
    EXPECT_EQ(bank.LoadSound("nope.wav", false, true, false, false, false, true, false, &window), -1);
}

// Only a record loaded with end notification gets a nonzero EndEvent, and an unknown id maps to
// RecordCount(). A buffer that reaches its end fires once, however often ServiceEndEvents runs,
// and StopSound fires as well. The window sees nothing until Deliver.
TEST_F(SoundBankTest, AnEndEventFiresWhenTheBufferStopsAndFindsItsRecord) {
    const int plain = load("a.wav");
    const int notified = load("b.wav", true, false, true);
    const int32_t end = bank.Record(notified).EndEvent;
    ASSERT_NE(end, 0);
    EXPECT_EQ(bank.Record(plain).EndEvent, 0);
    EXPECT_EQ(bank.FindSoundByEvent(end), notified);
    EXPECT_EQ(bank.FindSoundByEvent(end + 100), bank.RecordCount());

    bank.PlaySound(notified);
    bank.ServiceEndEvents();
    events.Deliver();
    EXPECT_TRUE(window.received.empty());
    audio.finish(bank.Record(notified).Buffer);  // comes to its end
    bank.ServiceEndEvents();
    bank.ServiceEndEvents();
    events.Deliver();
    EXPECT_EQ(window.received, std::vector<int32_t>{end});

    bank.PlaySound(notified);
    bank.StopSound(notified);
    events.Deliver();
    EXPECT_EQ(window.received, (std::vector<int32_t>{end, end}));

    bank.UnloadAllSounds();
    for (int i = 0; i < bank.RecordCount(); ++i) EXPECT_TRUE(bank.Record(i).Free);
    EXPECT_EQ(bank.FindSoundByEvent(end), bank.RecordCount());
}

// When the device fails to open, InitDirectSound returns false.
TEST(SoundBankDevice, ADeviceThatDoesNotOpenIsReported) {
    platform::FakeAudio audio;
    audio.openFails = true;
    DxEvents events;
    SoundSlots slots;
    SoundBank bank(audio, events, slots);
    EXPECT_FALSE(bank.InitDirectSound());
}

}  // namespace
}  // namespace qor::devices
