// Tarko2's own state: the games, its sound slots, the parameters of the three games and the
// state its sample analysis and touch rules keep. Everything else of the bout lies in the parts
// both programs share (engine/Parts.h), in the same names.
#pragma once

#include "engine/SettingsFiles.h"

#include <QString>

#include <array>
#include <cstdint>

namespace qor::tarko {

// The games, kept in Weapon in place of qor2's weapons.
namespace game {
constexpr int GameTarko = 4, GameZelvan = 5, GameMorvex = 6;
}

// Tarko2's settings files.
inline SettingsFiles settingsFiles() { return {{"defaults.tkz", "status.tkz", "remote.tkz"}, {"sounds.tkz"}}; }

// Tarko2's twelve sound slots.
namespace slot {
constexpr int Intro = 0, LeftHit = 1, RightHit = 2, LeftOffTarget = 3, RightOffTarget = 4, ClockOn = 5, ClockOff = 6,
              ScoreLeft = 7, ScoreRight = 8, ScoreDecrement = 9, TimeExpired = 10, Exit = 11;
constexpr int Count = 12;
}  // namespace slot

// The parameters of the three games (milliseconds, the points in points). The three program
// parameters (time-expiry delay, reset delay, period length) are the shared ones.
struct GameParams {
    int FoilValidHitDur = 14;
    int FoilOTDur = 14;
    int FoilBlockTime = 301;
    int TarkoBlockTime = 100;
    int ValHitDelay = 1500;
    int MorvexHitDur = 10;
    int MorvexBlockTime = 46;
    int OTHitDelay = 1500;
    int OTAutoHalt = 1500;
    int TarkoPts2Win = 10;
    int TarkoPts2Lose = -10;
    // The image of "defaults.tkz": its 22 texts.
    std::array<QString, 22> DefaultValues;
};

// What the sample analysis keeps from sample to sample for the life of the program. Runs count
// samples (two per millisecond); times are on the millisecond clock.
struct SignalState {
    bool RightOnLeftGuard = false, LeftOnRightGuard = false;
    int32_t LeftValidRun = 0, RightValidRun = 0;
    int32_t LeftOffTargetRun = 0, RightOffTargetRun = 0;
    int32_t LeftTipRun = 0, RightTipRun = 0;
    int32_t LeftBlockingRun = 0, RightBlockingRun = 0;
    int32_t LeftTipOnGuardRun = 0, RightTipOnGuardRun = 0;
    bool BladeContactLatch = false;
    int32_t CrossedBladesSince = 0, CrossedBladesFor = 0;
    bool PointGestureLatch = false;
    bool LeftDownLatch = false, RightDownLatch = false;
};

// The touch rules' state.
struct TouchState {
    SignalState Signal;
    // Sample stamps of the phrase; all 0 after a light reset.
    int32_t FirstTouchSamples = 0, SecondTouchSamples = 0, TouchGapSamples = 0;
    // Morvex: the first touch halted a running clock.
    bool TouchWhileRunning = false;
    // The double-touch window of the two foil games (ms).
    int32_t BlockingInterval = 301;
    // The reset timer has reset the lights at least once (Morvex's Auto Mute measures from it).
    bool LightsResetByTimer = false;
    // A fencer's weapon switched off after an off-target hit.
    bool LeftWeaponOff = false, RightWeaponOff = false;
    // The lamps the repeaters showed at the last check: 1 left valid, 8 right valid, 16 left
    // blocking, 32 right blocking.
    int LampMask = 0;
};

// What the game choice keeps for the life of the program (nothing resets it).
struct GameChoiceState {
    // Team mode was on when the operator changed the game to "Tarko!", which has no relay: every
    // later change of the operator's to "Zelvan" that finds team mode off switches it on again.
    bool TeamModeSuspended = false;
};

}  // namespace qor::tarko
