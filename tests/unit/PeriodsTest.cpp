// The period display and the period advance ("No Combat").
#include "engine/Controls.h"
#include "tests/support/BoutRig.h"

#include <gtest/gtest.h>

namespace qor::test {
namespace {

namespace vk = platform::vk;

constexpr int kCyan = 0xFFFF00;

class Periods : public StartedBout {
protected:
    // Maps 1 and 2 to their option buttons; any other n picks the three-period button. The first
    // test checks that the choice is what NumPeriods then reports.
    void selectPeriods(int n) {
        ctl(n == 1 ? ctl::optPeriods1 : n == 2 ? ctl::optPeriods2 : ctl::optPeriods3).setValue(1);
    }
    // Joins the minutes, colon and seconds captions, so a full three-minute period reads "3:00"
    // and one of 95 seconds reads "1:35".
    std::string clock() {
        return (rig.caption(ctl::lblMins) + rig.caption(ctl::lblColon) + rig.caption(ctl::lblSecs)).toStdString();
    }
    // Every priority choice is left without a side as soon as its dialog is up; counts the choices.
    void cancelChoices() {
        // Installs a hook that the fake pump runs as it processes events, which includes while the
        // bout waits on the priority dialog. Each time the dialog is up it is cancelled and
        // counted once.
        rig.fake.pump.onProcess = [this] {
            ui::Form* priority = rig.bout().dialogs().form("frmPriority");
            if (rig.bout().priorityDialogShown()) {
                ++choices;
                priority->ctl("cmdCancel").onClick();
            }
            // The null check lets passes run before the form exists. While Timer2 is enabled, each
            // pass fires it once by hand.
            if (priority && priority->ctl("Timer2").enabled()) priority->ctl("Timer2").onTick();
        };
    }
    // Counts across every pump pass; tests that run several cases reset it before each one.
    int choices = 0;
};

// Past periods are Off, the running one White, later ones kCyan, and buttons beyond the count Off.
// In team mode with period 0, the first button is Off and the other two kCyan.
TEST_F(Periods, ThePeriodColoursShowWhichRunsAndWhichAreToCome) {
    struct Case {
        int periods, current;
        bool team;
        int colours[3];
    };
    const Case cases[] = {
        {3, 1, false, {colour::White, kCyan, kCyan}},
        {3, 2, false, {colour::Off, colour::White, kCyan}},
        {3, 3, false, {colour::Off, colour::Off, colour::White}},
        {2, 1, false, {colour::White, kCyan, colour::Off}},
        {1, 1, false, {colour::White, colour::Off, colour::Off}},
        {3, 0, true, {colour::Off, kCyan, kCyan}},
    };
    // The cases share one bout, so each case sets the count, the period and team mode before
    // redrawing.
    for (const Case& c : cases) {
        selectPeriods(c.periods);
        m().Bout.CurrentPeriod = c.current;
        m().Bout.TeamMode = c.team;
        // UpdatePeriods redraws from the model fields that were written just above. The buttons
        // are checked only after it runs.
        rig.bout().UpdatePeriods();
        EXPECT_EQ(m().Bout.NumPeriods, c.periods);
        const int shown[3] = {ctl(ctl::optPeriods1).foreColor(), ctl(ctl::optPeriods2).foreColor(),
                              ctl(ctl::optPeriods3).foreColor()};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(shown[i], c.colours[i]) << c.periods << " periods, period " << c.current << ", button " << i + 1;
    }
}

// Individually, the button is on only with a later period to go and no priority given. In team
// mode it stays on from bout 4 through bout 9, even with one period, and goes off at bout 9 once a
// priority is set.
TEST_F(Periods, NoCombatIsEnabledWhenThereIsAPeriodOrBoutToAdvanceTo) {
    struct Case {
        int periods;
        bool team;
        int bout, priority;
        bool enabled;
    };
    const Case cases[] = {
        {2, false, 0, 0, true},  {3, true, 9, 0, true},   {2, false, 0, 1, false}, {1, false, 0, 0, false},
        {1, true, 4, -1, true},  {1, true, 9, 0, true},   {1, true, 9, 1, false},
    };
    for (const Case& c : cases) {
        selectPeriods(c.periods);
        m().Bout.TeamMode = c.team;
        m().Bout.TeamBout = c.bout;
        m().Bout.Priority = c.priority;
        rig.bout().UpdatePeriods();
        EXPECT_EQ(ctl(ctl::cmdNonCombat).enabled(), c.enabled)
            << c.periods << " periods, team " << c.team << ", bout " << c.bout << ", priority " << c.priority;
    }
}

// The bar's width is the share of 60000 ms given by NonCombatWidth. For example, 45300 ms is
// 75.5%, which rounds to the even 76 and gives 608 of 800 pixels. A time past a minute caps at
// 100%.
TEST_F(Periods, TheBarShowsTheFencingTimeSinceTheLastTouchUpToAMinute) {
    struct Case {
        int32_t ms;
        int periods;
        bool team;
        int percent;
    };
    const Case cases[] = {
        {30000, 2, false, 50}, {30300, 2, false, 50},  // 50.5 rounds to the even 50
        {45300, 3, false, 76}, {75000, 2, false, 100}, {90000, 1, true, 100},
        {30000, 1, false, 0},  // an individual bout of one period has no bar
        {-5000, 2, false, 0},  // time set by hand beyond the last touch
    };
    // An 800-pixel full width makes each percent exactly 8 pixels, which the check below relies
    // on.
    m().Lights.NonCombatWidth = 800;
    for (const Case& c : cases) {
        selectPeriods(c.periods);
        m().Bout.TeamMode = c.team;
        m().Clock.NonCombatMs = c.ms;
        // The records are cleared per case, so the check sees only this redraw's sends. They are
        // the same three records whatever the width.
        rig.clearRecords();
        rig.bout().UpdatePeriods();
        EXPECT_EQ(ctl(ctl::shpNonCombat).width(), c.percent * 8) << c.ms << " ms";
        EXPECT_EQ(rig.calls, (std::vector<std::string>{"packet 2 255", "packet 4 255", "replay 3"}));
    }
}

// Sets up the end of period 1 of 2, with time expired and the bout over. End must then load period
// 2 with 180000 ms everywhere and reset the flags and the bar.
TEST_F(Periods, EndStartsTheNextPeriodWithItsFullTime) {
    selectPeriods(2);
    m().Clock.RemainingMs = m().Clock.RemainingAtStart = 83000;
    m().Clock.RemainingAtLastTouch = 90000;
    m().Clock.TimeExpired = true;
    m().Bout.BoutOver = true;
    ctl(ctl::shpNonCombat).setWidth(300);
    ctl(ctl::lblMins).setCaption(QStringLiteral("1"));
    ctl(ctl::lblSecs).setCaption(QStringLiteral("23"));
    rig.clearRecords();

    // The key goes through the board's key handling, not a direct call to AdvancePeriod.
    rig.key(vk::End);
    EXPECT_EQ(m().Bout.CurrentPeriod, 2);
    EXPECT_EQ(clock(), "3:00");
    EXPECT_EQ(m().Clock.RemainingMs, 180000);
    EXPECT_EQ(m().Clock.RemainingAtStart, 180000);
    EXPECT_EQ(m().Clock.RemainingAtLastTouch, 180000);
    EXPECT_EQ(m().Clock.CurrentPeriodLength, 180);
    EXPECT_EQ(m().Clock.ClockMinutes, 3);
    EXPECT_FALSE(m().Clock.TimeExpired);
    EXPECT_FALSE(m().Bout.BoutOver);
    EXPECT_EQ(ctl(ctl::shpNonCombat).width(), 0);
    // Period 2 is now the running one (White), and period 1 is past (Off).
    EXPECT_EQ(ctl(ctl::optPeriods2).foreColor(), colour::White);
    EXPECT_EQ(ctl(ctl::optPeriods1).foreColor(), colour::Off);
    // The period display is redrawn and sent; the advance itself sends and plays nothing.
    EXPECT_EQ(rig.calls, (std::vector<std::string>{"packet 2 255", "packet 4 255", "replay 3"}));
}

// PeriodLength is in seconds. 600 gives "10:00", and 95 gives 1 minute 35 seconds. With three
// periods, both advances still have a period to go to.
TEST_F(Periods, ATenMinutePeriodReadsTenMinutes) {
    selectPeriods(3);
    m().Clock.PeriodLength = 600;
    rig.bout().AdvancePeriod();
    EXPECT_EQ(clock(), "10:00");
    m().Clock.PeriodLength = 95;
    rig.bout().AdvancePeriod();
    EXPECT_EQ(clock(), "1:35");
}

// At the last period, the advance shows the priority dialog once. It then sets a one-minute period
// (60000 ms, length 60) and keeps the period number.
TEST_F(Periods, AfterTheLastPeriodEndDrawsPriorityForAMinute) {
    // The hook is installed once; each loop resets the count.
    cancelChoices();
    for (int periods : {2, 3}) {
        choices = 0;
        selectPeriods(periods);
        m().Bout.CurrentPeriod = periods;
        m().Clock.RemainingMs = 0;
        m().Bout.BoutOver = true;
        rig.clearRecords();
        rig.bout().AdvancePeriod();
        EXPECT_EQ(choices, 1);
        EXPECT_EQ(clock(), "1:00");
        EXPECT_EQ(m().Clock.RemainingMs, 60000);
        EXPECT_EQ(m().Clock.RemainingAtLastTouch, 60000);
        EXPECT_EQ(m().Clock.CurrentPeriodLength, 60);
        EXPECT_EQ(m().Bout.CurrentPeriod, periods);
        EXPECT_FALSE(m().Bout.BoutOver);
    }
}

// The fixture starts with one period. In that case the advance only moves the focus to cmdNothing,
// and no records are made.
TEST_F(Periods, WithAPriorityGivenOrOnePeriodEndOnlyParksTheFocusOrNothingAtAll) {
    // One period: the focus is parked, nothing else changes.
    ctl(ctl::cmdStart_Clock).setFocus();
    rig.bout().AdvancePeriod();
    EXPECT_EQ(rig.board().focusWidget(), ctl(ctl::cmdNothing).widget());
    EXPECT_EQ(m().Bout.CurrentPeriod, 1);
    EXPECT_TRUE(rig.calls.empty());

    // A priority given: not even the focus.
    selectPeriods(2);
    // With a priority already given, the focus set on cmdStart_Clock must survive the call.
    m().Bout.Priority = 1;
    rig.clearRecords();
    ctl(ctl::cmdStart_Clock).setFocus();
    rig.bout().AdvancePeriod();
    EXPECT_EQ(rig.board().focusWidget(), ctl(ctl::cmdStart_Clock).widget());
    EXPECT_EQ(m().Bout.CurrentPeriod, 1);
    EXPECT_TRUE(rig.calls.empty());
}

// TeamUndoArmed is set so the check shows the relay step moves forward to bout 5 rather than
// undoing.
TEST_F(Periods, InTeamModeEndMovesToTheNextRelayBoutOrToThePriorityMinuteAfterTheNinth) {
    cancelChoices();
    m().Bout.TeamMode = true;
    m().Bout.TeamBout = 4;
    m().Undo.TeamUndoArmed = true;
    rig.bout().AdvancePeriod();
    EXPECT_EQ(m().Bout.TeamBout, 5) << "the relay step would undo instead of moving on";
    EXPECT_TRUE(m().Bout.BoutOver);
    // Hides the team dialog and clears its flag. Input enabling is then recomputed, so the advance
    // from bout 9 starts with no team dialog open.
    rig.bout().hideTeamDialog();
    m().Dialogs.TeamOpen = false;
    rig.bout().UpdateInputEnabled();

    rig.clearRecords();
    m().Bout.TeamBout = 9;
    rig.bout().AdvancePeriod();
    // After the ninth bout, the advance shows the priority dialog once and starts the one-minute
    // period without changing TeamBout.
    EXPECT_EQ(choices, 1);
    EXPECT_EQ(m().Bout.TeamBout, 9);
    EXPECT_EQ(clock(), "1:00");
}

}  // namespace
}  // namespace qor::test
