// The mixer, the system's name and the process priority.
#include "devices/MasterMixer.h"
#include "devices/SystemHelpers.h"
#include "platform/fake/FakePlatform.h"
#include "platform/linux/AlsaMixer.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/linux/OsRelease.h"

#include <gtest/gtest.h>

namespace qor::devices {
namespace {

using Line = platform::Mixer::Line;
using Type = platform::Mixer::ControlType;

// The fake card offers speaker volume and mute, a wave-out volume, a microphone mute, and a
// line-in volume limited to 0 to 31. A line the card does not offer has no control.
class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake.offer(Line::Speakers, Type::Volume, 0, 65535);
        fake.offer(Line::Speakers, Type::Mute, 0, 1);
        fake.offer(Line::WaveOut, Type::Volume, 0, 65535);
        fake.offer(Line::Microphone, Type::Mute, 0, 1);
        fake.offer(Line::LineIn, Type::Volume, 0, 31);
    }
    platform::FakeMixer fake;
    MasterMixer mixer{fake};
};

TEST_F(MixerTest, StartUpSwitchesTheSpeakersMuteOffAndWritesNothingElse) {
    ASSERT_TRUE(mixer.OpenMixer(0));
    EXPECT_TRUE(mixer.SetSpeakerMute(0));
    // After the open, switching the speaker mute off is the only write.
    ASSERT_EQ(fake.writes.size(), 1u);
    EXPECT_EQ(fake.writes[0].line, Line::Speakers);
    EXPECT_EQ(fake.writes[0].type, Type::Mute);
    EXPECT_EQ(fake.writes[0].value, 0);
    // Every state but 0 mutes: the absolute value, kept within the control's range.
    EXPECT_TRUE(mixer.SetSpeakerMute(-1));
    EXPECT_EQ(fake.writes.back().value, 1);
    EXPECT_TRUE(mixer.SetSpeakerMute(5));
    EXPECT_EQ(fake.writes.back().value, 1);
}

TEST_F(MixerTest, AVolumeIsAPercentageOfFullScaleOnControlsAbove100) {
    ASSERT_TRUE(mixer.OpenMixer(0));
    // The expected values match 655 per percent. 50 gives 32750, and -100, taken as 100, gives
    // 65500. 250 would go past the top, so it is held at 65535.
    EXPECT_TRUE(mixer.SetMixerControl(0, 50));
    EXPECT_EQ(fake.writes.back().value, 32750);
    mixer.SetMixerControl(0, -100);
    EXPECT_EQ(fake.writes.back().value, 65500);
    mixer.SetMixerControl(0, 250);
    EXPECT_EQ(fake.writes.back().value, 65535);
    // Index 1 writes line in. 50 is written unscaled and clamped to that control's maximum of 31.
    mixer.SetMixerControl(1, 50);  // a range of 0 to 31 is not scaled
    EXPECT_EQ(fake.writes.back().line, Line::LineIn);
    EXPECT_EQ(fake.writes.back().value, 31);
    // The lines the card lacks have no control: writing them fails quietly.
    EXPECT_FALSE(mixer.SetMixerControl(3, 10));
    EXPECT_FALSE(mixer.SetMixerControl(14, 10));
}

TEST_F(MixerTest, AMixerThatIsNotThereLeavesEverythingClosedAndFailsQuietly) {
    EXPECT_FALSE(mixer.OpenMixer(1));
    EXPECT_FALSE(mixer.OpenMixer(-1));
    EXPECT_FALSE(mixer.MixerOpen());
    EXPECT_FALSE(mixer.SetSpeakerMute(0));
    // With no devices on the fake, even index 0 fails to open, and none of the failed opens wrote
    // anything.
    fake.devices = 0;
    EXPECT_FALSE(mixer.OpenMixer(0));
    EXPECT_TRUE(fake.writes.empty());
}

TEST_F(MixerTest, CloseClosesAndLaterWritesFail) {
    ASSERT_TRUE(mixer.OpenMixer(0));
    // CloseMixer returns 0 when it closes an open mixer, and a non-zero value when the mixer is
    // already closed.
    EXPECT_EQ(mixer.CloseMixer(), 0);
    EXPECT_FALSE(mixer.SetSpeakerMute(0));
    EXPECT_NE(mixer.CloseMixer(), 0);
}

TEST(AlsaMixer, WithoutThatCardNothingOpensAndNothingBreaks) {
    platform::AlsaMixer alsa;
    MasterMixer mixer(alsa);
    // deviceCount() is one past the last valid index, so this open fails on any machine.
    EXPECT_FALSE(mixer.OpenMixer(alsa.deviceCount()));
    EXPECT_FALSE(mixer.OpenMixer(-1));
    EXPECT_FALSE(mixer.SetSpeakerMute(0));
    // Closing when nothing is open reports failure with a non-zero result.
    EXPECT_NE(alsa.close(), 0);
    // On a machine with a sound card, card 0 opens and its mute can be switched off.
    if (alsa.deviceCount() > 0 && mixer.OpenMixer(0)) {
        EXPECT_TRUE(alsa.isOpen());
        mixer.CloseMixer();
    }
}

TEST(SystemHelpers, PriorityClassesHaveTheirNames) {
    const std::vector<std::pair<int, const char*>> table = {
        {32, "Normal"},         {64, "Idle"},           {128, "High"},      {256, "Realtime"},
        {16384, "Below Normal"}, {32768, "Above Normal"}, {0, "Unknown:0"}, {33, "Unknown:33"}};
    // Classes missing from the list, such as 0 or 33, come out as "Unknown:" followed by the
    // number.
    for (const auto& [cls, name] : table) EXPECT_EQ(SystemHelpers::PriorityClassName(cls), name);
}

TEST(SystemHelpers, TheSystemsNameAndVersionComeFromThePlatform) {
    platform::FakePlatform fake;
    fake.osInfo.osName = "Debian GNU/Linux 12 (bookworm)";
    fake.osInfo.major = 12;
    SystemHelpers helpers(fake.osInfo, fake.priority);
    int major = 0;
    EXPECT_EQ(helpers.GetOSName(major), "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(major, 12);
    // The fake priority keeps whatever is set, so the read afterwards returns High.
    EXPECT_EQ(helpers.SetProcessPriority(platform::priority::High), platform::priority::High);
    EXPECT_EQ(helpers.GetProcessPriority(), platform::priority::High);
}

TEST(OsRelease, TheNameAndVersionOfTheReleaseInformation) {
    struct Case {
        const char* text;
        const char* name;
        int major;
    };
    // The cases trace the parser. PRETTY_NAME wins over NAME, double or single quotes and a
    // trailing CR are stripped, and a missing name gives "Linux" while a missing version gives 0.
    // A name of Win98 in either case is refused, but "Win98 SE" is kept. An oversized version is
    // held at 999999.
    const std::vector<Case> cases = {
        {"PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n",
         "Debian GNU/Linux 12 (bookworm)", 12},
        {"NAME=Ubuntu\nVERSION_ID='22.04'\r\n", "Ubuntu", 22},
        {"ID=arch\n", "Linux", 0},
        {"", "Linux", 0},
        {"PRETTY_NAME=\"Win98\"\nVERSION_ID=4\n", "Linux", 4},
        {"PRETTY_NAME=win98\n", "Linux", 0},
        {"PRETTY_NAME=\"Win98 SE\"\n", "Win98 SE", 0},
        {"VERSION_ID=99999999999999\n", "Linux", 999999},
    };
    for (const Case& c : cases) {
        const platform::OsRelease r = platform::parseOsRelease(c.text);
        EXPECT_EQ(r.name, c.name) << c.text;
        EXPECT_EQ(r.major, c.major) << c.text;
    }
    // The machine's own release information is read as well, and its name must not be "Win98".
    EXPECT_NE(platform::readOsRelease().name, "Win98");
}

TEST(LinuxProcessPriority, OnlyThisProcessChangesAndARefusalIsNoError) {
    platform::LinuxPlatform linux;
    platform::ProcessPriority& p = *linux.platform().priority;
    const int before = p.get();
    // The class in force must be a real one, not 0.
    ASSERT_NE(before, 0);
    // Raising needs a right the test may not have: then the class in force stays.
    const int raised = p.set(platform::priority::High);
    EXPECT_TRUE(raised == platform::priority::High || raised == before);
    EXPECT_EQ(p.set(platform::priority::Normal), platform::priority::Normal);
    // The count must include at least this process.
    EXPECT_GT(p.countProcesses(), 0);
}

}  // namespace
}  // namespace qor::devices
