// The priority choice and the rest timers as the running program uses them.
#include "platform/fake/FakeHidBox.h"
#include "tests/support/BoutRig.h"
#include "tests/unit/TouchRig.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <functional>

namespace qor::test {
namespace {

namespace vk = platform::vk;

// Fixture for the priority choice inside the running bout. ChoosePriority does not return until
// the choice ends, so the test can act only from the fake pump's onProcess hook, which these tests
// rely on being called on each turn of that wait.
class PriorityChoice : public StartedBout {
protected:
    ui::Form& dialog() { return *rig.bout().dialogs().form("frmPriority"); }
    // Runs a choice in which `act` happens once the dialog is up; the dialog's close timer is run
    // at the next turn after a pick or a cancel started it.
    void choose(std::function<void()> act) {
        bool acted = false;
        int turnsShown = 0;
        // The hook acts at most once, on the first turn the dialog is shown. Because acted is set
        // before act runs, the close timer is ticked on a later turn at the earliest, never on the
        // turn that started it.
        rig.fake.pump.onProcess = [&] {
            if (rig.bout().priorityDialogShown()) ++turnsShown;
            if (!acted && rig.bout().priorityDialogShown()) {
                acted = true;
                act();
            } else if (acted && dialog().ctl("Timer2").enabled()) {
                // The close timer is ticked by hand; the test never waits for its interval to
                // pass.
                dialog().ctl("Timer2").onTick();
            }
        };
        rig.bout().ChoosePriority();
        // The hook captures locals by reference, so it is cleared before they go out of scope; any
        // later pumping would otherwise call into a dead frame.
        rig.fake.pump.onProcess = nullptr;
        shownTurns = turnsShown;
    }
    // Turns of the last choose() on which the dialog was shown.
    int shownTurns = 0;
};

TEST_F(PriorityChoice, APickIsPublishedAndShownAndTheScoreboardTakesCommandsAgain) {
    rig.clearRecords();
    choose([this] { dialog().ctl("cmdPickLeft").onClick(); });
    // A left pick publishes side -1; the right side is 1, as the tests below expect.
    EXPECT_EQ(m().Bout.Priority, -1);
    EXPECT_FALSE(m().Dialogs.PriorityOpen);
    EXPECT_TRUE(m().Dialogs.ScoreboardActive);
    EXPECT_FALSE(rig.bout().priorityDialogShown());
    EXPECT_EQ(ctl("lblPriority_Left").backColor(), colour::Blue);
    EXPECT_EQ(ctl("lblPriority_Left").foreColor(), colour::Black);
    EXPECT_EQ(ctl("lblPriority_Right").foreColor(), colour::Black);
    // The close sends the state; the choice ends with the score message.
    EXPECT_EQ(rig.callsOf("packet 2").size(), 1u);
    EXPECT_EQ(rig.calls.back(), "replay 3");
}

TEST_F(PriorityChoice, WhileScoringIsDisarmedTheChoiceWaitsWithoutTheDialog) {
    m().Bout.Priority = 1;
    rig.bout().showPriority();
    m().Modes.ScoringDisarmed = true;
    int turns = 0;
    bool sawDialogEarly = false;
    // The hook works in three phases by turn count. On turns 1 to 19 scoring stays disarmed and
    // the dialog must not appear. Turn 20 rearms scoring. From turn 21 on, the first turn with the
    // dialog up and no close pending clicks the right pick, which starts the close timer, and a
    // later turn ticks it.
    rig.fake.pump.onProcess = [&] {
        ++turns;
        if (turns < 20) {
            sawDialogEarly = sawDialogEarly || rig.bout().priorityDialogShown();
            // Priority is already none; the labels keep their painting until the choice ends.
            EXPECT_EQ(m().Bout.Priority, 0);
            EXPECT_EQ(ctl("lblPriority_Right").backColor(), colour::Blue);
        } else if (turns == 20) {
            m().Modes.ScoringDisarmed = false;
        } else if (rig.bout().priorityDialogShown() && !dialog().ctl("Timer2").enabled()) {
            dialog().ctl("cmdPickRight").onClick();
        } else if (dialog().ctl("Timer2").enabled()) {
            dialog().ctl("Timer2").onTick();
        }
    };
    rig.bout().ChoosePriority();
    rig.fake.pump.onProcess = nullptr;
    EXPECT_FALSE(sawDialogEarly);
    // The priority was set to 1 before the wait and read 0 during it, so this 1 comes from the
    // pick made after rearming.
    EXPECT_EQ(m().Bout.Priority, 1);
}

TEST_F(PriorityChoice, CancelGivesNoPriorityEndsThePriorityMinuteAndRearmsScoring) {
    m().Bout.InPriorityTime = true;
    // Scoring is disarmed while the dialog is already open, so the check below shows that cancel
    // rearms it whatever disarmed it.
    choose([this] {
        m().Modes.ScoringDisarmed = true;
        ctl("lblScoringDisarmed").setVisible(true);
        dialog().ctl("cmdCancel").onClick();
        EXPECT_FALSE(rig.bout().priorityDialogShown());
    });
    EXPECT_EQ(m().Bout.Priority, 0);
    EXPECT_FALSE(m().Bout.InPriorityTime);
    EXPECT_FALSE(m().Modes.ScoringDisarmed);
    EXPECT_FALSE(ctl("lblScoringDisarmed").visible());
    // With no side, the label's text colour is Off rather than the Black seen after a pick.
    EXPECT_EQ(ctl("lblPriority_Left").foreColor(), colour::Off);
}

TEST_F(PriorityChoice, WInEpeeLeavesWithoutASideAndMovesToSabre) {
    // W on the scoreboard changes the weapon; the assert pins the starting weapon before the
    // dialog's own handling of W is tested.
    rig.key('W');
    ASSERT_EQ(m().Bout.Weapon, weapon::Epee);
    choose([this] {
        // W is sent as a Qt key event to the dialog's form, so it goes through the dialog's key
        // handling and not through the scoreboard's.
        QKeyEvent w(QEvent::KeyPress, Qt::Key_W, Qt::NoModifier, QStringLiteral("w"));
        QApplication::sendEvent(&dialog(), &w);
    });
    EXPECT_EQ(m().Bout.Weapon, weapon::Sabre);
    EXPECT_EQ(m().Bout.Priority, 0);
    EXPECT_FALSE(m().Dialogs.PriorityOpen);
    EXPECT_FALSE(rig.bout().priorityDialogShown());
}

TEST_F(PriorityChoice, ThePeriodAdvanceIsOfferedOnlyWhereAnotherPeriodCanFollow) {
    struct Case {
        int periods;
        bool team;
        int bout;
        const char* pick;
        bool enabled;
    };
    // Read by row: an individual bout of 1 or 2 periods offers no advance, and one of 3 does. Team
    // bout 5 offers it. Team bout 9 offers it after a cancel but not after a pick. The fixture is
    // not reset between rows, so the dialog is opened and closed seven times in one bout.
    const Case cases[] = {
        {1, false, 0, "cmdPickLeft", false}, {1, false, 0, "cmdCancel", false},
        {2, false, 0, "cmdPickLeft", false}, {3, false, 0, "cmdCancel", true},
        {1, true, 5, "cmdPickRight", true},  {1, true, 9, "cmdPickRight", false},
        {1, true, 9, "cmdCancel", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.periods) + (c.team ? " team bout " + std::to_string(c.bout) : "") + " " + c.pick);
        m().Bout.NumPeriods = c.periods;
        m().Bout.TeamMode = c.team;
        m().Bout.TeamBout = c.bout;
        // c is captured by reference; this holds because choose() runs the lambda before it
        // returns, inside this iteration.
        choose([this, &c] { dialog().ctl(c.pick).onClick(); });
        EXPECT_EQ(ctl("cmdNonCombat").enabled(), c.enabled);
    }
}

TEST_F(PriorityChoice, QWhileTheChoiceIsOpenMutesAndGivesTheDrawButtonTheFocus) {
    choose([this] {
        dialog().ctl("cmdPickLeft").setFocus();
        const bool soundOn = m().Modes.HitSoundOn;
        // Q goes through the fake keyboard that PollInputs reads, not through a Qt key event. The
        // mute is checked only after 130 polls spaced one fake millisecond apart.
        rig.fake.keyboard.press('Q');
        rig.fake.keyboard.release('Q');
        for (int i = 0; i < 130; ++i) {
            rig.fake.clock.advance(1);
            rig.bout().PollInputs();
        }
        // The check is that the sound state flipped, so it holds whichever way the sound started.
        EXPECT_NE(m().Modes.HitSoundOn, soundOn);
        dialog().ctl("cmdPickRight").onClick();
    });
    EXPECT_EQ(m().Bout.Priority, 1);
}

// The self-start's restart with a choice open: the Enter it injects reaches the dialog, which
// draws; the restart waits, reading the box, until the side is published.
TEST(SelfStartDraw, AnArmedRestartDrawsThroughTheDialogAndWaitsForTheSide) {
    TouchRig t(TouchRig::Bout::Live);
    platform::FakeHidBox box(t.rig.fake.clock);
    t.rig.fake.setHidBox(&box);
    // The presence flag is cleared and the interface polled, so the box is detected afresh from
    // the fake HID box just attached.
    t.m().box().setPresent(false);
    t.m().box().PollInterface();
    ASSERT_TRUE(t.m().box().state().BoxPresent);
    t.m().Modes.SelfStart = true;
    // In the dialog's own tests a draw of 0.5 or more ends the spin on the left; here the test
    // checks only that some side is published.
    t.rig.fake.random.values = {0.75};
    ui::Form& dialog = *t.rig.program->bout().dialogs().form("frmPriority");
    dialog.show();
    // Processing events lets the dialog's show handling run, which sets PriorityOpen.
    QCoreApplication::processEvents();
    ASSERT_TRUE(t.m().Dialogs.PriorityOpen);
    t.m().Modes.SelfStartArmed = true;
    t.m().Timers.StartSequence.Armed = t.m().Timers.StartSequence.Started = true;

    const uint32_t before = t.rig.fake.clock.tickCount();
    // One batch of box input drives the whole restart. The call returns only after a side is
    // published, as the clock check below shows.
    t.batch({{0x04, 0x10, 1}});
    // Four seconds of box time later the last side of the spin is published.
    EXPECT_NE(t.m().Bout.Priority, 0);
    EXPECT_FALSE(t.m().Dialogs.PriorityOpen);
    EXPECT_FALSE(dialog.isVisible());
    // At least 4000 ms of fake time, the length of the dialog's close delay after a draw.
    EXPECT_GE(t.rig.fake.clock.tickCount() - before, 4000u);
    EXPECT_TRUE(t.m().Timers.StartSequence.Armed);
}

// ---- rest timers -----------------------------------------------------------------------------

class RestTimers : public StartedBout {
protected:
    ui::Form& dialog(const char* name) { return *rig.bout().dialogs().form(name); }
    void second(const char* name) { dialog(name).ctl("Timer1").onTick(); }
    // Focus goes back to the scoreboard only when the main window's tmrMainApp ticks, so
    // ScoreboardActive comes back only after this.
    void focusReturn() { m().Windows.frmQORRemote->ctl("tmrMainApp").onTick(); }
};

TEST_F(RestTimers, F2CountsAMinuteRingsTheBellAndGivesTheScoreboardBack) {
    // F1 + 1, the F2 key, opens the one-minute rest.
    rig.key(platform::vk::F1 + 1);
    EXPECT_TRUE(m().Dialogs.RestPeriodOpen);
    EXPECT_FALSE(m().Dialogs.ScoreboardActive);
    EXPECT_EQ(dialog("frmRestPeriod").ctl("lblSecondsGoneBy").caption(), QStringLiteral("60"));
    EXPECT_EQ(rig.bout().dialogs().restSecondsLeft(), 60);
    rig.clearRecords();
    for (int i = 0; i < 59; ++i) second("frmRestPeriod");
    // Each of the 59 seconds sends packet 7 with the seconds left; the last reads 1.
    EXPECT_EQ(rig.callsOf("packet 7").size(), 59u);
    EXPECT_EQ(rig.calls.back(), "packet 7 1");
    EXPECT_EQ(rig.bout().dialogs().restSecondsLeft(), 1);
    second("frmRestPeriod");
    EXPECT_FALSE(m().Dialogs.RestPeriodOpen);
    EXPECT_EQ(rig.bout().dialogs().restSecondsLeft(), std::nullopt);
    const auto tail = std::vector<std::string>(rig.calls.end() - 3, rig.calls.end());
    // The closing second sends the zero count twice and then plays the sound, as the dialog's own
    // rest tests show with rest 0, rest 0 and the bell.
    EXPECT_EQ(tail, (std::vector<std::string>{"packet 7 0", "packet 7 0", "sound 9"}));
    EXPECT_FALSE(m().Dialogs.ScoreboardActive);
    focusReturn();
    EXPECT_TRUE(m().Dialogs.ScoreboardActive);
}

TEST_F(RestTimers, AnExpiryOpensTheRestLateByTheRearmDelay) {
    m().Params.TimeExpDelay = 5;
    m().Timers.ExpiryTimer.arm();
    m().ServiceTimers();
    // The fake clock moves 5001 ms between the two services, just past the five-second delay, and
    // the rest opens at 60 - 5 = 55.
    rig.fake.clock.advance(5001);
    m().ServiceTimers();
    EXPECT_TRUE(m().Dialogs.RestPeriodOpen);
    EXPECT_EQ(dialog("frmRestPeriod").ctl("lblSecondsGoneBy").caption(), QStringLiteral("55"));
    // Opening the rest consumes the expiry flag, so the next rest counts the full minute.
    EXPECT_FALSE(m().Timers.ExpiryTimer.Expired);
}

TEST_F(RestTimers, WithTwoOpenTheScoreboardWaitsForTheLastToClose) {
    // F3 opens the three-minute timer; ShowRestPeriod then opens the one-minute rest over it.
    rig.key(platform::vk::F1 + 2);
    rig.bout().ShowRestPeriod();
    EXPECT_TRUE(m().Dialogs.ThreeMinsOpen && m().Dialogs.RestPeriodOpen);
    dialog("frm3Mins").ctl("cmdCancelRest").onClick();
    focusReturn();
    // After closing the three-minute timer the one-minute rest is still open, so the focus return
    // does not reactivate the scoreboard.
    EXPECT_FALSE(m().Dialogs.ScoreboardActive);
    dialog("frmRestPeriod").ctl("cmdCancelRest").onClick();
    focusReturn();
    EXPECT_TRUE(m().Dialogs.ScoreboardActive);
}

TEST_F(RestTimers, ClosingRearmsScoringWhateverDisarmedIt) {
    // F10 opens the ten-minute timer.
    rig.key(platform::vk::F1 + 9);
    EXPECT_EQ(dialog("frm10Mins").ctl("lblSecondsGoneBy").caption(), QStringLiteral("10:00"));
    m().Modes.ScoringDisarmed = true;
    ctl("lblScoringDisarmed").setVisible(true);
    dialog("frm10Mins").ctl("cmdCancelRest").onClick();
    EXPECT_FALSE(m().Modes.ScoringDisarmed);
    EXPECT_FALSE(ctl("lblScoringDisarmed").visible());
}

TEST_F(RestTimers, TheParameterDialogsTimerButtonsCloseItAndOpenTheirTimer) {
    ui::Form& td = *m().Windows.frmTimeDefaults;
    // Each button is paired with a pointer to the DialogsState flag its timer sets; the same
    // parameter dialog is shown again for each pair.
    for (auto [button, open] : {std::pair{"cmd1min", &DialogsState::RestPeriodOpen},
                                std::pair{"cmd3min", &DialogsState::ThreeMinsOpen},
                                std::pair{"cmd10min", &DialogsState::TenMinsOpen}}) {
        SCOPED_TRACE(button);
        td.show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(m().Dialogs.TimeDefaultsOpen);
        td.ctl(button).onClick();
        EXPECT_FALSE(m().Dialogs.TimeDefaultsOpen);
        EXPECT_FALSE(td.isVisible());
        EXPECT_TRUE(m().Dialogs.*open);
        EXPECT_FALSE(m().Dialogs.ScoreboardActive);
    }
}

TEST_F(RestTimers, TheSelfStartsCancelStopsAndHidesEveryOpenCount) {
    rig.key(platform::vk::F1 + 2);
    rig.bout().showTenMinsTimer();
    second("frm3Mins");
    // After one tick the three-minute timer read 2:59; cancelling stops its Timer1 and resets the
    // count to 3:00.
    rig.bout().cancelRestDialogs();
    EXPECT_FALSE(dialog("frm3Mins").isVisible());
    EXPECT_FALSE(dialog("frm10Mins").isVisible());
    EXPECT_FALSE(dialog("frm3Mins").ctl("Timer1").enabled());
    EXPECT_EQ(dialog("frm3Mins").ctl("lblSecondsGoneBy").caption(), QStringLiteral("3:00"));
}

}  // namespace
}  // namespace qor::test
