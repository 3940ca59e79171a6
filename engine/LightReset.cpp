// The light reset: the end of a touch on the scoreboard, with the automatic epee score.
#include "engine/QorMain.h"

namespace qor {

void QorMain::showLightsOff() {
    board("imgTouchLeft").setPicture(Pictures.PicNoTchLt);
    board("imgTchLtSm").setPicture(Pictures.PicNoTchLt);
    board("imgOffTgtLtSm").setPicture(Pictures.PicNoOffTgt);
    board("imgOffTgtRtSm").setPicture(Pictures.PicNoOffTgt);
    board("imgTouchRight").setPicture(Pictures.PicNoTchRt);
    board("imgTchRtSm").setPicture(Pictures.PicNoTchRt);
}

void QorMain::ResetLights() {
    // Both taken before any score changes, so the left raise cannot change the right decision.
    const bool doubleTouch = Lights.LeftValidLit && Lights.RightValidLit;
    const bool fourAll = board("lblScore_Left").caption() == QLatin1String("4") &&
                         board("lblScore_Right").caption() == QLatin1String("4") && Bout.NumPeriods == 1;
    const bool leftScores = Lights.LeftValidLit && Modes.AutoEpee;
    const bool rightScores = Lights.RightValidLit && Modes.AutoEpee;

    // Epee scores its lit touches, except a double at 4-4 in a one-period bout; with "With Clock"
    // ticked only a touch whose first light came while the clock ran.
    if (Bout.Weapon == weapon::Epee && !Modes.SelfStartArmed && !(fourAll && doubleTouch)) {
        if (!dialogTicked(Windows.frmTimeDefaults, "chkEASclock") || Touch.EpeeTouchWhileRunning) {
            if (leftScores) roles_.scores->ScoreLeftUp();
            if (rightScores) roles_.scores->ScoreRightUp();
        }
    }

    // The halted clock's digits, unless a self-start restart is already armed.
    if (!Modes.SelfStartArmed && Clock.ClockHalted) {
        board("lblMins").setForeColor(colour::White);
        if (Modes.SelfStart) {
            board("lblColon").setForeColor(colour::Blue);
            if (Bout.Weapon != weapon::Epee) board("TimerAckTch").setEnabled(true);
        } else {
            board("lblColon").setForeColor(colour::White);
        }
        board("lblSecs").setForeColor(colour::White);
    }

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
    if (!dialogTicked(Windows.frmTimeDefaults, "chkEIDautoreset")) {
        for (OneShotTimer& t : Timers.FlickTimers) t.stop();
        for (const char* image : {"imgFlickLeftValid", "imgFlickRightValid", "imgFlickLeftOT", "imgFlickRightOT"})
            board(image).setPicture(Pictures.PicNoFlick);
        for (const char* label : {"lblFlickLtOn", "lblFlickRtOn", "lblFlickLtOff", "lblFlickRtOff"})
            board(label).setCaption(QString());
    }

    recordEvent();
    roles_.devices->UpdateRepeater();
    roles_.packets->SendClientPacket(packet::Lights, packet::SoundsStopped);
}

}  // namespace qor
