// Tarko2's start state: run once at start-up and again by the factory reset.
#include "tarko/engine/TarkoMain.h"

#include "engine/Controls.h"
#include "platform/Files.h"

#include <cmath>

namespace qor::tarko {

void TarkoMain::InitializeMachine() {
    // 1-2. The game pads were bound by the sound dialog's load, before this. The scoreboard's
    // focus-parking button needs no tab order or default-button role: the scoreboard discards its
    // own key events, so neither would ever act.
    // 3-4.
    roles_.mixer->OpenMixer(0);
    roles_.mixer->SetSpeakerMute(0);
    box_.resetSequence();
    Devices.LptPort = 888;

    // 5-7: lights off, weapons on, keys flushed, cards, modes.
    Lights.LeftValidLit = Lights.RightValidLit = Lights.LeftOffTargetLit = Lights.RightOffTargetLit =
        Lights.AnyLightLit = false;
    Touch.LeftWeaponOff = Touch.RightWeaponOff = false;
    Modes.AutoMute = false;
    Touch.FirstTouchSamples = Touch.SecondTouchSamples = Touch.TouchGapSamples = 0;
    Touch.TouchWhileRunning = false;
    roles_.input->FlushKeyStates();
    Bout.CardLeft = Bout.CardRight = 0;
    Modes.SelfStart = Modes.SelfStartArmed = false;
    Modes.AutoEpee = true;
    Dialogs.ReplayExit = true;
    Lights.BigLights = Lights.InfoDisplay = true;
    Devices.SoundCount = slot::Count;

    // 8. Folders and the parts of the window caption.
    Paths.ProgramPath = files::withSeparator(QString::fromStdString(plat.osInfo->programFolder()));
    Paths.GraphicsPath = Paths.ProgramPath + QStringLiteral("data/graphics/");
    Paths.SoundsPath = Paths.ProgramPath + QStringLiteral("data/sounds/");
    Paths.DataPath = Paths.ProgramPath + QStringLiteral("data/");
    removeStaleTemporaries();
    Caption.ProductName = QStringLiteral("Tarko!");
    Caption.ReleaseLabel = QStringLiteral("Release 2.0");

    // 9-11: one period, no team mode, every dialog closed but the confirm dialog.
    Bout.NumPeriods = 1;
    Bout.InPriorityTime = Bout.TeamMode = false;
    board(ctl::chkNoPeriods).setValue(0);
    Dialogs.ReplayActive = Dialogs.HelpOpen = Dialogs.TimeDefaultsOpen = Dialogs.SoundGamePadOpen = Dialogs.AboutOpen =
        Dialogs.PriorityOpen = false;
    Dialogs.RestPeriodOpen = Dialogs.ThreeMinsOpen = Dialogs.TenMinsOpen = Dialogs.TeamOpen =
        Dialogs.RemoteConfigOpen = false;
    roles_.input->UpdateInputEnabled();
    Bout.TeamBout = 1;
    Bout.ShowTeamRounds = true;

    // 12-13: the clock at the standard period, halted.
    Clock.PeriodLength = Clock.CurrentPeriodLength = 180;
    Clock.ClockMinutes = int(std::lround(Clock.PeriodLength / 60.0));
    Clock.ClockSeconds = Clock.PeriodLength - 60 * Clock.ClockMinutes;
    board(ctl::lblMins).setCaption(QString::number(Clock.ClockMinutes));
    board(ctl::lblSecs).setCaption(QStringLiteral("%1").arg(Clock.ClockSeconds, 2, 10, QLatin1Char('0')));
    Params.ResetDelay = 3.0f;
    Params.TimeExpDelay = 5;
    Clock.RemainingMs = Clock.RemainingAtStart = Clock.PeriodLength * 1000;
    Bout.Priority = 0;
    Clock.ClockHalted = true;
    Clock.TimeExpired = Modes.ScoringDisarmed = false;
    Bout.NumPeriods = 1;
    Bout.CurrentPeriod = 1;
    Bout.BoutOver = false;
    TimeBase.SampleClock = 0;

    // 14. The twelve timers idle with their start durations; their deadlines stay as they are.
    for (OneShotTimer* t : {&Timers.ResetTimer, &Timers.RearmTimer, &Timers.ExpiryTimer, &Timers.FlickTimers[0],
                            &Timers.FlickTimers[1], &Timers.FlickTimers[2], &Timers.FlickTimers[3],
                            &Timers.BlockingTimers[0], &Timers.BlockingTimers[1], &Timers.OffTargetTimers[0],
                            &Timers.OffTargetTimers[1]})
        t->Armed = t->Started = false;
    Timers.StartSequence.Armed = Timers.StartSequence.Started = false;
    const int32_t resetMs = int32_t(Params.ResetDelay * 1000.0f);
    Timers.ResetTimer.Duration = resetMs;
    Timers.RearmTimer.Duration = 100;
    Timers.ExpiryTimer.Duration = Params.TimeExpDelay * 1000;
    for (OneShotTimer& t : Timers.FlickTimers) t.Duration = resetMs;
    for (OneShotTimer& t : Timers.BlockingTimers) t.Duration = 500;
    Timers.StartSequence.Duration = resetMs + 1500;

    // 15. The sound slots, the sounds file and the volume.
    roles_.settingsDialogs->LoadSoundSettings(Paths.SoundsPath.toStdString());
    Modes.HitSoundOn = board(ctl::chkMute).value() == 1;

    // 16. The start-up sound and the splash, on the first run only.
    if (Program.FirstPass) {
        roles_.sounds->PlaySound(slot::Intro);
        roles_.splash->startSplash();
        while (roles_.splash->splashRunning() && !Program.Ended) plat.pump->waitEvents(1);
        roles_.splash->endSplash();
    }

    // 17: the light pictures, all off.
    loadLightsUnlit();

    // 18-21. The settings dialog's lists and built-in values, the defaults file and the apply.
    fillSettingsLists();
    ResetToFIETiming();
    setBuiltInStartUpValues();
    readDefaultsFile();
    ApplyTimingParameters();

    // 22. The self-start display.
    showSelfStartAtStartUp();

    // 23. No box yet.
    box_.restart();
    board(ctl::cmdAbout).setBackColor(colour::Red);

    // 24-26. The undo state and the status file, the event log, the chord tables.
    restoreBoutAtStart();

    // 27-30. The peripherals, the remote dialog, old event-log dumps, the repeaters.
    scanPeripherals();
    roles_.settingsDialogs->loadRemoteDialog();
    roles_.eventLog->PurgeOldEventLogs();
    roles_.devices->UpdateRepeater();
}

}  // namespace qor::tarko
