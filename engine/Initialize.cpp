// The machine's start state: run once at start-up and again by the factory reset.
#include "engine/Controls.h"
#include "engine/Parameters.h"
#include "engine/QorMain.h"

#include "engine/ClockText.h"

#include "platform/Files.h"

#include <QDir>

#include <cmath>

namespace qor {

QorMain::QorMain(platform::Platform& platform, const Roles& roles)
    : ProgramCore(platform, roles, FrameSteps{}),
      DefaultsFileOps(defaultsFileLayout(), Windows, Paths, Params) {
    useImage(Params.DefaultValues);
    registerTimers();
}

namespace {

// Lists of the weapon parameters dialog, in the order they are filled.
struct ListFill {
    const char* combo;
    int from, to;
};
constexpr ListFill kNumberLists[] = {
    {ctl::cboFoilHitDur, 13, 15},      {ctl::cboFoilBlockTime, 275, 325},
    {ctl::cboEpeeHitDur, 2, 10},       {ctl::cboEpeeBlockTime, 40, 50},
    {ctl::cboSaberDur, 1, 1},          {ctl::cboSaberBlockTime, 160, 180},
    {ctl::cboSaberWhipOverFrom, 4, 5}, {ctl::cboSaberwhipOverTill, 15, 20},
    {ctl::cboTimeExpDelay, 3, 10},
};

}  // namespace

void QorMain::InitializeMachine() {
    ui::Form& td = *Windows.frmTimeDefaults;

    // 1-4. The game pads were bound by the sound dialog's load, before this. The scoreboard's
    // focus-parking button needs no tab order or default-button role: the scoreboard discards its
    // own key events, so neither would ever act.
    box_.resetSequence();
    roles_.mixer->OpenMixer(0);
    roles_.mixer->SetSpeakerMute(0);
    Devices.LptPort = 888;
    Links.MaxConnections = 50;
    Paths.ProgramPath = files::withSeparator(QString::fromStdString(plat.osInfo->programFolder()));
    Paths.ParentPath = files::withSeparator(QDir::cleanPath(Paths.ProgramPath + QStringLiteral("..")));

    // 5-7: lights off, contact marks hidden, gesture stamps now.
    Lights.LeftValidLit = Lights.RightValidLit = Lights.LeftOffTargetLit = Lights.RightOffTargetLit =
        Lights.AnyLightLit = false;
    Lights.LeftFaultLit = Lights.RightFaultLit = false;
    resetTouchTiming();
    for (const char* mark : {ctl::shpRtBell, ctl::shpLtBell, ctl::shpRtStrip, ctl::shpLtStrip})
        board(mark).setVisible(false);
    const int32_t now = GetMilliseconds();
    Gestures.LeftPressMs = Gestures.RightPressMs = Gestures.LeftReleaseMs = Gestures.RightReleaseMs =
        Gestures.LeftPrevPressMs = Gestures.RightPrevPressMs = now;

    // 8-10: keys, cards, modes, folders.
    roles_.input->FlushKeyStates();
    Bout.CardLeft = Bout.CardRight = 0;
    Modes.SelfStart = Modes.SelfStartArmed = false;
    Modes.AutoWeapon = Modes.AutoEpee = true;
    Dialogs.ReplayExit = true;
    Lights.BigLights = true;
    Lights.BigLightsSuspended = Lights.BigLightsRestoreDue = false;
    Lights.InfoDisplay = true;
    Devices.SoundCount = sound::Count;
    Paths.GraphicsPath = Paths.ProgramPath + QStringLiteral("data/graphics/");
    Paths.SoundsPath = Paths.ProgramPath + QStringLiteral("data/sounds/");
    Paths.DataPath = Paths.ProgramPath + QStringLiteral("data/");
    removeStaleTemporaries();
    Caption.ReleaseLabel = QStringLiteral("Release 2.0");
    int strip = 0;
    if (parseStripNumber(td.ctl(ctl::cboStripNum).text(), strip)) Caption.StripNumber = strip;
    Caption.StripText = QStringLiteral("# ") + QString::number(Caption.StripNumber);

    // 11-13: periods and team mode; every dialog closed.
    Bout.NumPeriods = 1;
    Bout.InPriorityTime = false;
    Bout.LastBreakScore = 0;
    Bout.TeamMode = false;
    board(ctl::chkNoPeriods).setValue(0);
    Dialogs.ReplayActive = Dialogs.HelpOpen = Dialogs.TimeDefaultsOpen = Dialogs.SoundGamePadOpen = Dialogs.AboutOpen =
        Dialogs.PriorityOpen = false;
    Dialogs.RestPeriodOpen = Dialogs.ThreeMinsOpen = Dialogs.TenMinsOpen = Dialogs.TeamOpen = Dialogs.RemoteConfigOpen =
        Dialogs.ConfirmOpen = false;
    roles_.input->UpdateInputEnabled();
    Bout.TeamBout = 0;
    Bout.ShowTeamRounds = true;

    // 14-18: the clock at 3:00, halted; the non-combativity bar empty.
    Clock.PeriodLength = Clock.CurrentPeriodLength = 180;
    Clock.ClockMinutes = 3;
    Clock.ClockSeconds = 0;
    const ClockText text = minutesAndSeconds(Clock.ClockMinutes, Clock.ClockSeconds);
    board(ctl::lblMins).setCaption(text.mins);
    board(ctl::lblSecs).setCaption(text.secs);
    Params.ResetDelay = 3.0f;
    Params.TimeExpDelay = 5;
    Params.AutoWeaponDelay = 8;
    Clock.RemainingMs = Clock.RemainingAtStart = Clock.RemainingAtLastTouch = 180000;
    ui::Control& bar = board(ctl::shpNonCombat);
    bar.setFillColor(colour::Off);
    // The bar's full width is its designed width; a second run (factory reset) finds the bar
    // partly drawn and keeps the width taken the first time.
    if (Lights.NonCombatWidth <= 0) Lights.NonCombatWidth = bar.width();
    bar.setWidth(0);
    Bout.Priority = 0;
    Clock.ClockHalted = true;
    Clock.TimeExpired = Modes.ScoringDisarmed = false;
    Bout.CurrentPeriod = 1;
    Bout.BoutOver = false;
    TimeBase.LastEventSamples = -1;
    TimeBase.SampleClock = 1999990000u;

    // 19: the one-shot timers disarmed with their start durations, their deadlines now.
    const int32_t timersNow = GetMilliseconds();
    const int32_t resetMs = int32_t(std::nearbyint(Params.ResetDelay * 1000.0));
    timerService_.disarmAll(timersNow);
    Timers.ResetTimer.Duration = resetMs;
    Timers.RearmTimer.Duration = 100;
    Timers.ExpiryTimer.Duration = Params.TimeExpDelay * 1000;
    for (auto& t : Timers.FlickTimers) t.Duration = resetMs;
    for (auto& t : Timers.BlockingTimers) t.Duration = 500;
    for (auto& t : Timers.FaultTimers) t.Duration = 3000;
    Timers.StartSequence.ReadyDelay = resetMs;
    Timers.StartSequence.Duration = resetMs + 1500;

    // 20-21.
    Modes.AutoMute = false;
    Links.ReplayUDPPort = QStringLiteral("50101");
    Links.ReplayTCPPort = QStringLiteral("50102");
    roles_.packets->loadSocketArrays();

    // 22-28: the sound slots and the sounds file, with the default volume on the slider.
    const int volume = roles_.settingsDialogs->LoadSoundSettings(Paths.SoundsPath.toStdString());
    Modes.HitSoundOn = board(ctl::chkMute).value() != 0;

    // 29: the start-up sound and the splash, on the first run only.
    if (Program.FirstPass) {
        roles_.sounds->PlaySound(sound::Intro);
        roles_.splash->startSplash();
        while (roles_.splash->splashRunning() && !Program.Ended) {
            plat.pump->waitEvents(1);
            for (int slot = 0; slot < sound::Count; ++slot) roles_.sounds->SetVolumeLevel(slot, volume);
        }
        roles_.splash->endSplash();
    }

    // 30: the light pictures, all off.
    loadLightsUnlit();

    // 31-35: the parameter lists, their built-in texts, the defaults file and the apply.
    // A second run (factory reset) empties the lists first, so no entry is doubled.
    for (const ListFill& l : kNumberLists) {
        ui::Control& c = td.ctl(l.combo);
        c.clearItems();
        for (int v = l.from; v <= l.to; ++v) c.addItem(QString::number(v));
    }
    {
        ui::Control& c = td.ctl(ctl::cboResetDelay);
        c.clearItems();
        for (int q = 1; q <= 20; ++q) c.addItem(QString::number(q * 0.25, 'f', 2));
        ui::Control& a = td.ctl(ctl::cboAutoWeaponDelay);
        a.clearItems();
        for (int v = 5; v <= 10; ++v) a.addItem(QString::number(v));
        ui::Control& p = td.ctl(ctl::cboPeriodLength);
        p.clearItems();
        for (int v : {180, 240, 300, 360}) p.addItem(QString::number(v));
    }
    struct ChoiceList {
        const char* combo;
        const char* entries[3];
    };
    static constexpr ChoiceList kChoiceLists[] = {
        {ctl::cboDefaultWeapon, {"Foil", "Epee", "Saber"}},
        {ctl::cboNumberOfPeriods, {"1", "2", "3"}},
        {ctl::cboBigLights, {"Big", "Small", nullptr}},
        {ctl::cboInfoDisplay, {"On", "Off", nullptr}},
    };
    for (const ChoiceList& l : kChoiceLists) {
        ui::Control& c = td.ctl(l.combo);
        c.clearItems();
        for (const char* e : l.entries)
            if (e) c.addItem(QString::fromLatin1(e));
    }
    ResetToFIETiming();
    td.ctl(ctl::cboTimeExpDelay).setText(QStringLiteral("5"));
    td.ctl(ctl::cboResetDelay).setText(QStringLiteral("3.00"));
    td.ctl(ctl::cboAutoWeaponDelay).setText(QStringLiteral("8"));
    td.ctl(ctl::cboPeriodLength).setText(QStringLiteral("180"));
    td.ctl(ctl::chkSelfStartDefault).setValue(0);
    td.ctl(ctl::chkAutoWeaponDefault).setValue(1);
    td.ctl(ctl::chkAutoEpeeDefault).setValue(1);
    td.ctl(ctl::chkEASclock).setValue(1);
    td.ctl(ctl::chkAutoBreakAt).setValue(0);
    td.ctl(ctl::cboDefaultWeapon).setText(QStringLiteral("Foil"));
    td.ctl(ctl::cboNumberOfPeriods).setText(QStringLiteral("1"));
    td.ctl(ctl::cboBigLights).setText(QStringLiteral("Big"));
    td.ctl(ctl::cboInfoDisplay).setText(QStringLiteral("On"));
    readDefaultsFile();
    ApplyTimingParameters();

    // 36: the self-start display.
    showSelfStartAtStartUp();

    // 37: no box yet.
    box_.restart();

    // 38-41: undo state, the status file, the event log, the chord tables.
    restoreBoutAtStart();

    // 42-47: peripherals, video-replay stamps, remote dialog, old logs, first replay messages.
    scanPeripherals();
    const int32_t later = GetMilliseconds();
    Links.ReplaySendTimes.fill(later);
    roles_.settingsDialogs->loadRemoteDialog();
    Links.RemoteSocket = -1;
    roles_.eventLog->PurgeOldEventLogs();
    roles_.videoReplay->SendReplayMessage(replay::Clock);
    roles_.videoReplay->SendReplayMessage(replay::Score);
    roles_.videoReplay->SendReplayMessage(replay::Info);
}

}  // namespace qor
