// The rules of Tarko2's bout control, and the displays it paints its own way.
#include "tarko/bout/TarkoBout.h"

#include "bout/BoutControl.h"
#include "engine/ClockText.h"
#include "engine/Controls.h"
#include "tarko/engine/TarkoMain.h"

#include <algorithm>

namespace qor::tarko {

namespace {
// The chosen side's priority label.
constexpr int kPriorityLit = 0xFFFF00;
// The lowest score the bout control allows. It equals the snapshot layout's lowest score and the
// lowest bound of "Tarko Points to Lose" (both -99), so live, restored and target scores share one
// range.
constexpr int kLowestScore = -99;
constexpr int kInputWaitMs = 50;
}  // namespace

BoutRules boutRules(TarkoMain& main) {
    BoutRules r;
    // main is captured by reference here and in the game change below. The TarkoMain passed in
    // must outlive these rules and any bout control built from them.
    r.clockStep = [&main] { main.ClockTick(); };
    r.keys = commandKeys();
    r.sounds = {.clockOn = slot::ClockOn,
                .clockOff = slot::ClockOff,
                .scoreLeft = slot::ScoreLeft,
                .scoreRight = slot::ScoreRight,
                .scoreDecrement = slot::ScoreDecrement,
                .timeExpired = slot::TimeExpired,
                .muted = {slot::LeftHit, slot::RightHit, slot::LeftOffTarget, slot::RightOffTarget}};
    // The scoreboard has no non-combativity bar, relay bout label or automatic weapon switch.
    r.board = {.nonCombat = false, .roundLabel = false, .autoWeapon = false};

    r.lowestScore = kLowestScore;
    r.scoresOnlyWhenHalted = false;
    r.flipCarriesPriority = false;
    r.paintPriority = paintPriority;

    r.haltedDigits = showHaltedHundredths;
    r.clockSetWholeSeconds = true;
    r.clockSetReopensBout = false;
    r.resetAllCancelsLightReset = false;
    r.snapshot = snapshotRules();

    r.inputEnabledWaitMs = kInputWaitMs;
    r.pointerOnStart = true;
    r.dialogsPointerOnDefault = true;

    r.priorityChoiceCancels = false;
    r.teamShowsOnePeriod = true;
    r.relayUndoKeepsPriority = true;

    // main.Choice is passed on each call, so the game-change state stays in TarkoMain rather than
    // in the rules.
    r.nextWeapon = [&main](BoutControl& b, BoutParts& m, WeaponChange how) { NextWeapon(b, m, main.Choice, how); };
    r.applyTeamMode = ApplyTeamMode;
    return r;
}

void paintPriority(const Board& board, int priority) {
    auto colourOf = [priority](int side) {
        // Only -1 (left) and 1 (right) name a chosen side. Any other value, such as the 0 that the
        // start state and team mode set, darkens both labels. Example: priority 1 gives the left
        // label Black and the right kPriorityLit.
        if (priority != -1 && priority != 1) return colour::Off;
        return priority == side ? kPriorityLit : colour::Black;
    };
    board(ctl::lblPriority_Left).setForeColor(colourOf(-1));
    board(ctl::lblPriority_Right).setForeColor(colourOf(1));
}

void showHaltedHundredths(BoutParts& m) {
    const ClockState& c = m.Clock;
    // This acts only in the last second before expiry. While any minute or second is left, the
    // clock step's own digits stand.
    if (c.ClockMinutes != 0 || c.ClockSeconds != 0 || c.TimeExpired) return;
    // RemainingMs 437 gives 43, shown as ".43". RemainingMs 5 gives 0, which the max below shows
    // as "01".
    const int hundredths = c.RemainingMs / 10;
    // Compared before a last hundredth is made 01, so a clock already showing 00 stays.
    if (twoDigits(hundredths) == m.board(ctl::lblSecs).caption()) return;
    m.board(ctl::lblColon).setCaption(QStringLiteral("."));
    m.board(ctl::lblSecs).setCaption(twoDigits(std::max(hundredths, 1)));
}

}  // namespace qor::tarko
