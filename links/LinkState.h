// What the network links read of the scoreboard: the bout as the packets to the networked
// displays and the frames to the video-replay system show it. The program fills it from its state
// each time a packet or frame is built.
#pragma once

#include <QString>

#include <cstdint>

namespace qor {

struct LinkState {
    int PacketSeq = 0;  // sequence byte of the box's latest report: the displays' change counter

    // Clock.
    bool ClockHalted = true;
    int32_t RemainingMs = 180000;
    int ClockMinutes = 3;
    int ClockSeconds = 0;
    bool ScoringDisarmedShown = false;
    int NonCombatState = 0;  // 0 grey, 1 yellow, 2 red

    // Bout.
    bool HitSoundOn = true;
    int Priority = 0;  // -1 left, 0 none, 1 right
    int CardLeft = 0, CardRight = 0;  // 0 none, 1 yellow, 2 red
    int NumPeriods = 1;
    int CurrentPeriod = 1;
    bool TeamMode = false;
    int TeamBout = 0;
    bool SidesFlipped = false;
    bool InPriorityTime = false;
    int Weapon = 0;  // 0 foil, 1 epee, 2 sabre
    // The captions of lblScore_Left and lblScore_Right, as shown.
    QString ScoreLeft = QStringLiteral("0");
    QString ScoreRight = QStringLiteral("0");

    // Lights.
    bool LeftValidLit = false, RightValidLit = false;
    bool LeftOffTargetLit = false, RightOffTargetLit = false;
    bool LeftBlockingLit = false, RightBlockingLit = false;
    bool LeftFaultLit = false, RightFaultLit = false;
};

// The program's side of the links: the state they show and the clock they keep time with.
struct LinkHost {
    virtual ~LinkHost() = default;
    virtual LinkState linkState() = 0;
    // The program's millisecond clock (GetMilliseconds).
    virtual int32_t milliseconds() = 0;
    // The network remote is allowed (the remote dialog's chkNetRemote).
    virtual bool netRemoteAllowed() = 0;
};

}  // namespace qor
