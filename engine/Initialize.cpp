// The machine's start state: run once at start-up and again by the factory reset.
#include "engine/QorMain.h"

#include "engine/ClockText.h"

#include "platform/Files.h"
#include "platform/Settings.h"

#include <QDir>

#include <cmath>

namespace qor {

namespace {

// Lists of the weapon parameters dialog, in the order they are filled.
struct ListFill {
    const char* combo;
    int from, to;
};
constexpr ListFill kNumberLists[] = {
    {"cboFoilHitDur", 13, 15},      {"cboFoilBlockTime", 275, 325},   {"cboEpeeHitDur", 2, 10},
    {"cboEpeeBlockTime", 40, 50},   {"cboSaberDur", 1, 1},            {"cboSaberBlockTime", 160, 180},
    {"cboSaberWhipOverFrom", 4, 5}, {"cboSaberwhipOverTill", 15, 20}, {"cboTimeExpDelay", 3, 10},
};

bool isHexNumber(const QString& text) {
    bool ok = false;
    text.trimmed().toUInt(&ok, 16);
    return ok && !text.trimmed().isEmpty();
}

}  // namespace

void QorMain::InitializeMachine() {
    ui::Form& sg = *frmSoundGamePad;
    ui::Form& td = *frmTimeDefaults;

    // 1-4. The game-pad list joins here once the game pads are built. The scoreboard's
    // focus-parking button needs no tab order or default-button role: the scoreboard discards its
    // own key events, so neither would ever act.
    BuffersRequested = 128;
    devices->OpenMixer(0);
    devices->SetSpeakerMute(0);
    PreviousSeq = 256;
    LptPort = 888;
    MaxConnections = 50;
    ProgramPath = files::withSeparator(QString::fromStdString(plat.osInfo->programFolder()));
    ParentPath = files::withSeparator(QDir::cleanPath(ProgramPath + QStringLiteral("..")));

    // 5-7: lights off, contact marks hidden, gesture stamps now.
    LeftValidLit = RightValidLit = LeftOffTargetLit = RightOffTargetLit = AnyLightLit = false;
    LeftFaultLit = RightFaultLit = false;
    resetTouchTiming();
    for (const char* mark : {"shpRtBell", "shpLtBell", "shpRtStrip", "shpLtStrip"}) board(mark).setVisible(false);
    const int32_t now = GetMilliseconds();
    LeftPressMs = RightPressMs = LeftReleaseMs = RightReleaseMs = LeftPrevPressMs = RightPrevPressMs = now;

    // 8-10: keys, cards, modes, folders.
    bout->FlushKeyStates();
    CardLeft = CardRight = 0;
    SelfStart = SelfStartArmed = false;
    AutoWeapon = AutoEpee = true;
    ReplayExit = true;
    BigLights = true;
    BigLightsSuspended = BigLightsRestoreDue = false;
    InfoDisplay = true;
    SoundCount = sound::Count;
    GraphicsPath = ProgramPath + QStringLiteral("data/graphics/");
    SoundsPath = ProgramPath + QStringLiteral("data/sounds/");
    DataPath = ProgramPath + QStringLiteral("data/");
    ReleaseLabel = QStringLiteral("Release 2.0");
    int strip = 0;
    if (ParseStripNumber(td.ctl("cboStripNum").text(), strip)) StripNumber = strip;
    StripText = QStringLiteral("# ") + QString::number(StripNumber);

    // 11-13: periods and team mode; every dialog closed.
    NumPeriods = 1;
    InPriorityTime = false;
    LastBreakScore = 0;
    TeamMode = false;
    board("chkNoPeriods").setValue(0);
    ReplayActive = HelpOpen = TimeDefaultsOpen = SoundGamePadOpen = AboutOpen = PriorityOpen = false;
    RestPeriodOpen = ThreeMinsOpen = TenMinsOpen = TeamOpen = RemoteConfigOpen = ConfirmOpen = false;
    bout->UpdateInputEnabled();
    TeamBout = 0;
    ShowTeamRounds = true;

    // 14-18: the clock at 3:00, halted; the non-combativity bar empty.
    PeriodLength = CurrentPeriodLength = 180;
    ClockMinutes = 3;
    ClockSeconds = 0;
    const ClockText text = minutesAndSeconds(ClockMinutes, ClockSeconds);
    board("lblMins").setCaption(text.mins);
    board("lblSecs").setCaption(text.secs);
    ResetDelay = 3.0f;
    TimeExpDelay = 5;
    AutoWeaponDelay = 8;
    RemainingMs = RemainingAtStart = RemainingAtLastTouch = 180000;
    ui::Control& bar = board("shpNonCombat");
    bar.setFillColor(colour::Off);
    // The bar's full width is its designed width; a second run (factory reset) finds the bar
    // partly drawn and keeps the width taken the first time.
    if (NonCombatWidth <= 0) NonCombatWidth = bar.width();
    bar.setWidth(0);
    Priority = 0;
    ClockHalted = true;
    TimeExpired = ScoringDisarmed = false;
    CurrentPeriod = 1;
    BoutOver = false;
    LastEventSamples = -1;
    SampleClock = 1999990000u;

    // 19: the one-shot timers disarmed with their start durations, their deadlines now.
    const int32_t timersNow = GetMilliseconds();
    const int32_t resetMs = int32_t(std::nearbyint(ResetDelay * 1000.0));
    for (OneShotTimer* t : {&ResetTimer, &RearmTimer, &ExpiryTimer, &FlickTimers[0], &FlickTimers[1], &FlickTimers[2],
                            &FlickTimers[3], &BlockingTimers[0], &BlockingTimers[1], &FaultTimers[0], &FaultTimers[1]}) {
        t->Armed = t->Started = false;
        t->Deadline = timersNow;
    }
    ResetTimer.Duration = resetMs;
    RearmTimer.Duration = 100;
    ExpiryTimer.Duration = TimeExpDelay * 1000;
    for (auto& t : FlickTimers) t.Duration = resetMs;
    for (auto& t : BlockingTimers) t.Duration = 500;
    for (auto& t : FaultTimers) t.Duration = 3000;
    StartSequence.Armed = StartSequence.Started = false;
    StartSequence.ReadyDelay = resetMs;
    StartSequence.Duration = resetMs + 1500;
    StartSequence.Deadline = StartSequence.ReadyDeadline = timersNow;

    // 20-21.
    AutoMute = false;
    ReplayUDPPort = QStringLiteral("50101");
    ReplayTCPPort = QStringLiteral("50102");
    links->LoadSocketArrays();

    // 22-28: the sound slots and the sounds file.
    const QStringList wavs = files::listWithSuffix(SoundsPath, QStringLiteral(".wav"), 256);
    for (int slot = 0; slot < sound::Count; ++slot) {
        ui::Control& list = sg.ctl("SoundCombo(" + std::to_string(slot) + ")");
        list.clearItems();
        for (const QString& w : wavs) list.addItem(w);
    }
    static const char* const kBuiltInSounds[sound::Count] = {
        "on_saber.wav", "buzz1.wav",   "buzz1.wav", "fence.wav", "halt.wav",      "cash1.wav", "cash2.wav",
        "pop.wav",      "voltage.wav", "bell1.wav", "Blip.wav",  "off_saber.wav", "Ready.wav"};
    for (int slot = 0; slot < sound::Count; ++slot) SoundFiles[size_t(slot)] = QString::fromLatin1(kBuiltInSounds[slot]);
    int volume = 7;
    readSoundsFile(volume);
    sg.ctl("cboDefaultVolume").setText(QString::number(volume));
    for (int slot = 0; slot < sound::Count; ++slot) {
        ui::Control& list = sg.ctl("SoundCombo(" + std::to_string(slot) + ")");
        for (int i = 0; i < list.listCount(); ++i) {
            if (list.listItem(i).compare(SoundFiles[size_t(slot)], Qt::CaseInsensitive) == 0) {
                list.setListIndex(i);
                break;
            }
        }
    }
    SameTouchSound = SoundFiles[1] == SoundFiles[2];
    sg.ctl("cboDefaultVolume").setText(QString::number(volume));
    board("sldSound_Volume").setValue(volume);
    HitSoundOn = board("chkMute").value() != 0;

    // 29: the start-up sound and the splash, on the first run only.
    if (FirstPass) {
        devices->PlaySound(sound::Intro);
        screens->StartSplash();
        while (screens->SplashRunning() && !Ended) {
            plat.pump->waitEvents(1);
            for (int slot = 0; slot < sound::Count; ++slot) devices->SetVolumeLevel(slot, volume);
        }
        screens->EndSplash();
    }

    // 30: the light pictures, all off.
    LoadLightImages();
    board("imgTouchLeft").setPicture(PicNoTchLt);
    board("imgTchLtSm").setPicture(PicNoTchLt);
    board("imgOffTgtLtSm").setPicture(PicNoOffTgt);
    board("imgOffTgtRtSm").setPicture(PicNoOffTgt);
    board("imgTouchRight").setPicture(PicNoTchRt);
    board("imgTchRtSm").setPicture(PicNoTchRt);

    // 31-35: the parameter lists, their built-in texts, the defaults file and the apply.
    // A second run (factory reset) empties the lists first, so no entry is doubled.
    for (const ListFill& l : kNumberLists) {
        ui::Control& c = td.ctl(l.combo);
        c.clearItems();
        for (int v = l.from; v <= l.to; ++v) c.addItem(QString::number(v));
    }
    {
        ui::Control& c = td.ctl("cboResetDelay");
        c.clearItems();
        for (int q = 1; q <= 20; ++q) c.addItem(QString::number(q * 0.25, 'f', 2));
        ui::Control& a = td.ctl("cboAutoWeaponDelay");
        a.clearItems();
        for (int v = 5; v <= 10; ++v) a.addItem(QString::number(v));
        ui::Control& p = td.ctl("cboPeriodLength");
        p.clearItems();
        for (int v : {180, 240, 300, 360}) p.addItem(QString::number(v));
    }
    struct ChoiceList {
        const char* combo;
        const char* entries[3];
    };
    static constexpr ChoiceList kChoiceLists[] = {
        {"cboDefaultWeapon", {"Foil", "Epee", "Saber"}},
        {"cboNumberOfPeriods", {"1", "2", "3"}},
        {"cboBigLights", {"Big", "Small", nullptr}},
        {"cboInfoDisplay", {"On", "Off", nullptr}},
    };
    for (const ChoiceList& l : kChoiceLists) {
        ui::Control& c = td.ctl(l.combo);
        c.clearItems();
        for (const char* e : l.entries)
            if (e) c.addItem(QString::fromLatin1(e));
    }
    ResetToFIETiming();
    td.ctl("cboTimeExpDelay").setText(QStringLiteral("5"));
    td.ctl("cboResetDelay").setText(QStringLiteral("3.00"));
    td.ctl("cboAutoWeaponDelay").setText(QStringLiteral("8"));
    td.ctl("cboPeriodLength").setText(QStringLiteral("180"));
    td.ctl("chkSelfStartDefault").setValue(0);
    td.ctl("chkAutoWeaponDefault").setValue(1);
    td.ctl("chkAutoEpeeDefault").setValue(1);
    td.ctl("chkEASclock").setValue(1);
    td.ctl("chkAutoBreakAt").setValue(0);
    td.ctl("cboDefaultWeapon").setText(QStringLiteral("Foil"));
    td.ctl("cboNumberOfPeriods").setText(QStringLiteral("1"));
    td.ctl("cboBigLights").setText(QStringLiteral("Big"));
    td.ctl("cboInfoDisplay").setText(QStringLiteral("On"));
    ReadDefaultsFile();
    ApplyTimingParameters();

    // 36: the self-start display.
    if (SelfStart) {
        board("lblColon").setForeColor(colour::Blue);
        if (Weapon != weapon::Epee) board("TimerAckTch").setEnabled(true);
    } else {
        board("TimerAckTch").setEnabled(false);
        board("lblColon").setForeColor(colour::White);
    }

    // 37: no box yet.
    BoxPresent = false;
    board("cmdAbout").setBackColor(colour::Red);
    ReportWait = 1280;
    LostReportEvents = LostReports = FailedPolls = 0;

    // 38-41: undo state, the status file, the event log, the chord tables.
    UndoRemainingMs = RemainingMs;
    UndoRemainingAtStart = RemainingAtStart;
    TeamUndoBout = TeamBout;
    bout->TakeBoutSnapshot();
    ResetAllUndoArmed = ResetTimeUndoArmed = TeamUndoArmed = false;
    bout->LoadStatusFile();
    EventIndex = 1;
    bout->LoadChordCodeTables();

    // 42-47: peripherals, video-replay stamps, remote dialog, old logs, first replay messages.
    if (OSName == "Win98")
        devices->ScanCommPorts();
    else
        devices->ScanUSBDevices();
    const int32_t later = GetMilliseconds();
    ReplaySendTimes.fill(later);
    devices->LoadRemoteDialog();
    RemoteSocket = -1;
    links->PurgeOldEventLogs();
    links->SendReplayMessage(replay::Clock);
    links->SendReplayMessage(replay::Score);
    links->SendReplayMessage(replay::Info);
}

void QorMain::readSoundsFile(int& volume) {
    SoundsFileFound = false;
    const QString path = files::findInFolder(SoundsPath, QStringLiteral("sounds.qor"));
    if (path.isEmpty()) return;
    settings::Reader in = settings::Reader::fromFile(path);
    if (!in.ok()) return;
    SoundsFileFound = true;
    ui::Form& sg = *frmSoundGamePad;

    // File names, until a number (the volume) or the thirteenth name.
    settings::Item item;
    int slot = 0;
    bool volumeRead = false;
    while (slot < sound::Count && in.next(item)) {
        double v = 0;
        if (settings::parseNumber(item.text, v)) {
            volume = int(std::nearbyint(v));
            volumeRead = true;
            break;
        }
        SoundFiles[size_t(slot++)] = item.text;
    }
    if (!volumeRead) in.readInt(volume);

    int check = 0;
    if (in.readInt(check) && (check == 0 || check == 1)) sg.ctl("chkAutoMute").setValue(check);
    QString text;
    if (in.readText(text) && isHexNumber(text)) sg.ctl("cboPort").setText(text.trimmed());
    bool ok = false;
    const int port = sg.ctl("cboPort").text().trimmed().toInt(&ok, 16);
    if (ok) LptPort = port;
    double number = 0;
    if (in.readText(text) && settings::parseNumber(text, number)) sg.ctl("cboReplayCommPort").setText(text.trimmed());
    check = 0;
    if (in.readInt(check) && (check == 0 || check == 1)) sg.ctl("chkReplay").setValue(check);
    bool flag = false;
    if (in.readBool(flag)) sg.ctl("optUseCommPort").setValue(flag ? 1 : 0);
    if (in.readBool(flag)) sg.ctl("optUseUDP").setValue(flag ? 1 : 0);
    if (in.readText(text) && settings::parseNumber(text, number)) sg.ctl("cboReplayUDPport").setText(text.trimmed());
}

}  // namespace qor
