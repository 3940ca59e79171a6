/*
 * Checks the bout clock as BoutControl drives it on a started program rig: how the time is shown,
 * what expiry does, halting, reset with its undo, setting the clock by hand, the mid-bout break
 * and the non-combativity bar. Time passes only through run(), which advances the box sample clock
 * and then makes one ClockTick call, so each step sees exactly the milliseconds the test chose.
 * The rig records link and device calls as text, and tests clear them before the step they check.
 * That way a count such as one "sound 9" covers only that step.
 */
#include "engine/Controls.h"
#include "tests/support/ProgramFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qor {
namespace {

using test::ProgramRig;

class ClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The records are cleared after start, so calls made while the program starts never reach
        // a test's counts.
        rig.start();
        clear();
    }
    void clear() {
        rig.program->links().calls.clear();
        rig.program->devices().calls.clear();
    }
    QorMain& m() { return rig.m(); }
    BoutControl& bout() { return rig.program->bout(); }
    QString shown() {
        return m().board(ctl::lblMins).caption() + m().board(ctl::lblColon).caption() +
               m().board(ctl::lblSecs).caption();
    }
    // Lets box time pass (two samples a millisecond) and runs one clock step.
    void run(int32_t ms) {
        m().TimeBase.SampleClock += uint32_t(ms) * 2;
        // One step uses whatever time was added since the last one; run(0) runs a step with no
        // time passing, which the break tests use to check the score alone.
        bout().ClockTick();
    }
    // Starts the clock with `left` ms on it.
    void startWith(int32_t left) {
        // All three values are set together so the clock starts like a fresh period; the bar test
        // depends on RemainingAtLastTouch, because time added above it keeps the bar empty.
        m().Clock.RemainingMs = m().Clock.RemainingAtStart = m().Clock.RemainingAtLastTouch = left;
        bout().StartStopClock();
        // A start can be refused, for example by a lit light or disarmed scoring, so the test
        // stops here instead of checking a clock that never ran.
        ASSERT_FALSE(m().Clock.ClockHalted);
    }
    int count(const std::vector<std::string>& calls, const std::string& c) {
        return int(std::count(calls.begin(), calls.end(), c));
    }
    std::vector<std::string>& links() { return rig.program->links().calls; }
    std::vector<std::string>& devices() { return rig.program->devices().calls; }
    ProgramRig rig;
};

TEST_F(ClockTest, TheDisplayShowsWholeSecondsThenTenthsInTheLastTenSeconds) {
    startWith(180000);
    EXPECT_EQ(m().board(ctl::cmdStart_Clock).caption(), QStringLiteral("Halt"));
    EXPECT_EQ(m().board(ctl::lblMins).foreColor(), colour::Yellow);
    run(1);
    // 180000 - 1 = 179999 ms is shown as 2:59, because the seconds are truncated rather than
    // rounded.
    EXPECT_EQ(shown(), QStringLiteral("2:59"));
    // This leaves 9950 ms, which is under ten seconds, so the display switches to tenths and
    // truncates 9.95 to 9.9.
    run(180000 - 1 - 9950);
    EXPECT_EQ(shown(), QStringLiteral("9.9"));
    run(9900);
    EXPECT_EQ(shown(), QStringLiteral("0.0"));
    EXPECT_FALSE(m().Clock.TimeExpired);
    // The last 50 ms reach zero; the display goes back to the minutes form and only now is the
    // expiry flag set.
    run(50);
    EXPECT_EQ(shown(), QStringLiteral("0:00"));
    EXPECT_TRUE(m().Clock.TimeExpired);
}

TEST_F(ClockTest, TheExpiryHaltsRingsDisarmsAndMovesToTheNextPeriodOnce) {
    startWith(1000);
    clear();
    run(1000);
    EXPECT_TRUE(m().Clock.ClockHalted);
    EXPECT_EQ(m().Clock.RemainingMs, 0);
    EXPECT_EQ(m().Bout.CurrentPeriod, 2);
    EXPECT_TRUE(m().Modes.ScoringDisarmed);
    EXPECT_TRUE(m().board(ctl::lblScoringDisarmed).visible());
    EXPECT_TRUE(m().Timers.ExpiryTimer.Armed);
    EXPECT_EQ(count(devices(), "sound 9"), 1);
    EXPECT_EQ(count(devices(), "sound 4"), 1);
    EXPECT_EQ(count(links(), "packet 4 9"), 1);
    // Later steps do not expire again.
    run(100);
    run(100);
    EXPECT_EQ(m().Bout.CurrentPeriod, 2);
    EXPECT_EQ(count(devices(), "sound 9"), 1);
}

TEST_F(ClockTest, AnExpiryWhileADialogHoldsTheScoreboardStillActsOnce) {
    m().Bout.TeamMode = true;
    m().Bout.TeamBout = 3;
    startWith(500);
    // The scoreboard is inactive here, yet the expiry must still act. With 500 ms left, the third
    // 200 ms step reaches zero and the two after it must not act again.
    m().Dialogs.ScoreboardActive = false;  // the relay dialog was opened with the clock running
    clear();
    for (int step = 0; step < 5; ++step) run(200);
    EXPECT_TRUE(m().Clock.ClockHalted);
    EXPECT_EQ(count(devices(), "sound 9"), 1);
    EXPECT_EQ(count(links(), "packet 4 9"), 1);
    // The relay moves on to the next bout; the clock stays as it is while the dialog is open.
    EXPECT_EQ(m().Bout.TeamBout, 4);
}

TEST_F(ClockTest, HaltingInTheLastTenSecondsShowsHundredths) {
    struct Case {
        int32_t left;
        const char* shows;
    };
    // Each case starts 1000 ms above its value and runs 1000 ms. 7430 halts as 7.43, and 7040
    // keeps its inner zero as 7.04. Exactly 10000 is not under ten seconds, so it shows 0:10.
    for (const Case c : {Case{7430, "7.43"}, Case{7040, "7.04"}, Case{10000, "0:10"}}) {
        startWith(c.left + 1000);
        run(1000);
        bout().StartStopClock();
        EXPECT_TRUE(m().Clock.ClockHalted);
        EXPECT_EQ(shown(), QString::fromLatin1(c.shows));
        EXPECT_EQ(m().board(ctl::cmdStart_Clock).caption(), QStringLiteral("Start"));
    }
}

TEST_F(ClockTest, ARefusedStartOnlySendsTheClockRecordsAndClearsTheUndoFlags) {
    // Pass 0 blocks the start with a lit light and pass 1 with disarmed scoring.
    for (int blocker = 0; blocker < 2; ++blocker) {
        m().Lights.AnyLightLit = blocker == 0;
        m().Modes.ScoringDisarmed = blocker == 1;
        m().Undo.ResetAllUndoArmed = m().Undo.ResetTimeUndoArmed = m().Undo.TeamUndoArmed = true;
        clear();
        bout().StartStopClock();
        EXPECT_TRUE(m().Clock.ClockHalted);
        // A refused start still sends exactly two link records: "replay 2" first, then one
        // beginning with "event ".
        ASSERT_EQ(links().size(), 2u);
        EXPECT_EQ(links()[0], "replay 2");
        EXPECT_EQ(links()[1].rfind("event ", 0), 0u);
        EXPECT_TRUE(devices().empty());
        EXPECT_FALSE(m().Undo.ResetAllUndoArmed || m().Undo.ResetTimeUndoArmed || m().Undo.TeamUndoArmed);
    }
}

TEST_F(ClockTest, WhileADialogIsOpenTheStartButtonDoesNothing) {
    m().Dialogs.ScoreboardActive = false;
    bout().StartStopClock();
    EXPECT_TRUE(m().Clock.ClockHalted);
    // Unlike a refused start, nothing at all is sent here.
    EXPECT_TRUE(links().empty());
}

TEST_F(ClockTest, ResetTimeTwiceRestoresTheTimeItReplaced) {
    m().Clock.RemainingMs = m().Clock.RemainingAtStart = 42000;
    bout().ResetTime();
    // 42000 ms is replaced by the default 180000, which shows as 3:00.
    EXPECT_EQ(shown(), QStringLiteral("3:00"));
    bout().ResetTime();
    EXPECT_EQ(m().Clock.RemainingMs, 42000);
    EXPECT_EQ(shown().right(2), QStringLiteral("42"));
    // Anything that clears the undo between the two makes both of them resets.
    bout().ResetTime();
    // With the undo cleared, the fourth reset is a fresh one, so it goes to 180000 instead of back
    // to 42000.
    m().Undo.ResetTimeUndoArmed = false;  // as a card does
    bout().ResetTime();
    EXPECT_EQ(m().Clock.RemainingMs, 180000);
}

TEST_F(ClockTest, ThePriorityMinuteResetsToOneMinuteAndTenMinutePeriodsShowTwoDigits) {
    m().Bout.InPriorityTime = true;
    bout().ResetTime();
    EXPECT_EQ(shown(), QStringLiteral("1:00"));
    m().Undo.ResetTimeUndoArmed = false;
    m().Bout.BoutOver = true;
    // PeriodLength is in seconds: 600 gives 600000 ms, shown as 10:00 with two minute digits.
    m().Clock.PeriodLength = 600;
    bout().ResetTime();
    EXPECT_EQ(shown(), QStringLiteral("10:00"));
}

TEST_F(ClockTest, SettingTheHaltedClockByHandWrapsEachDigit) {
    struct Case {
        int32_t from;
        void (BoutControl::*op)();
        const char* to;
    };
    // Each digit wraps on its own, without carrying. 9:30 plus a minute gives 0:30; 1:59 plus a
    // second gives 1:00; 1:55 plus ten seconds gives 1:05; 1:49 gives 1:59. 5000 ms plus a second
    // is 6 s, shown in tenths as 6.0.
    const Case cases[] = {
        {570000, &BoutControl::AddClockMinute, "0:30"},     {119000, &BoutControl::AddClockSecond, "1:00"},
        {115000, &BoutControl::AddClockTenSeconds, "1:05"}, {109000, &BoutControl::AddClockTenSeconds, "1:59"},
        {5000, &BoutControl::AddClockSecond, "6.0"},
    };
    for (const Case& c : cases) {
        m().Clock.RemainingMs = c.from;
        // The minute and second fields are kept in step with RemainingMs; for 570000 they are 9
        // and 30.
        m().Clock.ClockMinutes = c.from / 60000;
        m().Clock.ClockSeconds = (c.from / 1000) % 60;
        m().Bout.BoutOver = true;
        (bout().*c.op)();
        EXPECT_EQ(shown(), QString::fromLatin1(c.to));
        // A clock set by hand also becomes the start value and clears BoutOver.
        EXPECT_EQ(m().Clock.RemainingAtStart, m().Clock.RemainingMs);
        EXPECT_FALSE(m().Bout.BoutOver);
    }
}

TEST_F(ClockTest, TheClockCannotBeSetWhileRunningOrInReplay) {
    startWith(60000);
    // While the clock runs, adding a minute is ignored, so the start value stays at 60000.
    bout().AddClockMinute();
    EXPECT_EQ(m().Clock.RemainingAtStart, 60000);
    bout().StartStopClock();
    // The clock is halted now, but an open replay still blocks setting it.
    m().Dialogs.ReplayActive = true;
    const int32_t before = m().Clock.RemainingMs;
    bout().AddClockSecond();
    EXPECT_EQ(m().Clock.RemainingMs, before);
}

TEST_F(ClockTest, TwoPeriodsWithBreakHalfwayBreakOnceAtFive) {
    m().Bout.NumPeriods = 2;
    m().board(ctl::chkBreakAt).setValue(1);
    startWith(100000);
    run(1000);
    bout().StartStopClock();
    m().board(ctl::lblScore_Left).setCaption(QStringLiteral("5"));
    clear();
    // No time passes; the score of 5 alone, in the first of two periods with the break box ticked,
    // starts the break.
    run(0);
    EXPECT_EQ(m().Bout.CurrentPeriod, 2);
    EXPECT_EQ(m().Clock.RemainingMs, 180000);
    EXPECT_EQ(count(devices(), "sound 9"), 1);
    EXPECT_TRUE(m().Dialogs.RestPeriodOpen);
    EXPECT_EQ(m().Bout.LastBreakScore, 5);
    // A later five (after a correction) does not break again.
    m().board(ctl::lblScore_Left).setCaption(QStringLiteral("4"));
    run(0);
    m().board(ctl::lblScore_Left).setCaption(QStringLiteral("5"));
    run(0);
    EXPECT_EQ(m().Bout.CurrentPeriod, 2);
}

TEST_F(ClockTest, TheBreakScoreDependsOnWeaponPeriodsAndMode) {
    struct Case {
        bool team, breakAt;
        int periods, weapon;
        const char* score;
        bool breaks;
    };
    // Taken from these cases: individual sabre in one period breaks at 8, and so does individual
    // foil in three periods with the box ticked. Foil in three periods without the box does not
    // break, nor does épée at 5, nor team mode.
    const Case cases[] = {
        {false, false, 1, weapon::Sabre, "8", true},  {false, false, 3, weapon::Foil, "8", false},
        {false, true, 1, weapon::Epee, "5", false},   {false, true, 3, weapon::Foil, "8", true},
        {true, true, 3, weapon::Sabre, "8", false},
    };
    for (const Case& c : cases) {
        // The period and the last break score are reset for each case, so an earlier case's break
        // cannot hide this one.
        m().Bout.CurrentPeriod = 1;
        m().Bout.LastBreakScore = 0;
        m().Bout.TeamMode = c.team;
        m().Bout.NumPeriods = c.periods;
        m().Bout.Weapon = c.weapon;
        m().board(ctl::chkBreakAt).setValue(c.breakAt ? 1 : 0);
        m().board(ctl::lblScore_Right).setCaption(QString::fromLatin1(c.score));
        run(0);
        EXPECT_EQ(m().Bout.CurrentPeriod == 2, c.breaks) << c.score << " periods " << c.periods;
    }
}

TEST_F(ClockTest, TheNonCombativityBarFillsOverAMinuteAndTurnsYellowThenRed) {
    // Ticking the two-period option enables "No Combat".
    m().board(ctl::optPeriods2).setValue(1);  // two periods: "No Combat" is enabled
    const int full = m().Lights.NonCombatWidth;
    startWith(180000);
    // 30 s of a one-minute bar fills half its width, still unlit.
    run(30000);
    EXPECT_EQ(m().board(ctl::shpNonCombat).width(), full / 2);
    EXPECT_EQ(m().board(ctl::shpNonCombat).fillColor(), colour::Off);
    // After 46 s the bar is yellow; after 61 s it is red and full.
    run(16000);
    EXPECT_EQ(m().board(ctl::shpNonCombat).fillColor(), colour::Yellow);
    run(15000);
    EXPECT_EQ(m().board(ctl::shpNonCombat).fillColor(), colour::Red);
    EXPECT_EQ(m().board(ctl::shpNonCombat).width(), full);
    EXPECT_EQ(count(links(), "packet 4 255") >= 2, true);
}

TEST_F(ClockTest, TheBarStaysEmptyInOnePeriodAndAfterTimeAddedByHand) {
    startWith(180000);
    // With one period the bar never fills, even after 50 s.
    run(50000);
    EXPECT_EQ(m().board(ctl::shpNonCombat).width(), 0);
    bout().StartStopClock();
    m().Bout.NumPeriods = 2;
    // This raises the time left above the last touch, so after the restart the bar stays empty and
    // NonCombatMs is negative.
    bout().AddClockMinute();  // more time left than at the last touch
    bout().StartStopClock();
    run(1000);
    EXPECT_EQ(m().board(ctl::shpNonCombat).width(), 0);
    EXPECT_LT(m().Clock.NonCombatMs, 0);
}

}  // namespace
}  // namespace qor
