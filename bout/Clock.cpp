/*
 * Counts a bout period down on the scoring box's sample clock, redraws the clock labels, sizes and
 * colours the non-combativity bar, takes a break when a score label reaches the break score, and
 * ends the period when time runs out. ClockTick is the periodic driver: it services timers, pumps
 * events, checks for a break, then recomputes RemainingMs as RemainingAtStart minus the
 * half-samples elapsed since ClockStartStamp. halt stores RemainingMs into RemainingAtStart and
 * start stamps ClockStartStamp, so the pair always describes the current run. ResetTime and
 * UndoResetTime share the undo fields, and the add methods only act while halted. lastClockText_
 * and lastBarPercent_ hold the last values sent, so repeats are not sent again.
 */
#include "bout/Clock.h"

#include "engine/Controls.h"

#include <algorithm>
#include <cmath>

namespace qor {

namespace {
// Sentinel meaning "no break applies"; ClockTick never takes a break at it.
constexpr int kNoBreak = -1;
}

// Zero or less counts as expired: 0 gives true, 1 gives false. The flag is stored and returned.
bool BoutClock::SetTimeExpired(int32_t remainingMs) {
    m_.Clock.TimeExpired = remainingMs <= 0;
    return m_.Clock.TimeExpired;
}

// Team mode never breaks. Without the break-at box ticked (or with no scoreboard form), only sabre
// breaks, at 8. With the box ticked, two periods break at 5 and three periods at 8.
int BoutClock::breakScore() const {
    if (m_.Bout.TeamMode) return kNoBreak;
    const bool breakAt = m_.Windows.ScoreboardForm && m_.Windows.ScoreboardForm->ctl(ctl::chkBreakAt).value() == 1;
    if (!breakAt) return m_.Bout.Weapon == weapon::Sabre ? 8 : kNoBreak;
    switch (m_.Bout.NumPeriods) {
    // The 5 is offered only while the last break was 0 or 5; ClockTick's LastBreakScore test then
    // stops a second break at 5.
    case 2: return (m_.Bout.LastBreakScore == 0 || m_.Bout.LastBreakScore == 5) ? 5 : kNoBreak;
    case 3: return 8;
    default: return kNoBreak;
    }
}

// The break score is read before the event pump. Ended is tested again after the pump, so nothing
// below runs once the program has ended during it.
void BoutClock::ClockTick() {
    m_.timers.ServiceTimers();
    if (m_.Program.Ended) return;
    const int score = breakScore();
    m_.plat.pump->processEvents();
    if (m_.Program.Ended) return;

    // The break fires only when a score label reads exactly the number, e.g. "8". A label that has
    // already passed it, such as "9", does not trigger it.
    if (score != m_.Bout.LastBreakScore && score != kNoBreak) {
        const QString text = QString::number(score);
        if (board(ctl::lblScore_Left).caption() == text || board(ctl::lblScore_Right).caption() == text)
            takeBreak(score);
    }
    // A halted clock skips the countdown, the bar and the label updates; only the break check
    // above runs.
    if (m_.Clock.ClockHalted) return;

    // Uses the same halved sample clock as start(). Example: start 180000, stamp 1000, SampleClock
    // 22000 gives 180000 - (11000 - 1000) = 170000.
    m_.Clock.RemainingMs =
        m_.Clock.RemainingAtStart - (int32_t(m_.TimeBase.SampleClock / 2) - m_.Clock.ClockStartStamp);
    // Expiry is judged on the unclamped value, so a tick that overshoots below zero still expires
    // before the value is clamped to 0.
    SetTimeExpired(m_.Clock.RemainingMs);
    if (m_.Clock.RemainingMs < 1) m_.Clock.RemainingMs = 0;

    // The bar is updated before expire, so the final tick's fencing time is counted.
    updateNonCombatBar();
    if (m_.Clock.TimeExpired) expire(score);
    showRunning();
}

// Halts a running clock first, so ResetTime's halted precondition holds. LastBreakScore is written
// last, which stops ClockTick from taking the same break again.
void BoutClock::takeBreak(int score) {
    if (!m_.Clock.ClockHalted) toggle();
    ++m_.Bout.CurrentPeriod;
    m_.roles.periods->UpdatePeriods();
    m_.roles.sounds->PlaySound(sound::TimeExpired);
    ResetTime();
    m_.roles.boutDialogs->ShowRestPeriod();
    m_.roles.program->recordEvent();
    m_.Bout.LastBreakScore = score;
}

// 600 ms per percent, so 60000 ms gives 100. Halves round to even: 300 ms gives 0.5, which becomes
// 0, and 900 ms gives 1.5, which becomes 2.
int BoutClock::barPercent(const BoutState& bout, const ClockState& clock) {
    if (!bout.TeamMode && bout.NumPeriods == 1) return 0;
    // Time added by hand can lie beyond the last touch; the bar then stays empty.
    return int(std::clamp(std::nearbyint(clock.NonCombatMs / 600.0), 0.0, 100.0));
}

// lround rounds halves away from zero: 50 percent of a width of 201 gives 100.5, which becomes
// 101.
int BoutClock::barWidth(const LightsState& lights, int percent) {
    return int(std::lround(percent * lights.NonCombatWidth / 100.0));
}

void BoutClock::updateNonCombatBar() {
    // The fencing time since the last touch. Example: 180000 at the touch and 130000 now give
    // 50000, which is 83 percent and enough for yellow.
    m_.Clock.NonCombatMs = m_.Clock.RemainingAtLastTouch - m_.Clock.RemainingMs;
    const int percent = barPercent(m_.Bout, m_.Clock);
    ui::Control& bar = board(ctl::shpNonCombat);
    // The width is set only when the percent changes.
    if (percent != lastBarPercent_) {
        bar.setWidth(barWidth(m_.Lights, percent));
        lastBarPercent_ = percent;
    }
    int state = 0, colour = colour::Off;
    // Above 60000 ms the state is 2 (red), above 45000 it is 1 (yellow), otherwise 0 (off).
    if (m_.Clock.NonCombatMs > 60000) {
        state = 2;
        colour = colour::Red;
    } else if (m_.Clock.NonCombatMs > 45000) {
        state = 1;
        colour = colour::Yellow;
    }
    if (state == m_.Clock.NonCombatState) return;
    // The bar turns yellow or red only while no priority is drawn and the advance is possible.
    if (state != 0 && (m_.Bout.Priority != 0 || !board(ctl::cmdNonCombat).enabled())) return;
    bar.setFillColor(colour);
    m_.Clock.NonCombatState = state;
    m_.roles.packets->SendClientPacket(packet::Clock, packet::NoSound);
}

// Disarms, sounds, zeroes the time and halts, then records the event before the bout or period
// advances.
void BoutClock::expire(int score) {
    m_.roles.program->disarmAtEnd();
    m_.roles.sounds->PlaySound(sound::TimeExpired);
    m_.Clock.RemainingMs = 0;
    // The expiry halts the clock even while a dialog has the scoreboard's commands, so that it
    // acts exactly once.
    if (!m_.Clock.ClockHalted) toggle();
    // Priority time starts only when a priority is drawn and the period count has been passed.
    if (m_.Bout.Priority != 0 && m_.Bout.CurrentPeriod > m_.Bout.NumPeriods) m_.Bout.InPriorityTime = true;
    m_.roles.program->recordEvent();
    // Team mode moves to the next team bout only below bout 9; an individual bout advances its
    // period instead.
    if (m_.Bout.TeamMode) {
        if (m_.Bout.TeamBout < 9) m_.roles.boutDialogs->NextTeamBout();
    } else {
        ++m_.Bout.CurrentPeriod;
    }
    // Stores the current break score, so ClockTick does not then take a break at that score.
    m_.Bout.LastBreakScore = score;
    m_.roles.packets->SendClientPacket(packet::Clock, sound::TimeExpired);
    m_.roles.videoReplay->SendReplayMessage(replay::Score);
}

void BoutClock::showText(const ClockText& text) {
    board(ctl::lblMins).setCaption(text.mins);
    board(ctl::lblColon).setCaption(text.colon);
    board(ctl::lblSecs).setCaption(text.secs);
}

void BoutClock::showRunning() {
    // Whole seconds, truncated: 65999 ms gives 65, which shows as 1:05.
    const int32_t whole = m_.Clock.RemainingMs / 1000;
    m_.Clock.ClockMinutes = whole / 60;
    m_.Clock.ClockSeconds = whole % 60;
    // An expired clock always shows 0:00, whatever RemainingMs holds.
    showText(m_.Clock.TimeExpired ? ClockText{QStringLiteral("0"), QStringLiteral(":"), QStringLiteral("00")}
                                  : runningClockText(m_.Clock.RemainingMs, false));
    const QString joined =
        board(ctl::lblMins).caption() + board(ctl::lblColon).caption() + board(ctl::lblSecs).caption();
    // Replay, packet and event are sent only when the visible text changes.
    if (joined == lastClockText_) return;
    m_.roles.videoReplay->SendReplayMessage(replay::Clock);
    m_.roles.packets->SendClientPacket(packet::Clock, packet::NoSound);
    m_.roles.program->recordEvent();
    lastClockText_ = joined;
}

// Ignored while a dialog holds the scoreboard's commands.
void BoutClock::StartStopClock() {
    if (!m_.Dialogs.ScoreboardActive) return;
    toggle();
}

// Replay and event go out after either branch, including when start() returned early. Clearing the
// undo flags stops a later reset from undoing across a clock change.
void BoutClock::toggle() {
    if (!m_.Clock.ClockHalted)
        halt();
    else
        start();
    m_.roles.videoReplay->SendReplayMessage(replay::Clock);
    m_.roles.program->recordEvent();
    m_.Undo.ResetAllUndoArmed = m_.Undo.ResetTimeUndoArmed = m_.Undo.TeamUndoArmed = false;
}

void BoutClock::halt() {
    // The halted value becomes the base the next start counts down from.
    m_.Clock.RemainingAtStart = m_.Clock.RemainingMs;
    board(ctl::cmdStart_Clock).setCaption(QStringLiteral("Start"));
    m_.Clock.ClockHalted = true;
    m_.Modes.AckPending = false;
    m_.roles.sounds->PlaySound(rules_.sounds.clockOff);
    board(ctl::lblMins).setForeColor(colour::White);
    board(ctl::lblSecs).setForeColor(colour::White);
    if (m_.Modes.SelfStart) {
        board(ctl::lblColon).setForeColor(colour::Blue);
        m_.board.startAckBlink(m_.Bout.Weapon);
    } else {
        board(ctl::lblColon).setForeColor(colour::White);
    }
    m_.roles.packets->SendClientPacket(packet::State, rules_.sounds.clockOff);
    // A rules hook replaces the digit display. Without one, a halt under 10 s that has not expired
    // shows hundredths.
    if (rules_.haltedDigits) {
        rules_.haltedDigits(m_);
    } else if (m_.Clock.RemainingMs < 10000 && !m_.Clock.TimeExpired) {
        showText(hundredthsText(m_.Clock.RemainingMs));
        m_.roles.packets->SendClientPacket(packet::Clock, packet::NoSound);
    }
}

void BoutClock::start() {
    // No start while touch lights show, just after a light reset, or before the expiry re-arms.
    if (m_.Modes.ScoringDisarmed || m_.Lights.AnyLightLit) return;
    // Stamped in the same half-sample units that ClockTick subtracts.
    m_.Clock.ClockStartStamp = int32_t(m_.TimeBase.SampleClock / 2);
    board(ctl::cmdStart_Clock).setCaption(QStringLiteral("Halt"));
    m_.Clock.ClockHalted = false;
    m_.roles.sounds->PlaySound(rules_.sounds.clockOn);
    for (const char* digits : {ctl::lblMins, ctl::lblColon, ctl::lblSecs}) board(digits).setForeColor(colour::Yellow);
    m_.roles.packets->SendClientPacket(packet::State, rules_.sounds.clockOn);
    if (m_.Modes.SelfStart) m_.board.stopAckBlink();
}

// Acts only while halted and while the scoreboard takes commands. A second press in an individual
// bout undoes the reset instead.
void BoutClock::ResetTime() {
    if (!m_.Clock.ClockHalted || !m_.Dialogs.ScoreboardActive) return;
    if (m_.Undo.ResetTimeUndoArmed && !m_.Bout.TeamMode) {
        UndoResetTime();
        return;
    }
    m_.Undo.UndoRemainingAtStart = m_.Clock.RemainingAtStart;
    m_.Undo.UndoRemainingMs = m_.Clock.RemainingMs;
    board(ctl::cmdStart_Clock).setCaption(QStringLiteral("Start"));
    // The priority minute is 60 s unless the bout is over; otherwise the full period length is
    // used.
    m_.Clock.CurrentPeriodLength = (m_.Bout.InPriorityTime && !m_.Bout.BoutOver) ? 60 : m_.Clock.PeriodLength;
    m_.Clock.ClockMinutes = m_.Clock.CurrentPeriodLength / 60;
    m_.Clock.ClockSeconds = m_.Clock.CurrentPeriodLength % 60;
    m_.Clock.TimeExpired = false;
    // All three bases are set together. Example: PeriodLength 180 gives 180000. Setting
    // RemainingAtLastTouch as well starts the bar empty.
    m_.Clock.RemainingMs = m_.Clock.RemainingAtStart = m_.Clock.RemainingAtLastTouch =
        m_.Clock.CurrentPeriodLength * 1000;
    if (rules_.board.nonCombat) {
        board(ctl::shpNonCombat).setWidth(0);
        lastBarPercent_ = 0;
    }
    showText(minutesAndSeconds(m_.Clock.ClockMinutes, m_.Clock.ClockSeconds));
    m_.roles.packets->SendClientPacket(packet::Clock, packet::NoSound);
    // Arms the undo that the next ResetTime or UndoResetTime consumes.
    m_.Undo.ResetTimeUndoArmed = true;
}

// Sets the length and the two digit labels only; TimeExpired, the colon and RemainingAtLastTouch
// are left as they are.
void BoutClock::fullPeriod() {
    ClockState& c = m_.Clock;
    c.CurrentPeriodLength = c.PeriodLength;
    c.ClockMinutes = c.PeriodLength / 60;
    c.ClockSeconds = c.PeriodLength % 60;
    c.RemainingMs = c.RemainingAtStart = c.PeriodLength * 1000;
    const ClockText text = minutesAndSeconds(c.ClockMinutes, c.ClockSeconds);
    board(ctl::lblMins).setCaption(text.mins);
    board(ctl::lblSecs).setCaption(text.secs);
}

void BoutClock::UndoResetTime() {
    m_.Clock.RemainingAtStart = m_.Undo.UndoRemainingAtStart;
    m_.Clock.RemainingMs = m_.Undo.UndoRemainingMs;
    // Example: 95500 ms gives 1 minute and 95 % 60 = 35 seconds.
    m_.Clock.ClockMinutes = m_.Clock.RemainingMs / 60000;
    m_.Clock.ClockSeconds = (m_.Clock.RemainingMs / 1000) % 60;
    m_.Undo.ResetTimeUndoArmed = false;
    const ClockText text = minutesAndSeconds(m_.Clock.ClockMinutes, m_.Clock.ClockSeconds);
    board(ctl::lblMins).setCaption(text.mins);
    board(ctl::lblSecs).setCaption(text.secs);
}

// Wraps keep the digits within range. Example: 1:59.400 plus 1000, minus 60000, gives 60400
// (1:00.4); with whole seconds this becomes 60000.
void BoutClock::addToClock(int32_t add, bool wraps, int32_t wrapBy) {
    m_.Clock.RemainingMs += add;
    if (wraps) m_.Clock.RemainingMs -= wrapBy;
    // A time set by hand may have to drop the fraction of a second the clock was halted at.
    if (rules_.clockSetWholeSeconds) m_.Clock.RemainingMs -= m_.Clock.RemainingMs % 1000;
    // The new time becomes the base for the next start.
    m_.Clock.RemainingAtStart = m_.Clock.RemainingMs;
    const int32_t whole = m_.Clock.RemainingMs / 1000;
    m_.Clock.ClockMinutes = whole / 60;
    m_.Clock.ClockSeconds = whole % 60;
    showText(rules_.clockSetWholeSeconds ? minutesAndSeconds(m_.Clock.ClockMinutes, m_.Clock.ClockSeconds)
                                         : runningClockText(m_.Clock.RemainingMs, m_.Clock.TimeExpired));
    m_.roles.packets->SendClientPacket(packet::Clock, packet::NoSound);
    if (rules_.clockSetReopensBout) m_.Bout.BoutOver = false;
    m_.plat.keyboard->asyncKeyState(platform::vk::Back);
    m_.roles.screen->ParkFocus();
}

void BoutClock::AddClockMinute() {
    if (!m_.Clock.ClockHalted || m_.Dialogs.ReplayActive) return;
    // The wrap is decided from the minutes before the add: at 9 minutes, 10 > 9, so 600000 is
    // taken off and 9:30 becomes 0:30.
    addToClock(60000, m_.Clock.ClockMinutes + 1 > 9, 600000);
}

void BoutClock::AddClockSecond() {
    if (!m_.Clock.ClockHalted || m_.Dialogs.ReplayActive) return;
    addToClock(1000, m_.Clock.ClockSeconds + 1 > 59, 60000);
}

void BoutClock::AddClockTenSeconds() {
    if (!m_.Clock.ClockHalted || m_.Dialogs.ReplayActive) return;
    // Example: at 1:55, 55 + 10 > 59, so 10 s are added and 60 s taken off, giving 1:05.
    addToClock(10000, m_.Clock.ClockSeconds + 10 > 59, 60000);
}

}  // namespace qor
