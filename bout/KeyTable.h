// The scoreboard's command table as rows of data: a key, when it acts, and its command. Each
// program has a table of its own (qor2's is in bout/Commands.cpp); the commands of the rows are
// here, for every table.
#pragma once

#include <span>

class QRect;

namespace qor {

class BoutControl;
struct BoutParts;

namespace ui {
class Control;
}

namespace keys {

// When a row acts.
enum class When {
    Any,         // whenever the scoreboard is active
    Halted,      // only while the clock is halted
    Individual,  // only outside team mode
};

using Action = void (*)(BoutControl& b, BoutParts& m);

struct Command {
    int key;
    When when;
    Action action;
};

// A program's table: the rows that act with the Backspace modifier armed, and the others. A key
// without a row does nothing.
struct Table {
    std::span<const Command> backspace;
    std::span<const Command> plain;
};

// qor2's table.
Table qorTable();

// The row of a key in one layer of a table; nullptr when it has none.
const Command* find(std::span<const Command> layer, int key);

// The code of function key Fn.
constexpr int fkey(int n) {
    return 0x70 + n - 1;
}

// ---- the commands ---------------------------------------------------------------------------
// The clock.
void startStopClock(BoutControl& b, BoutParts& m);
void addClockMinute(BoutControl& b, BoutParts& m);
void addClockSecond(BoutControl& b, BoutParts& m);
void addClockTenSeconds(BoutControl& b, BoutParts& m);
// T: the relay's reset in team mode, else Reset Time. G: the next relay bout in team mode, else
// Reset All.
void resetTeamOrTime(BoutControl& b, BoutParts& m);
void nextBoutOrResetAll(BoutControl& b, BoutParts& m);
// Scores, cards, the weapon (game) and the sides.
void scoreLeftUp(BoutControl& b, BoutParts& m);
void scoreRightUp(BoutControl& b, BoutParts& m);
void scoreLeftDown(BoutControl& b, BoutParts& m);
void scoreRightDown(BoutControl& b, BoutParts& m);
void cycleCardLeft(BoutControl& b, BoutParts& m);
void cycleCardRight(BoutControl& b, BoutParts& m);
void nextWeapon(BoutControl& b, BoutParts& m);
void flipSides(BoutControl& b, BoutParts& m);
// The periods: 1, 2 or 3 periods by their option button; E the next count (after 3 comes 1).
void onePeriod(BoutControl& b, BoutParts& m);
void twoPeriods(BoutControl& b, BoutParts& m);
void threePeriods(BoutControl& b, BoutParts& m);
void nextPeriodCount(BoutControl& b, BoutParts& m);
// 0: the "Team" box set from the mode, so that the key always switches it.
void switchTeamMode(BoutControl& b, BoutParts& m);
// The light display, the mute, self-start, the automatic scoring box, the volume.
void toggleBigLights(BoutControl& b, BoutParts& m);
void toggleInfoDisplay(BoutControl& b, BoutParts& m);
void toggleMute(BoutControl& b, BoutParts& m);
void toggleSelfStart(BoutControl& b, BoutParts& m);
void toggleAutoScore(BoutControl& b, BoutParts& m);
void volumeUp(BoutControl& b, BoutParts& m);
void volumeDown(BoutControl& b, BoutParts& m);
// The pointer jumps to the "+" button of the other half of the scoreboard.
void jumpPointer(BoutControl& b, BoutParts& m);
// Replay, the keyboard help page, the confirm dialog for the quit and for the program switch.
void runReplay(BoutControl& b, BoutParts& m);
void keyboardHelp(BoutControl& b, BoutParts& m);
void confirmQuit(BoutControl& b, BoutParts& m);
void confirmProgramSwitch(BoutControl& b, BoutParts& m);
// The rest timers: one, three and ten minutes.
void oneMinuteRest(BoutControl& b, BoutParts& m);
void threeMinuteRest(BoutControl& b, BoutParts& m);
void tenMinuteRest(BoutControl& b, BoutParts& m);

// Changing a box's value runs its click handler, which does the work: ticked becomes unticked,
// anything else ticked.
void toggleBox(ui::Control& box);
// A control's rectangle on the screen (empty for a control without a widget), and its centre
// with the halves rounded toward zero.
QRect screenRect(ui::Control& c);
void centreOf(ui::Control& c, int& x, int& y);

}  // namespace keys
}  // namespace qor
