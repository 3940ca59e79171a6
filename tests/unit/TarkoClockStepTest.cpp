// Tarko2's clock step: the timers served first, the count-down on the box's sample clock and its
// digits, the end of the time (a tied "Tarko!" bout runs on at 0:00), the end of a "Tarko!" bout at
// its points, and the period or relay bout that follows.
#include "tests/unit/TarkoEngineRig.h"

namespace qor::test {
namespace {

using Strings = std::vector<std::string>;

// Joins the minutes, separator and seconds captions, so a full display reads like 2:59 and a
// tenths display like 0.9.
QString shown(TarkoEngineRig& t) {
    return t.board(ctl::lblMins).caption() + t.board(ctl::lblColon).caption() + t.board(ctl::lblSecs).caption();
}

// Box time passes (two samples a millisecond), then one clock step.
void run(TarkoEngineRig& t, int32_t ms) {
    // The sample clock runs at two samples per millisecond, so run(t, 1) advances it by 2;
    // widening to 64 bits keeps the product exact for any int32 millisecond count.
    t.m().advanceSampleClock(2 * int64_t(ms));
    t.m().ClockTick();
}

// Traces 3:00 down: after 1 ms, 179999 ms remain and show as 2:59 because partial seconds are
// dropped; after 178999 more, 1000 ms remain and show 0:01.
TEST(TarkoClockStep, ThePeriodCountsDownInSecondsThenTenthsAndExpiresAt0_00Once) {
    TarkoEngineRig t(kZelvanBytes);
    t.m().Devices.SameTouchSound = false;
    t.startClock(180000);
    run(t, 1);
    EXPECT_EQ(shown(t), QStringLiteral("2:59"));
    EXPECT_EQ(t.callsPlain(), Strings{"event"});
    run(t, 178999);
    EXPECT_EQ(shown(t), QStringLiteral("0:01"));

    // The last second, a millisecond at a time: every change of the shown time is one event.
    Strings changes;
    QString last = shown(t);
    // 999 one-millisecond steps take the remaining time from 1000 ms down to 1 ms, so the shown
    // time changes once every 100 ms.
    for (int left = 999; left >= 1; --left) {
        t.calls.clear();
        run(t, 1);
        // A step that leaves the shown time unchanged must make no call at all, not even an event.
        if (shown(t) == last) {
            EXPECT_TRUE(t.calls.empty()) << left;
            continue;
        }
        last = shown(t);
        changes.push_back(last.toStdString());
        EXPECT_EQ(t.callsPlain(), Strings{"event"}) << left;
    }
    // Below a tenth the time shows as 0.0 until it has run out.
    EXPECT_EQ(changes, (Strings{"0.9", "0.8", "0.7", "0.6", "0.5", "0.4", "0.3", "0.2", "0.1", "0.0"}));
    EXPECT_FALSE(t.m().Clock.TimeExpired);

    t.calls.clear();
    // This is the 1000th millisecond of the last second, so the remaining time reaches 0 and the
    // time expires in this step.
    run(t, 1);
    EXPECT_EQ(shown(t), QStringLiteral("0:00"));
    EXPECT_TRUE(t.m().Clock.TimeExpired);
    EXPECT_EQ(t.callsPlain(), (Strings{"sound 10", "haltAtEnd", "event", "event"}));
    EXPECT_TRUE(t.m().Clock.ClockHalted);
    EXPECT_EQ(t.m().Clock.RemainingMs, 0);
    EXPECT_TRUE(t.m().Modes.ScoringDisarmed);
    EXPECT_TRUE(t.m().Modes.ScoringDisarmedShown);
    EXPECT_TRUE(t.board(ctl::lblScoringDisarmed).visible());
    EXPECT_TRUE(t.m().Timers.ExpiryTimer.Armed);
    // The expiry has already moved the bout on from period 1 to period 2.
    EXPECT_EQ(t.m().Bout.CurrentPeriod, 2);

    // Halted, later steps only serve the timers: the expiry delay re-arms scoring and offers the
    // rest minute.
    t.calls.clear();
    run(t, 1);  // the expiry delay starts
    // The expiry delay runs on the fake wall clock, which is separate from the sample clock. After
    // 5000 ms scoring is still disarmed; one more millisecond ends the delay.
    t.rig.fake.clock.advance(5000);
    run(t, 5000);
    EXPECT_TRUE(t.m().Modes.ScoringDisarmed);
    EXPECT_TRUE(t.calls.empty());
    t.rig.fake.clock.advance(1);
    run(t, 1);
    EXPECT_FALSE(t.m().Modes.ScoringDisarmed || t.m().Modes.ScoringDisarmedShown);
    EXPECT_FALSE(t.board(ctl::lblScoringDisarmed).visible());
    EXPECT_EQ(t.callsPlain(), (Strings{"ShowRestPeriod", "event"}));
    EXPECT_EQ(t.m().Bout.CurrentPeriod, 2);
}

// The same clock step is reached through the program's bout control. A 10:0 score ends a "Tarko!"
// bout even though the clock was never started.
TEST(TarkoClockStep, TheProgramsBoutControlRunsThisClockStep) {
    TarkoEngineRig t(kTarkoBytes);
    t.setScores(10, 0);
    t.rig.program->bout().ClockTick();
    EXPECT_TRUE(t.m().Bout.BoutOver);
    EXPECT_TRUE(t.called("sound 10"));
}

// 754000 ms is 12:34, so 1 ms later it shows 12:33. 153999 ms more leaves exactly 600000 ms, which
// shows 10:00; the next millisecond drops to the single-digit 9:59.
TEST(TarkoClockStep, TenMinutesAndMoreShowAllTheirDigits) {
    TarkoEngineRig t(kMorvexBytes);
    t.startClock(754000);
    run(t, 1);
    EXPECT_EQ(shown(t), QStringLiteral("12:33"));
    run(t, 153999);
    EXPECT_EQ(shown(t), QStringLiteral("10:00"));
    run(t, 1);
    EXPECT_EQ(shown(t), QStringLiteral("9:59"));
}

// 15 steps of 100 ms use up the 1500 ms. The extra 20000 ms shows that the tied clock stays
// running at 0 instead of expiring.
TEST(TarkoClockStep, ATarkoBoutTiedAtTheEndOfItsLastPeriodRunsOnAt0UntilAScoreBreaksTheTie) {
    TarkoEngineRig t(kTarkoBytes);
    t.setScores(7, 7);
    t.startClock(1500);
    for (int step = 0; step < 15; ++step) run(t, 100);
    run(t, 20000);
    EXPECT_FALSE(t.m().Clock.TimeExpired);
    EXPECT_FALSE(t.m().Clock.ClockHalted);
    EXPECT_EQ(t.m().Clock.RemainingMs, 0);
    EXPECT_FALSE(t.called("sound 10"));
    // A running clock with nothing left shows the tenths it came down through.
    EXPECT_EQ(shown(t), QStringLiteral("0.0"));

    // Breaking the tie makes the next step expire the time, with a single end sound.
    t.setScores(8, 7);
    t.calls.clear();
    run(t, 1);
    EXPECT_TRUE(t.m().Clock.TimeExpired);
    EXPECT_TRUE(t.m().Clock.ClockHalted);
    EXPECT_EQ(shown(t), QStringLiteral("0:00"));
    EXPECT_EQ(t.countOf("sound 10"), 1);
    EXPECT_EQ(t.m().Bout.CurrentPeriod, 2);
}

// With 3 periods, period 1 is not the last one in "Tarko!", and the other games ignore ties, so
// each case expires at 0:00 like an untied bout.
TEST(TarkoClockStep, ATieExpiresAsUsualBeforeTheLastPeriodAndInTheOtherGames) {
    const struct {
        const GameBytes& game;
        int numPeriods;
    } cases[] = {{kTarkoBytes, 3}, {kZelvanBytes, 1}, {kMorvexBytes, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.game.name) + " " + std::to_string(c.numPeriods));
        TarkoEngineRig t(c.game);
        t.m().Bout.NumPeriods = c.numPeriods;
        t.setScores(7, 7);
        t.startClock(1000);
        run(t, 1000);
        EXPECT_TRUE(t.m().Clock.TimeExpired);
        EXPECT_EQ(shown(t), QStringLiteral("0:00"));
        EXPECT_EQ(t.m().Bout.CurrentPeriod, 2);
    }
}

// A bout ends only when a score exactly equals the points to win or to lose. An 11 or a -11 that
// overshoots ±10 does not end it, and the other two games never end on points.
TEST(TarkoClockStep, ATarkoBoutEndsWhenAScoreEqualsThePointsToWinOrToLoseRunningOrHalted) {
    const struct {
        const GameBytes& game;
        int left, right;
        int pointsToWin, pointsToLose;
        bool running;
        bool ends;
    } cases[] = {
        {kTarkoBytes, 10, 3, 10, -10, true, true},    {kTarkoBytes, 3, 10, 10, -10, true, true},
        {kTarkoBytes, -10, 0, 10, -10, true, true},   {kTarkoBytes, 0, -10, 10, -10, false, true},
        {kTarkoBytes, 10, 0, 10, -10, false, true},   {kTarkoBytes, 5, 1, 5, -3, true, true},
        {kTarkoBytes, 1, -3, 5, -3, true, true},      {kTarkoBytes, 11, 3, 10, -10, true, false},
        {kTarkoBytes, 9, -11, 10, -10, true, false},  {kZelvanBytes, 10, 0, 10, -10, true, false},
        {kMorvexBytes, 0, -10, 10, -10, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.game.name) + " " + std::to_string(c.left) + ":" + std::to_string(c.right) +
                     (c.running ? " running" : " halted"));
        TarkoEngineRig t(c.game);
        t.m().Games.TarkoPts2Win = c.pointsToWin;
        t.m().Games.TarkoPts2Lose = c.pointsToLose;
        // Halted cases never start the clock, so the point check must also run while the clock
        // stands.
        if (c.running) t.startClock(60000);
        t.setScores(c.left, c.right);
        run(t, 10);
        EXPECT_EQ(t.m().Bout.BoutOver, c.ends);
        EXPECT_EQ(t.m().Modes.ScoringDisarmed, c.ends);
        EXPECT_EQ(t.board(ctl::lblScoringDisarmed).visible(), c.ends);
        EXPECT_EQ(t.m().Timers.ExpiryTimer.Armed, c.ends);
        EXPECT_EQ(t.countOf("sound 10"), c.ends ? 1 : 0);
        EXPECT_EQ(t.called("haltAtEnd"), c.ends);
        // The clock ends up halted either because the bout ended or because it was never started.
        EXPECT_EQ(t.m().Clock.ClockHalted, c.ends || !c.running);
        if (c.ends) {
            EXPECT_EQ(t.board(ctl::lblColon).caption(), QStringLiteral(":"));
            EXPECT_TRUE(t.m().Modes.ScoringDisarmedShown);
        }
        // Once over, the bout does not end again.
        run(t, 10);
        // Still one sound: the second step finds the bout already over and does not end it again.
        EXPECT_EQ(t.countOf("sound 10"), c.ends ? 1 : 0);
    }
}

// Outside team mode, expiry moves period 1 to 2. In team mode the period restarts at 1 and the
// next relay bout is called only below bout 9.
TEST(TarkoClockStep, TheExpiryMovesToTheNextPeriodOrInTeamModeToTheNextRelayBoutBelowBout9) {
    const struct {
        const char* name;
        bool team;
        int teamBout;
        int periodAfter;
        bool nextBout;
    } cases[] = {{"period 1 of 3", false, 1, 2, false},
                 {"relay bout 5", true, 5, 1, true},
                 {"relay bout 8", true, 8, 1, true},
                 {"relay bout 9", true, 9, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TarkoEngineRig t(kZelvanBytes);
        t.m().Bout.NumPeriods = 3;
        t.m().Bout.TeamMode = c.team;
        t.m().Bout.TeamBout = c.teamBout;
        t.startClock(500);
        run(t, 500);
        ASSERT_TRUE(t.m().Clock.TimeExpired);
        EXPECT_EQ(t.m().Bout.CurrentPeriod, c.periodAfter);
        EXPECT_EQ(t.countOf("NextTeamBout"), c.nextBout ? 1 : 0);
    }
}

TEST(TarkoClockStep, TheClockStepServesTheTimersBeforeItRunsTheClock) {
    // A "Tarko!" weapon comes back on in the step in which the time runs out: served first, its
    // deduction still sees the clock running.
    TarkoEngineRig t(kTarkoBytes);
    t.m().Bout.NumPeriods = 3;
    t.startClock(1000);
    t.batch({offTargetOf(0, 28), restOf(2)});
    // The fake clock later passes the pending off-target deduction's due time, so it comes due in
    // the same step in which the time runs out.
    t.serveAfter(0);
    t.rig.fake.clock.advance(1501);
    run(t, 1000);
    ASSERT_TRUE(t.m().Clock.TimeExpired);
    const auto at = [&](const std::string& call) { return std::find(t.calls.begin(), t.calls.end(), call); };
    ASSERT_NE(at("ScoreLeftDown"), t.calls.end());
    // Timers are served before the clock runs, so the deduction lands before the end-of-time halt
    // and still counts against the running clock, giving -1:0.
    EXPECT_LT(at("ScoreLeftDown"), at("haltAtEnd"));
    EXPECT_EQ(t.shownScores(), "-1:0");

    // And while the clock is halted it serves them all the same.
    t.batch({touchOf(kTarkoBytes, 1, 10), restOf(2)});
    // The touch sets the right flick caption. Once the fake clock moves past 3000 ms, a step with
    // the clock halted still clears it.
    EXPECT_EQ(t.board(ctl::lblFlickRtOn).caption(), QStringLiteral("5"));
    t.m().ClockTick();
    t.rig.fake.clock.advance(3001);
    t.m().ClockTick();
    EXPECT_EQ(t.board(ctl::lblFlickRtOn).caption(), QString());
}

TEST(TarkoClockStep, ScoringStaysDisarmedAfterALightResetWhileTheExpiryDelayRuns) {
    TarkoEngineRig t(kTarkoBytes);
    t.m().Bout.NumPeriods = 3;
    t.startClock(500);
    t.batch({touchOf(kTarkoBytes, 0, 28), restOf(2)});
    // Each ClockTick only starts the timer due at that point, so the reset timer and then the
    // expiry delay are each started by their own step before time is advanced.
    t.m().ClockTick();  // the reset timer starts
    run(t, 500);
    ASSERT_TRUE(t.m().Clock.TimeExpired);
    t.m().ClockTick();  // the expiry delay starts
    t.rig.fake.clock.advance(1501);
    t.m().ClockTick();
    // The light reset has fired by 1501 ms, but it must not re-arm scoring while the expiry delay
    // is still running.
    EXPECT_FALSE(t.m().Lights.LeftValidLit);
    t.rig.fake.clock.advance(101);
    t.m().ClockTick();
    EXPECT_TRUE(t.m().Modes.ScoringDisarmed);
    t.rig.fake.clock.advance(5000);
    t.m().ClockTick();
    // Only the expiry delay, 5000 ms after it started, re-arms scoring.
    EXPECT_FALSE(t.m().Modes.ScoringDisarmed);
}

TEST(TarkoClockStep, TheExpiryDelayOffersTheRestMinuteOnlyOutsidePriorityTeamModeAndABoutThatIsOver) {
    const struct {
        const char* name;
        bool priority, over, team, offered;
    } cases[] = {{"between periods", false, false, false, true},
                 {"priority minute", true, false, false, false},
                 {"bout over", false, true, false, false},
                 {"team match", false, false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TarkoEngineRig t(kMorvexBytes);
        t.m().Bout.NumPeriods = 3;
        t.startClock(100);
        run(t, 100);
        ASSERT_TRUE(t.m().Clock.TimeExpired);
        // The flags are set after expiry but before the delay starts, so they are read when the
        // delay ends. Only the plain between-periods case is offered the rest minute, yet scoring
        // is re-armed in every case.
        t.m().Bout.InPriorityTime = c.priority;
        t.m().Bout.BoutOver = c.over;
        t.m().Bout.TeamMode = c.team;
        t.m().ClockTick();
        t.rig.fake.clock.advance(5001);
        t.m().ClockTick();
        EXPECT_FALSE(t.m().Modes.ScoringDisarmed);
        EXPECT_EQ(t.called("ShowRestPeriod"), c.offered);
    }
}

}  // namespace
}  // namespace qor::test
