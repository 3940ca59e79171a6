// Self-start: while the clock is halted the fencers restart it and correct the scores with their
// weapons. Crossing blades or an acknowledging touch arms the restart, which ends with an
// injected Enter; held contacts and taps change the scores. The held contacts also light the
// blocking lamps.
#include "engine/QorMain.h"

#include "engine/Controls.h"

#include <cmath>

namespace qor {

namespace {

// Blades crossed for longer than this arm the restart.
constexpr int32_t kBladeCrossMs = 400;
// Extra time of the restart after crossed blades (and after an epee acknowledgement), and after
// an acknowledging touch in foil or sabre.
constexpr int32_t kCrossExtraMs = 1000;
constexpr int32_t kAckExtraMs = 1500;
// The random part of the restart.
constexpr double kRandomMs = 2000.0;
// A blocking or valid contact held longer than this (1 s) is a held gesture.
constexpr int32_t kHeldSamples = 2000;
// A point pressed on the opponent's guard longer than this (25 ms) takes a point back.
constexpr int32_t kGuardSamples = 50;
// A tap counts when it begins less than this after the previous tap began...
constexpr int32_t kTapWindowMs = 1000;
// ...and after a pause longer than this.
constexpr int32_t kTapPauseMs = 400;

}  // namespace

void QorMain::setStartSequenceTimes(int32_t extraMs) {
    const int32_t ready = int32_t(std::nearbyint(double(Params.ResetDelay) * 1000.0));
    Timers.StartSequence.ReadyDelay = ready;
    Timers.StartSequence.Duration = int32_t(std::nearbyint(plat.random->next() * kRandomMs + ready + extraMs));
}

void QorMain::armSelfStart(int32_t extraMs) {
    Modes.SelfStartArmed = true;
    for (const char* digits : {ctl::lblMins, ctl::lblColon, ctl::lblSecs}) board(digits).setForeColor(colour::Blue);
    setStartSequenceTimes(extraMs);
    Timers.StartSequence.Armed = true;
}

// Crossed blades: each fencer's B line on both C lines.
void QorMain::selfStartCrossedBlades() {
    if (Bout.Weapon == weapon::Epee || !Clock.ClockHalted || !Modes.SelfStart || Modes.SelfStartArmed) return;
    const SampleLines& s = Touch.Signal.Lines;
    const int32_t now = GetMilliseconds();
    if (s.RLC && s.LRC && s.LLC && s.RRC) {
        Gestures.BladeCrossMs = now - Gestures.BladeCrossStart;
    } else {
        Gestures.BladeCrossStart = now;
        Gestures.BladeCrossMs = 0;
    }
    if (Gestures.BladeCrossMs > kBladeCrossMs) armSelfStart(kCrossExtraMs);
}

// The touched fencer answers the touch while the scorer's light is on: in foil and sabre by
// touching back, in epee by pressing the point.
void QorMain::selfStartAcknowledge() {
    if (!Clock.ClockHalted || !Modes.SelfStart || Modes.SelfStartArmed) return;
    const SampleLines& s = Touch.Signal.Lines;
    if (Bout.Weapon == weapon::Epee) {
        if (!Touch.EpeeTouchWhileRunning && ((s.LLA && Lights.RightValidLit) || (Lights.LeftValidLit && s.RRA)))
            armSelfStart(kCrossExtraMs);
    } else if (Modes.AckPending && ((s.LRA && Lights.RightValidLit) || (Lights.LeftValidLit && s.RLA))) {
        armSelfStart(kAckExtraMs);
    }
}

void QorMain::CheckHeldContacts(int32_t leftBlockRun, int32_t rightBlockRun, int32_t rightBellRun,
                                int32_t leftBellRun) {
    resetGestureLatches(leftBlockRun, rightBlockRun, rightBellRun, leftBellRun);
    // Epee has no blocking lamps. A lit lamp stays lit for its timer's 500 ms at least; a contact
    // that is still held lights it again at the next sample after the timer ran out.
    lightBlockingLamps(leftBlockRun, rightBlockRun);
    heldContactGestures(leftBlockRun, rightBlockRun, rightBellRun, leftBellRun);
}

void QorMain::resetGestureLatches(int32_t leftBlockRun, int32_t rightBlockRun, int32_t rightBellRun,
                                  int32_t leftBellRun) {
    SignalState& g = Touch.Signal;
    if (leftBlockRun < kHeldSamples && rightBlockRun < kHeldSamples) g.HeldScoreDone = false;
    if (rightBellRun < kGuardSamples) g.RightBellDone = false;
    if (leftBellRun < kGuardSamples) g.LeftBellDone = false;
}

void QorMain::heldContactGestures(int32_t leftBlockRun, int32_t rightBlockRun, int32_t rightBellRun,
                                  int32_t leftBellRun) {
    if (!Modes.SelfStart) return;
    SignalState& g = Touch.Signal;
    // A blocking contact held gives the opponent a point. One latch serves both sides.
    if (Bout.Weapon != weapon::Epee) {
        if (Clock.ClockHalted && !g.HeldScoreDone && leftBlockRun > kHeldSamples) {
            roles_.scores->ScoreRightUp();
            g.HeldScoreDone = true;
        }
        if (Clock.ClockHalted && !g.HeldScoreDone && rightBlockRun > kHeldSamples) {
            roles_.scores->ScoreLeftUp();
            g.HeldScoreDone = true;
        }
    }
    // A point pressed on the opponent's guard takes back the fencer's own point.
    if (Bout.Weapon != weapon::Sabre && !Lights.AnyLightLit) {
        if (Clock.ClockHalted && !g.RightBellDone && rightBellRun > kGuardSamples) {
            if (board.scoreRight() > 0) roles_.scores->ScoreRightDown();
            g.RightBellDone = true;
        }
        if (Clock.ClockHalted && !g.LeftBellDone && leftBellRun > kGuardSamples) {
            if (board.scoreLeft() > 0) roles_.scores->ScoreLeftDown();
            g.LeftBellDone = true;
        }
    }
}

void QorMain::tapGestures() {
    if (!Modes.SelfStart || !Touch.TouchWhileHalted || Modes.SelfStartArmed) return;
    SignalState& g = Touch.Signal;
    const int32_t now = GetMilliseconds();
    // The valid conditions of the weapon in use, as this sample decoded them (a weapon change in
    // this sample clears TouchWhileHalted through the lights reset, so they are never stale here).
    if (Bout.Weapon == weapon::Foil || Bout.Weapon == weapon::Epee || Bout.Weapon == weapon::Sabre) {
        g.LeftTapValid = g.LV;
        g.RightTapValid = g.RV;
    }
    if (g.LeftTapValid && !g.LeftTapPrev) Gestures.LeftPressMs = now;
    if (g.LeftTapPrev && !g.LeftTapValid) Gestures.LeftReleaseMs = now;
    if (g.RightTapValid && !g.RightTapPrev) Gestures.RightPressMs = now;
    if (g.RightTapPrev && !g.RightTapValid) Gestures.RightReleaseMs = now;
    g.LeftTapRise = g.LeftTapValid && !g.LeftTapPrev;
    g.RightTapRise = g.RightTapValid && !g.RightTapPrev;
    if (g.LeftTapRise) countTap(0, now);
    if (g.RightTapRise) countTap(1, now);
    g.LeftTapPrev = g.LeftTapValid;
    g.RightTapPrev = g.RightTapValid;
    Gestures.LeftPrevPressMs = Gestures.LeftPressMs;
    Gestures.RightPrevPressMs = Gestures.RightPressMs;
}

void QorMain::countTap(int side, int32_t now) {
    SignalState& g = Touch.Signal;
    int32_t& count = side == 0 ? g.LeftTapCount : g.RightTapCount;
    const int32_t prevPress = side == 0 ? Gestures.LeftPrevPressMs : Gestures.RightPrevPressMs;
    const int32_t pause =
        side == 0 ? Gestures.LeftPressMs - Gestures.LeftReleaseMs : Gestures.RightPressMs - Gestures.RightReleaseMs;
    if (now - prevPress >= kTapWindowMs) {
        count = 1;  // a new sequence
        return;
    }
    if (pause <= kTapPauseMs) return;
    ++count;
    if (count == 2) {
        if (side == 0)
            roles_.scores->ScoreLeftDown();
        else
            roles_.scores->ScoreRightDown();
    } else if (count == 3) {
        roles_.boutState->ResetAll();
        g.LeftTapCount = g.RightTapCount = 0;
    }
}

// A valid contact held after a touch made while halted takes back the fencer's own point, once
// per contact (the sample analysis clears the latch when the contact ends).
void QorMain::holdGestures() {
    if (!Modes.SelfStart || !Touch.TouchWhileHalted) return;
    SignalState& g = Touch.Signal;
    int32_t left = 0, right = 0;
    switch (Bout.Weapon) {
    case weapon::Foil: left = g.LeftFoilRun; right = g.RightFoilRun; break;
    case weapon::Epee: left = g.LeftEpeeRun; right = g.RightEpeeRun; break;
    case weapon::Sabre: left = g.LeftSaberRun; right = g.RightSaberRun; break;
    default: return;
    }
    if (!g.LeftHoldDone && left > kHeldSamples) {
        g.LeftHoldDone = true;
        roles_.scores->ScoreLeftDown();
    }
    if (right > kHeldSamples && !g.RightHoldDone) {
        g.RightHoldDone = true;
        roles_.scores->ScoreRightDown();
    }
}

void QorMain::selfStartFollowUps() {
    if (!Modes.SelfStartArmed) return;
    if (Dialogs.RestPeriodOpen || Dialogs.ThreeMinsOpen || Dialogs.TenMinsOpen) cancelRestForRestart();
    // A choice that still waits for scoring to be armed shows no dialog yet, and nothing could
    // publish a side while the analysis waits: the draw is asked for once the dialog is up.
    if (Dialogs.PriorityOpen && roles_.boutDialogs->priorityDialogShown()) drawPriorityForRestart();
}

// The restart ends a rest countdown at once and re-arms scoring.
void QorMain::cancelRestForRestart() {
    roles_.boutDialogs->cancelRestDialogs();
    Modes.ScoringDisarmed = false;
    board(ctl::lblScoringDisarmed).setVisible(false);
    Dialogs.RestPeriodOpen = Dialogs.ThreeMinsOpen = Dialogs.TenMinsOpen = false;
    roles_.input->UpdateInputEnabled();
    roles_.input->FlushKeyStates();
    roles_.packets->SendClientPacket(packet::Rest, 0);
    roles_.screen->ParkFocus();
}

// The restart waits for priority: Enter on the priority dialog starts its random draw, and the
// start sequence begins afresh once a side is published. The wait also ends when the choice is
// left without a side (the dialog hidden, or closed with no priority) or the program ends. It
// keeps the box read, so that the box is not dropped for want of polls, but analyses nothing: the
// samples of the batch under analysis are kept, and the reports read meanwhile count as elapsed
// box time only.
void QorMain::drawPriorityForRestart() {
    Timers.StartSequence.Armed = Timers.StartSequence.Started = false;
    roles_.input->SendKey(platform::vk::Return, true);
    roles_.input->FlushKeyStates();

    const SampleBatch underAnalysis = box_.batch();
    auto waiting = [this] {
        return Bout.Priority == 0 && Dialogs.PriorityOpen && roles_.boutDialogs->priorityDialogShown() && !ended();
    };
    while (waiting()) {
        plat.pump->processEvents();
        if (!waiting()) break;
        if (box_.PollInterface()) advanceSampleClock(box_.batch().SamplesPerReport);
    }
    box_.putBatch(underAnalysis);
    if (ended()) return;

    setStartSequenceTimes(kAckExtraMs);
    Timers.StartSequence.Armed = true;
}

}  // namespace qor
