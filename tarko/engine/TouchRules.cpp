// The touch rules of the three games: when a contact run becomes a touch, what it lights, sounds
// and halts, the off-target hits that switch a weapon off, and what the light reset does in each
// game.
#include "tarko/engine/TarkoMain.h"

#include "engine/Controls.h"

namespace qor::tarko {

void TarkoMain::RegisterTouches(int gameCode, int32_t run1, int32_t run2, int32_t run3, int32_t run4) {
    if (Modes.ScoringDisarmed || !box_.present()) return;
    Lights.AnyLightLit = Lights.LeftValidLit || Lights.RightValidLit;
    if (gameCode == game::GameTarko) {
        Touch.BlockingInterval = Games.TarkoBlockTime;
        Timers.ResetTimer.Duration = Games.ValHitDelay;
    } else {
        Touch.BlockingInterval = Games.FoilBlockTime;
        Timers.ResetTimer.Duration = int32_t(Params.ResetDelay * 1000.0f);
    }
    if (gameCode == game::GameMorvex) {
        if (run1 == 0 && run2 == 0) Modes.AutoMute = false;
        morvexTouch(0, run1);
        morvexTouch(1, run2);
    } else if (gameCode == game::GameTarko || gameCode == game::GameZelvan) {
        foilTouch(0, run1);
        foilTouch(1, run2);
        offTargetHit(0, run3);
        offTargetHit(1, run4);
    }
}

void TarkoMain::lightTouch(int side) {
    const QPixmap& lit = side == 0 ? Pictures.PicTchLt : Pictures.PicTchRt;
    board(side == 0 ? ctl::imgTchLtSm : ctl::imgTchRtSm).setPicture(lit);
    board(side == 0 ? ctl::imgTouchLeft : ctl::imgTouchRight).setPicture(lit);
    recordEvent();
}

void TarkoMain::foilTouch(int side, int32_t run) {
    const bool left = side == 0;
    bool& lit = left ? Lights.LeftValidLit : Lights.RightValidLit;
    if (run < 2 * Games.FoilValidHitDur || (left ? Touch.LeftWeaponOff : Touch.RightWeaponOff) || lit) return;
    const bool zelvan = Bout.Weapon == game::GameZelvan;
    const int hit = left ? slot::LeftHit : slot::RightHit;
    const int32_t samples = int32_t(TimeBase.SampleClock);
    if (!Lights.AnyLightLit) {
        Touch.FirstTouchSamples = samples;
        lit = true;
        Timers.ResetTimer.arm();
        if (Modes.HitSoundOn) roles_.sounds->PlaySound(hit);
        lightTouch(side);
        if (Clock.ClockHalted) Modes.AckPending = true;
        if (zelvan && !Clock.ClockHalted) roles_.clock->StartStopClock();
        return;
    }
    Touch.SecondTouchSamples = samples;
    Touch.TouchGapSamples = samples - Touch.FirstTouchSamples;
    // Later than the double window: the weapon is locked out.
    if (Touch.TouchGapSamples > 2 * Touch.BlockingInterval) return;
    lit = true;
    if (zelvan && !Clock.ClockHalted) roles_.clock->StartStopClock();
    Timers.ResetTimer.Deadline += Touch.TouchGapSamples / 2;
    Timers.ResetTimer.arm();
    if (Modes.HitSoundOn && !Devices.SameTouchSound) roles_.sounds->PlaySound(hit);
    lightTouch(side);
}

void TarkoMain::offTargetHit(int side, int32_t run) {
    const bool left = side == 0;
    bool& off = left ? Touch.LeftWeaponOff : Touch.RightWeaponOff;
    if (run < 2 * Games.FoilOTDur || off) return;
    off = true;
    (left ? Lights.LeftOffTargetLit : Lights.RightOffTargetLit) = true;
    OneShotTimer& timer = Timers.OffTargetTimers[size_t(side)];
    timer.Duration = Games.OTHitDelay;
    timer.arm();
    if (board(ctl::chkOffTargetSounds).value() == 1 && Modes.HitSoundOn && !Devices.SameTouchSound &&
        !Clock.ClockHalted)
        roles_.sounds->PlaySound(left ? slot::LeftOffTarget : slot::RightOffTarget);
    // No lamp lights, but the repeaters' horn sounds for the hit.
    roles_.devices->UpdateRepeater();
    recordEvent();
}

void TarkoMain::morvexTouch(int side, int32_t run) {
    const bool left = side == 0;
    bool& lit = left ? Lights.LeftValidLit : Lights.RightValidLit;
    if (run < 2 * Games.MorvexHitDur || lit) return;
    // Auto Mute: a touch within 200 ms of the last light reset by the reset timer is silenced.
    // Before the first such reset there is nothing to be close to.
    if (ticked(Windows.frmSoundGamePad, ctl::chkAutoMute) && Touch.LightsResetByTimer &&
        GetMilliseconds() < Timers.RearmTimer.Deadline + 100)
        Modes.AutoMute = true;
    const int hit = left ? slot::LeftHit : slot::RightHit;
    const int32_t samples = int32_t(TimeBase.SampleClock);
    if (!Lights.AnyLightLit) {
        Touch.FirstTouchSamples = samples;
        lit = true;
        Timers.ResetTimer.arm();
        if (Modes.HitSoundOn && !Modes.AutoMute) roles_.sounds->PlaySound(hit);
        lightTouch(side);
        if (Clock.ClockHalted) {
            Modes.AckPending = true;
            Touch.TouchWhileRunning = false;
        } else {
            Touch.TouchWhileRunning = true;
            roles_.clock->StartStopClock();
        }
        return;
    }
    // The delay to the first touch is measured once per phrase, at the first attempt.
    if (Touch.TouchGapSamples == 0) {
        Touch.SecondTouchSamples = samples;
        Touch.TouchGapSamples = samples - Touch.FirstTouchSamples;
    }
    if (Touch.TouchGapSamples > 2 * Games.MorvexBlockTime) {
        // Too late: nothing lights; the delay shows on the side's valid indicator.
        const int indicator = left ? 0 : 3;
        if (!Timers.FlickTimers[size_t(indicator)].Armed) ShowFlickIndicator(indicator, Touch.TouchGapSamples / 2);
        return;
    }
    Timers.ResetTimer.Deadline += Touch.TouchGapSamples / 2;
    lit = true;
    Timers.ResetTimer.arm();
    if (Modes.HitSoundOn && !Devices.SameTouchSound && !Modes.AutoMute) roles_.sounds->PlaySound(hit);
    lightTouch(side);
    if (!Clock.ClockHalted) roles_.clock->StartStopClock();
}

void TarkoMain::ResetLights() {
    // 1. Morvex's automatic scoring, unless a self-start is already armed. With "With Clock" only
    // a touch that halted the running clock scores.
    if (Bout.Weapon == game::GameMorvex && !Modes.SelfStartArmed &&
        !(ticked(Windows.frmTimeDefaults, ctl::chkEASclock) && !Touch.TouchWhileRunning)) {
        if (Lights.LeftValidLit && Modes.AutoEpee) roles_.scores->ScoreLeftUp();
        if (Lights.RightValidLit && Modes.AutoEpee) roles_.scores->ScoreRightUp();
    }
    // 2.
    Touch.TouchWhileRunning = false;
    // 3. "Tarko!" scores the lit sides while the clock runs; a double at mutual match point
    // scores nothing. The right side's test sees the left's new score.
    if (Bout.Weapon == game::GameTarko && !Clock.ClockHalted) {
        const int matchPoint = Games.TarkoPts2Win - 1;
        auto bothAtMatchPoint = [&] { return board.scoreLeft() == matchPoint && board.scoreRight() == matchPoint; };
        if (Lights.LeftValidLit && !(bothAtMatchPoint() && Lights.RightValidLit)) roles_.scores->ScoreLeftUp();
        if (Lights.RightValidLit && !(bothAtMatchPoint() && Lights.LeftValidLit)) roles_.scores->ScoreRightUp();
    }
    // 4. The halted clock's digits, unless a self-start is armed.
    showHaltedClockAfterReset();
    // 5. The off-target flags and the switched-off weapons are their timers' to clear.
    Lights.LeftValidLit = Lights.RightValidLit = Lights.AnyLightLit = false;
    Touch.FirstTouchSamples = Touch.SecondTouchSamples = Touch.TouchGapSamples = 0;
    Touch.LampMask = 0;
    // 6.
    roles_.sounds->StopSound(slot::LeftHit);
    roles_.sounds->StopSound(slot::RightHit);
    // 7.
    showLightsOff();
    // 8.
    roles_.devices->UpdateRepeater();
    recordEvent();
}

}  // namespace qor::tarko
