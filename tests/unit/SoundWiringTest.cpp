// The sound bank, the game pads, the mixer and the sound dialog inside the whole program: what
// the bout does is heard, the pads drive the bout, the dialog opens over the scoreboard, hands
// the keys back when it closes, and keeps its choices in "sounds.qor".
#include "devices/SoundBank.h"
#include "devices/SoundSlots.h"
#include "engine/Controls.h"
#include "tests/support/BoutRig.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <gtest/gtest.h>

#include <cmath>

namespace qor::test {
namespace {

namespace vk = platform::vk;

void writeFile(const QString& path, const QByteArray& content = {}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A program whose sounds folder holds every built-in sound and one more, "gong.wav".
class SoundProgram {
public:
    SoundProgram() {
        for (const char* name : devices::DefaultSounds) writeFile(sounds() + QString::fromLatin1(name));
        writeFile(sounds() + QStringLiteral("gong.wav"));
    }
    QString sounds() const { return rig.folder() + QStringLiteral("data/sounds/"); }
    void start() {
        rig.start();
        rig.clearRecords();
    }
    QorMain& m() { return rig.m(); }
    Roles& roles() { return rig.program->roles(); }
    ui::Form& dialog() { return *rig.m().Windows.frmSoundGamePad; }
    ui::Control& dialogCtl(std::string_view name) { return dialog().ctl(name); }
    void click(ui::Control& c) { c.onClick(); }

    // The fake buffer loaded from a file of the sounds folder; null when none was.
    const platform::FakeAudio::Buffer* buffer(const char* name) {
        return rig.fake.audio.buffer(rig.fake.audio.bufferOf((sounds() + QString::fromLatin1(name)).toStdString()));
    }
    std::string lastPlayed() {
        const auto& played = rig.fake.audio.played;
        if (played.empty()) return {};
        const std::string& path = played.back();
        return path.substr(path.rfind('/') + 1);
    }
    // Lets the event pump run (timers, game pads) for `ms` milliseconds of the fake clock.
    void pump(int ms) {
        for (int t = 0; t < ms; ++t) {
            rig.fake.clock.advance(1);
            rig.fake.pump.processEvents();
        }
    }
    // The 500 ms focus-return timer of the program, as its tick would run.
    void focusReturnTick() {
        ui::Control& timer = rig.m().Windows.frmQORRemote->ctl(ctl::tmrMainApp);
        ASSERT_TRUE(timer.enabled());
        timer.onTick();
    }

    BoutRig rig;
};

TEST(SoundWiring, TheBoutIsHeardThroughTheSoundBank) {
    SoundProgram p;
    p.start();
    // The start-up's intro was the first sound played.
    ASSERT_FALSE(p.rig.fake.audio.played.empty());
    EXPECT_EQ(p.rig.fake.audio.played.front(), (p.sounds() + QStringLiteral("on_saber.wav")).toStdString());

    p.rig.key(vk::Left);  // left score up
    EXPECT_EQ(p.rig.score(), "1-0");
    EXPECT_EQ(p.lastPlayed(), "cash1.wav");
    p.rig.key(vk::Right);
    EXPECT_EQ(p.lastPlayed(), "cash2.wav");

    // A touch sound is cut by the mute; the volume slider reaches every loaded sound.
    p.roles().sounds->PlaySound(sound::LeftHit);
    ASSERT_NE(p.buffer("buzz1.wav"), nullptr);
    EXPECT_TRUE(p.buffer("buzz1.wav")->playing);
    p.roles().sounds->StopSound(sound::LeftHit);
    EXPECT_FALSE(p.buffer("buzz1.wav")->playing);
    p.rig.board().ctl(ctl::sldSound_Volume).setValue(3);
    EXPECT_EQ(p.buffer("buzz1.wav")->attenuation, devices::SoundBank::LevelAttenuation(3));
    EXPECT_EQ(p.buffer("Ready.wav")->attenuation, -3500);
}

TEST(SoundWiring, TheVolumeOfTheSoundsFileIsTakenOnlyFromZeroToTen) {
    struct Case {
        const char* item;
        int volume;
    };
    const Case cases[] = {{"0", 0},   {"5", 5},     {"10", 10},          {"11", 7},     {"-1", 7},
                          {"2.4", 2}, {"10.4", 10}, {"99999999999", 7}, {"1e300", 7}, {"-2147483649", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        SoundProgram p;
        QByteArray file;
        for (const char* name : devices::DefaultSounds) file += QByteArray("\"") + name + "\"\r\n";
        file += QByteArray("\"") + c.item + "\"\r\n\"1\"\r\n\"378\"\r\n";
        writeFile(p.sounds() + QStringLiteral("sounds.qor"), file);
        p.start();
        EXPECT_EQ(p.dialogCtl(ctl::cboDefaultVolume).text(), QString::number(c.volume));
        EXPECT_EQ(p.rig.board().ctl(ctl::sldSound_Volume).value(), c.volume);
        ASSERT_NE(p.buffer("fence.wav"), nullptr);
        EXPECT_EQ(p.buffer("fence.wav")->attenuation, devices::SoundBank::LevelAttenuation(c.volume));
    }
}

TEST(SoundWiring, DoneHandsTheKeysButtonsAndStartBackToTheScoreboard) {
    SoundProgram p;
    p.start();
    p.click(p.rig.board().ctl(ctl::cmdSound_Config));
    EXPECT_TRUE(p.dialog().isVisible());
    EXPECT_TRUE(p.m().Dialogs.SoundGamePadOpen);
    EXPECT_FALSE(p.m().Dialogs.ScoreboardActive);
    p.rig.key(vk::Left);
    EXPECT_EQ(p.rig.score(), "0-0");  // the dialog holds the keys

    p.click(p.dialogCtl(ctl::cmdSoundDone));
    EXPECT_FALSE(p.dialog().isVisible());
    EXPECT_FALSE(p.m().Dialogs.SoundGamePadOpen);
    p.focusReturnTick();
    EXPECT_TRUE(p.m().Dialogs.ScoreboardActive);
    // An activation the window system delivers once the dialog is hidden again opens nothing.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&p.dialog(), &activate);
    EXPECT_FALSE(p.m().Dialogs.SoundGamePadOpen);
    EXPECT_FALSE(p.dialog().isVisible());
    EXPECT_TRUE(p.m().Dialogs.ScoreboardActive);

    // Keys, buttons and Start act again, and the dialog opens again.
    p.rig.key(vk::Left);
    EXPECT_EQ(p.rig.score(), "1-0");
    p.click(p.rig.board().ctl(ctl::cmdScore_Right_Up));
    EXPECT_EQ(p.rig.score(), "1-1");
    p.click(p.rig.board().ctl(ctl::cmdStart_Clock));
    EXPECT_FALSE(p.m().Clock.ClockHalted);
    p.click(p.rig.board().ctl(ctl::cmdStart_Clock));
    EXPECT_TRUE(p.m().Clock.ClockHalted);
    p.click(p.rig.board().ctl(ctl::cmdSound_Config));
    EXPECT_TRUE(p.m().Dialogs.SoundGamePadOpen);
    p.click(p.dialogCtl(ctl::cmdSoundDone));
}

TEST(SoundWiring, TheDialogIsPlacedOverTheScoreboardLikeEveryDialog) {
    SoundProgram p;
    p.start();
    ui::Form& board = p.rig.board();
    // The scoreboard away from the screen's corner, on a layout larger than the dialog.
    board.move(120, 80);
    p.m().Screen.LayoutWidth = 1600;
    p.m().Screen.LayoutHeight = 1000;
    p.click(board.ctl(ctl::cmdSound_Config));
    const QRect b = board.frameGeometry();
    const QRect d = p.dialog().frameGeometry();
    EXPECT_EQ(d.left(), int(std::nearbyint((1600 - d.width()) / 2.0 + b.left())));
    EXPECT_EQ(d.top(), int(std::nearbyint((1000 - d.height()) / 2.0 + b.top())));
    EXPECT_TRUE(p.dialog().windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(p.dialogCtl(ctl::cmdSoundDone).hasFocus() || !QApplication::focusWidget());
    p.click(p.dialogCtl(ctl::cmdSoundDone));

    // A layout lower than the dialog puts it at the scoreboard's top.
    p.m().Screen.LayoutHeight = 200;
    p.click(board.ctl(ctl::cmdSound_Config));
    EXPECT_EQ(p.dialog().frameGeometry().top(), board.frameGeometry().top());
    p.click(p.dialogCtl(ctl::cmdSoundDone));
}

TEST(SoundWiring, GamePadPressesDriveTheScoreboardOrTheReplay) {
    struct Replay : ReplayOps {
        void RunReplay() override {}
        void ReplayKey(int, bool) override {}
        void ReplayPadButton(int element) override { pressed.push_back(element); }
        std::vector<int> pressed;
    } replay;

    SoundProgram p;
    const std::string pad = p.rig.fake.gamePads.attach("Game Pad");
    p.start();
    // Button 5 is the left score's "+": the press is acted on like the key it stands for.
    p.rig.fake.gamePads.button(pad, 5, true);
    p.pump(10);
    EXPECT_TRUE(p.m().Input.GamePadElements[5]);
    p.rig.idle(BoutRig::kActAfterMs + 1);
    EXPECT_EQ(p.rig.score(), "1-0");
    p.rig.fake.gamePads.button(pad, 5, false);
    p.pump(10);
    EXPECT_FALSE(p.m().Input.GamePadElements[5]);

    // While the replay runs, a press goes to the replay only.
    p.roles().replay = &replay;
    p.m().Dialogs.ReplayActive = true;
    p.rig.fake.keyboard.sentKeys.clear();
    p.rig.fake.gamePads.button(pad, 2, true);
    p.pump(10);
    EXPECT_EQ(replay.pressed, std::vector<int>{2});
    EXPECT_TRUE(p.rig.fake.keyboard.sentKeys.empty());
    p.m().Dialogs.ReplayActive = false;
}

TEST(SoundWiring, TheDialogsChoicesAreSavedAndTheNextStartShowsThem) {
    SoundProgram first;
    first.start();
    first.click(first.rig.board().ctl(ctl::cmdSound_Config));
    ui::Control& left = first.dialogCtl(ctl::indexed(ctl::SoundCombo, 1));
    int gong = -1;
    for (int i = 0; i < left.listCount(); ++i)
        if (left.listItem(i) == QStringLiteral("gong.wav")) gong = i;
    ASSERT_GE(gong, 0);
    left.setListIndex(gong);
    EXPECT_EQ(first.m().Devices.SoundFiles[1], QStringLiteral("gong.wav"));
    EXPECT_FALSE(first.m().Devices.SameTouchSound);
    first.roles().sounds->PlaySound(sound::LeftHit);
    EXPECT_EQ(first.lastPlayed(), "gong.wav");
    first.dialogCtl(ctl::cboDefaultVolume).setText(QStringLiteral("3"));
    first.dialogCtl(ctl::chkAutoMute).setValue(0);
    first.click(first.dialogCtl(ctl::cmdSoundSave));
    first.click(first.dialogCtl(ctl::cmdSoundDone));
    const QByteArray saved = readFile(first.sounds() + QStringLiteral("sounds.qor"));
    EXPECT_EQ(saved.count("\r\n"), 21);
    EXPECT_TRUE(saved.startsWith("\"on_saber.wav\"\r\n\"gong.wav\"\r\n\"buzz1.wav\"\r\n"));

    SoundProgram next;
    writeFile(next.sounds() + QStringLiteral("sounds.qor"), saved);
    next.start();
    EXPECT_EQ(next.m().Devices.SoundFiles[1], QStringLiteral("gong.wav"));
    EXPECT_EQ(next.dialogCtl(ctl::indexed(ctl::SoundCombo, 1)).text(), QStringLiteral("gong.wav"));
    EXPECT_FALSE(next.m().Devices.SameTouchSound);
    EXPECT_EQ(next.dialogCtl(ctl::cboDefaultVolume).text(), QStringLiteral("3"));
    EXPECT_EQ(next.rig.board().ctl(ctl::sldSound_Volume).value(), 3);
    EXPECT_EQ(next.dialogCtl(ctl::chkAutoMute).value(), 0);
    next.roles().sounds->PlaySound(sound::LeftHit);
    EXPECT_EQ(next.lastPlayed(), "gong.wav");
}

TEST(SoundWiring, ABuiltInSoundMissingFromTheFolderPlaysFromTheProgram) {
    BoutRig rig;
    rig.fake.audio.resources = {"buzz1.wav"};
    rig.start();
    rig.program->roles().sounds->PlaySound(sound::RightHit);
    ASSERT_FALSE(rig.fake.audio.played.empty());
    EXPECT_EQ(rig.fake.audio.played.back(), "resource:buzz1.wav");
    // A sound with no file and no built-in copy stays silent.
    const size_t plays = rig.fake.audio.played.size();
    rig.program->roles().sounds->PlaySound(sound::ClockOn);
    EXPECT_EQ(rig.fake.audio.played.size(), plays);
}

TEST(SoundWiring, TheMixerIsOpenedUnmutedAndClosedAndTheQuitReleasesPadsAndSounds) {
    SoundProgram p;
    p.rig.fake.mixer.offer(platform::Mixer::Line::Speakers, platform::Mixer::ControlType::Mute, 0, 1);
    p.rig.fake.gamePads.attach("Game Pad");
    p.start();
    ASSERT_FALSE(p.rig.fake.mixer.writes.empty());
    EXPECT_EQ(p.rig.fake.mixer.writes.back().line, platform::Mixer::Line::Speakers);
    EXPECT_EQ(p.rig.fake.mixer.writes.back().value, 0);

    // Muting and unmuting the hit sounds switches the speakers' mute off once more.
    p.rig.fake.mixer.writes.clear();
    p.roles().input->ToggleMute();
    EXPECT_TRUE(p.rig.fake.mixer.writes.empty());
    p.roles().input->ToggleMute();
    ASSERT_FALSE(p.rig.fake.mixer.writes.empty());
    for (const auto& w : p.rig.fake.mixer.writes) {
        EXPECT_EQ(w.line, platform::Mixer::Line::Speakers);
        EXPECT_EQ(w.value, 0);
    }

    EXPECT_EQ(p.rig.fake.gamePads.openInstances().size(), 1u);
    p.rig.program->quit();
    EXPECT_EQ(p.rig.fake.mixer.closes, 1);
    EXPECT_TRUE(p.rig.fake.gamePads.openInstances().empty());
    EXPECT_EQ(p.buffer("buzz1.wav"), nullptr);
}

}  // namespace
}  // namespace qor::test
