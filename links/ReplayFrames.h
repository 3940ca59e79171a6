// The framed ASCII messages of the video-replay link. A frame is SOH, then DC4 (the lights) or DC3
// (all others), a letter code and fields separated by STX, ended by EOT.
#pragma once

#include "links/LinkState.h"

#include <QByteArray>

namespace qor {

namespace replay_kind {
constexpr int Lights = 1, Clock = 2, Score = 3, Info = 4, NameLeft = 5, NameRight = 6, MC = 7;
}

QByteArray ReplayLights(const LinkState& s);     // kind 1, 11 bytes
QByteArray ReplayClock(const LinkState& s);      // kind 2, 10 bytes
QByteArray ReplayScore(const LinkState& s);      // kind 3, 29 bytes
QByteArray ReplayInfo(const LinkState& s);       // kind 4, 13 bytes
QByteArray ReplayNameLeft();                     // kind 5, 8 bytes (no names are kept)
QByteArray ReplayNameRight();                    // kind 6, 8 bytes
QByteArray ReplayMC();                           // kind 7, 9 bytes
// The frame of a kind 1 to 7; empty for any other kind.
QByteArray ReplayFrame(int kind, const LinkState& s);

}  // namespace qor
