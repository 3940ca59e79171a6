// Tarko2's touch rules in its three games: first touches, doubles and the lockout, what a touch
// halts, the off-target hits that switch a weapon off, the light reset with the automatic points,
// Auto Mute and the flick indicators.
#include "tests/unit/TarkoEngineRig.h"

namespace qor::test {
namespace {

using Strings = std::vector<std::string>;

// The double window of each game, in ms.
int windowMs(const GameBytes& g) {
    // The values are milliseconds; callers double them to get the window in samples. For example,
    // Tarko's 100 ms becomes a 200-sample window, which TouchGapSamples is compared against. Any
    // game other than Tarko and Zelvan gets 46, which makes it the Morvex window in kGames.
    if (g.game == tarko::game::GameTarko) return 100;
    if (g.game == tarko::game::GameZelvan) return 301;
    return 46;
}
// How long the lights stay, in ms.
int lightsMs(const GameBytes& g) { return g.game == tarko::game::GameTarko ? 1500 : 3000; }

// The left fencer touches first; the right fencer's touch qualifies `gap` samples later.
void leftThenRight(TarkoEngineRig& t, const GameBytes& g, int gap) {
    // A touch qualifies only after being held for 2 * hitMs samples. Subtracting that hold from
    // the rest makes the reply qualify exactly `gap` samples after the left touch. For example,
    // with hitMs 14 and gap 200: the left qualifies at 28, the rest is 172, and the right
    // qualifies at 28 + 172 + 28 = 228, which is 200 later.
    const int hit = 2 * g.hitMs;
    t.batch({touchOf(g, 0, hit), restOf(gap - hit), touchOf(g, 1, hit), restOf(5)});
}

// Lets the reset timer start, then run out `ms` later.
void resetAfter(TarkoEngineRig& t, int ms) {
    // The zero-length service lets the reset timer start from the touch. The second service lands
    // exactly on `ms`, where the tests still expect the lights lit, so expiry is checked one more
    // ms later.
    t.serveAfter(0);
    t.serveAfter(uint32_t(ms));
}

// ---- touches, doubles and the lockout ------------------------------------------------------------

TEST(TarkoTouchRules, TouchesReachingTheirTimeInTheSameSampleAreTwoFirstTouches) {
    // Every check runs once per game in kGames, and SCOPED_TRACE names the game on a failure.
    for (const GameBytes& g : kGames) {
        SCOPED_TRACE(g.name);
        TarkoEngineRig t(g);
        t.m().Devices.SameTouchSound = true;
        // A single sample run carries both tips for the full hold, so both touches qualify in the
        // same sample and the measured gap is 0.
        t.batch({{g.leftTouch, g.rightTouch, 2 * g.hitMs}, restOf(5)});
        EXPECT_TRUE(t.m().Lights.LeftValidLit);
        EXPECT_TRUE(t.m().Lights.RightValidLit);
        EXPECT_EQ(t.m().Touch.TouchGapSamples, 0);
        // Two first touches: each sounds, even with one file for both.
        EXPECT_EQ(t.countOf("sound 1"), 1);
        EXPECT_EQ(t.countOf("sound 2"), 1);
        // Simultaneous first touches leave the right flick indicator empty, since neither touch is
        // a late reply.
        EXPECT_EQ(t.board(ctl::lblFlickRtOn).caption(), QString());
    }
}

TEST(TarkoTouchRules, AReplyWithinTheDoubleWindowLightsAndOneSampleLaterDoesNot) {
    for (const GameBytes& g : kGames) {
        SCOPED_TRACE(g.name);
        // Converts the window to samples. The first block replies exactly at the window's edge and
        // the second one sample beyond it.
        const int window = 2 * windowMs(g);
        {
            TarkoEngineRig t(g);
            t.m().Devices.SameTouchSound = false;
            leftThenRight(t, g, window);
            EXPECT_TRUE(t.m().Lights.LeftValidLit);
            EXPECT_TRUE(t.m().Lights.RightValidLit);
            // A reply exactly `window` samples late still lights, so the window's edge counts as
            // inside.
            EXPECT_EQ(t.m().Touch.TouchGapSamples, window);
            EXPECT_EQ(t.countOf("sound 2"), 1);
            // Pictures are compared by QPixmap cacheKey, so both right touch images must be the
            // very pixmap held in PicTchRt.
            EXPECT_EQ(t.board(ctl::imgTouchRight).picture().cacheKey(), t.m().Pictures.PicTchRt.cacheKey());
            EXPECT_EQ(t.board(ctl::imgTchRtSm).picture().cacheKey(), t.m().Pictures.PicTchRt.cacheKey());
        }
        {
            TarkoEngineRig t(g);
            t.m().Devices.SameTouchSound = false;
            // One sample past the window: the left stays lit alone and the reply is locked out
            // without sound.
            leftThenRight(t, g, window + 1);
            EXPECT_TRUE(t.m().Lights.LeftValidLit);
            EXPECT_FALSE(t.m().Lights.RightValidLit);
            EXPECT_FALSE(t.called("sound 2"));
            if (g.game == tarko::game::GameMorvex) {
                // Morvex shows how late the reply came on the replier's valid indicator.
                EXPECT_EQ(t.board(ctl::lblFlickRtOn).caption(), QString::number((window + 1) / 2));
                // The caption halves the sample gap with integer division. For Morvex's 92-sample
                // window, a reply at 93 samples shows "46".
                EXPECT_EQ(t.board(ctl::imgFlickRightValid).picture().cacheKey(),
                          t.m().Pictures.PicFlickOnTgt.cacheKey());
            } else {
                // The foil games lock the weapon out without a trace.
                EXPECT_EQ(t.board(ctl::lblFlickRtOn).caption(), QString());
            }
        }
    }
}

TEST(TarkoTouchRules, TheSecondTouchOfADoubleSoundsOnlyWithItsOwnFile) {
    for (const GameBytes& g : kGames) {
        SCOPED_TRACE(g.name);
        TarkoEngineRig t(g);
        t.m().Devices.SameTouchSound = true;
        // This reply falls inside the window, as RightValidLit confirms. With one file for both
        // touches, only the first touch's sound plays.
        leftThenRight(t, g, 2 * g.hitMs + 10);
        EXPECT_TRUE(t.m().Lights.RightValidLit);
        EXPECT_EQ(t.countOf("sound 1"), 1);
        EXPECT_FALSE(t.called("sound 2"));
    }
}

TEST(TarkoTouchRules, MorvexMeasuresALateReplyOnceAndShowsItUntilItsIndicatorClears) {
    TarkoEngineRig t(kMorvexBytes);
    // Left holds 20, rests 200, then right holds 20, so the right qualifies 220 samples after the
    // left. That is shown as 110 ms.
    t.batch({touchOf(kMorvexBytes, 0, 20), restOf(200), touchOf(kMorvexBytes, 1, 20), restOf(5)});
    EXPECT_EQ(t.m().Touch.TouchGapSamples, 220);
    // The reply's stamp is the sample clock at its qualifying point, which is the 5 trailing rest
    // samples before the batch's end.
    EXPECT_EQ(t.m().Touch.SecondTouchSamples, int32_t(t.m().TimeBase.SampleClock) - 5);
    EXPECT_EQ(t.board(ctl::lblFlickRtOn).caption(), QStringLiteral("110"));
    const int32_t second = t.m().Touch.SecondTouchSamples;

    // Another attempt: the delay stays the one measured first.
    t.batch({restOf(100), touchOf(kMorvexBytes, 1, 30), restOf(5)});
    // Neither the gap nor the stamp moves and the right stays dark, so a locked-out side is
    // measured only on its first attempt.
    EXPECT_EQ(t.m().Touch.TouchGapSamples, 220);
    EXPECT_EQ(t.m().Touch.SecondTouchSamples, second);
    EXPECT_EQ(t.board(ctl::lblFlickRtOn).caption(), QStringLiteral("110"));
    EXPECT_FALSE(t.m().Lights.RightValidLit);
}

TEST(TarkoTouchRules, TheFlickTextIsTheMsUpTo999AndThen999Plus) {
    const struct {
        int32_t ms;
        const char* shown;
    } cases[] = {{0, "0"}, {7, "7"}, {999, "999"}, {1000, "999+"}, {123456, "999+"}};
    // One rig serves every case; clearing the calls before each indicator checks that call on its
    // own.
    TarkoEngineRig t(kZelvanBytes);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        // Indicators 0 to 3 map in order onto the labels below. Each one writes its text, arms its
        // own flick timer and records only an event.
        for (int indicator = 0; indicator < 4; ++indicator) {
            t.calls.clear();
            t.m().ShowFlickIndicator(indicator, c.ms);
            const char* label[4] = {ctl::lblFlickLtOn, ctl::lblFlickLtOff, ctl::lblFlickRtOff, ctl::lblFlickRtOn};
            EXPECT_EQ(t.board(label[indicator]).caption(), QString::fromLatin1(c.shown));
            EXPECT_TRUE(t.m().Timers.FlickTimers[size_t(indicator)].Armed);
            EXPECT_EQ(t.callsPlain(), Strings{"event"});
        }
    }
    // Any other indicator only records an event.
    t.calls.clear();
    // Index 4 is beyond the four labels: no caption is written and no timer is touched.
    t.m().ShowFlickIndicator(4, 5);
    EXPECT_EQ(t.callsPlain(), Strings{"event"});

    // A Morvex reply 1000 ms late.
    TarkoEngineRig late(kMorvexBytes);
    // The left qualifies at 20 and the right at 20 + 1980 + 20 = 2020. That is a 2000-sample, 1000
    // ms gap, the first value past 999.
    late.batch({touchOf(kMorvexBytes, 0, 20), restOf(1980), touchOf(kMorvexBytes, 1, 20), restOf(5)});
    EXPECT_EQ(late.board(ctl::lblFlickRtOn).caption(), QStringLiteral("999+"));
}

// ---- what a touch halts, and the light reset ---------------------------------------------------

TEST(TarkoTouchRules, TarkoKeepsTheClockRunningOnATouchZelvanAndMorvexHaltIt) {
    for (const GameBytes& g : kGames) {
        SCOPED_TRACE(g.name);
        // Only Zelvan and Morvex halt a running clock on a touch. Only Morvex records that the
        // touch came while the clock ran.
        const bool halts = g.game != tarko::game::GameTarko;
        const bool morvex = g.game == tarko::game::GameMorvex;
        {
            TarkoEngineRig t(g);
            t.startClock();
            t.batch({touchOf(g, 0, 2 * g.hitMs), restOf(5)});
            // A halt shows up as exactly one StartStopClock call. Tarko makes none.
            EXPECT_EQ(t.countOf("StartStopClock"), halts ? 1 : 0);
            EXPECT_FALSE(t.m().Modes.AckPending);
            EXPECT_EQ(t.m().Touch.TouchWhileRunning, morvex);
            // The light reset time is set on a touch even while the clock runs: 1500 ms for Tarko
            // and 3000 ms for the others.
            EXPECT_EQ(t.m().Timers.ResetTimer.Duration, lightsMs(g));
            // A double while the clock runs (Tarko!) halts nothing either.
            t.batch({touchOf(g, 1, 2 * g.hitMs), restOf(5)});
            EXPECT_TRUE(t.m().Lights.RightValidLit);
            EXPECT_EQ(t.countOf("StartStopClock"), halts ? 1 : 0);
        }
        {
            // With the clock already halted, a touch instead leaves an acknowledge pending, and
            // the clock is not called.
            TarkoEngineRig t(g);
            t.batch({touchOf(g, 0, 2 * g.hitMs), restOf(5)});
            EXPECT_TRUE(t.m().Modes.AckPending);
            EXPECT_FALSE(t.m().Touch.TouchWhileRunning);
            EXPECT_FALSE(t.called("StartStopClock"));
        }
    }
}

TEST(TarkoTouchRules, TheLightsResetAfterTheirTimeAndOnlyZelvanStaysDisarmed100MsLonger) {
    for (const GameBytes& g : kGames) {
        SCOPED_TRACE(g.name);
        const bool zelvan = g.game == tarko::game::GameZelvan;
        TarkoEngineRig t(g);
        // SelfStart is set so the halted clock's colon turns blue after the reset.
        t.m().Modes.SelfStart = true;
        t.batch({touchOf(g, 0, 2 * g.hitMs), restOf(5)});
        // At exactly the lights' time they are still on; one ms later the reset runs.
        resetAfter(t, lightsMs(g));
        EXPECT_TRUE(t.m().Lights.LeftValidLit);
        t.calls.clear();
        t.serveAfter(1);
        EXPECT_FALSE(t.m().Lights.LeftValidLit || t.m().Lights.AnyLightLit);
        EXPECT_FALSE(t.m().Modes.AckPending);
        EXPECT_EQ(t.m().Touch.FirstTouchSamples, 0);
        EXPECT_EQ(t.board(ctl::imgTouchLeft).picture().cacheKey(), t.m().Pictures.PicNoTchLt.cacheKey());
        EXPECT_EQ(t.board(ctl::imgTchLtSm).picture().cacheKey(), t.m().Pictures.PicNoTchLt.cacheKey());
        // The reset stops both touch sounds, sounds the repeater and records an event, in that
        // order.
        EXPECT_EQ(t.callsPlain(), (Strings{"stop 1", "stop 2", "repeater", "event"}));
        // The halted clock's digits: white, the colon blue for the self-start, and in Zelvan the
        // acknowledge blink.
        EXPECT_EQ(t.board(ctl::lblMins).foreColor(), colour::White);
        EXPECT_EQ(t.board(ctl::lblColon).foreColor(), colour::Blue);
        EXPECT_EQ(t.board(ctl::lblSecs).foreColor(), colour::White);
        EXPECT_EQ(t.board(ctl::TimerAckTch).enabled(), zelvan);

        // Only Zelvan keeps scoring disarmed after the reset, so a touch at once is ignored there,
        // while the other games light it.
        EXPECT_EQ(t.m().Modes.ScoringDisarmed, zelvan);
        t.batch({touchOf(g, 0, 2 * g.hitMs), restOf(5)});
        EXPECT_EQ(t.m().Lights.LeftValidLit, !zelvan);
        if (!zelvan) continue;
        // Zelvan re-arms strictly after 100 ms: it is still disarmed at 100 and armed at 101,
        // after which a touch lights again.
        t.serveAfter(100);
        EXPECT_TRUE(t.m().Modes.ScoringDisarmed);
        t.serveAfter(1);
        EXPECT_FALSE(t.m().Modes.ScoringDisarmed);
        t.batch({touchOf(g, 0, 2 * g.hitMs), restOf(5)});
        EXPECT_TRUE(t.m().Lights.LeftValidLit);
    }
}

TEST(TarkoTouchRules, ADoubleMovesTheLightResetLaterByItsDelayUnlessTheResetHasNotStartedYet) {
    for (const GameBytes& g : kGames) {
        SCOPED_TRACE(g.name);
        // Ten samples inside each game's double window, so the reply always lights.
        const int gap = 2 * windowMs(g) - 10;
        {
            TarkoEngineRig t(g);
            // The single rest sample ends this report, so the next service starts the reset timer
            // before the reply arrives.
            t.batch({touchOf(g, 0, 2 * g.hitMs), restOf(1)});
            t.serveAfter(0);
            const int32_t deadline = t.m().Timers.ResetTimer.Deadline;
            // The rest subtracts the sample already fed, so the right qualifies at hit + 1 + (gap
            // - hit - 1) + hit, which is exactly `gap` samples after the left.
            t.batch({restOf(gap - 2 * g.hitMs - 1), touchOf(g, 1, 2 * g.hitMs), restOf(1)});
            ASSERT_TRUE(t.m().Lights.RightValidLit);
            // The running reset is pushed back by the gap in ms. For Tarko's 190-sample gap that
            // is 95 ms.
            EXPECT_EQ(t.m().Timers.ResetTimer.Deadline, deadline + gap / 2);
            t.serveAfter(uint32_t(lightsMs(g) + gap / 2));
            EXPECT_TRUE(t.m().Lights.LeftValidLit);
            t.serveAfter(1);
            // Once the moved deadline passes, both lights clear together.
            EXPECT_FALSE(t.m().Lights.LeftValidLit || t.m().Lights.RightValidLit);
        }
        {
            // Both in one report: the reset starts afresh at the next service.
            TarkoEngineRig t(g);
            leftThenRight(t, g, gap);
            ASSERT_TRUE(t.m().Lights.RightValidLit);
            t.serveAfter(0);
            // When both touches come in one report, the timer first starts at this service, so its
            // deadline is simply now plus the lights' time with no shift.
            EXPECT_EQ(t.m().Timers.ResetTimer.Deadline, t.m().GetMilliseconds() + lightsMs(g));
        }
    }
}

TEST(TarkoTouchRules, NoTouchRegistersWhileScoringIsDisarmed) {
    for (const GameBytes& g : kGames) {
        SCOPED_TRACE(g.name);
        TarkoEngineRig t(g);
        // Scoring is forced off before any input.
        t.m().Modes.ScoringDisarmed = true;
        t.batch({touchOf(g, 0, 100), restOf(5)});
        // The off-target hit is fed only outside Morvex, the game left out of kFoilGames.
        if (g.game != tarko::game::GameMorvex) t.batch({offTargetOf(1, 100), restOf(5)});
        EXPECT_FALSE(t.m().Lights.LeftValidLit || t.m().Lights.RightOffTargetLit);
        // While disarmed, neither input produces any call at all, not even an event.
        EXPECT_TRUE(t.calls.empty());
    }
}

// ---- off-target hits ---------------------------------------------------------------------------

TEST(TarkoTouchRules, AnOffTargetHitSwitchesTheWeaponOffForOTHitDelayAndTarkoTakesAPointWhileRunning) {
    for (const GameBytes& g : kFoilGames) {
        for (int side = 0; side < 2; ++side) {
            // Each side is checked with the clock both running and halted at the timer's expiry,
            // since only a running clock lets Tarko deduct.
            for (bool haltedAtExpiry : {false, true}) {
                SCOPED_TRACE(std::string(g.name) + (side == 0 ? " left" : " right") +
                             (haltedAtExpiry ? " halted at expiry" : ""));
                const bool left = side == 0;
                TarkoEngineRig t(g);
                t.m().Devices.SameTouchSound = false;
                t.startClock();
                // A 27-sample off-target hit does not switch the weapon off; the 28-sample hit
                // below does.
                t.batch({offTargetOf(side, 27), restOf(1)});
                EXPECT_FALSE(left ? t.m().Touch.LeftWeaponOff : t.m().Touch.RightWeaponOff);
                t.calls.clear();
                const char* smallLamp = left ? ctl::imgOffTgtLtSm : ctl::imgOffTgtRtSm;
                const qint64 lampBefore = t.board(smallLamp).picture().cacheKey();
                t.batch({offTargetOf(side, 28), restOf(1)});
                EXPECT_TRUE(left ? t.m().Touch.LeftWeaponOff : t.m().Touch.RightWeaponOff);
                EXPECT_TRUE(left ? t.m().Lights.LeftOffTargetLit : t.m().Lights.RightOffTargetLit);
                const OneShotTimer& timer = t.m().Timers.OffTargetTimers[size_t(side)];
                EXPECT_TRUE(timer.Armed);
                // The weapon stays off for 1500 ms in both foil games.
                EXPECT_EQ(timer.Duration, 1500);
                // No lamp, no halt; the sound, and the repeaters' horn.
                EXPECT_EQ(t.callsPlain(), (Strings{left ? "sound 3" : "sound 4", "repeater", "event"}));
                // The small off-target lamp keeps its earlier picture.
                EXPECT_EQ(t.board(smallLamp).picture().cacheKey(), lampBefore);

                // Halting the clock before the timer expires is what suppresses Tarko's deduction.
                if (haltedAtExpiry) t.clock.StartStopClock();
                t.serveAfter(0);
                t.serveAfter(1500);
                EXPECT_TRUE(left ? t.m().Touch.LeftWeaponOff : t.m().Touch.RightWeaponOff);
                t.calls.clear();
                t.serveAfter(1);
                EXPECT_FALSE(left ? t.m().Touch.LeftWeaponOff : t.m().Touch.RightWeaponOff);
                EXPECT_FALSE(left ? t.m().Lights.LeftOffTargetLit : t.m().Lights.RightOffTargetLit);
                Strings expected{"repeater", "event"};
                // Only Tarko with a running clock takes the point, and it comes ahead of the
                // repeater and event calls.
                if (g.game == tarko::game::GameTarko && !haltedAtExpiry)
                    expected.insert(expected.begin(), left ? "ScoreLeftDown" : "ScoreRightDown");
                EXPECT_EQ(t.callsPlain(), expected);
            }
        }
    }
}

TEST(TarkoTouchRules, AWeaponSwitchedOffNeitherTouchesNorHitsOffTargetAgainUntilItsTimerRunsOut) {
    for (const GameBytes& g : kFoilGames) {
        SCOPED_TRACE(g.name);
        TarkoEngineRig t(g);
        // 30 samples is past the 28 needed, so the left weapon switches off at once.
        t.batch({offTargetOf(0, 30), restOf(1)});
        ASSERT_TRUE(t.m().Touch.LeftWeaponOff);
        t.serveAfter(0);
        const int32_t deadline = t.m().Timers.OffTargetTimers[0].Deadline;
        t.calls.clear();
        // The switched-off left weapon's touch and second off-target hit register nothing: no
        // light, no new deadline and no call.
        t.batch({touchOf(g, 0, 100), restOf(1), offTargetOf(0, 100), restOf(1)});
        EXPECT_FALSE(t.m().Lights.LeftValidLit);
        EXPECT_EQ(t.m().Timers.OffTargetTimers[0].Deadline, deadline);
        EXPECT_TRUE(t.calls.empty());
        // The opponent still touches.
        t.batch({touchOf(g, 1, 28), restOf(1)});
        EXPECT_TRUE(t.m().Lights.RightValidLit);
        // An off-target hit counts during a lit phrase, too.
        t.batch({offTargetOf(1, 28), restOf(1)});
        EXPECT_TRUE(t.m().Touch.RightWeaponOff);

        // Back on once its timer has run out (and the phrase is over).
        t.serveAfter(0);
        // 3001 ms clears Zelvan's 3000 ms lights (and Tarko's 1500), and the following 101 ms
        // passes Zelvan's re-arm, so the next touch can count.
        t.serveAfter(3001);
        t.serveAfter(101);
        EXPECT_FALSE(t.m().Touch.LeftWeaponOff);
        ASSERT_FALSE(t.m().Lights.RightValidLit);
        t.batch({touchOf(g, 0, 28), restOf(1)});
        EXPECT_TRUE(t.m().Lights.LeftValidLit);
    }
}

TEST(TarkoTouchRules, TheOffTargetSoundNeedsTheBoxTickedHitSoundsTwoFilesAndARunningClock) {
    const struct {
        const char* name;
        bool ticked, hitSound, sameFile, running, sounds;
    } cases[] = {{"all met", true, true, false, true, true},
                 {"off-target sounds unticked", false, true, false, true, false},
                 {"hit sounds off", true, false, false, true, false},
                 {"one file for both", true, true, true, true, false},
                 {"clock halted", true, true, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TarkoEngineRig t(kTarkoBytes);
        // The checkbox is set directly on the board control rather than through its window.
        t.board(ctl::chkOffTargetSounds).setValue(c.ticked ? 1 : 0);
        t.m().Modes.HitSoundOn = c.hitSound;
        t.m().Devices.SameTouchSound = c.sameFile;
        if (c.running) t.startClock();
        t.calls.clear();
        t.batch({offTargetOf(0, 28), restOf(1), offTargetOf(1, 28), restOf(1)});
        EXPECT_EQ(t.called("sound 3"), c.sounds);
        EXPECT_EQ(t.called("sound 4"), c.sounds);
        // Every case switches both weapons off; only the sound depends on the four conditions.
        EXPECT_TRUE(t.m().Touch.LeftWeaponOff && t.m().Touch.RightWeaponOff);
    }
}

// ---- automatic points --------------------------------------------------------------------------

TEST(TarkoTouchRules, TarkoScoresTheLitSidesAtTheResetWhileRunningButNotADoubleAtMutualMatchPoint) {
    const struct {
        int left, right;
        bool leftLit, rightLit;
        int pointsToWin;
        bool running;
        const char* after;
    } cases[] = {
        {9, 9, true, true, 10, true, "9:9"},  {9, 8, true, true, 10, true, "10:9"},
        {8, 9, true, true, 10, true, "9:9"},  {5, 3, true, true, 10, true, "6:4"},
        {9, 9, true, false, 10, true, "10:9"}, {9, 9, false, true, 10, true, "9:10"},
        {-2, 0, true, false, 10, true, "-1:0"}, {4, 4, true, true, 5, true, "4:4"},
        {4, 3, true, true, 5, true, "5:4"},   {5, 3, true, true, 10, false, "5:3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + ":" + std::to_string(c.right) + (c.leftLit ? " left" : "") +
                     (c.rightLit ? " right" : "") + " to " + std::to_string(c.pointsToWin) +
                     (c.running ? "" : " halted"));
        TarkoEngineRig t(kTarkoBytes);
        t.m().Games.TarkoPts2Win = c.pointsToWin;
        t.setScores(c.left, c.right);
        if (c.running) t.startClock();
        // Each touch is held 28 samples and then rests 10, so the second side arrives as a
        // separate report.
        if (c.leftLit) t.batch({touchOf(kTarkoBytes, 0, 28), restOf(10)});
        if (c.rightLit) t.batch({touchOf(kTarkoBytes, 1, 28), restOf(10)});
        ASSERT_EQ(t.m().Lights.LeftValidLit, c.leftLit);
        ASSERT_EQ(t.m().Lights.RightValidLit, c.rightLit);
        // 1501 ms is just past Tarko's 1500 ms lights, so the reset and its automatic points run.
        resetAfter(t, 1501);
        EXPECT_FALSE(t.m().Lights.LeftValidLit || t.m().Lights.RightValidLit);
        EXPECT_EQ(t.shownScores(), c.after);
    }
}

TEST(TarkoTouchRules, ZelvanNeverScoresAtTheReset) {
    TarkoEngineRig t(kZelvanBytes);
    // Both tips in one 28-sample run light both sides at once, yet the reset after 3001 ms leaves
    // 0:0.
    t.batch({{kZelvanBytes.leftTouch, kZelvanBytes.rightTouch, 28}, restOf(10)});
    resetAfter(t, 3001);
    EXPECT_FALSE(t.m().Lights.LeftValidLit);
    EXPECT_EQ(t.shownScores(), "0:0");
}

TEST(TarkoTouchRules, MorvexScoresAutomaticallyAtTheResetAsWithClockAndTheAutomaticStartAllow) {
    const struct {
        const char* name;
        bool withClock, running, autoScore, startArmed, leftLit, rightLit;
        Strings scored;
    } cases[] = {
        {"with clock, touch while running", true, true, true, false, true, false, {"ScoreLeftUp"}},
        {"with clock, touch while halted", true, false, true, false, true, false, {}},
        {"without clock, touch while halted", false, false, true, false, true, false, {"ScoreLeftUp"}},
        {"with clock, double while running", true, true, true, false, true, true, {"ScoreLeftUp", "ScoreRightUp"}},
        {"without clock, right while halted", false, false, true, false, false, true, {"ScoreRightUp"}},
        {"automatic scoring off", false, false, false, false, true, false, {}},
        {"automatic start armed", false, false, true, true, true, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TarkoEngineRig t(kMorvexBytes);
        // Ticking the box on the time defaults window selects scoring with the clock.
        t.tick(t.m().Windows.frmTimeDefaults, ctl::chkEASclock, c.withClock);
        t.m().Modes.AutoEpee = c.autoScore;
        if (c.running) t.startClock();
        // A 40-sample gap is inside Morvex's 92-sample window, so both sides light as a double.
        if (c.leftLit && c.rightLit)
            leftThenRight(t, kMorvexBytes, 40);
        else
            t.batch({touchOf(kMorvexBytes, c.leftLit ? 0 : 1, 20), restOf(5)});
        // The automatic start is armed after the touch and before the reset, which is when the
        // scoring decision is taken.
        t.m().Modes.SelfStartArmed = c.startArmed;
        resetAfter(t, 3000);
        t.calls.clear();
        // The points appear on the one-ms step past the 3000 ms lights, so only the calls made by
        // the reset are collected.
        t.serveAfter(1);
        Strings scored;
        // rfind at position 0 tests whether the call starts with "Score".
        for (const std::string& call : t.calls)
            if (call.rfind("Score", 0) == 0) scored.push_back(call);
        EXPECT_EQ(scored, c.scored);
        // In every case the while-running mark is cleared by the reset.
        EXPECT_FALSE(t.m().Touch.TouchWhileRunning);
    }
}

// ---- Auto Mute and the flick timers ------------------------------------------------------------

TEST(TarkoTouchRules, MorvexAutoMuteSilencesATouchWithin200MsOfATimedResetAndItsDoubleUntilBothTipsAreUp) {
    const GameBytes& g = kMorvexBytes;
    // Both tips down together for 20 samples; the left stays down while the right's reply
    // qualifies.
    const Samples both{g.leftTouch, g.rightTouch, 20};
    struct Case {
        const char* name;
        bool ticked;
        bool timedResetBefore;
        uint32_t afterResetMs;  // to the touch; the reply comes 1 ms later
        bool releaseBetween;    // both tips up between the touch and the reply
        bool touchSounds, replySounds;
    };
    // 199 ms after a timed reset is muted and 200 ms is not, so the 200 ms bound is exclusive.
    // Lifting both tips between the touch and its reply ends the mute for the reply.
    const Case cases[] = {
        {"touch within 200 ms, reply at 200 ms", true, true, 199, false, false, false},
        {"touch within 200 ms, tips up, reply at 200 ms", true, true, 199, true, false, true},
        {"touch at 200 ms", true, true, 200, false, true, true},
        {"unticked", false, true, 50, false, true, true},
        // The first phrase of the program: no timed reset yet that it could follow closely.
        {"before any timed reset", true, false, 0, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TarkoEngineRig t(g);
        t.m().Devices.SameTouchSound = false;
        t.tick(t.m().Windows.frmSoundGamePad, ctl::chkAutoMute, c.ticked);
        // A left touch followed by the lights running out is the timed reset that Auto Mute
        // measures from.
        if (c.timedResetBefore) {
            t.batch({touchOf(g, 0, 20), restOf(5)});
            resetAfter(t, 3001);
            ASSERT_FALSE(t.m().Lights.LeftValidLit);
            t.rig.fake.clock.advance(c.afterResetMs);
        }
        t.calls.clear();
        // No trailing rest, so the left tip is still down when the reply comes.
        t.batch({touchOf(g, 0, 20)});
        ASSERT_TRUE(t.m().Lights.LeftValidLit);
        EXPECT_EQ(t.called("sound 1"), c.touchSounds);
        // One sample with no tip down lifts both tips between the touch and the reply.
        if (c.releaseBetween) t.batch({restOf(1)});
        t.rig.fake.clock.advance(1);
        t.batch({both, restOf(5)});
        ASSERT_TRUE(t.m().Lights.RightValidLit);
        EXPECT_EQ(t.called("sound 2"), c.replySounds);
        EXPECT_FALSE(t.m().Modes.AutoMute);  // both tips up at the end
    }
}

TEST(TarkoTouchRules, TheFlickIndicatorsClearAfter3000MsWhateverTheResetDelay) {
    TarkoEngineRig t(kZelvanBytes);
    t.m().Windows.frmTimeDefaults->ctl(ctl::cboResetDelay).setText(QStringLiteral("5"));
    t.m().ApplyTimingParameters();
    // The reset delay is entered in seconds: 5 becomes a 5000 ms reset below.
    ASSERT_EQ(t.m().Params.ResetDelay, 5.0f);
    // Before the bout loop's first pass the apply also brings the start-up game back.
    t.m().Bout.Weapon = tarko::game::GameZelvan;
    // 2 * 14 samples is Zelvan's qualifying hold.
    t.batch({touchOf(kZelvanBytes, 0, 2 * 14), restOf(5)});
    EXPECT_EQ(t.m().Timers.ResetTimer.Duration, 5000);
    t.batch({touchOf(kZelvanBytes, 1, 20), restOf(5)});
    EXPECT_EQ(t.board(ctl::lblFlickRtOn).caption(), QStringLiteral("10"));
    t.serveAfter(0);
    // The flick text still shows at 3000 ms and is gone at 3001, while the left light stays on
    // under the longer 5000 ms reset.
    t.serveAfter(3000);
    EXPECT_EQ(t.board(ctl::lblFlickRtOn).caption(), QStringLiteral("10"));
    t.serveAfter(1);
    EXPECT_EQ(t.board(ctl::lblFlickRtOn).caption(), QString());
    EXPECT_TRUE(t.m().Lights.LeftValidLit);
}

// ---- with Tarko2's bout control ----------------------------------------------------------------

// The same rules followed through to the scoreboard by the real bout control.
using LiveRig = TouchRigOf<TarkoProgramRig>;

void startLiveClock(LiveRig& t) {
    // The bout control acts only with the scoreboard active; the assertion confirms that the clock
    // really started.
    t.m().Dialogs.ScoreboardActive = true;
    t.rig.program->bout().StartStopClock();
    ASSERT_FALSE(t.m().Clock.ClockHalted);
}

TEST(TarkoLiveTouches, ATarkoDoubleAt9To8Makes10To9AndEndsTheBout) {
    LiveRig t(LiveRig::Bout::Live);
    t.m().Bout.Weapon = tarko::game::GameTarko;
    t.m().Dialogs.ScoreboardActive = true;
    // The scores are raised through the real bout control, so its caption and bout-end rules
    // apply.
    for (int i = 0; i < 9; ++i) t.rig.program->bout().ScoreLeftUp();
    for (int i = 0; i < 8; ++i) t.rig.program->bout().ScoreRightUp();
    startLiveClock(t);
    // Two separate reports inside Tarko's window make a double.
    t.batch({touchOf(kTarkoBytes, 0, 28), restOf(10), touchOf(kTarkoBytes, 1, 28), restOf(10)});
    t.serveAfter(0);
    t.serveAfter(1501);
    EXPECT_EQ(t.board(ctl::lblScore_Left).caption(), QStringLiteral("10"));
    EXPECT_EQ(t.board(ctl::lblScore_Right).caption(), QStringLiteral("9"));
    // The clock tick is where the bout control sees 10 points, ends the bout and halts the clock.
    t.m().ClockTick();
    EXPECT_TRUE(t.m().Bout.BoutOver);
    EXPECT_TRUE(t.m().Clock.ClockHalted);
}

TEST(TarkoLiveTouches, TheTarkoOffTargetDeductionTakesAPointAlsoBelowZero) {
    LiveRig t(LiveRig::Bout::Live);
    t.m().Bout.Weapon = tarko::game::GameTarko;
    startLiveClock(t);
    // A 28-sample hit switches the left weapon off while the clock runs.
    t.batch({offTargetOf(0, 28), restOf(1)});
    t.serveAfter(0);
    // Past the 1500 ms off-target time, the deduction takes the left from 0 to -1 and the weapon
    // comes back on.
    t.serveAfter(1501);
    EXPECT_EQ(t.board(ctl::lblScore_Left).caption(), QStringLiteral("-1"));
    EXPECT_FALSE(t.m().Touch.LeftWeaponOff);
}

TEST(TarkoLiveTouches, MorvexScoresATouchThatHaltedTheRunningClockAtTheReset) {
    LiveRig t(LiveRig::Bout::Live);
    t.m().Bout.Weapon = tarko::game::GameMorvex;
    startLiveClock(t);
    // A Morvex touch halts the running clock, yet the reset still scores it, because the touch
    // came while running.
    t.batch({touchOf(kMorvexBytes, 1, 20), restOf(5)});
    EXPECT_TRUE(t.m().Clock.ClockHalted);
    t.serveAfter(0);
    t.serveAfter(3001);
    EXPECT_EQ(t.board(ctl::lblScore_Right).caption(), QStringLiteral("1"));
    EXPECT_EQ(t.board(ctl::lblScore_Left).caption(), QStringLiteral("0"));
}

}  // namespace
}  // namespace qor::test
