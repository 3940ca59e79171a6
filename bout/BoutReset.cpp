#include "bout/BoutReset.h"
#include "engine/Controls.h"

#include "bout/BoutControl.h"
#include "bout/BoutDialogs.h"
#include "engine/ClockText.h"
#include "platform/Files.h"
#include "platform/ParallelPort.h"

#include <QFile>

#include <cstdio>

namespace qor {

namespace {

constexpr const char* kPeriodOptions[3] = {ctl::optPeriods1, ctl::optPeriods2, ctl::optPeriods3};

// A check box takes only 0 or 1; any other stored value leaves it as it is.
void setBox(ui::Form* form, const char* name, int value) {
    if (form && (value == 0 || value == 1)) form->ctl(name).setValue(value);
}

// Deletes a settings file of a folder, whatever the case of its name; failures are ignored.
void deleteFile(const QString& folder, const char* name) {
    const QString found = files::findInFolder(folder, QString::fromLatin1(name));
    if (!found.isEmpty()) QFile::remove(found);
}

}  // namespace

BoutReset::BoutReset(const BoutParts& m, BoutControl& bout, BoutDialogs& dialogs) : m_(m), b_(bout), dialogs_(dialogs) {}

const SnapshotRules& BoutReset::rules() const { return b_.rules().snapshot; }

QString BoutReset::statusPath() const {
    const QString name = QString::fromLatin1(rules().statusFile);
    const QString found = files::findInFolder(m_.Paths.DataPath, name);
    return found.isEmpty() ? files::withSeparator(m_.Paths.DataPath) + name : found;
}

BoutSnapshot BoutReset::live() {
    BoutSnapshot s = Snapshot;
    s.Periods = m_.Bout.NumPeriods;
    s.Period = m_.Bout.CurrentPeriod;
    s.BoutOver = m_.Bout.BoutOver;
    s.InPriorityTime = m_.Bout.InPriorityTime;
    s.ScoreLeft = m_.board(ctl::lblScore_Left).caption();
    s.ScoreRight = m_.board(ctl::lblScore_Right).caption();
    s.CardLeft = m_.Bout.CardLeft;
    s.CardRight = m_.Bout.CardRight;
    s.PriorityRight = m_.Bout.Priority == 1;
    s.PriorityLeft = m_.Bout.Priority == -1;
    s.RemainingMs = m_.Clock.RemainingMs;
    s.RemainingAtStart = m_.Clock.RemainingAtStart;
    s.Weapon = m_.Bout.Weapon;
    s.EventIndex = m_.Links.EventIndex;
    s.TeamMode = m_.Bout.TeamMode;
    s.TeamBout = m_.Bout.TeamBout;
    s.ShowTeamRounds = m_.Bout.ShowTeamRounds;
    if (ui::Form* sg = m_.Windows.frmSoundGamePad) {
        s.LptOn = sg->ctl(ctl::chkLPT).value();
        s.LptText = QStringLiteral("&H") + sg->ctl(ctl::cboPort).text();
        s.DataDump = sg->ctl(ctl::chkDataDump).value();
    }
    if (ui::Form* remote = remoteDialog()) {
        s.OnlyThisRemote = remote->ctl(ctl::chkOnlyThisRemote).value();
        s.RemoteCode = remote->ctl(ctl::lblRemoteCode).caption();
    }
    // What this program's snapshot holds besides.
    const SnapshotLayout& layout = rules().layout;
    // Read after the remote dialog's load, which takes the permission from the remote file.
    if (layout.netRemote) s.NetRemoteAllowed = m_.Devices.NetRemoteAllowed;
    if (layout.holds(StatusItem::StripText)) s.StripText = m_.Caption.StripText;
    if (layout.holds(StatusItem::LastBreakScore)) s.LastBreakScore = m_.Bout.LastBreakScore;
    return s;
}

ui::Form* BoutReset::remoteDialog() {
    // The remote dialog is loaded hidden the first time its controls are needed: its load reads
    // the remote file, so the snapshot holds the paired remote and the permission from there.
    if (!m_.Windows.frmQORRemote && m_.roles.settingsDialogs) m_.roles.settingsDialogs->loadRemoteDialog();
    return m_.Windows.frmQORRemote;
}

void BoutReset::TakeBoutSnapshot() {
    Snapshot = live();
}

// ---- Reset All ----------------------------------------------------------------------------------

void BoutReset::ResetAll() {
    if (!(m_.Clock.ClockHalted && m_.Dialogs.ScoreboardActive)) return;
    if (m_.Undo.ResetAllUndoArmed) {
        RestoreBoutSnapshot();
        return;
    }
    TakeBoutSnapshot();
    m_.roles.lights->ResetLights();
    dialogs_.hideRestPeriod();
    dialogs_.hidePriorityDialog();

    // The clock and the bout.
    ClockState& c = m_.Clock;
    BoutState& bout = m_.Bout;
    c.CurrentPeriodLength = c.PeriodLength;
    c.TimeExpired = false;
    bout.InPriorityTime = bout.BoutOver = false;
    bout.Priority = 0;
    bout.CurrentPeriod = bout.TeamMode ? 0 : 1;
    c.ClockMinutes = c.PeriodLength / 60;
    c.ClockSeconds = c.PeriodLength % 60;
    bout.LastBreakScore = 0;
    c.RemainingMs = c.RemainingAtStart = c.RemainingAtLastTouch = c.PeriodLength * 1000;

    // Non-combativity, and a light reset that was still to come.
    const BoutRules& rules = b_.rules();
    if (rules.board.nonCombat) m_.board(ctl::shpNonCombat).setFillColor(colour::Off);
    c.NonCombatState = 0;
    if (rules.resetAllCancelsLightReset) {
        m_.Timers.ResetTimer.Armed = m_.Timers.ResetTimer.Started = false;
        m_.Timers.ResetTimer.Expired = true;
    }
    if (rules.board.nonCombat) m_.board(ctl::shpNonCombat).setWidth(0);

    const ClockText text = minutesAndSeconds(c.ClockMinutes, c.ClockSeconds);
    m_.board(ctl::lblMins).setCaption(text.mins);
    m_.board(ctl::lblSecs).setCaption(text.secs);
    m_.board(ctl::lblColon).setCaption(text.colon);
    b_.showPriority();

    // Each card change is recorded and sent.
    b_.setCardLeft(0);
    b_.setCardRight(0);
    m_.board(ctl::lblScore_Left).setCaption(QStringLiteral("0"));
    m_.board(ctl::lblScore_Right).setCaption(QStringLiteral("0"));
    b_.UpdatePeriods();
    // The period display drew the bar from the last non-combativity time.
    if (rules.board.nonCombat) m_.board(ctl::shpNonCombat).setWidth(0);

    // A restart of the self-start that was armed is called off.
    m_.Modes.SelfStartArmed = false;
    m_.board(ctl::lblMins).setForeColor(colour::White);
    m_.board(ctl::lblSecs).setForeColor(colour::White);
    m_.board(ctl::lblColon).setForeColor(m_.Modes.SelfStart ? colour::Blue : colour::White);
    m_.Timers.StartSequence.Armed = m_.Timers.StartSequence.Started = false;

    // The bout so far goes to the CSV file (its last row shows the cleared cards), then the log
    // starts again; the first record replaces the card records made in the same sample.
    m_.roles.eventLog->WriteEventLogCsv();
    m_.roles.eventLog->restartEventLog();

    m_.roles.packets->SendClientPacket(packet::State, packet::NoSound);
    m_.roles.packets->SendClientPacket(packet::Lights, packet::NoSound);
    m_.roles.packets->SendClientPacket(packet::Clock, packet::NoSound);
    m_.roles.videoReplay->SendReplayMessage(replay::Clock);
    m_.roles.videoReplay->SendReplayMessage(replay::Score);
    m_.roles.videoReplay->SendReplayMessage(replay::Info);
    m_.Undo.ResetAllUndoArmed = true;
}

// ---- restore ------------------------------------------------------------------------------------

void BoutReset::RestoreBoutSnapshot() {
    const BoutSnapshot s = Snapshot;
    m_.Undo.ResetAllUndoArmed = false;

    // A bout that had no priority gets none: the priority of the bout being replaced does not
    // carry over.
    m_.Bout.Priority = s.PriorityLeft ? -1 : 0;
    // Both flags set (only a damaged file holds them): the side the program's rule names.
    if (s.PriorityRight && !(s.PriorityLeft && rules().bothPrioritiesGiveLeft)) m_.Bout.Priority = 1;
    b_.showPriority();

    m_.Bout.NumPeriods = s.Periods;
    if (s.Periods >= 1 && s.Periods <= 3) m_.board(kPeriodOptions[s.Periods - 1]).setValue(1);
    m_.Bout.CurrentPeriod = s.Period;
    b_.UpdatePeriods();

    ClockState& c = m_.Clock;
    m_.Bout.InPriorityTime = s.InPriorityTime;
    m_.Bout.BoutOver = s.BoutOver;
    c.RemainingAtStart = s.RemainingAtStart;
    c.RemainingMs = s.RemainingMs;
    c.ClockMinutes = c.RemainingMs / 60000;
    c.ClockSeconds = (c.RemainingMs / 1000) % 60;
    const ClockText text = minutesAndSeconds(c.ClockMinutes, c.ClockSeconds);
    m_.board(ctl::lblMins).setCaption(text.mins);
    m_.board(ctl::lblSecs).setCaption(text.secs);

    b_.setCardLeft(s.CardLeft);
    b_.setCardRight(s.CardRight);
    m_.board(ctl::lblScore_Left).setCaption(s.ScoreLeft);
    m_.board(ctl::lblScore_Right).setCaption(s.ScoreRight);
    // The weapon change shows, sounds, resets the lights, records and sends. As the restore's own,
    // it keeps the periods just restored and takes up nothing the operator's changes remember.
    b_.restoreWeapon(s.Weapon);
    m_.roles.eventLog->returnEventLog(s.EventIndex);

    // Team mode comes back only at start-up; the box's handler switches the scoreboard.
    if (m_.Program.FirstPass) {
        m_.Bout.TeamMode = s.TeamMode;
        m_.board(ctl::chkNoPeriods).setValue(s.TeamMode ? 1 : 0);
    }
    m_.Bout.TeamBout = s.TeamBout;
    if (m_.Bout.TeamMode) dialogs_.showTeamBout();
    m_.Bout.ShowTeamRounds = s.ShowTeamRounds;
    dialogs_.setShowRoundsBox(s.ShowTeamRounds);

    restoreRepeater();
    setBox(m_.Windows.frmSoundGamePad, ctl::chkDataDump, s.DataDump);
    restoreRemote();

    // The strip's handler takes the text again, rebuilds the caption and moves the network ports.
    const SnapshotLayout& layout = rules().layout;
    const auto strip = stripOfText(s.StripText);
    if (layout.holds(StatusItem::StripText) && strip) {
        m_.Caption.StripText = s.StripText;
        ui::Form* td = m_.Windows.frmTimeDefaults;
        // A settings dialog without the strip list (Tarko2's) keeps no strip.
        if (td && td->has(ctl::cboStripNum)) td->ctl(ctl::cboStripNum).setText(QString::number(*strip));
    }
    if (layout.holds(StatusItem::LastBreakScore)) m_.Bout.LastBreakScore = s.LastBreakScore;

    m_.roles.packets->SendClientPacket(packet::State, packet::NoSound);
    m_.roles.packets->SendClientPacket(packet::Lights, packet::NoSound);
    m_.roles.packets->SendClientPacket(packet::Clock, packet::NoSound);
}

void BoutReset::restoreRepeater() {
    ui::Form* sg = m_.Windows.frmSoundGamePad;
    if (!sg) return;
    platform::ParallelPort* ports = m_.plat.parallelPort;
    // An address the dialog offers, or that of a parallel port this machine has, is taken; with
    // any other text the repeater stays off.
    const auto port =
        usableLptPort(Snapshot.LptText, [ports](int address) { return ports && ports->exists(address); });
    if (!port) {
        sg->ctl(ctl::chkLPT).setValue(0);
        return;
    }
    setBox(sg, ctl::chkLPT, Snapshot.LptOn);
    sg->ctl(ctl::cboPort).setText(Snapshot.LptText.mid(2).trimmed().toUpper());
    m_.Devices.LptPort = *port;
    // Every lamp of the parallel repeater goes off, whether or not the address changed.
    if (sg->ctl(ctl::chkLPT).value() == 1 && ports) ports->write(*port, 0);
}

void BoutReset::restoreRemote() {
    ui::Form* remote = remoteDialog();
    if (!remote) return;
    setBox(remote, ctl::chkOnlyThisRemote, Snapshot.OnlyThisRemote);
    remote->ctl(ctl::lblRemoteCode).setCaption(Snapshot.RemoteCode);
    // Its handler sets the permission from the box.
    if (ui::Control* box = remote->find(ctl::chkNetRemote); box && rules().layout.netRemote)
        box->setValue(Snapshot.NetRemoteAllowed & 1);
}

// ---- the status file ----------------------------------------------------------------------------

void BoutReset::SaveStatusFile() {
    TakeBoutSnapshot();
    // The first event of a restored bout goes to entry 1.
    Snapshot.EventIndex = 1;
    if (!saveStatusFile(statusPath(), Snapshot, rules().layout))
        std::fprintf(stderr, "The last bout could not be saved to %s.\n", qPrintable(statusPath()));
}

void BoutReset::LoadStatusFile() {
    TakeBoutSnapshot();
    loadStatusFile(statusPath(), Snapshot, rules().layout);
    m_.Undo.ResetAllUndoArmed = true;
}

// ---- the factory reset --------------------------------------------------------------------------

void BoutReset::RestoreFactoryDefaults() {
    const SnapshotRules& rules = this->rules();
    m_.roles.sounds->PlaySound(sound::Intro);
    for (const char* name : rules.settingsFiles.data) deleteFile(m_.Paths.DataPath, name);
    for (const char* name : rules.settingsFiles.sounds) deleteFile(m_.Paths.SoundsPath, name);

    m_.roles.program->InitializeMachine();

    ui::Form* td = m_.Windows.frmTimeDefaults;
    for (const BoxSetting& box : rules.factoryDefaults) setBox(td, box.name, box.value);
    // Self-start ends up off, with its display.
    m_.Modes.SelfStart = true;
    b_.ToggleSelfStart();
    for (const BoxSetting& box : rules.factoryBoard) m_.board(box.name).setValue(box.value);
    if (b_.rules().board.autoWeapon) {
        m_.board(ctl::chkAuto_Weapon).setValue(1);
        m_.Modes.AutoWeapon = true;
    }
    m_.board(ctl::chkAuto_Score_Epee).setValue(1);
    m_.Modes.AutoEpee = true;
    m_.Modes.AutoMute = true;
    ui::Form* sg = m_.Windows.frmSoundGamePad;
    setBox(sg, ctl::chkAutoMute, 1);
    for (const BoxSetting& box : rules.factorySound) setBox(sg, box.name, box.value);

    Snapshot = factorySnapshot(live(), rules.factoryWeapon, rules.factoryTeamBout);
    RestoreBoutSnapshot();

    if (td) td->ctl(ctl::optStartDefaults).setValue(1);
    if (ui::Form* remote = remoteDialog())
        for (int k = 0; k < 9; ++k) remote->ctl("cboRemotekey(" + std::to_string(k) + ")").setListIndex(0);
}

}  // namespace qor
