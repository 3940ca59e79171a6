/*
 * Builds the fixed-length byte packets sent to clients from a LinkState. Each packet starts
 * zero-filled with its type in byte 0. The state, lights and clock packets carry the sequence
 * number in byte 1, then flags packed as bits and single-byte fields. Any value outside 0..255
 * goes out as 0.
 */
#include "links/ClientPackets.h"

namespace qor {

namespace {

// A byte of the packet: values outside 0..255 are sent as 0.
char byteOf(int value) {
    return value >= 0 && value <= 255 ? char(uint8_t(value)) : char(0);
}

// A caption that does not parse as a whole number gives -1, which byteOf then sends as 0.
int scoreValue(const QString& caption) {
    bool ok = false;
    const int v = caption.trimmed().toInt(&ok);
    return ok ? v : -1;
}

QByteArray zeroed(int type, int length) {
    QByteArray p(length, '\0');
    p[0] = char(type);
    return p;
}

}  // namespace

QByteArray StatePacket(const LinkState& s, int soundCue) {
    QByteArray p = zeroed(packet_type::State, 11);
    p[1] = byteOf(s.PacketSeq);
    int flags = 0;
    if (s.ClockHalted) flags |= 1;
    if (s.HitSoundOn) flags |= 2;
    if (s.Priority == -1) flags |= 4;
    if (s.Priority == 1) flags |= 8;
    if (s.CardLeft == 1) flags |= 16;
    if (s.CardLeft == 2) flags |= 32;
    if (s.CardRight == 1) flags |= 64;
    if (s.CardRight == 2) flags |= 128;
    p[2] = byteOf(flags);
    // A sum above 255 is sent as 0, like any other out-of-range byte.
    p[3] = byteOf(s.NumPeriods + 4 * s.TeamBout + (s.SidesFlipped ? 64 : 0) + (s.InPriorityTime ? 128 : 0));
    p[4] = byteOf(scoreValue(s.ScoreLeft));
    p[5] = byteOf(scoreValue(s.ScoreRight));
    p[8] = byteOf(s.Weapon);
    p[9] = byteOf(soundCue);
    return p;
}

QByteArray LightsPacket(const LinkState& s, int soundCue) {
    QByteArray p = zeroed(packet_type::Lights, 5);
    p[1] = byteOf(s.PacketSeq);
    int lights = 0;
    if (s.LeftValidLit) lights |= 1;
    if (s.LeftOffTargetLit) lights |= 2;
    if (s.RightOffTargetLit) lights |= 4;
    if (s.RightValidLit) lights |= 8;
    if (s.LeftBlockingLit) lights |= 16;
    if (s.RightBlockingLit) lights |= 32;
    if (s.LeftFaultLit) lights |= 64;
    if (s.RightFaultLit) lights |= 128;
    p[2] = byteOf(lights);
    p[3] = byteOf(soundCue);
    return p;
}

QByteArray ClockPacket(const LinkState& s, int soundCue) {
    QByteArray p = zeroed(packet_type::Clock, 10);
    p[1] = byteOf(s.PacketSeq);
    // Only the units digit of the minutes is sent. Negative minutes give -1, which goes out as 0.
    p[2] = byteOf(s.ClockMinutes >= 0 ? s.ClockMinutes % 10 : -1);
    p[3] = byteOf(s.ClockSeconds);
    // The part of RemainingMs below whole seconds, in hundredths. For example, 65432 ms at 1:05
    // gives 43. While the clock runs it is cut to tenths, so the same value gives 4.
    int fraction = (s.RemainingMs - s.ClockMinutes * 60000 - s.ClockSeconds * 1000) / 10;
    if (!s.ClockHalted) fraction /= 10;
    p[4] = byteOf(fraction);
    p[5] = byteOf(s.CurrentPeriod);
    p[6] = byteOf(s.ScoringDisarmedShown ? 255 : 0);
    p[7] = byteOf(soundCue);
    p[8] = byteOf(s.NonCombatState);
    return p;
}

QByteArray AuthReplyPacket(const char (&word)[5]) {
    QByteArray p = zeroed(packet_type::AuthReply, 6);
    // Only the first four characters are copied; the fifth, the terminator, is not sent.
    for (int i = 0; i < 4; ++i) p[1 + i] = word[i];
    return p;
}

QByteArray RestPacket(int seconds) {
    QByteArray p = zeroed(packet_type::Rest, 7);
    if (seconds < 0) seconds = 0;
    const auto twoDigits = [](int v) {
        QByteArray t = QByteArray::number(v);
        // Values under 10 get a leading zero, and longer numbers keep only their first two digits.
        // For example, 3725 seconds gives "62" and "05", so the packet reads "62:05".
        return v < 10 ? "0" + t : t.left(2);
    };
    const QByteArray minutes = twoDigits(seconds / 60);
    const QByteArray secs = twoDigits(seconds % 60);
    p[1] = minutes[0];
    p[2] = minutes[1];
    p[3] = ':';
    p[4] = secs[0];
    p[5] = secs[1];
    return p;
}

}  // namespace qor
