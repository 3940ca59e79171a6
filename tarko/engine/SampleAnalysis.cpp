// The sample analysis of the three games: every sample pair of the box, two per millisecond,
// decoded by the game in use into contact runs, the short contacts on the flick indicators, the
// off-target halt, the self-start gestures, the held contacts, and the runs handed to the touch
// rules.
#include "tarko/engine/TarkoMain.h"

#include "engine/Controls.h"

#include <cmath>

namespace qor::tarko {

namespace {

// Bit k of a sample byte.
constexpr bool bit(uint8_t sample, int k) { return (sample >> k) & 1; }

// The contact signals of one sample pair.
struct Signals {
    bool leftValid = false, rightValid = false;
    bool leftOffTarget = false, rightOffTarget = false;
    bool leftTip = false, rightTip = false;
    bool leftBlocking = false, rightBlocking = false;
    bool crossedBlades = false;
    bool lameGesture = false;
    bool leftTipOnGuard = false, rightTipOnGuard = false;
};

Signals decode(uint8_t l, uint8_t r) {
    Signals s;
    s.leftValid = !bit(l, 2) && bit(l, 3);
    s.rightValid = !bit(r, 4) && bit(r, 1);
    s.leftOffTarget = !bit(l, 0) && !bit(l, 2) && !bit(l, 3) && !bit(l, 4);
    s.rightOffTarget = !bit(r, 0) && !bit(r, 1) && !bit(r, 2) && !bit(r, 4);
    s.leftTip = !bit(l, 0) && !bit(l, 2) && !bit(l, 4);
    s.rightTip = !bit(r, 0) && !bit(r, 2) && !bit(r, 4);
    s.leftBlocking = bit(l, 1) || (bit(l, 5) && bit(l, 2) && !bit(l, 3));
    s.rightBlocking = bit(r, 3) || (bit(r, 5) && bit(r, 4) && !bit(r, 1));
    s.crossedBlades = bit(l, 2) && bit(l, 4) && bit(r, 2) && bit(r, 4);
    s.lameGesture = bit(l, 3) && bit(r, 1);
    s.leftTipOnGuard = bit(l, 4) && !bit(l, 2);
    s.rightTipOnGuard = bit(r, 2) && !bit(r, 4);
    return s;
}

void count(int32_t& run, bool holds) { run = holds ? run + 1 : 0; }

bool foilGame(int game) { return game == game::GameTarko || game == game::GameZelvan; }

}  // namespace

void TarkoMain::AnalyseSamples() {
    if (!box_.present()) return;
    SignalState& g = Touch.Signal;
    const SampleBatch& b = box_.batch();
    const int game = Bout.Weapon;
    for (int i = 0; i < b.SamplesPerReport && size_t(i) < b.LeftSamples.size() && size_t(i) < b.RightSamples.size();
         ++i) {
        const uint8_t l = b.LeftSamples[size_t(i)], r = b.RightSamples[size_t(i)];

        // 1. The sample clock; every pair carries its own stamp.
        wrapSampleClock();
        ++TimeBase.SampleClock;

        // 2.
        const Signals s = decode(l, r);
        g.LeftOnRightGuard = bit(l, 4);
        g.RightOnLeftGuard = bit(r, 2);

        // 3. The game's own upkeep.
        if (foilGame(game)) {
            if (g.LeftOnRightGuard && g.RightOnLeftGuard) {
                if (!g.BladeContactLatch) {
                    g.BladeContactLatch = true;
                    if (board(ctl::chkOffTargetSounds).value() == 1) roles_.sounds->PlaySound(slot::Intro);
                }
            } else {
                g.BladeContactLatch = false;
            }
            g.LeftTipRun = g.RightTipRun = 0;
            if (Modes.AckPending && Clock.ClockHalted && Modes.SelfStart && !Modes.SelfStartArmed && s.lameGesture)
                armAutomaticStart(1500);
        } else if (game == game::GameMorvex) {
            g.LeftValidRun = g.LeftOffTargetRun = g.RightValidRun = g.RightOffTargetRun = 0;
        }

        // 4. Crossed blades, in every game, while the clock waits for a self-start.
        if (Clock.ClockHalted && Modes.SelfStart && !Modes.SelfStartArmed) {
            const int32_t now = GetMilliseconds();
            if (s.crossedBlades) {
                g.CrossedBladesFor = now - g.CrossedBladesSince;
            } else {
                g.CrossedBladesSince = now;
                g.CrossedBladesFor = 0;
            }
            if (g.CrossedBladesFor > 400) armAutomaticStart(1000);
        }

        // 5. Held contacts.
        count(g.LeftBlockingRun, s.leftBlocking);
        count(g.RightBlockingRun, s.rightBlocking);
        count(g.RightTipOnGuardRun, s.rightTipOnGuard);
        count(g.LeftTipOnGuardRun, s.leftTipOnGuard);
        CheckHeldContacts(g.LeftBlockingRun, g.RightBlockingRun, g.RightTipOnGuardRun, g.LeftTipOnGuardRun);

        // 6. Short contacts on the flick indicators, and the off-target halt.
        auto shortContact = [this](bool holds, int32_t& run, int indicator, int32_t limit, bool halts) {
            if (holds) {
                ++run;
                if (halts && run > 2 * Games.OTAutoHalt && !Clock.ClockHalted) roles_.clock->StartStopClock();
                return;
            }
            if (run > 3 && run < limit && !Timers.FlickTimers[size_t(indicator)].Armed)
                ShowFlickIndicator(indicator, run / 2);
            run = 0;
        };
        if (foilGame(game)) {
            shortContact(s.leftValid, g.LeftValidRun, 0, 2 * Games.FoilValidHitDur, false);
            shortContact(s.rightValid, g.RightValidRun, 3, 2 * Games.FoilValidHitDur, false);
            shortContact(s.leftOffTarget, g.LeftOffTargetRun, 1, 2 * Games.FoilOTDur, true);
            shortContact(s.rightOffTarget, g.RightOffTargetRun, 2, 2 * Games.FoilOTDur, true);
        } else if (game == game::GameMorvex) {
            shortContact(s.leftTip, g.LeftTipRun, 1, 2 * Games.MorvexHitDur, false);
            shortContact(s.rightTip, g.RightTipRun, 2, 2 * Games.MorvexHitDur, false);
        }

        // 7. Touches.
        if (foilGame(game))
            RegisterTouches(game, g.LeftValidRun, g.RightValidRun, g.LeftOffTargetRun, g.RightOffTargetRun);
        else if (game == game::GameMorvex)
            RegisterTouches(game, g.LeftTipRun, g.RightTipRun, 0, 0);

        if (sampleObserver) sampleObserver();
        if (Program.Ended) return;
    }

    // 8. The lamp mask: the repeaters follow a change of the four lamps.
    const int mask = (Lights.LeftValidLit ? 1 : 0) + (Lights.RightValidLit ? 8 : 0) +
                     (Lights.LeftBlockingLit ? 16 : 0) + (Lights.RightBlockingLit ? 32 : 0);
    if (mask != Touch.LampMask) roles_.devices->UpdateRepeater();
    Touch.LampMask = mask;
}

void TarkoMain::armAutomaticStart(int32_t baseMs) {
    Modes.SelfStartArmed = true;
    for (const char* digits : {ctl::lblMins, ctl::lblColon, ctl::lblSecs}) board(digits).setForeColor(colour::Blue);
    const double r = plat.random->next();
    Timers.StartSequence.Duration =
        int32_t(std::nearbyint(double(Params.ResetDelay) * 1000.0 + double(baseMs) + r * 1500.0));
    Timers.StartSequence.arm();
}

void TarkoMain::CheckHeldContacts(int32_t leftBlockingRun, int32_t rightBlockingRun, int32_t rightTipOnGuardRun,
                                  int32_t leftTipOnGuardRun) {
    SignalState& g = Touch.Signal;
    // 1. A latch lets go once its contact has ended.
    if (leftBlockingRun < 3000 && rightBlockingRun < 3000) g.PointGestureLatch = false;
    if (rightTipOnGuardRun < 100) g.RightDownLatch = false;
    if (leftTipOnGuardRun < 100) g.LeftDownLatch = false;

    // 2-3. The blocking lamps, in every game; a held contact lights its lamp again after each
    // 500 ms the lamp's timer gives it.
    lightBlockingLamps(leftBlockingRun, rightBlockingRun);

    if (!Modes.SelfStart) return;
    // 4. Zelvan: a blocking contact held 1.5 s while the clock is halted gives the opponent a
    // point, once per hold.
    if (Bout.Weapon == game::GameZelvan) {
        if (Clock.ClockHalted && !g.PointGestureLatch && leftBlockingRun > 3000) {
            roles_.scores->ScoreRightUp();
            g.PointGestureLatch = true;
        }
        if (Clock.ClockHalted && !g.PointGestureLatch && rightBlockingRun > 3000) {
            roles_.scores->ScoreLeftUp();
            g.PointGestureLatch = true;
        }
    }
    // 5. Zelvan and Morvex: the tip pressed on the opponent's guard for 50 ms takes back one of
    // the fencer's own points, once per press, never below 0.
    if ((Bout.Weapon == game::GameZelvan || Bout.Weapon == game::GameMorvex) && !Lights.AnyLightLit) {
        if (Clock.ClockHalted && !g.RightDownLatch && rightTipOnGuardRun > 100) {
            if (board.scoreRight() > 0) roles_.scores->ScoreRightDown();
            g.RightDownLatch = true;
        }
        if (Clock.ClockHalted && !g.LeftDownLatch && leftTipOnGuardRun > 100) {
            if (board.scoreLeft() > 0) roles_.scores->ScoreLeftDown();
            g.LeftDownLatch = true;
        }
    }
}

}  // namespace qor::tarko
