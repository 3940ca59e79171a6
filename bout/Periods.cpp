// The periods of an individual bout: the period display and the period advance of the
// "No Combat" button.
#include "bout/BoutControl.h"

#include "engine/Controls.h"

#include <algorithm>

namespace qor {

namespace {

constexpr const char* kPeriodOptions[3] = {ctl::optPeriods1, ctl::optPeriods2, ctl::optPeriods3};
constexpr int kCyan = 0xFFFF00;
constexpr int kPriorityMinuteMs = 60000;

}  // namespace

void BoutControl::UpdatePeriods() {
    if (rules_.teamShowsOnePeriod && m_.Bout.TeamMode) {
        // The relay is one period; selecting its option redraws the display through its handler.
        m_.Bout.NumPeriods = 1;
        m_.board(ctl::optPeriods1).setValue(1);
        for (const char* option : kPeriodOptions) m_.board(option).setForeColor(colour::Off);
        return;
    }
    for (int i = 0; i < 3; ++i)
        if (m_.board(kPeriodOptions[i]).value()) m_.Bout.NumPeriods = i + 1;

    // White the period that runs, cyan those still to come, dark grey the rest. Period 1 is never
    // cyan, and in team mode (period 0) none is white.
    for (const char* option : kPeriodOptions) m_.board(option).setForeColor(colour::Off);
    if (m_.Bout.NumPeriods >= 2 && m_.Bout.CurrentPeriod < 2) m_.board(ctl::optPeriods2).setForeColor(kCyan);
    if (m_.Bout.NumPeriods == 3 && m_.Bout.CurrentPeriod < 3) m_.board(ctl::optPeriods3).setForeColor(kCyan);
    if (m_.Bout.CurrentPeriod >= 1 && m_.Bout.CurrentPeriod <= 3)
        m_.board(kPeriodOptions[m_.Bout.CurrentPeriod - 1]).setForeColor(colour::White);

    if (rules_.board.nonCombat) {
        m_.board(ctl::cmdNonCombat).setEnabled(nonCombatAllowed());
        m_.board(ctl::shpNonCombat).setWidth(
            BoutClock::barWidth(m_.Lights, BoutClock::barPercent(m_.Bout, m_.Clock)));
    }

    m_.roles.packets->SendClientPacket(packet::State, packet::NoSound);
    m_.roles.packets->SendClientPacket(packet::Clock, packet::NoSound);
    m_.roles.videoReplay->SendReplayMessage(replay::Score);
}

bool BoutControl::nonCombatAllowed() const {
    const BoutState& b = m_.Bout;
    if (b.NumPeriods > 1) return b.Priority == 0;
    if (b.TeamMode) return b.TeamBout != 9 || b.Priority == 0;
    return false;
}

void BoutControl::AdvancePeriod() {
    if (m_.Bout.Priority != 0) return;

    auto fullTime = [this](int32_t ms) {
        m_.Clock.TimeExpired = false;
        m_.Clock.RemainingMs = m_.Clock.RemainingAtStart = m_.Clock.RemainingAtLastTouch = ms;
        m_.board(ctl::shpNonCombat).setWidth(0);
    };
    auto priorityMinute = [&] {
        ChoosePriority();
        fullTime(kPriorityMinuteMs);
        m_.Clock.CurrentPeriodLength = kPriorityMinuteMs / 1000;
        m_.Clock.ClockMinutes = 1;
        m_.Clock.ClockSeconds = 0;
        clock_.showText(minutesAndSeconds(1, 0));
        m_.Bout.BoutOver = false;
    };

    if (m_.Bout.TeamMode) {
        if (m_.Bout.TeamBout < 9) {
            // Moves on rather than undoing, and with the bout over the relay's time reset gives the
            // full period length even in a priority minute.
            m_.Bout.BoutOver = true;
            m_.Undo.TeamUndoArmed = false;
            NextTeamBout();
        } else if (m_.Bout.TeamBout == 9) {
            priorityMinute();
        }
    } else if (m_.Bout.NumPeriods >= 2) {
        // One period has nothing to advance to.
        if (m_.Bout.CurrentPeriod < m_.Bout.NumPeriods) {
            m_.Bout.CurrentPeriod = std::min(m_.Bout.CurrentPeriod + 1, m_.Bout.NumPeriods);
            UpdatePeriods();
            m_.Clock.CurrentPeriodLength = m_.Clock.PeriodLength;
            m_.Clock.ClockMinutes = m_.Clock.PeriodLength / 60;
            m_.Clock.ClockSeconds = m_.Clock.PeriodLength % 60;
            fullTime(m_.Clock.PeriodLength * 1000);
            clock_.showText(minutesAndSeconds(m_.Clock.ClockMinutes, m_.Clock.ClockSeconds));
            m_.Bout.BoutOver = false;
        } else {
            priorityMinute();
        }
    }
    m_.roles.screen->ParkFocus();
}

}  // namespace qor
