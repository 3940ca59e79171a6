// The program's millisecond clock and the scoring engine's one-shot timers.
#include "engine/QorMain.h"

namespace qor {

namespace {

constexpr int32_t kOneDay = 86400000;
constexpr int32_t kTwoDays = 172800000;

// Serves one plain timer; true when it ran out in this service and its action is due.
bool serve(OneShotTimer& t, int32_t now) {
    if (t.Armed && !t.Started) {
        t.Deadline = now + t.Duration;
        t.Started = true;
        t.Expired = false;
    }
    if (!t.Started) return false;
    if (now > t.Deadline) {
        t.Expired = true;
        t.Armed = false;
    }
    if (!t.Expired) return false;
    t.Started = false;
    return true;
}

}  // namespace

int32_t QorMain::GetMilliseconds() {
    const uint32_t t = plat.clock->tickCount();
    // The difference modulo 2^32, read as signed, bridges a wrap of the system tick count.
    const int32_t elapsed = int32_t(t - TimeBase.PreviousTick);
    if (TimeBase.ElapsedMs > kOneDay) {
        TimeBase.ElapsedMs = -kOneDay;
        auto moveBack = [](int32_t& stamp) { stamp -= kTwoDays; };
        for (OneShotTimer* timer :
             {&Timers.ResetTimer, &Timers.RearmTimer, &Timers.ExpiryTimer, &Timers.FlickTimers[0],
              &Timers.FlickTimers[1], &Timers.FlickTimers[2], &Timers.FlickTimers[3], &Timers.BlockingTimers[0],
              &Timers.BlockingTimers[1], &Timers.FaultTimers[0], &Timers.FaultTimers[1]}) {
            // Every deadline moves, also of a timer that has run out: the touch registration
            // measures the time since the re-arm and since a fault light went out from them.
            moveBack(timer->Deadline);
        }
        if (Timers.StartSequence.Armed) {
            moveBack(Timers.StartSequence.Deadline);
            moveBack(Timers.StartSequence.ReadyDeadline);
        }
        if (Modes.SelfStart) {
            for (int32_t* stamp : {&Gestures.LeftPressMs, &Gestures.RightPressMs, &Gestures.LeftReleaseMs,
                                   &Gestures.RightReleaseMs, &Gestures.LeftPrevPressMs, &Gestures.RightPrevPressMs})
                moveBack(*stamp);
            if (Gestures.BladeCrossMs > 0) moveBack(Gestures.BladeCrossStart);
        }
        for (int32_t& stamp : Links.ReplaySendTimes) moveBack(stamp);
        moveBack(Box.LastPollTime);
        moveBack(Box.ReportWindowStart);
    }
    TimeBase.ElapsedMs += elapsed;
    TimeBase.PreviousTick = t;
    return TimeBase.ElapsedMs;
}

void QorMain::ServiceTimers() {
    const int32_t now = GetMilliseconds();

    if (serve(Timers.ResetTimer, now)) {
        Modes.AckPending = false;
        Modes.ScoringDisarmed = true;
        ResetLights();
        Timers.RearmTimer.arm();
        if (Lights.LeftFaultLit) Timers.FaultTimers[0].force();
        if (Lights.RightFaultLit) Timers.FaultTimers[1].force();
    }

    if (serve(Timers.RearmTimer, now)) {
        if (!Timers.ExpiryTimer.Started) Modes.ScoringDisarmed = false;
        recordEvent();
    }

    if (serve(Timers.ExpiryTimer, now)) {
        Modes.AckPending = false;
        Modes.ScoringDisarmed = false;
        board("lblScoringDisarmed").setVisible(false);
        Modes.ScoringDisarmedShown = false;
        if (!Bout.InPriorityTime && !Bout.BoutOver && !Bout.TeamMode) bout->ShowRestPeriod();
        recordEvent();
        links->SendClientPacket(packet::Clock, packet::NoSound);
    }

    static constexpr const char* kFlickImages[4] = {"imgFlickLeftValid", "imgFlickLeftOT", "imgFlickRightOT",
                                                    "imgFlickRightValid"};
    static constexpr const char* kFlickLabels[4] = {"lblFlickLtOn", "lblFlickLtOff", "lblFlickRtOff", "lblFlickRtOn"};
    for (int i = 0; i < 4; ++i) {
        if (!serve(Timers.FlickTimers[i], now)) continue;
        if (Windows.frmTimeDefaults && Windows.frmTimeDefaults->ctl("chkEIDautoreset").value()) {
            board(kFlickImages[i]).setPicture(Pictures.PicNoFlick);
            board(kFlickLabels[i]).setCaption(QString());
            recordEvent();
        }
    }

    static constexpr const char* kBlocking[2] = {"shpLeft_Blocking", "shpRight_Blocking"};
    for (int side = 0; side < 2; ++side) {
        if (!serve(Timers.BlockingTimers[side], now)) continue;
        board(kBlocking[side]).setFillColor(colour::BlockingOff);
        (side == 0 ? Lights.LeftBlockingLit : Lights.RightBlockingLit) = false;
        recordEvent();
        links->SendClientPacket(packet::Lights, packet::NoSound);
    }

    static constexpr const char* kFaultImages[2] = {"imgOffTgtLtSm", "imgOffTgtRtSm"};
    for (int side = 0; side < 2; ++side) {
        if (!serve(Timers.FaultTimers[side], now)) continue;
        board(kFaultImages[side]).setPicture(Pictures.PicNoOffTgt);
        devices->StopSound(sound::SaberFault);
        (side == 0 ? Lights.LeftFaultLit : Lights.RightFaultLit) = false;
        if (!Lights.BigLights && Lights.BigLightsRestoreDue) ToggleBigLights();
        recordEvent();
        links->SendClientPacket(packet::Lights, packet::SoundsStopped);
    }

    // The self-start sequence: "Ready" after its delay, then Enter starts the clock.
    StartSequenceTimer& s = Timers.StartSequence;
    if (s.Armed && !s.Started) {
        s.Deadline = now + s.Duration;
        s.ReadyDeadline = now + s.ReadyDelay;
        s.Started = true;
        s.Expired = false;
    }
    if (!s.Armed && !s.Started) return;
    if (now > s.Deadline) {
        s.Expired = true;
        s.Armed = false;
    }
    if (now > s.ReadyDeadline) {
        if (Windows.frmTimeDefaults && Windows.frmTimeDefaults->ctl("chkUseReady").value() && !s.ReadyPlayed) {
            devices->PlaySound(sound::Ready);
            s.ReadyPlayed = true;
        }
    } else {
        s.ReadyPlayed = false;
    }
    if (s.Started && s.Expired) {
        s.Started = false;
        bout->SendKey(platform::vk::Return, true);
        Modes.SelfStartArmed = false;
    }
}

}  // namespace qor
