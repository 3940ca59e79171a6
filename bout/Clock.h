// The bout clock: it counts the period down on the scoring box's sample clock, shows the time,
// fills the non-combativity bar, takes the break at 5 or 8 and ends the period.
#pragma once

#include "bout/BoutParts.h"
#include "bout/BoutRules.h"
#include "engine/ClockText.h"

namespace qor {

class BoutClock {
public:
    BoutClock(const BoutParts& parts, const BoutRules& rules) : m_(parts), rules_(rules) {}

    void ClockTick();
    bool SetTimeExpired(int32_t remainingMs);
    void StartStopClock();
    void ResetTime();
    void UndoResetTime();
    void AddClockMinute();
    void AddClockSecond();
    void AddClockTenSeconds();
    // Halts a running clock whatever dialog is open.
    void haltAtEnd() {
        if (!m_.Clock.ClockHalted) toggle();
    }

    // The time back to a full period, halted (the switch to team mode in the priority minute):
    // the period length and the two digit labels.
    void fullPeriod();
    // Writes the three clock labels.
    void showText(const ClockText& text);
    // The share of the non-combativity bar in percent: the fencing time over a minute, rounded
    // with halves to even, within 0 and 100; 0 in an individual bout of one period. And the bar's
    // width for a share.
    static int barPercent(const BoutState& bout, const ClockState& clock);
    static int barWidth(const LightsState& lights, int percent);

private:
    // Halting and starting as the start button does, without asking whether the scoreboard takes
    // commands: the break and the expiry halt the clock whatever dialog is open.
    void halt();
    void start();
    void toggle();
    int breakScore() const;
    void takeBreak(int score);
    void updateNonCombatBar();
    void expire(int score);
    void showRunning();
    void addToClock(int32_t add, bool wraps, int32_t wrapBy);
    ui::Control& board(const char* name) { return m_.board(name); }

    BoutParts m_;
    const BoutRules& rules_;
    QString lastClockText_;
    int lastBarPercent_ = 0;
};

}  // namespace qor
