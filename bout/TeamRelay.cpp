#include "bout/TeamRelay.h"
#include "engine/Controls.h"

#include "bout/BoutControl.h"
#include "bout/BoutDialogs.h"
#include "bout/Clock.h"

namespace qor {

namespace {
constexpr const char* kPeriodOptions[3] = {ctl::optPeriods1, ctl::optPeriods2, ctl::optPeriods3};
constexpr int kLastBout = 9;
}  // namespace

TeamRelay::TeamRelay(const BoutParts& m, BoutControl& bout, BoutDialogs& dialogs) : m_(m), b_(bout), dialogs_(dialogs) {}

void TeamRelay::showBout() {
    if (b_.rules().board.roundLabel) m_.board(ctl::lblRound).setCaption(QString::number(m_.Bout.TeamBout));
}

void TeamRelay::saveUndo() {
    m_.Undo.TeamUndoBout = m_.Bout.TeamBout;
    TeamUndo.CardLeft = m_.Bout.CardLeft;
    TeamUndo.CardRight = m_.Bout.CardRight;
    TeamUndo.ScoreLeft = m_.board.scoreLeft();
    TeamUndo.ScoreRight = m_.board.scoreRight();
    TeamUndo.PriorityLeft = m_.Bout.Priority == -1;
    TeamUndo.PriorityRight = m_.Bout.Priority == 1;
    TeamUndo.InPriorityTime = m_.Bout.InPriorityTime;
}

void TeamRelay::clearCards() {
    b_.showCard(true, 0);
    b_.showCard(false, 0);
}

void TeamRelay::UndoTeamReset() {
    m_.Undo.TeamUndoArmed = false;
    m_.Bout.TeamBout = int16_t(m_.Undo.TeamUndoBout);
    showBout();
    b_.showCard(true, TeamUndo.CardLeft);
    b_.showCard(false, TeamUndo.CardRight);
    m_.board(ctl::lblScore_Left).setCaption(QString::number(TeamUndo.ScoreLeft));
    m_.board(ctl::lblScore_Right).setCaption(QString::number(TeamUndo.ScoreRight));
    // The relay before the reset had no priority when neither side had it: a priority given
    // since does not carry over, unless the program keeps the one in force.
    if (TeamUndo.PriorityLeft || TeamUndo.PriorityRight || !b_.rules().relayUndoKeepsPriority)
        m_.Bout.Priority = TeamUndo.PriorityLeft ? -1 : TeamUndo.PriorityRight ? 1 : 0;
    b_.showPriority();
    m_.Bout.InPriorityTime = TeamUndo.InPriorityTime;
    m_.roles.videoReplay->SendReplayMessage(replay::Score);
}

void TeamRelay::undo() {
    UndoTeamReset();
    b_.UndoResetTime();
    // The displays follow the restored scores, cards and time as after every other restore.
    m_.roles.packets->SendClientPacket(packet::State, packet::NoSound);
    m_.roles.packets->SendClientPacket(packet::Clock, packet::NoSound);
}

void TeamRelay::NextTeamBout() {
    if (m_.Undo.TeamUndoArmed) {
        undo();
        return;
    }
    saveUndo();
    if (m_.Bout.TeamBout >= kLastBout) {
        ResetTeamMatch();
    } else {
        ++m_.Bout.TeamBout;
        showBout();
        // The clock resets only while halted with the scoreboard active; an advance made while a
        // dialog is open leaves it as it is.
        b_.ResetTime();
        clearCards();
    }
    m_.roles.packets->SendClientPacket(packet::State, packet::NoSound);
    m_.roles.packets->SendClientPacket(packet::Clock, packet::NoSound);
    m_.roles.videoReplay->SendReplayMessage(replay::Score);
    if (m_.Bout.TeamMode && !resettingMatch_ && (m_.Bout.ShowTeamRounds || m_.Bout.TeamBout == 1))
        dialogs_.showTeamDialog();
    m_.Undo.TeamUndoArmed = true;
}

void TeamRelay::ResetTeamMatch() {
    if (!(m_.Clock.ClockHalted && m_.Dialogs.ScoreboardActive)) return;
    if (m_.Undo.TeamUndoArmed) {
        undo();
        return;
    }
    // A lit touch ends first: a point its light reset gives (and the advance that point may bring,
    // with the next bout's full time) belongs to the relay being reset, and the undo brings that
    // relay back with it. The reset goes on as it began, with the scoreboard active: the advance
    // shows no dialog of its own.
    resettingMatch_ = true;
    m_.roles.lights->ResetLights();
    resettingMatch_ = false;
    saveUndo();
    clearCards();
    m_.board(ctl::lblScore_Left).setCaption(QStringLiteral("0"));
    m_.board(ctl::lblScore_Right).setCaption(QStringLiteral("0"));
    m_.Bout.TeamBout = 1;
    showBout();
    dialogs_.hidePriorityDialog();
    m_.Clock.TimeExpired = false;
    m_.Bout.Priority = 0;
    m_.Bout.CurrentPeriod = 0;
    m_.Bout.InPriorityTime = m_.Bout.BoutOver = false;
    b_.ResetTime();
    for (const char* option : kPeriodOptions) m_.board(option).setForeColor(colour::Off);
    b_.showPriority();

    // A restart of the self-start that was armed is called off.
    m_.Modes.SelfStartArmed = false;
    m_.board(ctl::lblMins).setForeColor(colour::White);
    m_.board(ctl::lblSecs).setForeColor(colour::White);
    m_.board(ctl::lblColon).setForeColor(m_.Modes.SelfStart ? colour::Blue : colour::White);
    m_.Timers.StartSequence.Armed = m_.Timers.StartSequence.Started = false;

    if (m_.Bout.TeamMode) dialogs_.showTeamDialog();

    // The event log starts again; no CSV file is written here.
    if (b_.rules().board.nonCombat) m_.board(ctl::cmdNonCombat).setEnabled(true);
    m_.roles.packets->SendClientPacket(packet::State, packet::NoSound);
    m_.roles.videoReplay->SendReplayMessage(replay::Score);
    m_.roles.eventLog->restartEventLog();
    m_.Undo.TeamUndoArmed = true;
}

void TeamRelay::ApplyTeamMode() {
    if (b_.rules().applyTeamMode) {
        b_.rules().applyTeamMode(b_, m_);
        return;
    }
    BoutState& bout = m_.Bout;
    bout.TeamMode = m_.board(ctl::chkNoPeriods).value() == 1;
    if (bout.TeamMode) {
        m_.board(ctl::frmNum_of_Periods).setCaption(QStringLiteral("Round"));
        m_.board(ctl::lblRound).setVisible(true);
        for (const char* option : kPeriodOptions) m_.board(option).setVisible(false);
        // From the priority minute back to a full bout.
        if (bout.InPriorityTime) b_.restoreFullPeriod();
        bout.CurrentPeriod = 0;
        bout.Priority = 0;
        bout.InPriorityTime = bout.BoutOver = false;
        bout.TeamBout = 1;
        showBout();
        for (const char* option : kPeriodOptions) m_.board(option).setForeColor(colour::Off);
        b_.showPriority();
        m_.board(ctl::cmdReset_All).setCaption(QStringLiteral("Next Bout"));
        m_.board(ctl::cmdReset_Time).setCaption(QStringLiteral("Reset Team"));
        m_.roles.packets->SendClientPacket(packet::State, packet::NoSound);
        // It writes bout 1 into both round labels as it activates.
        dialogs_.showTeamDialog();
    } else {
        m_.board(ctl::frmNum_of_Periods).setCaption(QStringLiteral("# of Periods"));
        m_.board(ctl::lblRound).setVisible(false);
        for (const char* option : kPeriodOptions) m_.board(option).setVisible(true);
        bout.CurrentPeriod = 1;
        bout.TeamBout = 0;
        b_.UpdatePeriods();
        m_.board(ctl::cmdReset_All).setCaption(QStringLiteral("Reset All"));
        m_.board(ctl::cmdReset_Time).setCaption(QStringLiteral("Reset Time"));
        dialogs_.hideTeamDialog();
        m_.Dialogs.TeamOpen = false;
        b_.FlushKeyStates();
        m_.roles.settingsDialogs->startFocusReturn();
        m_.roles.screen->ParkFocus();
    }
    m_.board(ctl::shpNonCombat).setWidth(BoutClock::barWidth(m_.Lights, BoutClock::barPercent(m_.Bout, m_.Clock)));
    m_.roles.videoReplay->SendReplayMessage(replay::Score);
}

}  // namespace qor
