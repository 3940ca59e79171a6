// The real sound output on SDL, heard through SDL's disk driver: what reaches the "device" is
// written to a file, 16-bit stereo at 48 kHz, and read back here.
//
// The driver writes one device buffer per few milliseconds, so a test waits for the audio thread
// (never for a fixed time): until the output file shows what the test looks for, with a bound.
// The file lags behind the sound (SDL writes it through a buffer), so a test never empties it:
// each sound is read from the position the file had reached before it was played, once the
// output is quiet again.
#include "devices/SoundBank.h"
#include "devices/SoundDialog.h"
#include "platform/fake/FakePlatform.h"
#include "platform/linux/SdlAudio.h"
#include "tests/support/TestApp.h"
#include "tests/unit/SoundRig.h"
#include "tools/WavFile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <SDL.h>
#include <sys/stat.h>
#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace qor::platform {
namespace {

constexpr int kRate = SdlAudio::Frequency;
constexpr int16_t kAmplitude = 16384;

// A 1 kHz square wave of constant amplitude: every sample is loud, so the length of the sound
// in the output is the number of loud frames, and its level their peak.
std::vector<int16_t> square(int frames) {
    std::vector<int16_t> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) s[size_t(i)] = (i / 24) % 2 ? -kAmplitude : kAmplitude;
    return s;
}

struct Heard {
    int frames = 0;     // frames of the output file
    int loud = 0;       // frames with any sound
    int first = -1;     // first and last loud frame
    int last = -1;
    int peak = 0;
};

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        output = dir.path() + "/out.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.toLocal8Bit().constData(), 1);
        // A device buffer every 2 ms instead of every 10.7 ms: the test hears five times faster.
        setenv("SDL_DISKAUDIODELAY", "2", 1);
        ASSERT_TRUE(audio.open());
    }
    void TearDown() override { audio.close(); }

    std::string wavFile(const char* name, int frames) {
        const std::string p = (dir.path() + "/" + name).toStdString();
        EXPECT_TRUE(wav::write(p, square(frames), kRate));
        return p;
    }

    // What the output file holds from frame `from` on (frame numbers count from the file's start).
    Heard hear(int from = 0) {
        QFile f(output);
        Heard h;
        if (!f.open(QIODevice::ReadOnly)) return h;
        const QByteArray bytes = f.readAll();
        const auto* s = reinterpret_cast<const int16_t*>(bytes.constData());
        h.frames = int(bytes.size() / 4);
        for (int i = std::max(from, 0); i < h.frames; ++i) {
            const int level = std::max(std::abs(int(s[2 * i])), std::abs(int(s[2 * i + 1])));
            if (level == 0) continue;
            ++h.loud;
            if (h.first < 0) h.first = i;
            h.last = i;
            h.peak = std::max(h.peak, level);
        }
        return h;
    }

    // The most frames SDL can hold back from the file at any moment: the device buffer mixed but
    // not yet written, one more, and what the file's write buffer (a block of the file system,
    // BUFSIZ when it names none) keeps until it is full.
    int heldBack() const {
        struct stat st {};
        const long block = ::stat(output.toLocal8Bit().constData(), &st) == 0 ? long(st.st_blksize) : 0;
        return int(std::max<long>(block, BUFSIZ) / 4) + 2 * SdlAudio::BufferFrames;
    }

    // Waits for the audio thread until `done` holds; false when it does not within 30 s.
    bool waitFor(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            SDL_Delay(1);
        }
        return true;
    }

    // Waits until the buffer has stopped and the whole of its sound is in the file: from frame
    // `from` on there is sound, and after its last loud frame more silence than SDL can hold back.
    // What comes after `from` is then this buffer's sound alone, however late the audio thread runs.
    bool waitQuiet(int buffer, int from) {
        const int quiet = heldBack();
        return waitFor([&] {
            if (audio.isPlaying(buffer)) return false;
            const Heard h = hear(from);
            return h.loud > 0 && h.frames - (h.last + 1) >= quiet;
        });
    }

    // Plays a buffer to its end; what the output holds of it. Every sound before it is wholly in
    // the file already (each test plays through to quiet), so it is read by its position.
    Heard playThrough(int buffer) {
        const int from = hear().frames;
        audio.play(buffer, false);
        EXPECT_TRUE(waitQuiet(buffer, from));
        return hear(from);
    }

    QTemporaryDir dir;
    QString output;
    SdlAudio audio;
};

TEST_F(SdlAudioTest, APlayedBufferSoundsItsWholeLengthAtItsOwnLevelOnce) {
    const int b = audio.loadFile(wavFile("tone.wav", 4800));
    ASSERT_GT(b, 0);
    const Heard h = playThrough(b);
    EXPECT_EQ(h.loud, 4800);
    EXPECT_EQ(h.last - h.first + 1, 4800);
    // SDL's own conversion of the file to the device's stereo may take one step off.
    EXPECT_NEAR(h.peak, kAmplitude, 2);
}

TEST_F(SdlAudioTest, EveryVolumeLevelSoundsAtItsAttenuationAndLevelZeroIsQuietNotSilent) {
    const int b = audio.loadFile(wavFile("tone.wav", 960));
    ASSERT_GT(b, 0);
    int heardBefore = 0;
    for (int level = 10; level >= 0; --level) {
        const int attenuation = devices::SoundBank::LevelAttenuation(level);
        audio.setAttenuation(b, attenuation);
        const Heard h = playThrough(b);
        ASSERT_GT(h.peak, 0) << "level " << level;
        const double db = 20.0 * std::log10(double(h.peak) / kAmplitude);
        EXPECT_NEAR(db * 100.0, attenuation, 5.0) << "level " << level;
        EXPECT_EQ(h.loud, 960) << "level " << level;
        if (level < 10) {
            EXPECT_LT(h.peak, heardBefore);
        }
        heardBefore = h.peak;
    }
    EXPECT_GT(heardBefore, 0);  // level 0, 50 dB down
}

TEST_F(SdlAudioTest, StopCutsTheSoundAndThePlayAfterStartsFromItsBeginning) {
    const int b = audio.loadFile(wavFile("long.wav", 4 * kRate));
    ASSERT_GT(b, 0);
    const int from = hear().frames;
    audio.play(b, false);
    ASSERT_TRUE(waitFor([&] { return hear(from).loud >= 4800; }));
    audio.stop(b);
    EXPECT_FALSE(audio.isPlaying(b));
    const int loudAtStop = hear(from).loud;
    ASSERT_TRUE(waitQuiet(b, from));
    const Heard h = hear(from);
    EXPECT_LT(h.loud, 4 * kRate / 2);
    // Nothing after the stop but what SDL held back from the file at that moment.
    EXPECT_LE(h.loud - loudAtStop, heldBack());
    EXPECT_EQ(h.last - h.first + 1, h.loud);  // one run, cut off
}

TEST_F(SdlAudioTest, PlayingASoundingBufferAgainRestartsItWithoutOverlap) {
    // Three seconds, so that the second play surely comes while the first still sounds.
    const int length = 3 * kRate;
    const int b = audio.loadFile(wavFile("tone.wav", length));
    ASSERT_GT(b, 0);
    const int from = hear().frames;
    audio.play(b, false);
    ASSERT_TRUE(waitFor([&] { return hear(from).loud >= 2400; }));
    audio.play(b, false);
    ASSERT_TRUE(waitQuiet(b, from));
    const Heard h = hear(from);
    EXPECT_GT(h.loud, length);                // the start of the first play, then the whole second
    EXPECT_LT(h.loud, 2 * length);
    EXPECT_EQ(h.last - h.first + 1, h.loud);  // one run of sound
    EXPECT_NEAR(h.peak, kAmplitude, 2);       // never two at once
}

TEST_F(SdlAudioTest, ALoopingBufferSoundsUntilStopped) {
    const int b = audio.loadFile(wavFile("short.wav", 480));
    ASSERT_GT(b, 0);
    audio.play(b, true);
    ASSERT_TRUE(waitFor([&] { return hear().loud >= 480 * 6; }));
    EXPECT_TRUE(audio.isPlaying(b));
    audio.stop(b);
    EXPECT_FALSE(audio.isPlaying(b));
}

TEST_F(SdlAudioTest, BuffersComeFromFilesAndFromTheProgramsOwnSoundsAndBadSourcesAreRefused) {
    EXPECT_EQ(audio.loadFile((dir.path() + "/missing.wav").toStdString()), 0);
    QFile junk(dir.path() + "/junk.wav");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("RIFF this is not a sound");
    junk.close();
    EXPECT_EQ(audio.loadFile(junk.fileName().toStdString()), 0);
    const std::string noise = (dir.path() + "/noise.wav").toStdString();
    ASSERT_TRUE(wav::writeUndecodable(noise));
    EXPECT_EQ(audio.loadFile(noise), 0);
    EXPECT_EQ(audio.loadResource("nothing.wav"), 0);

    const int builtIn = audio.loadResource("buzz1.wav");
    ASSERT_GT(builtIn, 0);
    const Heard h = playThrough(builtIn);
    EXPECT_GT(h.loud, kRate / 2);  // the buzzer lasts most of a second
}

// The sound dialog on this output: a file of the sounds folder that SDL cannot read, chosen for
// the exit sound, leaves the slot its sound, whole.
TEST_F(SdlAudioTest, AChosenFileThatCannotBeReadLeavesTheDialogsSlotItsSound) {
    test::app();
    wavFile("off_saber.wav", 4800);
    ASSERT_TRUE(wav::writeUndecodable((dir.path() + "/bad.wav").toStdString()));
    FakePlatform fake;
    Platform plat = fake.platform();
    plat.audio = &audio;
    test::RecordingSoundHost host;
    devices::SoundSlots slots;
    devices::ElementStates elements{};
    devices::SoundGamePadDialog dialog(plat, host, slots, elements);
    dialog.Load();
    dialog.LoadSoundSettings(dir.path());
    EXPECT_FALSE(dialog.SelectSound(devices::slot::Exit, QStringLiteral("bad.wav")));
    EXPECT_EQ(slots.SoundFiles[devices::slot::Exit], QStringLiteral("off_saber.wav"));
    const int buffer = dialog.bank().Record(slots.SoundIds[devices::slot::Exit]).Buffer;
    ASSERT_GT(buffer, 0);
    const int from = hear().frames;
    dialog.PlaySlot(devices::slot::Exit);
    ASSERT_TRUE(waitQuiet(buffer, from));
    EXPECT_EQ(hear(from).loud, 4800);
}

TEST_F(SdlAudioTest, EachBufferHasAMixerChannelOfItsOwnAndAFreedNumberIsTakenAgain) {
    const int a = audio.loadFile(wavFile("a.wav", 480));
    const int b = audio.loadFile(wavFile("b.wav", 480));
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_NE(audio.channelOf(a), audio.channelOf(b));
    audio.release(a);
    EXPECT_EQ(audio.channelOf(a), -1);
    const int c = audio.loadFile(wavFile("c.wav", 480));
    EXPECT_EQ(c, a);
    audio.play(b, false);
    audio.play(c, false);
    EXPECT_TRUE(audio.isPlaying(b));
    EXPECT_TRUE(audio.isPlaying(c));
}

TEST(SdlAudioDevice, NoDeviceMeansNoOpenAndNoBuffers) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudio audio;
    EXPECT_FALSE(audio.open());
    EXPECT_FALSE(audio.isOpen());
    EXPECT_EQ(audio.loadResource("buzz1.wav"), 0);
}

// The dialog's load without a sound device: the message, then the program ends with code 1.
TEST(SdlAudioDeviceDeathTest, WithoutASoundDeviceTheProgramShowsTheMessageAndEnds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            test::app();
            setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
            SdlAudio audio;
            // The message box waits for its OK; here a timer reads it and presses OK.
            QTimer::singleShot(0, [] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    std::fprintf(stderr, "box: %s\n", qPrintable(box->text()));
                    box->button(QMessageBox::Ok)->click();
                }
            });
            FakeClock clock;
            FakePump pump(clock);
            if (!audio.open()) devices::ShowSoundDeviceFailureAndEnd(pump, [] { return false; });
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "box: Unable to initialize DirectSound\\.");
}

}  // namespace
}  // namespace qor::platform
