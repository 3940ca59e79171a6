// How the scoreboard writes the bout clock: minutes without a leading zero, a colon and two-digit
// seconds; in the last ten seconds whole seconds, a point and tenths (or hundredths when halted).
#pragma once

#include <QString>

#include <cstdint>

namespace qor {

struct ClockText {
    QString mins, colon, secs;
    QString joined() const { return mins + colon + secs; }
};

// Minutes as shown: 2 shows as "2", 10 as "10".
QString minutesText(int minutes);
QString twoDigits(int n);
// Minutes and seconds of a time: "3", ":", "00".
ClockText minutesAndSeconds(int minutes, int seconds);
// The running display of a time left: M:SS, or in the last ten seconds S.t with tenths.
// An expired clock shows M:SS.
ClockText runningClockText(int32_t remainingMs, bool expired);
// The halted display in the last ten seconds: S.hh with hundredths.
ClockText hundredthsText(int32_t remainingMs);

}  // namespace qor
