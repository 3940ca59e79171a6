// The light reset: the end of a touch on the scoreboard, with the automatic epee score.
#include "engine/QorMain.h"

namespace qor {

void QorMain::showLightsOff() {
    board("imgTouchLeft").setPicture(PicNoTchLt);
    board("imgTchLtSm").setPicture(PicNoTchLt);
    board("imgOffTgtLtSm").setPicture(PicNoOffTgt);
    board("imgOffTgtRtSm").setPicture(PicNoOffTgt);
    board("imgTouchRight").setPicture(PicNoTchRt);
    board("imgTchRtSm").setPicture(PicNoTchRt);
}

void QorMain::ResetLights() {
    // Both taken before any score changes, so the left raise cannot change the right decision.
    const bool doubleTouch = LeftValidLit && RightValidLit;
    const bool fourAll = board("lblScore_Left").caption() == QLatin1String("4") &&
                         board("lblScore_Right").caption() == QLatin1String("4") && NumPeriods == 1;
    const bool leftScores = LeftValidLit && AutoEpee;
    const bool rightScores = RightValidLit && AutoEpee;

    // Epee scores its lit touches, except a double at 4-4 in a one-period bout; with "With Clock"
    // ticked only a touch whose first light came while the clock ran.
    if (Weapon == weapon::Epee && !SelfStartArmed && !(fourAll && doubleTouch)) {
        if (!dialogTicked(frmTimeDefaults, "chkEASclock") || EpeeTouchWhileRunning) {
            if (leftScores) bout->ScoreLeftUp();
            if (rightScores) bout->ScoreRightUp();
        }
    }

    // The halted clock's digits, unless a self-start restart is already armed.
    if (!SelfStartArmed && ClockHalted) {
        board("lblMins").setForeColor(colour::White);
        if (SelfStart) {
            board("lblColon").setForeColor(colour::Blue);
            if (Weapon != weapon::Epee) board("TimerAckTch").setEnabled(true);
        } else {
            board("lblColon").setForeColor(colour::White);
        }
        board("lblSecs").setForeColor(colour::White);
    }

    // The touch lights and the phrase's timing. The fault and blocking lamps go by their own timers.
    TouchWhileHalted = false;
    LeftValidLit = RightValidLit = LeftOffTargetLit = RightOffTargetLit = AnyLightLit = false;
    resetTouchTiming();
    RepeaterLightState = 0;

    devices->StopSound(sound::LeftHit);
    devices->StopSound(sound::RightHit);

    showLightsOff();

    // With "EIDs Auto Reset" the flick indicators go out by their own timers instead.
    if (!dialogTicked(frmTimeDefaults, "chkEIDautoreset")) {
        for (OneShotTimer& t : FlickTimers) t.stop();
        for (const char* image : {"imgFlickLeftValid", "imgFlickRightValid", "imgFlickLeftOT", "imgFlickRightOT"})
            board(image).setPicture(PicNoFlick);
        for (const char* label : {"lblFlickLtOn", "lblFlickRtOn", "lblFlickLtOff", "lblFlickRtOff"})
            board(label).setCaption(QString());
    }

    recordEvent();
    devices->UpdateRepeater();
    links->SendClientPacket(packet::Lights, packet::SoundsStopped);
}

}  // namespace qor
