/*
 * Builds the byte frames of the video-replay link from a LinkState snapshot. Each builder packs
 * its fields as single ASCII characters between SOH, DC3 or DC4, STX and EOT control bytes, so
 * every frame of a kind has a fixed length. ReplayFrame maps a kind number to its builder and
 * yields an empty array for any other number; callers treat an empty array as nothing to send.
 */
#include "links/ReplayFrames.h"

#include <algorithm>

namespace qor {

namespace {

constexpr char SOH = 1, STX = 2, EOT = 4, DC3 = 19, DC4 = 20;

char flag(bool on) {
    return on ? '1' : '0';
}

// The first decimal digit of a number that is not negative.
char firstDigit(int v) {
    // Negative values count as 0 and only the leading digit is kept: 12 gives '1', and -3 gives
    // '0'.
    return QByteArray::number(std::max(v, 0)).at(0);
}

QByteArray twoDigits(int v) {
    // Clamped to 0..99 and zero-padded, so the field is always two characters: 7 gives "07" and
    // 150 gives "99".
    v = std::clamp(v, 0, 99);
    return v < 10 ? "0" + QByteArray::number(v) : QByteArray::number(v);
}

// A score caption as two characters: a leading "0" when it is shorter; then its first and last.
QByteArray scoreChars(const QString& caption) {
    QByteArray t = caption.toLatin1();
    // Anything outside printable ASCII becomes '?', so a caption cannot put a control byte inside
    // the frame.
    for (char& c : t)
        if (uchar(c) < 32 || uchar(c) > 126) c = '?';
    // Examples: "7" gives "07", "" gives "00", and "123" gives "13".
    if (t.size() < 2) t = QByteArray(2 - t.size(), '0') + t;
    return QByteArray{} + t.front() + t.back();
}

QByteArray cardField(int card) {
    // Five characters "0a0b0", where card 1 sets a and card 2 sets b: card 2 gives "00010", and
    // any other value gives "00000".
    return QByteArray{} + '0' + flag(card == 1) + '0' + flag(card == 2) + '0';
}

}  // namespace

QByteArray ReplayLights(const LinkState& s) {
    // R and the lower-case w carry the left side's lamps, and G and W carry the right side's. Two
    // control bytes, four letters, four flags and EOT make the 11 bytes.
    return QByteArray{} + SOH + DC4 + 'R' + flag(s.LeftValidLit) + 'G' + flag(s.RightValidLit) + 'W' +
           flag(s.RightOffTargetLit) + 'w' + flag(s.LeftOffTargetLit) + EOT;
}

QByteArray ReplayClock(const LinkState& s) {
    QByteArray time;
    const int32_t remaining = std::max(s.RemainingMs, 0);
    // Above 9999 ms the clock shows minutes and seconds, such as "3:05"; below that, it shows
    // seconds and hundredths.
    if (remaining > 9999) {
        time = QByteArray{} + firstDigit(s.ClockMinutes) + ':' + twoDigits(s.ClockSeconds);
    } else {
        const int seconds = std::clamp(s.ClockSeconds, 0, 9);
        // Example: remaining 7345 with ClockSeconds 7 gives "7.34", because (7345 - 7000) / 10 =
        // 34.
        time = QByteArray{} + char('0' + seconds) + '.' + twoDigits((remaining - seconds * 1000) / 10);
    }
    // 'N' marks a halted clock and 'R' a running one. The time field is four characters, so the
    // frame is 10 bytes.
    return QByteArray{} + SOH + DC3 + (s.ClockHalted ? 'N' : 'R') + STX + ' ' + time + EOT;
}

QByteArray ReplayScore(const LinkState& s) {
    char period = firstDigit(s.TeamMode ? s.TeamBout : s.CurrentPeriod);
    // Priority time replaces the period digit with 'X'.
    if (s.InPriorityTime) period = 'X';
    const char priority = s.Priority == 1 ? '1' : s.Priority == -1 ? '2' : '0';
    // The right fencer's score comes first, so right "7" and left "15" give "07:15".
    return QByteArray{} + SOH + DC3 + 'D' + STX + scoreChars(s.ScoreRight) + ':' + scoreChars(s.ScoreLeft) +
           STX + cardField(s.CardRight) + STX + cardField(s.CardLeft) + STX + priority + STX + period + STX +
           "  " + EOT;
}

QByteArray ReplayInfo(const LinkState& s) {
    const char weapon = s.Weapon == 1 ? '1' : s.Weapon == 2 ? '2' : '3';
    QByteArray f = QByteArray{} + SOH + DC3 + 'I' + STX + '0' + STX + weapon + STX + '0' + STX + '0' + EOT;
    // A NUL byte follows EOT, making the frame 13 bytes.
    f.append('\0');
    return f;
}

QByteArray ReplayNameLeft() {
    return QByteArray{} + SOH + DC3 + 'N' + 'L' + STX + STX + STX + EOT;
}

QByteArray ReplayNameRight() {
    return QByteArray{} + SOH + DC3 + 'N' + 'R' + STX + STX + STX + EOT;
}

QByteArray ReplayMC() {
    return QByteArray{} + SOH + DC3 + 'M' + 'C' + STX + STX + STX + STX + EOT;
}

QByteArray ReplayFrame(int kind, const LinkState& s) {
    switch (kind) {
    case replay_kind::Lights: return ReplayLights(s);
    case replay_kind::Clock: return ReplayClock(s);
    case replay_kind::Score: return ReplayScore(s);
    case replay_kind::Info: return ReplayInfo(s);
    case replay_kind::NameLeft: return ReplayNameLeft();
    case replay_kind::NameRight: return ReplayNameRight();
    case replay_kind::MC: return ReplayMC();
    default: return {};
    }
}

}  // namespace qor
