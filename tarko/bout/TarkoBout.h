// Tarko2's bout control: the shared bout control (bout/) with the rules of the three games. What
// differs only by a value is a value of the rules; the game change, the team-mode switch, the
// command keys and two displays are Tarko2's own, here.
#pragma once

#include "bout/BoutRules.h"
#include "tarko/engine/TarkoParts.h"

namespace qor {
class Board;
}

namespace qor::tarko {

class TarkoMain;

// The rules Tarko2's bout control is built with; its clock step is the program's own.
BoutRules boutRules(TarkoMain& main);

// What the bout snapshot holds ("status.tkz") and what the factory reset sets.
SnapshotRules snapshotRules();

// The command keys of the scoreboard.
keys::Table commandKeys();

// The game change: "Tarko!", "Zelvan", "Morvex" and round again. "Tarko!" has no relay, and the
// operator's change to it one period; the relay that change switched off comes back with the
// operator's next change to "Zelvan". A restored bout keeps its own periods and its mode.
void NextWeapon(BoutControl& b, BoutParts& m, GameChoiceState& choice, WeaponChange how);

// Team mode from the "Team" box; "Tarko!" refuses it. Switching it on keeps the relay bout.
void ApplyTeamMode(BoutControl& b, BoutParts& m);

// The priority labels: the chosen side's lit, the other's black on the black scoreboard, both
// dark grey without priority.
void paintPriority(const Board& board, int priority);

// A halt in the last second shows the hundredths left (at least 01) after a point.
void showHaltedHundredths(BoutParts& m);

}  // namespace qor::tarko
