#include "bout/Clock.h"

#include <algorithm>
#include <cmath>

namespace qor {

namespace {
constexpr int kNoBreak = -1;
}

bool BoutClock::SetTimeExpired(int32_t remainingMs) {
    m_.TimeExpired = remainingMs <= 0;
    return m_.TimeExpired;
}

int BoutClock::breakScore() const {
    if (m_.TeamMode) return kNoBreak;
    const bool breakAt = m_.ScoreboardForm && m_.ScoreboardForm->ctl("chkBreakAt").value() == 1;
    if (!breakAt) return m_.Weapon == weapon::Sabre ? 8 : kNoBreak;
    switch (m_.NumPeriods) {
    case 2: return (m_.LastBreakScore == 0 || m_.LastBreakScore == 5) ? 5 : kNoBreak;
    case 3: return 8;
    default: return kNoBreak;
    }
}

void BoutClock::ClockTick() {
    m_.ServiceTimers();
    if (m_.ended()) return;
    const int score = breakScore();
    m_.plat.pump->processEvents();
    if (m_.ended()) return;

    if (score != m_.LastBreakScore && score != kNoBreak) {
        const QString text = QString::number(score);
        if (board("lblScore_Left").caption() == text || board("lblScore_Right").caption() == text) takeBreak(score);
    }
    if (m_.ClockHalted) return;

    m_.RemainingMs = m_.RemainingAtStart - (int32_t(m_.SampleClock / 2) - m_.ClockStartStamp);
    SetTimeExpired(m_.RemainingMs);
    if (m_.RemainingMs < 1) m_.RemainingMs = 0;

    updateNonCombatBar();
    if (m_.TimeExpired) expire(score);
    showRunning();
}

void BoutClock::takeBreak(int score) {
    if (!m_.ClockHalted) toggle();
    ++m_.CurrentPeriod;
    m_.bout->UpdatePeriods();
    m_.devices->PlaySound(sound::TimeExpired);
    ResetTime();
    m_.bout->ShowRestPeriod();
    m_.recordEvent();
    m_.LastBreakScore = score;
}

int BoutClock::barPercent(const QorMain& m) {
    if (!m.TeamMode && m.NumPeriods == 1) return 0;
    // Time added by hand can lie beyond the last touch; the bar then stays empty.
    return int(std::clamp(std::nearbyint(m.NonCombatMs / 600.0), 0.0, 100.0));
}

int BoutClock::barWidth(const QorMain& m, int percent) {
    return int(std::lround(percent * m.NonCombatWidth / 100.0));
}

void BoutClock::updateNonCombatBar() {
    m_.NonCombatMs = m_.RemainingAtLastTouch - m_.RemainingMs;
    const int percent = barPercent(m_);
    ui::Control& bar = board("shpNonCombat");
    if (percent != lastBarPercent_) {
        bar.setWidth(barWidth(m_, percent));
        lastBarPercent_ = percent;
    }
    int state = 0, colour = colour::Off;
    if (m_.NonCombatMs > 60000) {
        state = 2;
        colour = colour::Red;
    } else if (m_.NonCombatMs > 45000) {
        state = 1;
        colour = colour::Yellow;
    }
    if (state == m_.NonCombatState) return;
    // The bar turns yellow or red only while no priority is drawn and the advance is possible.
    if (state != 0 && (m_.Priority != 0 || !board("cmdNonCombat").enabled())) return;
    bar.setFillColor(colour);
    m_.NonCombatState = state;
    m_.links->SendClientPacket(packet::Clock, packet::NoSound);
}

void BoutClock::expire(int score) {
    board("lblColon").setCaption(QStringLiteral(":"));
    m_.ScoringDisarmedShown = true;
    m_.ExpiryTimer.arm();
    board("lblScoringDisarmed").setVisible(true);
    board("lblScoringDisarmed").raise();
    m_.ScoringDisarmed = true;
    m_.devices->PlaySound(sound::TimeExpired);
    m_.RemainingMs = 0;
    // The expiry halts the clock even while a dialog has the scoreboard's commands, so that it
    // acts exactly once.
    if (!m_.ClockHalted) toggle();
    if (m_.Priority != 0 && m_.CurrentPeriod > m_.NumPeriods) m_.InPriorityTime = true;
    m_.recordEvent();
    if (m_.TeamMode) {
        if (m_.TeamBout < 9) m_.bout->NextTeamBout();
    } else {
        ++m_.CurrentPeriod;
    }
    m_.LastBreakScore = score;
    m_.links->SendClientPacket(packet::Clock, sound::TimeExpired);
    m_.links->SendReplayMessage(replay::Score);
}

void BoutClock::showText(const ClockText& text) {
    board("lblMins").setCaption(text.mins);
    board("lblColon").setCaption(text.colon);
    board("lblSecs").setCaption(text.secs);
}

void BoutClock::showRunning() {
    const int32_t whole = m_.RemainingMs / 1000;
    m_.ClockMinutes = whole / 60;
    m_.ClockSeconds = whole % 60;
    showText(m_.TimeExpired ? ClockText{QStringLiteral("0"), QStringLiteral(":"), QStringLiteral("00")}
                            : runningClockText(m_.RemainingMs, false));
    const QString joined =
        board("lblMins").caption() + board("lblColon").caption() + board("lblSecs").caption();
    if (joined == lastClockText_) return;
    m_.links->SendReplayMessage(replay::Clock);
    m_.links->SendClientPacket(packet::Clock, packet::NoSound);
    m_.recordEvent();
    lastClockText_ = joined;
}

void BoutClock::StartStopClock() {
    if (!m_.ScoreboardActive) return;
    toggle();
}

void BoutClock::toggle() {
    if (!m_.ClockHalted)
        halt();
    else
        start();
    m_.links->SendReplayMessage(replay::Clock);
    m_.recordEvent();
    m_.ResetAllUndoArmed = m_.ResetTimeUndoArmed = m_.TeamUndoArmed = false;
}

void BoutClock::halt() {
    m_.RemainingAtStart = m_.RemainingMs;
    board("cmdStart_Clock").setCaption(QStringLiteral("Start"));
    m_.ClockHalted = true;
    m_.AckPending = false;
    m_.devices->PlaySound(sound::ClockOff);
    board("lblMins").setForeColor(colour::White);
    board("lblSecs").setForeColor(colour::White);
    if (m_.SelfStart) {
        board("lblColon").setForeColor(colour::Blue);
        if (m_.Weapon != weapon::Epee) board("TimerAckTch").setEnabled(true);
    } else {
        board("lblColon").setForeColor(colour::White);
    }
    m_.links->SendClientPacket(packet::State, sound::ClockOff);
    if (m_.RemainingMs < 10000 && !m_.TimeExpired) {
        showText(hundredthsText(m_.RemainingMs));
        m_.links->SendClientPacket(packet::Clock, packet::NoSound);
    }
}

void BoutClock::start() {
    // No start while touch lights show, just after a light reset, or before the expiry re-arms.
    if (m_.ScoringDisarmed || m_.AnyLightLit) return;
    m_.ClockStartStamp = int32_t(m_.SampleClock / 2);
    board("cmdStart_Clock").setCaption(QStringLiteral("Halt"));
    m_.ClockHalted = false;
    m_.devices->PlaySound(sound::ClockOn);
    for (const char* digits : {"lblMins", "lblColon", "lblSecs"}) board(digits).setForeColor(colour::Yellow);
    m_.links->SendClientPacket(packet::State, sound::ClockOn);
    if (m_.SelfStart) {
        board("TimerAckTch").setEnabled(false);
        board("cmdScore_Left_Up").setBackColor(ui::kButtonFace);
        board("cmdScore_Right_Up").setBackColor(ui::kButtonFace);
    }
}

void BoutClock::ResetTime() {
    if (!m_.ClockHalted || !m_.ScoreboardActive) return;
    if (m_.ResetTimeUndoArmed && !m_.TeamMode) {
        UndoResetTime();
        return;
    }
    m_.UndoRemainingAtStart = m_.RemainingAtStart;
    m_.UndoRemainingMs = m_.RemainingMs;
    board("cmdStart_Clock").setCaption(QStringLiteral("Start"));
    m_.CurrentPeriodLength = (m_.InPriorityTime && !m_.BoutOver) ? 60 : m_.PeriodLength;
    m_.ClockMinutes = m_.CurrentPeriodLength / 60;
    m_.ClockSeconds = m_.CurrentPeriodLength % 60;
    m_.TimeExpired = false;
    m_.RemainingMs = m_.RemainingAtStart = m_.RemainingAtLastTouch = m_.CurrentPeriodLength * 1000;
    board("shpNonCombat").setWidth(0);
    lastBarPercent_ = 0;
    showText(minutesAndSeconds(m_.ClockMinutes, m_.ClockSeconds));
    m_.links->SendClientPacket(packet::Clock, packet::NoSound);
    m_.ResetTimeUndoArmed = true;
}

void BoutClock::UndoResetTime() {
    m_.RemainingAtStart = m_.UndoRemainingAtStart;
    m_.RemainingMs = m_.UndoRemainingMs;
    m_.ClockMinutes = m_.RemainingMs / 60000;
    m_.ClockSeconds = (m_.RemainingMs / 1000) % 60;
    m_.ResetTimeUndoArmed = false;
    const ClockText text = minutesAndSeconds(m_.ClockMinutes, m_.ClockSeconds);
    board("lblMins").setCaption(text.mins);
    board("lblSecs").setCaption(text.secs);
}

void BoutClock::addToClock(int32_t add, bool wraps, int32_t wrapBy) {
    m_.RemainingMs += add;
    if (wraps) m_.RemainingMs -= wrapBy;
    m_.RemainingAtStart = m_.RemainingMs;
    const int32_t whole = m_.RemainingMs / 1000;
    m_.ClockMinutes = whole / 60;
    m_.ClockSeconds = whole % 60;
    showText(runningClockText(m_.RemainingMs, m_.TimeExpired));
    m_.links->SendClientPacket(packet::Clock, packet::NoSound);
    m_.BoutOver = false;
    m_.plat.keyboard->asyncKeyState(platform::vk::Back);
    m_.screens->ParkFocus();
}

void BoutClock::AddClockMinute() {
    if (!m_.ClockHalted || m_.ReplayActive) return;
    addToClock(60000, m_.ClockMinutes + 1 > 9, 600000);
}

void BoutClock::AddClockSecond() {
    if (!m_.ClockHalted || m_.ReplayActive) return;
    addToClock(1000, m_.ClockSeconds + 1 > 59, 60000);
}

void BoutClock::AddClockTenSeconds() {
    if (!m_.ClockHalted || m_.ReplayActive) return;
    addToClock(10000, m_.ClockSeconds + 10 > 59, 60000);
}

}  // namespace qor
