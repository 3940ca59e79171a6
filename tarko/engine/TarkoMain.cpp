// Tarko2's program object: the frame's steps, the millisecond clock, the twelve one-shot timers
// with their actions, and the wrap of the sample clock.
#include "tarko/engine/TarkoMain.h"

#include "engine/Controls.h"
#include "tarko/engine/Milliseconds.h"

namespace qor::tarko {

namespace {

FrameSteps tarkoSteps(const BoutState& bout) {
    FrameSteps s;
    s.pointerDisplayCount = false;
    s.liveStateAtStart = false;
    s.repeaterEveryPass = true;
    s.firstPacketSeq = 256;
    // "Tarko!" goes on to its overtime minute without a priority choice.
    s.tieChoosesPriority = [&bout] { return bout.Weapon != game::GameTarko; };
    s.lightGeometry = false;
    // Whole milliseconds, measured while the scoreboard is active.
    s.pollAverageHundredths = false;
    s.settingsFiles = settingsFiles();
    // The flick indicators go out by their timers; the blocking lamps light in every game and send
    // nothing.
    s.flickTimersNeedAutoReset = false;
    s.blockingLamps = [](int) { return true; };
    s.blockingLampPackets = false;
    // The self-start acknowledgement blinks in Zelvan only.
    s.ackBlinks = [](int game) { return game == game::GameZelvan; };
    return s;
}

}  // namespace

TarkoMain::TarkoMain(platform::Platform& platform, const Roles& roles)
    : ProgramCore(platform, roles, tarkoSteps(Bout)), DefaultsFileOps(defaultsFileLayout(), Windows, Paths, Params) {
    useImage(Games.DefaultValues);
    // The clock starts on the shifted tick count and runs on by the tick count's differences.
    const uint32_t tick = platform.clock->tickCount();
    TimeBase.PreviousTick = tick;
    TimeBase.ElapsedMs = tickToMilliseconds(tick);
    TimeBase.SampleClock = 0;
    TimeBase.LastEventSamples = 0;
    Bout.Weapon = game::GameTarko;
    Bout.TeamBout = 1;
    Devices.SoundCount = slot::Count;
    registerTimers();
}

bool TarkoMain::ticked(ui::Form* form, std::string_view name) { return form && form->ctl(name).value() == 1; }

void TarkoMain::registerTimers() {
    TimerService& t = timerService_;

    t.add(Timers.ResetTimer, [this] {
        Modes.AckPending = false;
        if (Bout.Weapon == game::GameZelvan) Modes.ScoringDisarmed = true;
        ResetLights();
        Touch.LightsResetByTimer = true;
        Timers.RearmTimer.arm();
    });

    t.add(Timers.RearmTimer, [this] { rearmScoring(); });

    t.add(Timers.ExpiryTimer, [this] { expiryDelayEnds(); });

    // The flick indicators go out by their timers in every case.
    addIndicatorTimers();

    for (int side = 0; side < 2; ++side) {
        t.add(Timers.OffTargetTimers[size_t(side)], [this, side] {
            const bool left = side == 0;
            // "Tarko!": the hitter loses a point when the weapon comes back while the clock runs.
            if (Bout.Weapon == game::GameTarko && !Clock.ClockHalted &&
                (left ? Lights.LeftOffTargetLit : Lights.RightOffTargetLit)) {
                if (left)
                    roles_.scores->ScoreLeftDown();
                else
                    roles_.scores->ScoreRightDown();
            }
            (left ? Touch.LeftWeaponOff : Touch.RightWeaponOff) = false;
            (left ? Lights.LeftOffTargetLit : Lights.RightOffTargetLit) = false;
            // The horn the off-target flag sounded on the repeaters stops with it.
            roles_.devices->UpdateRepeater();
            recordEvent();
        });
    }

    // The automatic start: Enter, which the command table takes as the start button.
    t.setStartSequence(Timers.StartSequence, nullptr, [this] {
        roles_.input->SendKey(platform::vk::Return, true);
        Modes.SelfStartArmed = false;
    });

    // The crossed-blades watch measures from a moment on the millisecond clock, which moves back
    // with the clock's daily rebase.
    t.onRebase([this](int32_t amount) { Touch.Signal.CrossedBladesSince -= amount; });
}

void TarkoMain::wrapSampleClock() {
    // The running clock's start and the touch stamps in use move back with the sample clock, so
    // that the differences across the wrap stay right.
    while (TimeBase.SampleClock > kSampleClockLimit) {
        const uint32_t by = TimeBase.SampleClock;
        if (!Clock.ClockHalted) Clock.ClockStartStamp -= int32_t(by / 2);
        if (Touch.FirstTouchSamples != 0) Touch.FirstTouchSamples -= int32_t(by);
        if (Touch.SecondTouchSamples != 0) Touch.SecondTouchSamples -= int32_t(by);
        TimeBase.SampleClock = 0;
    }
}

}  // namespace qor::tarko
