// How the bout clock is written on the scoreboard: one formatter for every place that shows it.
#pragma once

#include "engine/QorMain.h"

#include <QString>

namespace qor::clockdisplay {

// Minutes in full, without a leading zero: 3 reads "3", 10 reads "10".
QString minutes(int minutes);
// Seconds (or hundredths) as two digits: 5 reads "05".
QString twoDigits(int value);
// Shows minutes and seconds with the ":" separator; each label is written only when it changes.
void showTime(QorMain& m, int minutes, int seconds);

// The share of the non-combativity bar, in percent: NonCombatMs over 60 s, rounded with halves to
// even, within 0 and 100; always 0 in an individual bout of one period.
int nonCombatPercent(const QorMain& m);
// Sets the bar's width for a percentage of its full width.
void showNonCombatBar(QorMain& m, int percent);

}  // namespace qor::clockdisplay
