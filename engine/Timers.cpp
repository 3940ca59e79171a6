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
    const int32_t elapsed = int32_t(t - PreviousTick);
    if (ElapsedMs > kOneDay) {
        ElapsedMs = -kOneDay;
        auto moveBack = [](int32_t& stamp) { stamp -= kTwoDays; };
        for (OneShotTimer* timer : {&ResetTimer, &RearmTimer, &ExpiryTimer, &FlickTimers[0], &FlickTimers[1],
                                    &FlickTimers[2], &FlickTimers[3], &BlockingTimers[0], &BlockingTimers[1],
                                    &FaultTimers[0], &FaultTimers[1]}) {
            // Every deadline moves, also of a timer that has run out: the touch registration
            // measures the time since the re-arm and since a fault light went out from them.
            moveBack(timer->Deadline);
        }
        if (StartSequence.Armed) {
            moveBack(StartSequence.Deadline);
            moveBack(StartSequence.ReadyDeadline);
        }
        if (SelfStart) {
            for (int32_t* stamp : {&LeftPressMs, &RightPressMs, &LeftReleaseMs, &RightReleaseMs, &LeftPrevPressMs,
                                   &RightPrevPressMs})
                moveBack(*stamp);
            if (BladeCrossMs > 0) moveBack(BladeCrossStart);
        }
        for (int32_t& stamp : ReplaySendTimes) moveBack(stamp);
        moveBack(LastPollTime);
        moveBack(ReportWindowStart);
    }
    ElapsedMs += elapsed;
    PreviousTick = t;
    return ElapsedMs;
}

void QorMain::ServiceTimers() {
    const int32_t now = GetMilliseconds();

    if (serve(ResetTimer, now)) {
        AckPending = false;
        ScoringDisarmed = true;
        ResetLights();
        RearmTimer.arm();
        if (LeftFaultLit) FaultTimers[0].force();
        if (RightFaultLit) FaultTimers[1].force();
    }

    if (serve(RearmTimer, now)) {
        if (!ExpiryTimer.Started) ScoringDisarmed = false;
        recordEvent();
    }

    if (serve(ExpiryTimer, now)) {
        AckPending = false;
        ScoringDisarmed = false;
        board("lblScoringDisarmed").setVisible(false);
        ScoringDisarmedShown = false;
        if (!InPriorityTime && !BoutOver && !TeamMode) bout->ShowRestPeriod();
        recordEvent();
        links->SendClientPacket(packet::Clock, packet::NoSound);
    }

    static constexpr const char* kFlickImages[4] = {"imgFlickLeftValid", "imgFlickLeftOT", "imgFlickRightOT",
                                                    "imgFlickRightValid"};
    static constexpr const char* kFlickLabels[4] = {"lblFlickLtOn", "lblFlickLtOff", "lblFlickRtOff", "lblFlickRtOn"};
    for (int i = 0; i < 4; ++i) {
        if (!serve(FlickTimers[i], now)) continue;
        if (frmTimeDefaults && frmTimeDefaults->ctl("chkEIDautoreset").value()) {
            board(kFlickImages[i]).setPicture(PicNoFlick);
            board(kFlickLabels[i]).setCaption(QString());
            recordEvent();
        }
    }

    static constexpr const char* kBlocking[2] = {"shpLeft_Blocking", "shpRight_Blocking"};
    for (int side = 0; side < 2; ++side) {
        if (!serve(BlockingTimers[side], now)) continue;
        board(kBlocking[side]).setFillColor(colour::BlockingOff);
        (side == 0 ? LeftBlockingLit : RightBlockingLit) = false;
        recordEvent();
        links->SendClientPacket(packet::Lights, packet::NoSound);
    }

    static constexpr const char* kFaultImages[2] = {"imgOffTgtLtSm", "imgOffTgtRtSm"};
    for (int side = 0; side < 2; ++side) {
        if (!serve(FaultTimers[side], now)) continue;
        board(kFaultImages[side]).setPicture(PicNoOffTgt);
        devices->StopSound(sound::SaberFault);
        (side == 0 ? LeftFaultLit : RightFaultLit) = false;
        if (!BigLights && BigLightsRestoreDue) ToggleBigLights();
        recordEvent();
        links->SendClientPacket(packet::Lights, packet::SoundsStopped);
    }

    // The self-start sequence: "Ready" after its delay, then Enter starts the clock.
    StartSequenceTimer& s = StartSequence;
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
        if (frmTimeDefaults && frmTimeDefaults->ctl("chkUseReady").value() && !s.ReadyPlayed) {
            devices->PlaySound(sound::Ready);
            s.ReadyPlayed = true;
        }
    } else {
        s.ReadyPlayed = false;
    }
    if (s.Started && s.Expired) {
        s.Started = false;
        bout->SendKey(platform::vk::Return, true);
        SelfStartArmed = false;
    }
}

}  // namespace qor
