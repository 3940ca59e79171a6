// The packets the scoreboard sends to every networked display (and network remote). Every packet
// is a byte array whose first byte is its type and whose last byte is 0; bytes not named are 0.
// A value a byte cannot hold (a score caption that is no number, a negative fraction, anything
// above 255) is sent as 0.
#pragma once

#include "links/LinkState.h"

#include <QByteArray>

namespace qor {

namespace packet_type {
constexpr int KeepAlive = 1, State = 2, Lights = 3, Clock = 4, AuthReply = 5, Rest = 7;
}

// The first byte of a client's message: a request for the whole state, or remote commands.
constexpr char kStatusRequest = char(0xFF);
constexpr char kRemoteCommand = char(0x01);

// Type 2, 11 bytes: flags, periods, scores, weapon and the sound cue.
QByteArray StatePacket(const LinkState& s, int soundCue);
// Type 3, 5 bytes: the eight lamps.
QByteArray LightsPacket(const LinkState& s, int soundCue);
// Type 4, 10 bytes: the clock as shown, the period, the disarmed display and the non-combativity bar.
QByteArray ClockPacket(const LinkState& s, int soundCue);
// Type 5, 6 bytes: "Okay", "Nope" or "Cant".
QByteArray AuthReplyPacket(const char (&word)[5]);
// Type 7, 7 bytes: the rest countdown as "MM:SS".
QByteArray RestPacket(int seconds);

}  // namespace qor
