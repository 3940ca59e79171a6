// The touch registration: contact runs that lasted the weapon's contact time become lights, as
// the first light of a phrase, a second light inside the lockout window, or a late touch; sabre
// adds the whip-over block and the blade-contact fault lamps.
#include "engine/QorMain.h"

#include "engine/Controls.h"

namespace qor {

namespace {

// What differs between the two sides.
struct Side {
    const char* bigLight;    // the big light
    const char* validLight;  // the small valid light
    const char* offLight;    // the small off-target and fault light
    int hitSlot;             // sound slot and sound cue of the hit
    int colour;              // indicator colour
    int shortIndicator;      // flick indicator of a contact too short or blocked
    int lockoutIndicator;    // flick indicator of a second light or a late touch
};
constexpr Side kSides[2] = {
    {ctl::imgTouchLeft, ctl::imgTchLtSm, ctl::imgOffTgtLtSm, sound::LeftHit, 153, 1, 0},
    {ctl::imgTouchRight, ctl::imgTchRtSm, ctl::imgOffTgtRtSm, sound::RightHit, 0x4000, 2, 3},
};

// A new fault or touch this soon after the previous fault light went out, or after scoring was
// re-armed, is silent when "Auto Mute" is ticked.
constexpr int32_t kAutoMuteWindowMs = 200;

}  // namespace

void QorMain::resetTouchTiming() {
    Touch.FirstTouchSample = Touch.SecondTouchSample = Touch.TouchGapSamples = 0;
    Touch.EpeeTouchWhileRunning = false;
}

bool QorMain::dialogTicked(ui::Form* form, std::string_view name) {
    return form && form->ctl(name).value() != 0;
}

void QorMain::RegisterTouches(int weapon, int32_t leftRun, int32_t rightRun, int32_t leftExtra, int32_t rightExtra) {
    if (Modes.ScoringDisarmed || !box_.present()) return;
    // Worked out once for both sides: two runs qualifying in the same sample are two first lights.
    Lights.AnyLightLit =
        Lights.LeftValidLit || Lights.RightValidLit || Lights.LeftOffTargetLit || Lights.RightOffTargetLit;
    const bool anyLightLit = Lights.AnyLightLit;
    if (Modes.AutoMute && weapon != weapon::Epee && leftRun == 0 && rightRun == 0) Modes.AutoMute = false;
    if (weapon != weapon::Foil && weapon != weapon::Epee && weapon != weapon::Sabre) return;

    registerSide(0, weapon, leftRun, leftExtra, anyLightLit);
    registerSide(1, weapon, rightRun, rightExtra, anyLightLit);
    if (weapon == weapon::Sabre) bladeContactFaults(leftExtra, rightExtra);
}

void QorMain::registerSide(int side, int weapon, int32_t run, int32_t extra, bool anyLightLit) {
    const int32_t contactMs = weapon == weapon::Foil   ? Params.FoilHitDur
                              : weapon == weapon::Epee ? Params.EpeeHitDur
                                                       : Params.SaberDur;
    const bool validLit = side == 0 ? Lights.LeftValidLit : Lights.RightValidLit;
    if (run < 2 * contactMs || validLit) return;

    bool offTarget = false;
    if (weapon == weapon::Sabre) {
        if (Touch.WhipOverBlocked) {
            const int index = kSides[side].shortIndicator;
            if (!Timers.FlickTimers[size_t(index)].Armed)
                ShowFlickIndicator(index, (int32_t(TimeBase.SampleClock) - Touch.BladeContactStart) / 2,
                                   kSides[side].colour);
            return;
        }
    } else if (weapon == weapon::Foil) {
        // A contact already there when scoring re-armed is registered silently.
        if (GetMilliseconds() < Timers.RearmTimer.Deadline + kAutoMuteWindowMs &&
            dialogTicked(Windows.frmSoundGamePad, ctl::chkAutoMute))
            Modes.AutoMute = true;
        if (side == 0 ? Lights.LeftOffTargetLit : Lights.RightOffTargetLit) return;
        offTarget = extra < 0;
    }
    if (anyLightLit)
        secondLight(side, weapon, offTarget, extra);
    else
        firstLight(side, weapon, offTarget);
}

void QorMain::setTouchLight(int side, bool offTarget) {
    bool& valid = side == 0 ? Lights.LeftValidLit : Lights.RightValidLit;
    bool& off = side == 0 ? Lights.LeftOffTargetLit : Lights.RightOffTargetLit;
    valid = !offTarget;
    off = offTarget;
    const Side& s = kSides[side];
    if (offTarget) {
        board(s.offLight).setPicture(Pictures.PicOffTgt);
        board(s.bigLight).setPicture(Pictures.PicOffTgt);
    } else {
        const QPixmap& lit = side == 0 ? Pictures.PicTchLt : Pictures.PicTchRt;
        board(s.validLight).setPicture(lit);
        board(s.bigLight).setPicture(lit);
    }
}

// The hit sound, unless hit sounds are off or (foil and epee) muted; the second light of a double
// is silent when both sides have the same sound. The lights packet tells the displays what played.
void QorMain::playHit(int side, int weapon, bool secondLight) {
    const bool play =
        Modes.HitSoundOn && !(secondLight && Devices.SameTouchSound) && (weapon == weapon::Sabre || !Modes.AutoMute);
    const int slot = kSides[side].hitSlot;
    if (play) roles_.sounds->PlaySound(slot);
    roles_.packets->SendClientPacket(packet::Lights, play ? slot : packet::NoSound);
}

void QorMain::firstLight(int side, int weapon, bool offTarget) {
    Touch.FirstTouchSample = int32_t(TimeBase.SampleClock);
    auto acknowledgement = [&] {
        Touch.TouchWhileHalted = Clock.ClockHalted;
        if (weapon == weapon::Sabre) {
            Modes.AckPending = Clock.ClockHalted;
        } else if (weapon == weapon::Epee) {
            Touch.EpeeTouchWhileRunning = !Clock.ClockHalted;
        } else if (Clock.ClockHalted) {
            Modes.AckPending = true;
        }
    };
    if (weapon == weapon::Foil) {
        setTouchLight(side, offTarget);
        recordEvent();
        Timers.ResetTimer.arm();
        acknowledgement();
        playHit(side, weapon, false);
    } else {
        setTouchLight(side, false);
        Timers.ResetTimer.arm();
        playHit(side, weapon, false);
        recordEvent();
        acknowledgement();
    }
}

void QorMain::secondLight(int side, int weapon, bool offTarget, int32_t extra) {
    // Foil times the other fencer afresh at every qualifying sample; epee and sabre once a phrase.
    if (weapon == weapon::Foil || Touch.TouchGapSamples == 0) {
        Touch.SecondTouchSample = int32_t(TimeBase.SampleClock);
        Touch.TouchGapSamples = Touch.SecondTouchSample - Touch.FirstTouchSample;
    }
    const Side& s = kSides[side];
    const int ink = weapon == weapon::Foil && extra < 0 ? colour::White : s.colour;
    const int indicator = s.lockoutIndicator;
    const int32_t windowMs = weapon == weapon::Foil   ? Params.FoilBlockTime
                             : weapon == weapon::Epee ? Params.EpeeBlockTime
                                                      : Params.SaberBlockTime;
    if (Touch.TouchGapSamples > 2 * windowMs) {
        // Too late: the lockout indicator shows how late.
        if (!Timers.FlickTimers[size_t(indicator)].Armed) ShowFlickIndicator(indicator, Touch.TouchGapSamples / 2, ink);
        return;
    }
    // The double: the lights reset comes ResetDelay after the first light plus the gap.
    auto extendReset = [&] {
        Timers.ResetTimer.Deadline += Touch.TouchGapSamples / 2;
        Timers.ResetTimer.arm();
    };
    if (weapon == weapon::Foil) {
        setTouchLight(side, offTarget);
        recordEvent();
        extendReset();
        playHit(side, weapon, true);
    } else {
        extendReset();
        setTouchLight(side, false);
        playHit(side, weapon, true);
        recordEvent();
    }
    if (!Timers.FlickTimers[size_t(indicator)].Armed) ShowFlickIndicator(indicator, Touch.TouchGapSamples / 2, ink);
}

// Sabre: a blade whose B line left its own guard for more than 3 samples lights the side's fault
// lamp for the fault timer's time. While a long fault shows, big lights give way to the small ones
// on which the fault lamps are seen.
void QorMain::bladeContactFaults(int32_t leftExtra, int32_t rightExtra) {
    auto autoMuteTicked = [this] { return dialogTicked(Windows.frmSoundGamePad, ctl::chkAutoMute); };
    for (int side = 0; side < 2; ++side) {
        const int32_t extra = side == 0 ? leftExtra : rightExtra;
        OneShotTimer& timer = Timers.FaultTimers[size_t(side)];
        if (extra <= 3 || timer.Armed) continue;
        timer.arm();
        (side == 0 ? Lights.LeftFaultLit : Lights.RightFaultLit) = true;
        board(kSides[side].offLight).setPicture(Pictures.PicOffTgt);
        // The deadline is still the time the previous fault light went out.
        if (GetMilliseconds() < timer.Deadline + kAutoMuteWindowMs && autoMuteTicked()) Modes.AutoMute = true;
        if (Modes.AutoMute) {
            roles_.packets->SendClientPacket(packet::Lights, packet::NoSound);
        } else {
            if (Modes.HitSoundOn) roles_.sounds->PlaySound(sound::SaberFault);
            roles_.packets->SendClientPacket(packet::Lights, sound::SaberFault);
        }
        recordEvent();
    }
    if ((leftExtra > 9 || rightExtra > 9) && autoMuteTicked() && Lights.BigLights) {
        ToggleBigLights();
        Lights.BigLightsSuspended = true;
        Lights.BigLightsRestoreDue = false;
    }
    if (Lights.BigLightsSuspended && !Lights.BigLightsRestoreDue && leftExtra < 10 && rightExtra < 10) {
        Lights.BigLightsRestoreDue = true;
        recordEvent();
    }
}

}  // namespace qor
