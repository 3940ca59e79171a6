// Tarko2's clock commands and resets, the scoreboard's input state, the priority choice and the
// team relay: start and halt with their sounds and digits, Reset Time and Reset All with their
// undo, the clock set by hand, the end of the time while a dialog is open, team mode on and off,
// the relay's reset and advance with their undo.
#include "engine/Controls.h"
#include "tests/support/TarkoRig.h"

#include <gtest/gtest.h>

namespace qor::test {
namespace {

namespace vk = platform::vk;

std::string clockShown(TarkoRig& r) {
    return (r.caption(ctl::lblMins) + r.caption(ctl::lblColon) + r.caption(ctl::lblSecs)).toStdString();
}

// The clock running down to `ms` left, a second after it showed a second more, as the clock
// step shows it.
void runningWith(TarkoRig& r, int32_t ms) {
    tarko::TarkoMain& m = r.m();
    m.Clock.RemainingAtStart = ms + 1000;
    m.Clock.ClockStartStamp = int32_t(m.TimeBase.SampleClock / 2);
    m.Clock.ClockHalted = false;
    m.Clock.TimeExpired = false;
    r.bout().ClockTick();
    m.TimeBase.SampleClock += 2000;
    r.bout().ClockTick();
}


TEST(TarkoClock, StartAndHaltWithTheirSoundsAndColours) {
    TarkoRig r;
    r.bout().StartStopClock();
    EXPECT_FALSE(r.m().Clock.ClockHalted);
    EXPECT_TRUE(r.called("sound " + std::to_string(tarko::slot::ClockOn)));
    EXPECT_EQ(r.caption(ctl::cmdStart_Clock).toStdString(), "Halt");
    EXPECT_EQ(r.ctl(ctl::lblSecs).foreColor(), colour::Yellow);
    r.calls.clear();
    r.bout().StartStopClock();
    EXPECT_TRUE(r.m().Clock.ClockHalted);
    EXPECT_TRUE(r.called("sound " + std::to_string(tarko::slot::ClockOff)));
    EXPECT_EQ(r.caption(ctl::cmdStart_Clock).toStdString(), "Start");
    EXPECT_EQ(r.ctl(ctl::lblSecs).foreColor(), colour::White);
    // A refused start plays nothing but still records.
    r.m().Modes.ScoringDisarmed = true;
    r.calls.clear();
    r.bout().StartStopClock();
    EXPECT_TRUE(r.m().Clock.ClockHalted);
    EXPECT_EQ(r.count("sound " + std::to_string(tarko::slot::ClockOn)), 0);
    EXPECT_TRUE(r.called("event 1") || !r.calls.empty());
}

TEST(TarkoClock, AHaltInTheLastSecondShowsHundredths) {
    struct Case {
        int32_t left;
        const char* shown;
    };
    const Case cases[] = {
        {4, "0.01"},
        {450, "0.45"},
        {999, "0.99"},
        // From a second up the halt keeps minutes and seconds.
        {1500, "0:01"},
        {95200, "1:35"},
    };
    for (const Case& c : cases) {
        TarkoRig r;
        runningWith(r, c.left);
        r.bout().StartStopClock();
        EXPECT_EQ(clockShown(r), c.shown) << c.left << " ms left";
    }
}

TEST(TarkoClock, ResetTimeUndoesItselfOutsideTeamMode) {
    TarkoRig r;
    tarko::TarkoMain& m = r.m();
    m.Clock.RemainingMs = m.Clock.RemainingAtStart = 95000;
    r.key('T');
    EXPECT_EQ(m.Clock.RemainingMs, 180000);
    EXPECT_EQ(clockShown(r), "3:00");
    r.key('T');
    EXPECT_EQ(m.Clock.RemainingMs, 95000);
    EXPECT_EQ(clockShown(r), "1:35");
    r.key('T');
    EXPECT_EQ(m.Clock.RemainingMs, 180000);

    // In team mode T resets the relay; Reset Time itself never undoes there.
    r.relayAt(game::GameZelvan, 3);
    m.Clock.RemainingMs = m.Clock.RemainingAtStart = 95000;
    r.bout().ResetTime();
    r.bout().ResetTime();
    EXPECT_EQ(m.Clock.RemainingMs, 180000);
}

TEST(TarkoClock, PeriodsOfTenMinutesAndMoreShowTheirMinutes) {
    TarkoRig r;
    r.m().Clock.PeriodLength = 600;
    r.bout().ResetTime();
    EXPECT_EQ(clockShown(r), "10:00");
    runningWith(r, 610500);
    EXPECT_EQ(clockShown(r), "10:10");
    r.bout().StartStopClock();
    r.m().Clock.PeriodLength = 90;
    r.m().Undo.ResetTimeUndoArmed = false;
    r.bout().ResetTime();
    EXPECT_EQ(clockShown(r), "1:30");
    EXPECT_EQ(r.m().Clock.ClockMinutes, 1);
    EXPECT_EQ(r.m().Clock.ClockSeconds, 30);
}

TEST(TarkoClock, ClockSetByHandInWholeSeconds) {
    struct Case {
        int key;
        int32_t before;
        const char* shown;
    };
    const Case cases[] = {
        {'M', 95432, "2:35"},
        {'M', 9 * 60000 + 5000, "0:05"},
        {'S', 95432, "1:36"},
        {'S', 59999, "0:00"},
        {'D', 55000, "0:05"},
        {'D', 49000, "0:59"},
        {'D', 450, "0:10"},
    };
    for (const Case& c : cases) {
        TarkoRig r;
        tarko::TarkoMain& m = r.m();
        m.Clock.RemainingMs = m.Clock.RemainingAtStart = c.before;
        m.Clock.ClockMinutes = c.before / 60000;
        m.Clock.ClockSeconds = (c.before / 1000) % 60;
        m.Bout.BoutOver = true;
        r.ctl(ctl::lblColon).setCaption(QStringLiteral("."));
        r.key(c.key);
        EXPECT_EQ(clockShown(r), c.shown) << char(c.key) << " at " << c.before;
        EXPECT_EQ(m.Clock.RemainingMs % 1000, 0);
        EXPECT_EQ(m.Clock.RemainingAtStart, m.Clock.RemainingMs);
        // An ended bout stays ended.
        EXPECT_TRUE(m.Bout.BoutOver);
    }
}

TEST(TarkoClock, ResetAllClearsTheBoutAndTheSecondOneBringsItBack) {
    TarkoRig r;
    tarko::TarkoMain& m = r.m();
    m.Bout.Weapon = game::GameMorvex;
    r.setScores(7, -3);
    m.Bout.CardLeft = 2;
    m.Bout.Priority = 1;
    r.bout().showPriority();
    m.Clock.RemainingMs = m.Clock.RemainingAtStart = 450;
    r.ctl(ctl::lblColon).setCaption(QStringLiteral("."));
    r.key('G');
    EXPECT_EQ(r.score(), "0-0");
    EXPECT_EQ(m.Bout.CardLeft, 0);
    EXPECT_EQ(m.Bout.Priority, 0);
    EXPECT_EQ(r.ctl(ctl::lblPriority_Right).foreColor(), colour::Off);
    EXPECT_EQ(r.ctl(ctl::lblPriority_Left).foreColor(), colour::Off);
    EXPECT_EQ(clockShown(r), "3:00");
    EXPECT_TRUE(m.Undo.ResetAllUndoArmed);
    r.key('G');
    EXPECT_EQ(r.score(), "7--3");
    EXPECT_EQ(m.Bout.CardLeft, 2);
    EXPECT_EQ(m.Bout.Weapon, game::GameMorvex);
    // A card change between the two presses makes the second one reset again.
    r.key('G');
    r.key(vk::OemComma);
    r.setScores(1, 1);
    r.key('G');
    EXPECT_EQ(r.score(), "0-0");
}

TEST(TarkoClock, TheEndOfTheTimeActsOnceWhileADialogHasTheScoreboard) {
    TarkoRig r;
    tarko::TarkoMain& m = r.m();
    r.relayAt(game::GameZelvan, 3);
    r.closeTeamDialog();
    runningWith(r, 1000);
    m.Dialogs.ScoreboardActive = false;
    r.calls.clear();
    for (int tick = 0; tick < 5; ++tick) {
        m.TimeBase.SampleClock += 1000;
        r.bout().ClockTick();
    }
    EXPECT_EQ(r.count("sound " + std::to_string(tarko::slot::TimeExpired)), 1);
    EXPECT_TRUE(m.Clock.ClockHalted);
    EXPECT_EQ(m.Bout.TeamBout, 4);
    EXPECT_EQ(clockShown(r), "0:00");
}

TEST(TarkoClock, TarkoEndsAtThePointsToWinOnceAndTiesRunOn) {
    TarkoRig r;
    tarko::TarkoMain& m = r.m();
    ASSERT_EQ(m.Bout.Weapon, game::GameTarko);
    r.setScores(7, 7);
    runningWith(r, 500);
    m.TimeBase.SampleClock += 2000;
    r.bout().ClockTick();
    // Tied at the end of the last period: the clock runs on at 0:00.
    EXPECT_FALSE(m.Clock.ClockHalted);
    EXPECT_FALSE(m.Clock.TimeExpired);
    r.bout().ScoreLeftUp();
    r.bout().ClockTick();
    EXPECT_TRUE(m.Clock.TimeExpired);
    EXPECT_TRUE(m.Clock.ClockHalted);

    TarkoRig w;
    w.setScores(9, 4);
    runningWith(w, 60000);
    w.calls.clear();
    w.bout().ScoreLeftUp();
    for (int tick = 0; tick < 3; ++tick) w.bout().ClockTick();
    EXPECT_TRUE(w.m().Bout.BoutOver);
    EXPECT_TRUE(w.m().Clock.ClockHalted);
    EXPECT_EQ(w.count("sound " + std::to_string(tarko::slot::TimeExpired)), 1);
}

TEST(TarkoClock, TheScoreboardTakesCommandsAfterFiftyMillisecondsWithThePointerOnStart) {
    TarkoRig r;
    tarko::TarkoMain& m = r.m();
    int x = 0, y = 0;
    keys::centreOf(r.ctl(ctl::cmdStart_Clock), x, y);

    m.Dialogs.TeamOpen = true;
    r.fake.keyboard.cursorX = r.fake.keyboard.cursorY = 3;
    uint32_t before = r.fake.clock.tickCount();
    r.bout().UpdateInputEnabled();
    EXPECT_GE(r.fake.clock.tickCount() - before, 50u);
    EXPECT_FALSE(m.Dialogs.ScoreboardActive);
    EXPECT_EQ(r.fake.keyboard.cursorX, 3);

    m.Dialogs.TeamOpen = false;
    before = r.fake.clock.tickCount();
    r.bout().UpdateInputEnabled();
    EXPECT_GE(r.fake.clock.tickCount() - before, 50u);
    EXPECT_LT(r.fake.clock.tickCount() - before, 100u);
    EXPECT_TRUE(m.Dialogs.ScoreboardActive);
    EXPECT_EQ(r.fake.keyboard.cursorX, x);
    EXPECT_EQ(r.fake.keyboard.cursorY, y);
}

TEST(TarkoClock, ThePriorityChoiceWaitsForASide) {
    TarkoRig r;
    tarko::TarkoMain& m = r.m();
    m.Bout.Weapon = game::GameZelvan;
    m.Modes.ScoringDisarmed = true;
    int turns = 0;
    bool shownWhileDisarmed = false;
    r.fake.pump.onProcess = [&] {
        ++turns;
        if (m.Modes.ScoringDisarmed && r.bout().priorityDialogShown()) shownWhileDisarmed = true;
        if (turns == 3) m.Modes.ScoringDisarmed = false;
        // The dialog going away without a side does not end the choice.
        if (turns == 5) {
            r.bout().hidePriorityDialog();
            m.Dialogs.PriorityOpen = false;
        }
        if (turns == 8) m.Bout.Priority = 1;
    };
    r.bout().ChoosePriority();
    r.fake.pump.onProcess = nullptr;
    EXPECT_EQ(turns, 8);
    EXPECT_FALSE(shownWhileDisarmed);
    EXPECT_EQ(r.ctl(ctl::lblPriority_Right).foreColor(), 0xFFFF00);
    EXPECT_EQ(r.ctl(ctl::lblPriority_Left).foreColor(), colour::Black);
}

TEST(TarkoClock, TeamModeInThePriorityMinuteGoesBackToAFullPeriod) {
    TarkoRig r;
    tarko::TarkoMain& m = r.m();
    m.Bout.Weapon = game::GameMorvex;
    m.Bout.TeamBout = 6;
    m.Bout.InPriorityTime = true;
    m.Bout.Priority = -1;
    m.Bout.CurrentPeriod = 3;
    m.Clock.RemainingMs = m.Clock.RemainingAtStart = 41000;
    r.key('0');
    EXPECT_TRUE(m.Bout.TeamMode);
    EXPECT_EQ(m.Clock.RemainingMs, 180000);
    EXPECT_EQ(clockShown(r), "3:00");
    EXPECT_EQ(m.Bout.Priority, 0);
    EXPECT_FALSE(m.Bout.InPriorityTime);
    EXPECT_EQ(m.Bout.CurrentPeriod, 0);
    EXPECT_EQ(m.Bout.NumPeriods, 1);
    EXPECT_EQ(m.Bout.TeamBout, 6);
    EXPECT_EQ(r.caption(ctl::cmdReset_All).toStdString(), "Next Bout");
    EXPECT_EQ(r.caption(ctl::cmdReset_Time).toStdString(), "Reset Team");
    // The relay is one period, whatever option is selected.
    r.ctl(ctl::optPeriods3).setValue(1);
    EXPECT_EQ(m.Bout.NumPeriods, 1);
    EXPECT_EQ(r.ctl(ctl::optPeriods1).value(), 1);
    EXPECT_EQ(r.ctl(ctl::optPeriods3).foreColor(), colour::Off);
    // Switching on shows no relay dialog; the scoreboard keeps its commands.
    EXPECT_FALSE(r.bout().teamDialogVisible());
    EXPECT_TRUE(m.Dialogs.ScoreboardActive);

    // Off again: period mode, at once active, the relay bout kept.
    r.bout().showTeamDialog();
    ASSERT_FALSE(m.Dialogs.ScoreboardActive);
    r.ctl(ctl::chkNoPeriods).setValue(0);
    EXPECT_FALSE(m.Bout.TeamMode);
    EXPECT_FALSE(r.bout().teamDialogVisible());
    EXPECT_TRUE(m.Dialogs.ScoreboardActive);
    EXPECT_EQ(m.Bout.CurrentPeriod, 1);
    EXPECT_EQ(m.Bout.TeamBout, 6);
    EXPECT_EQ(r.caption(ctl::cmdReset_All).toStdString(), "Reset All");
}

TEST(TarkoClock, RelayResetAndAdvanceUndoThemselves) {
    TarkoRig r;
    tarko::TarkoMain& m = r.m();
    r.relayAt(game::GameMorvex, 9);
    r.setScores(44, 41);
    m.Bout.CardRight = 1;
    m.Bout.InPriorityTime = true;
    m.Clock.RemainingMs = m.Clock.RemainingAtStart = 12000;
    m.Undo.TeamUndoArmed = false;

    // G at bout 9 resets the match and shows the relay dialog.
    r.key('G');
    EXPECT_EQ(m.Bout.TeamBout, 1);
    EXPECT_EQ(r.score(), "0-0");
    EXPECT_EQ(m.Bout.CardRight, 0);
    EXPECT_TRUE(r.bout().teamDialogVisible());
    r.closeTeamDialog();
    // A priority given since the reset stays: the relay before it had none.
    m.Bout.Priority = 1;
    r.key('G');
    EXPECT_EQ(m.Bout.TeamBout, 9);
    EXPECT_EQ(r.score(), "44-41");
    EXPECT_EQ(m.Bout.CardRight, 1);
    EXPECT_TRUE(m.Bout.InPriorityTime);
    EXPECT_EQ(m.Bout.Priority, 1);
    EXPECT_EQ(m.Clock.RemainingMs, 12000);

    // T, then T again, restores the match as it was.
    r.key('T');
    EXPECT_EQ(m.Bout.TeamBout, 1);
    r.closeTeamDialog();
    r.key('T');
    EXPECT_EQ(m.Bout.TeamBout, 9);
    EXPECT_EQ(r.score(), "44-41");

    // The next bout keeps the scores and clears the cards; its time is reset.
    m.Bout.TeamBout = 4;
    m.Bout.InPriorityTime = false;
    m.Undo.TeamUndoArmed = false;
    r.key('G');
    EXPECT_EQ(m.Bout.TeamBout, 5);
    EXPECT_EQ(r.score(), "44-41");
    EXPECT_EQ(m.Bout.CardRight, 0);
    EXPECT_EQ(m.Clock.RemainingMs, 180000);
}

}  // namespace
}  // namespace qor::test
