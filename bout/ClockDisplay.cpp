#include "bout/ClockDisplay.h"

#include <algorithm>
#include <cmath>

namespace qor::clockdisplay {

QString minutes(int value) {
    return QString::number(value);
}

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

void showTime(QorMain& m, int mins, int secs) {
    m.board("lblMins").setCaption(minutes(mins));
    m.board("lblSecs").setCaption(twoDigits(secs));
    m.board("lblColon").setCaption(QStringLiteral(":"));
}

int nonCombatPercent(const QorMain& m) {
    if (!m.TeamMode && m.NumPeriods == 1) return 0;
    const double percent = std::nearbyint(m.NonCombatMs / 600.0);
    // Time set by hand can make the fencing time negative; the bar then stays empty.
    return int(std::clamp(percent, 0.0, 100.0));
}

void showNonCombatBar(QorMain& m, int percent) {
    m.board("shpNonCombat").setWidth(int(std::nearbyint(percent / 100.0 * m.NonCombatWidth)));
}

}  // namespace qor::clockdisplay
