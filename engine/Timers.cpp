// The scoring engine's one-shot timers: what each does when it runs out, registered with the
// timer service in the order they are served, and the stamps that move with the daily rebase.
#include "engine/QorMain.h"

#include "engine/Controls.h"

namespace qor {

void QorMain::registerTimers() {
    TimerService& t = timerService_;

    t.add(Timers.ResetTimer, [this] {
        Modes.AckPending = false;
        Modes.ScoringDisarmed = true;
        ResetLights();
        Timers.RearmTimer.arm();
        if (Lights.LeftFaultLit) Timers.FaultTimers[0].force();
        if (Lights.RightFaultLit) Timers.FaultTimers[1].force();
    });

    t.add(Timers.RearmTimer, [this] { rearmScoring(); });

    t.add(Timers.ExpiryTimer, [this] {
        expiryDelayEnds();
        roles_.packets->SendClientPacket(packet::Clock, packet::NoSound);
    });

    // The flick indicators go out by their timers only with "EIDs Auto Reset" ticked.
    addIndicatorTimers();

    static constexpr const char* kFaultImages[2] = {ctl::imgOffTgtLtSm, ctl::imgOffTgtRtSm};
    for (int side = 0; side < 2; ++side) {
        t.add(Timers.FaultTimers[size_t(side)], [this, side] {
            board(kFaultImages[side]).setPicture(Pictures.PicNoOffTgt);
            roles_.sounds->StopSound(sound::SaberFault);
            (side == 0 ? Lights.LeftFaultLit : Lights.RightFaultLit) = false;
            // The big lights come back after a long blade fault; that ends the suspension, so a
            // later weapon change does not switch them off again.
            if (!Lights.BigLights && Lights.BigLightsRestoreDue) {
                ToggleBigLights();
                Lights.BigLightsSuspended = Lights.BigLightsRestoreDue = false;
            }
            recordEvent();
            roles_.packets->SendClientPacket(packet::Lights, packet::SoundsStopped);
        });
    }

    // The self-start sequence: "Ready" after its delay, then Enter starts the clock.
    t.setStartSequence(
        Timers.StartSequence,
        [this] {
            if (!dialogTicked(Windows.frmTimeDefaults, ctl::chkUseReady)) return false;
            roles_.sounds->PlaySound(sound::Ready);
            return true;
        },
        [this] {
            roles_.input->SendKey(platform::vk::Return, true);
            Modes.SelfStartArmed = false;
        });

    // The self-start's gesture stamps move while self-start is on; the crossed-blades start only
    // while blades are crossed.
    t.onRebase([this](int32_t amount) {
        if (!Modes.SelfStart) return;
        for (int32_t* stamp : {&Gestures.LeftPressMs, &Gestures.RightPressMs, &Gestures.LeftReleaseMs,
                               &Gestures.RightReleaseMs, &Gestures.LeftPrevPressMs, &Gestures.RightPrevPressMs})
            *stamp -= amount;
        if (Gestures.BladeCrossMs > 0) Gestures.BladeCrossStart -= amount;
    });
    for (int32_t& stamp : Links.ReplaySendTimes) t.addStamp(stamp);
}

}  // namespace qor
