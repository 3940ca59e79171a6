// The machine's start state: the values the initialisation sets, the order of its calls into the
// other subsystems, the sounds file, and the second run of the factory reset.
#include "engine/Controls.h"
#include "platform/fake/FakeHidBox.h"
#include "tests/support/ProgramFixture.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>

namespace qor::test {
namespace {

int position(const std::vector<std::string>& calls, const std::string& call) {
    const auto it = std::find(calls.begin(), calls.end(), call);
    return it == calls.end() ? -1 : int(it - calls.begin());
}

int occurrences(const std::vector<std::string>& calls, const std::string& call) {
    return int(std::count(calls.begin(), calls.end(), call));
}

void writeFile(const QString& path, const QByteArray& content = {}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

std::vector<OneShotTimer*> plainTimers(QorMain& m) {
    return {&m.Timers.ResetTimer,     &m.Timers.RearmTimer,        &m.Timers.ExpiryTimer,
            &m.Timers.FlickTimers[0], &m.Timers.FlickTimers[1],    &m.Timers.FlickTimers[2],
            &m.Timers.FlickTimers[3], &m.Timers.BlockingTimers[0], &m.Timers.BlockingTimers[1],
            &m.Timers.FaultTimers[0], &m.Timers.FaultTimers[1]};
}

// Every start value of the machine; `now` is the time the initialisation ran at.
void expectStartState(ProgramRig& rig, int32_t now) {
    QorMain& m = rig.m();
    ui::Form& b = rig.board();
    EXPECT_TRUE(m.Clock.ClockHalted);
    EXPECT_EQ(m.Clock.RemainingMs, 180000);
    EXPECT_EQ(m.Clock.RemainingAtStart, 180000);
    EXPECT_EQ(m.Clock.RemainingAtLastTouch, 180000);
    EXPECT_EQ(m.Clock.PeriodLength, 180);
    EXPECT_EQ(m.Clock.CurrentPeriodLength, 180);
    EXPECT_EQ(b.ctl(ctl::lblMins).caption(), QStringLiteral("3"));
    EXPECT_EQ(b.ctl(ctl::lblSecs).caption(), QStringLiteral("00"));
    EXPECT_EQ(m.Bout.NumPeriods, 1);
    EXPECT_EQ(m.Bout.CurrentPeriod, 1);
    EXPECT_EQ(m.Bout.Priority, 0);
    EXPECT_EQ(m.Bout.CardLeft + m.Bout.CardRight, 0);
    EXPECT_FALSE(m.Bout.TeamMode || m.Bout.InPriorityTime || m.Bout.BoutOver || m.Clock.TimeExpired ||
                 m.Modes.ScoringDisarmed);
    EXPECT_EQ(m.Bout.TeamBout, 0);
    EXPECT_TRUE(m.Bout.ShowTeamRounds);
    EXPECT_EQ(b.ctl(ctl::chkNoPeriods).value(), 0);
    EXPECT_FALSE(m.Lights.LeftValidLit || m.Lights.RightValidLit || m.Lights.LeftOffTargetLit ||
                 m.Lights.RightOffTargetLit || m.Lights.AnyLightLit || m.Lights.LeftFaultLit || m.Lights.RightFaultLit);
    EXPECT_FALSE(m.Dialogs.ReplayActive || m.Dialogs.HelpOpen || m.Dialogs.TimeDefaultsOpen ||
                 m.Dialogs.SoundGamePadOpen || m.Dialogs.AboutOpen || m.Dialogs.PriorityOpen ||
                 m.Dialogs.RestPeriodOpen || m.Dialogs.ThreeMinsOpen || m.Dialogs.TenMinsOpen || m.Dialogs.TeamOpen ||
                 m.Dialogs.RemoteConfigOpen || m.Dialogs.ConfirmOpen);
    EXPECT_EQ(m.TimeBase.SampleClock, 1999990000u);
    EXPECT_FALSE(m.Modes.SelfStart || m.Modes.SelfStartArmed || m.Modes.AutoMute);
    EXPECT_TRUE(m.Dialogs.ReplayExit);
    EXPECT_EQ(m.Devices.SoundCount, 13);
    EXPECT_FLOAT_EQ(m.Params.ResetDelay, 3.0f);
    EXPECT_EQ(m.Params.TimeExpDelay, 5);
    EXPECT_EQ(m.Params.AutoWeaponDelay, 8);
    EXPECT_EQ(m.Devices.LptPort, 888);
    EXPECT_EQ(m.Links.MaxConnections, 50);
    EXPECT_EQ(m.box().state().BuffersRequested, 128);
    EXPECT_EQ(m.Links.ReplayUDPPort, QStringLiteral("50101"));
    EXPECT_EQ(m.Links.ReplayTCPPort, QStringLiteral("50102"));
    EXPECT_EQ(m.Links.RemoteSocket, -1);
    EXPECT_EQ(m.Links.EventIndex, 1);
    // Taken at the end of the initialisation, after the splash's wait on the first run.
    for (int32_t t : m.Links.ReplaySendTimes) EXPECT_GE(t, now);
    for (int32_t t : {m.Gestures.LeftPressMs, m.Gestures.RightPressMs, m.Gestures.LeftReleaseMs,
                      m.Gestures.RightReleaseMs, m.Gestures.LeftPrevPressMs, m.Gestures.RightPrevPressMs})
        EXPECT_EQ(t, now);
    EXPECT_EQ(b.ctl(ctl::shpNonCombat).width(), 0);
    EXPECT_EQ(b.ctl(ctl::shpNonCombat).fillColor(), 0x404040);
    EXPECT_GT(m.Lights.NonCombatWidth, 0);
    for (const char* mark : {ctl::shpRtBell, ctl::shpLtBell, ctl::shpRtStrip, ctl::shpLtStrip})
        EXPECT_FALSE(b.ctl(mark).visible());

    // The box: absent and red until the first poll.
    EXPECT_FALSE(m.box().state().BoxPresent);
    EXPECT_EQ(b.ctl(ctl::cmdAbout).backColor(), colour::Red);
    EXPECT_EQ(m.box().state().PreviousSeq, 256);
    EXPECT_EQ(m.box().state().ReportWait, 1280);
    EXPECT_EQ(m.box().state().LostReports + m.box().state().LostReportEvents + m.box().state().FailedPolls, 0);
    // The status file's bout (here the start state itself) waits as the undo of Reset All.
    EXPECT_TRUE(m.Undo.ResetAllUndoArmed);
    EXPECT_FALSE(m.Undo.ResetTimeUndoArmed || m.Undo.TeamUndoArmed);
    EXPECT_EQ(m.Undo.UndoRemainingMs, 180000);

    // The one-shot timers: idle, with their start durations, deadlines now.
    const int32_t durations[] = {3000, 100, 5000, 3000, 3000, 3000, 3000, 500, 500, 3000, 3000};
    const std::vector<OneShotTimer*> timers = plainTimers(m);
    for (size_t i = 0; i < timers.size(); ++i) {
        SCOPED_TRACE("timer " + std::to_string(i));
        EXPECT_FALSE(timers[i]->Armed || timers[i]->Started);
        EXPECT_EQ(timers[i]->Duration, durations[i]);
        EXPECT_EQ(timers[i]->Deadline, now);
    }
    EXPECT_FALSE(m.Timers.StartSequence.Armed || m.Timers.StartSequence.Started);
    EXPECT_EQ(m.Timers.StartSequence.Duration, 4500);
    EXPECT_EQ(m.Timers.StartSequence.Deadline, now);
    EXPECT_EQ(m.Timers.StartSequence.ReadyDeadline, now);

    // The parameter lists, filled once.
    ui::Form& td = *m.Windows.frmTimeDefaults;
    EXPECT_EQ(td.ctl(ctl::cboFoilHitDur).listCount(), 3);
    EXPECT_EQ(td.ctl(ctl::cboFoilBlockTime).listCount(), 51);
    EXPECT_EQ(td.ctl(ctl::cboSaberDur).listCount(), 1);
    EXPECT_EQ(td.ctl(ctl::cboTimeExpDelay).listCount(), 8);
    ASSERT_EQ(td.ctl(ctl::cboResetDelay).listCount(), 20);
    EXPECT_EQ(td.ctl(ctl::cboResetDelay).listItem(0), QStringLiteral("0.25"));
    EXPECT_EQ(td.ctl(ctl::cboResetDelay).listItem(19), QStringLiteral("5.00"));
    EXPECT_EQ(td.ctl(ctl::cboPeriodLength).listCount(), 4);
    EXPECT_EQ(td.ctl(ctl::cboDefaultWeapon).listCount(), 3);
    EXPECT_EQ(td.ctl(ctl::cboBigLights).listCount(), 2);
    EXPECT_EQ(m.Caption.StripText, QStringLiteral("# 1"));
    EXPECT_TRUE(b.caption().startsWith(QStringLiteral("Qorvane    ")));
    EXPECT_TRUE(b.caption().endsWith(QStringLiteral("T2016 FIE Timing Rules      Strip # 1")));
}

TEST(Initialize, StartUpPutsTheMachineInItsStartState) {
    ProgramRig rig;
    // The stamps are taken before the splash's 3 s wait.
    const int32_t started = int32_t(rig.fake.clock.tickCount());
    rig.start();
    expectStartState(rig, started);
    EXPECT_EQ(rig.m().Paths.DataPath, rig.folder() + QStringLiteral("data/"));
    EXPECT_EQ(rig.m().Paths.SoundsPath, rig.folder() + QStringLiteral("data/sounds/"));
    EXPECT_EQ(rig.m().Paths.GraphicsPath, rig.folder() + QStringLiteral("data/graphics/"));
}

// Saves cut short by kills leave hidden temporary files beside the settings files; each
// program's start-up clears away those of every settings file of its own (in the data folder and
// in the sounds folder) and keeps the settings files themselves and everything else, the other
// program's temporaries included.
template <class Rig>
void expectStaleTemporariesRemoved(const QString& own, const QString& other) {
    Rig rig;
    const QString data = rig.folder() + QStringLiteral("data/");
    const auto named = [&data](const char* pattern, const QString& extension) {
        return data + QString::fromLatin1(pattern).arg(extension);
    };
    QStringList stale, kept;
    for (const char* pattern : {".status.%1.1a2b3c", ".status.%1.zz", ".defaults.%1.0", ".remote.%1.1z141z3",
                                "sounds/.sounds.%1.k9"})
        stale << named(pattern, own);
    for (const char* pattern : {".status.%1.1a2b3c", ".remote.%1.0", "sounds/.sounds.%1.k9"}) kept << named(pattern, other);
    kept << named("remote.%1", own) << data + QStringLiteral(".notes") << data + QStringLiteral("sounds/.notes");
    for (const QString& path : stale + kept) writeFile(path, "cut short");
    rig.start();
    for (const QString& path : stale) EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    for (const QString& path : kept) EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
}

TEST(Initialize, StartUpRemovesTheTemporaryFilesOfSavesCutShort) {
    {
        SCOPED_TRACE("qor2");
        expectStaleTemporariesRemoved<ProgramRig>(QStringLiteral("qor"), QStringLiteral("tkz"));
    }
    {
        SCOPED_TRACE("Tarko2");
        expectStaleTemporariesRemoved<TarkoProgramRig>(QStringLiteral("tkz"), QStringLiteral("qor"));
    }
}

TEST(Initialize, CallsTheOtherSubsystemsInOrderAndGreetsOnlyAtStartUp) {
    ProgramRig rig;
    std::vector<std::string> calls;
    rig.program->devices().trace = [&calls](const std::string& c) { calls.push_back(c); };
    rig.program->links().trace = [&calls](const std::string& c) { calls.push_back(c); };
    rig.start();

    const std::vector<std::string> order = {"OpenMixer 0", "SetSpeakerMute 0", "LoadSocketArrays", "sound 0",
                                            "ScanUSBDevices", "PurgeOldEventLogs", "replay 2", "replay 3", "replay 4"};
    // Each call comes after the one before it (the period display also sends a score message
    // earlier on, while the start-up defaults are applied).
    auto next = calls.begin();
    for (const std::string& call : order) {
        next = std::find(next, calls.end(), call);
        EXPECT_NE(next, calls.end()) << call << " missing or out of order";
    }
    {
        ProgramRig recorded;
        const test::RecordingBout& bout = recorded.recordBout();
        recorded.start();
        EXPECT_LT(position(bout.calls, "TakeBoutSnapshot"), position(bout.calls, "LoadStatusFile"));
        EXPECT_LT(position(bout.calls, "LoadStatusFile"), position(bout.calls, "LoadChordCodeTables"));
    }
    // The splash shrank for its 3 s and its images are gone.
    ChooseRez* chooser = rig.program->screens().chooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_FALSE(chooser->splashRunning());
    // It starts at the work area's size (more than 4 times the picture's) and shrinks by 5 % every
    // 20 ms: about 150 steps.
    EXPECT_LT(chooser->splash().SplashZoom, 0.01f);
    EXPECT_GT(chooser->splash().SplashZoom, 0.001f);
    EXPECT_FALSE(chooser->splash().backdrop().ctl("imgSplash1").visible());
    EXPECT_FALSE(chooser->splash().backdrop().ctl("imgSplash2").visible());
    const float zoomAfterStart = chooser->splash().SplashZoom;

    // The factory reset runs it again: no start-up sound, no splash, the same calls otherwise.
    calls.clear();
    ui::Form* remote = rig.m().Windows.frmQORRemote;
    rig.m().Program.FirstPass = false;
    rig.m().InitializeMachine();
    EXPECT_EQ(occurrences(calls, "sound 0"), 0);
    EXPECT_EQ(chooser->splash().SplashZoom, zoomAfterStart);
    EXPECT_FALSE(chooser->splashRunning());
    EXPECT_EQ(occurrences(calls, "OpenMixer 0"), 1);
    EXPECT_EQ(occurrences(calls, "ScanUSBDevices"), 1);
    EXPECT_EQ(rig.m().Windows.frmQORRemote, remote);
}

TEST(Initialize, FactoryResetReturnsEveryStartValueWithoutDoublingAList) {
    ProgramRig rig;
    writeFile(rig.folder() + QStringLiteral("data/sounds/buzz1.wav"));
    writeFile(rig.folder() + QStringLiteral("data/sounds/fence.wav"));
    rig.start();
    QorMain& m = rig.m();
    ui::Form& td = *m.Windows.frmTimeDefaults;

    // A box read with lost reports, then gone.
    platform::FakeHidBox box(rig.fake.clock);
    rig.fake.setHidBox(&box);
    m.box().PollInterface();
    box.queueLost(12);
    m.box().PollInterface();
    box.unplug();
    for (int i = 0; i < 7; ++i) m.box().PollInterface();
    ASSERT_EQ(m.box().state().LostReports, 12);
    ASSERT_GT(m.box().state().FailedPolls, 0);

    // A bout well under way.
    m.Bout.TeamMode = m.Bout.InPriorityTime = m.Bout.BoutOver = m.Clock.TimeExpired = true;
    m.Bout.NumPeriods = 3;
    m.Bout.CurrentPeriod = 2;
    m.Bout.TeamBout = 4;
    m.Bout.Priority = 1;
    m.Bout.CardLeft = 2;
    m.Clock.RemainingMs = 5000;
    m.Lights.LeftValidLit = m.Lights.AnyLightLit = m.Lights.RightFaultLit = true;
    m.Dialogs.AboutOpen = m.Dialogs.ConfirmOpen = true;
    m.TimeBase.SampleClock = 5;
    m.Modes.SelfStart = true;
    m.Links.EventIndex = 50;
    m.Timers.ResetTimer.arm();
    m.Timers.ResetTimer.Expired = true;
    m.Timers.BlockingTimers[0].Started = true;
    m.Undo.ResetAllUndoArmed = true;
    td.ctl(ctl::cboResetDelay).setText(QStringLiteral("2.5"));
    m.ApplyTimingParameters();
    rig.board().ctl(ctl::lblMins).setCaption(QStringLiteral("0"));
    rig.board().ctl(ctl::shpNonCombat).setWidth(40);
    rig.fake.clock.advance(12345);

    m.Program.FirstPass = false;
    m.InitializeMachine();
    const int32_t now = m.GetMilliseconds();
    expectStartState(rig, now);
    // The fired flag of a timer is left as it was.
    EXPECT_TRUE(m.Timers.ResetTimer.Expired);
    // Each sound list holds each file once.
    for (int slot = 0; slot < sound::Count; ++slot)
        EXPECT_EQ(m.Windows.frmSoundGamePad->ctl(ctl::indexed(ctl::SoundCombo, slot)).listCount(), 2);
}

TEST(Initialize, SoundsFileFillsTheSlotsAndTheRepeaterSettings) {
    ProgramRig rig;
    const QString sounds = rig.folder() + QStringLiteral("data/sounds/");
    writeFile(sounds + QStringLiteral("BUZZ1.WAV"));
    writeFile(sounds + QStringLiteral("fence.wav"));
    // Twelve names, then the volume; slot 12 keeps its built-in name.
    writeFile(sounds + QStringLiteral("sounds.qor"),
              "\"on_saber.wav\",\"buzz1.wav\",\"Buzz1.wav\",\"FENCE.wav\",\"halt.wav\",\"cash1.wav\",\"cash2.wav\","
              "\"pop.wav\",\"voltage.wav\",\"bell1.wav\",\"Blip.wav\",\"off_saber.wav\"\r\n"
              "5\r\n0\r\n\"3BC\"\r\n3\r\n1\r\n#FALSE#\r\n#TRUE#\r\n50105\r\n");
    rig.start();
    QorMain& m = rig.m();
    ui::Form& sg = *m.Windows.frmSoundGamePad;
    EXPECT_TRUE(m.Devices.SoundsFileFound);
    EXPECT_EQ(sg.ctl(ctl::cboDefaultVolume).text(), QStringLiteral("5"));
    EXPECT_EQ(rig.board().ctl(ctl::sldSound_Volume).value(), 5);
    EXPECT_EQ(m.Devices.SoundFiles[12], QStringLiteral("Ready.wav"));
    // Listed files are found whatever their case and take the listed name.
    EXPECT_EQ(m.Devices.SoundFiles[1], QStringLiteral("BUZZ1.WAV"));
    EXPECT_EQ(m.Devices.SoundFiles[2], QStringLiteral("BUZZ1.WAV"));
    EXPECT_EQ(m.Devices.SoundFiles[3], QStringLiteral("fence.wav"));
    EXPECT_TRUE(m.Devices.SameTouchSound);
    // Each slot's file is loaded into the sound bank under the name the folder lists.
    EXPECT_NE(rig.fake.audio.bufferOf((sounds + QStringLiteral("BUZZ1.WAV")).toStdString()), 0);
    EXPECT_NE(rig.fake.audio.bufferOf((sounds + QStringLiteral("fence.wav")).toStdString()), 0);
    EXPECT_EQ(rig.fake.audio.bufferOf((sounds + QStringLiteral("halt.wav")).toStdString()), 0);  // not among the files
    EXPECT_EQ(sg.ctl(ctl::chkAutoMute).value(), 0);
    EXPECT_EQ(sg.ctl(ctl::cboPort).text(), QStringLiteral("3BC"));
    EXPECT_EQ(m.Devices.LptPort, 0x3BC);
    EXPECT_EQ(sg.ctl(ctl::cboReplayCommPort).text(), QStringLiteral("3"));
    EXPECT_EQ(sg.ctl(ctl::chkReplay).value(), 1);
    EXPECT_EQ(sg.ctl(ctl::optUseCommPort).value(), 0);
    EXPECT_EQ(sg.ctl(ctl::optUseUDP).value(), 1);
    EXPECT_EQ(sg.ctl(ctl::cboReplayUDPport).text(), QStringLiteral("50105"));
}

TEST(Initialize, SoundsFileEdgeCases) {
    {
        SCOPED_TRACE("no sounds file");
        ProgramRig rig;
        rig.start();
        EXPECT_FALSE(rig.m().Devices.SoundsFileFound);
        EXPECT_EQ(rig.m().Devices.SoundFiles[0], QStringLiteral("on_saber.wav"));
        EXPECT_EQ(rig.m().Devices.SoundFiles[10], QStringLiteral("Blip.wav"));
        EXPECT_EQ(rig.m().Windows.frmSoundGamePad->ctl(ctl::cboDefaultVolume).text(), QStringLiteral("7"));
        EXPECT_TRUE(rig.m().Devices.SameTouchSound);
    }
    {
        SCOPED_TRACE("names not among the files; names that differ in case only; a port that is no number");
        ProgramRig rig;
        const QString sounds = rig.folder() + QStringLiteral("data/sounds/");
        writeFile(sounds + QStringLiteral("x.wav"));
        writeFile(sounds + QStringLiteral("X.wav"));
        writeFile(sounds + QStringLiteral("sounds.qor"), "\"a.wav\",\"nosuch.wav\",\"../x.wav\",4,1,\"zz\"\r\n");
        rig.start();
        // A name the folder does not list leaves the slot on its built-in sound.
        EXPECT_EQ(rig.m().Devices.SoundFiles[0], QStringLiteral("on_saber.wav"));
        EXPECT_EQ(rig.m().Devices.SoundFiles[1], QStringLiteral("buzz1.wav"));
        EXPECT_EQ(rig.m().Devices.SoundFiles[2], QStringLiteral("buzz1.wav"));
        EXPECT_TRUE(rig.m().Devices.SameTouchSound);
        EXPECT_EQ(rig.m().Devices.SoundFiles[3], QStringLiteral("fence.wav"));
        EXPECT_EQ(rig.m().Windows.frmSoundGamePad->ctl(ctl::cboDefaultVolume).text(), QStringLiteral("4"));
        EXPECT_EQ(rig.m().Windows.frmSoundGamePad->ctl(ctl::cboPort).text(), QStringLiteral("378"));
        EXPECT_EQ(rig.m().Devices.LptPort, 888);
        // Two files whose names differ in letter case only, chosen for the two hits, are two sounds.
        for (const auto& [slot, name] : {std::pair{1, "x.wav"}, std::pair{2, "X.wav"}}) {
            ui::Control& chooser = rig.m().Windows.frmSoundGamePad->ctl(ctl::indexed(ctl::SoundCombo, slot));
            for (int i = 0; i < chooser.listCount(); ++i)
                if (chooser.listItem(i) == QLatin1String(name)) chooser.setListIndex(i);
        }
        EXPECT_EQ(rig.m().Devices.SoundFiles[1], QStringLiteral("x.wav"));
        EXPECT_EQ(rig.m().Devices.SoundFiles[2], QStringLiteral("X.wav"));
        EXPECT_FALSE(rig.m().Devices.SameTouchSound);
    }
}

TEST(Initialize, AVolumeOutsideTheListKeepsSeven) {
    // In place of a name (the volume ends the names) and after the thirteenth name alike.
    QByteArray thirteen;
    for (int i = 0; i < 13; ++i) thirteen += "\"s" + QByteArray::number(i) + ".wav\"\r\n";
    struct Case {
        QByteArray file;
        const char* volume;
    };
    const Case cases[] = {
        {"\"a.wav\",10\r\n", "10"},      {"\"a.wav\",0\r\n", "0"},           {"\"a.wav\",9.6\r\n", "10"},
        {"\"a.wav\",11\r\n", "7"},       {"\"a.wav\",-1\r\n", "7"},          {"\"a.wav\",1e300\r\n", "7"},
        {"\"a.wav\",-1e300\r\n", "7"},   {"\"a.wav\",4294967301\r\n", "7"},  {thirteen + "1e300\r\n", "7"},
        {thirteen + "\"12\"\r\n", "7"},  {thirteen + "3\r\n", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.right(12).toStdString());
        ProgramRig rig;
        writeFile(rig.folder() + QStringLiteral("data/sounds/sounds.qor"), c.file);
        rig.start();
        EXPECT_EQ(rig.m().Windows.frmSoundGamePad->ctl(ctl::cboDefaultVolume).text(), QLatin1String(c.volume));
        EXPECT_EQ(rig.board().ctl(ctl::sldSound_Volume).value(), QByteArray(c.volume).toInt());
    }
}

}  // namespace
}  // namespace qor::test
