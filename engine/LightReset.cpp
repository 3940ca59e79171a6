// The light reset: the end of a touch on the scoreboard, with the automatic epee score.
#include "engine/QorMain.h"

#include "engine/Controls.h"

namespace qor {

void QorMain::ResetLights() {
    // Both taken before any score changes, so the left raise cannot change the right decision.
    const bool doubleTouch = Lights.LeftValidLit && Lights.RightValidLit;
    const bool fourAll = board(ctl::lblScore_Left).caption() == QLatin1String("4") &&
                         board(ctl::lblScore_Right).caption() == QLatin1String("4") && Bout.NumPeriods == 1;
    const bool leftScores = Lights.LeftValidLit && Modes.AutoEpee;
    const bool rightScores = Lights.RightValidLit && Modes.AutoEpee;

    // Epee scores its lit touches, except a double at 4-4 in a one-period bout; with "With Clock"
    // ticked only a touch whose first light came while the clock ran.
    if (Bout.Weapon == weapon::Epee && !Modes.SelfStartArmed && !(fourAll && doubleTouch)) {
        if (!dialogTicked(Windows.frmTimeDefaults, ctl::chkEASclock) || Touch.EpeeTouchWhileRunning) {
            if (leftScores) roles_.scores->ScoreLeftUp();
            if (rightScores) roles_.scores->ScoreRightUp();
        }
    }

    // The halted clock's digits, unless a self-start restart is already armed.
    showHaltedClockAfterReset();

    // The touch lights and the phrase's timing. The fault and blocking lamps go by their own timers.
    Touch.TouchWhileHalted = false;
    Lights.LeftValidLit = Lights.RightValidLit = Lights.LeftOffTargetLit = Lights.RightOffTargetLit =
        Lights.AnyLightLit = false;
    resetTouchTiming();
    Touch.RepeaterLightState = 0;

    roles_.sounds->StopSound(sound::LeftHit);
    roles_.sounds->StopSound(sound::RightHit);

    showLightsOff();

    // With "EIDs Auto Reset" the flick indicators go out by their own timers instead.
    if (!dialogTicked(Windows.frmTimeDefaults, ctl::chkEIDautoreset)) {
        for (OneShotTimer& t : Timers.FlickTimers) t.stop();
        for (int i = 0; i < 4; ++i) clearFlickIndicator(i);
    }

    recordEvent();
    roles_.devices->UpdateRepeater();
    roles_.packets->SendClientPacket(packet::Lights, packet::SoundsStopped);
}

}  // namespace qor
