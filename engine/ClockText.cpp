/*
 * Formats the milliseconds left on the bout clock into the three pieces the scoreboard shows,
 * switching to tenths or hundredths below ten seconds.
 */
#include "engine/ClockText.h"

namespace qor {

QString minutesText(int minutes) {
    return QString::number(minutes);
}

QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

ClockText minutesAndSeconds(int minutes, int seconds) {
    return {minutesText(minutes), QStringLiteral(":"), twoDigits(seconds)};
}

ClockText runningClockText(int32_t remainingMs, bool expired) {
    const int32_t whole = remainingMs / 1000;
    const int minutes = whole / 60;
    const int seconds = whole % 60;
    // Example: 9500 ms running gives "9", ".", "5"; 10000 ms gives "0", ":", "10"; 9500 ms expired
    // gives "0", ":", "09".
    if (seconds > 9 || minutes != 0 || expired) return minutesAndSeconds(minutes, seconds);
    return {QString::number(seconds), QStringLiteral("."), QString::number((remainingMs % 1000) / 100)};
}

ClockText hundredthsText(int32_t remainingMs) {
    const int32_t whole = remainingMs / 1000;
    // Example: 4567 ms gives "4", ".", "56".
    return {QString::number(whole), QStringLiteral("."), twoDigits((remainingMs - whole * 1000) / 10)};
}

}  // namespace qor
