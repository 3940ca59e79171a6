// The team relay: the nine bouts, their automatic ends, the relay dialog and the shared undo.
#include "tests/support/BoutRig.h"

#include <gtest/gtest.h>

namespace qor::test {
namespace {

namespace vk = platform::vk;

class TeamRelay : public StartedBout {
protected:
    void SetUp() override {
        StartedBout::SetUp();
        rig.key('0');  // team mode on
        ASSERT_TRUE(m().Bout.TeamMode);
        okay();
    }
    // The relay dialog's "Okay", and the focus return half a second later.
    void okay() {
        if (rig.bout().teamDialogVisible()) dialog().ctl("cmdOkay").onClick();
        focusReturn();
    }
    void focusReturn() { m().Windows.frmQORRemote->ctl("tmrMainApp").onTick(); }
    ui::Form& dialog() { return *rig.bout().dialogs().form("frmTeam"); }
    // Moves to relay bout n by the dialog's list, with the clock and scores as they are.
    void goToBout(int n) {
        rig.key('4');
        dialog().ctl("lstOrderTeamBouts").setListIndex(n - 1);
        okay();
    }
    void setScores(const char* left, const char* right) {
        ctl("lblScore_Left").setCaption(QString::fromLatin1(left));
        ctl("lblScore_Right").setCaption(QString::fromLatin1(right));
    }
    std::string state() {
        return rig.score() + " bout " + std::to_string(m().Bout.TeamBout) + " cards " +
               std::to_string(m().Bout.CardLeft) + std::to_string(m().Bout.CardRight) + " priority " +
               std::to_string(m().Bout.Priority) + " time " + std::to_string(m().Clock.RemainingMs);
    }
};

TEST_F(TeamRelay, EnteringTeamModeShowsBoutOneAndTheRelayButtons) {
    EXPECT_EQ(m().Bout.TeamBout, 1);
    EXPECT_EQ(m().Bout.CurrentPeriod, 0);
    EXPECT_EQ(ctl("lblRound").caption(), QStringLiteral("1"));
    EXPECT_TRUE(ctl("lblRound").visible());
    EXPECT_FALSE(ctl("optPeriods1").visible());
    EXPECT_EQ(ctl("frmNum_of_Periods").caption(), QStringLiteral("Round"));
    EXPECT_EQ(ctl("cmdReset_All").caption(), QStringLiteral("Next Bout"));
    EXPECT_EQ(ctl("cmdReset_Time").caption(), QStringLiteral("Reset Team"));

    rig.key('0');
    EXPECT_FALSE(m().Bout.TeamMode);
    EXPECT_EQ(m().Bout.TeamBout, 0);
    EXPECT_EQ(m().Bout.CurrentPeriod, 1);
    EXPECT_FALSE(ctl("lblRound").visible());
    EXPECT_EQ(ctl("cmdReset_All").caption(), QStringLiteral("Reset All"));
    EXPECT_EQ(ctl("frmNum_of_Periods").caption(), QStringLiteral("# of Periods"));
}

TEST_F(TeamRelay, NextBoutResetsTheClockAndCardsAndAnImmediateRepeatUndoesIt) {
    goToBout(3);
    setScores("12", "9");
    rig.key(vk::OemComma);
    m().Bout.Priority = -1;
    rig.bout().showPriority();
    m().Clock.RemainingMs = m().Clock.RemainingAtStart = 47000;
    const std::string before = state();

    rig.key('G');
    EXPECT_EQ(state(), "12-9 bout 4 cards 00 priority -1 time 180000");
    EXPECT_EQ(ctl("lblRound").caption(), QStringLiteral("4"));
    EXPECT_TRUE(rig.bout().teamDialogVisible());
    EXPECT_EQ(dialog().ctl("lblRoundPair").caption(), QStringLiteral("6-1"));
    okay();

    rig.clearRecords();
    rig.key('G');
    EXPECT_EQ(state(), before);
    EXPECT_EQ(ctl("lblRound").caption(), QStringLiteral("3"));
    EXPECT_EQ(ctl("shpCard_Left").borderColor(), colour::Yellow);
    // The displays get the restored bout.
    EXPECT_FALSE(rig.callsOf("packet 2").empty());

    rig.key('G');
    EXPECT_EQ(m().Bout.TeamBout, 4);
}

TEST_F(TeamRelay, TheKeysShareOneUndoThatAClockStartDisarms) {
    goToBout(2);
    setScores("7", "3");
    rig.key('G');
    okay();
    rig.key('T');  // undoes the advance
    EXPECT_EQ(state(), "7-3 bout 2 cards 00 priority 0 time 180000");

    rig.key('G');
    okay();
    rig.key(vk::Return);
    rig.key(vk::Return);
    rig.key('T');  // now the match resets
    EXPECT_EQ(rig.score(), "0-0");
    EXPECT_EQ(m().Bout.TeamBout, 1);
}

TEST_F(TeamRelay, TheNextBoutButtonNeverUndoes) {
    ctl("cmdReset_All").onClick();
    okay();
    ctl("cmdReset_All").onClick();
    okay();
    EXPECT_EQ(m().Bout.TeamBout, 3);
}

TEST_F(TeamRelay, ReachingTheBoutsTargetStartsTheNextBout) {
    goToBout(4);
    setScores("19", "11");
    rig.key('G');  // bout 5, the undo armed
    okay();
    goToBout(4);
    // The automatic advance moves on even with the undo armed, and the raise leaves nothing to undo.
    rig.key(vk::Left);  // 20: the target of bout 4
    EXPECT_EQ(m().Bout.TeamBout, 5);
    EXPECT_EQ(rig.score(), "20-11");
    EXPECT_FALSE(m().Undo.TeamUndoArmed);
    okay();
    rig.key('G');
    EXPECT_EQ(m().Bout.TeamBout, 6);
}

TEST_F(TeamRelay, AfterBoutNineTheMatchStartsAgainAndTheUndoBringsBoutNineBack) {
    goToBout(9);
    setScores("45", "41");
    rig.key(vk::OemPeriod);
    m().Bout.Priority = 1;
    rig.bout().showPriority();
    rig.key('G');
    EXPECT_EQ(state(), "0-0 bout 1 cards 00 priority 0 time 180000");
    EXPECT_EQ(m().Links.EventIndex, 2);
    EXPECT_TRUE(rig.bout().teamDialogVisible());
    okay();
    rig.key('G');
    EXPECT_EQ(state(), "45-41 bout 9 cards 01 priority 1 time 180000");
}

TEST_F(TeamRelay, UndoAfterAResetGivesTheScoresExactlyAndNoPriorityTheRelayNeverHad) {
    goToBout(6);
    setScores("33", "2");
    rig.key('T');
    okay();
    EXPECT_EQ(rig.score(), "0-0");
    // A priority given after the reset is not part of the relay the undo brings back.
    m().Bout.Priority = -1;
    rig.key('T');
    EXPECT_EQ(state(), "33-2 bout 6 cards 00 priority 0 time 180000");
    EXPECT_EQ(ctl("lblPriority_Left").foreColor(), colour::Off);
}

TEST_F(TeamRelay, ResetWithAnEpeeTouchLitStartsTheNewMatchAtNilAndTheUndoKeepsThePoint) {
    // The automatic epee point of the lit touch belongs to the relay being reset.
    m().Bout.Weapon = weapon::Epee;
    m().Modes.AutoEpee = true;
    goToBout(3);
    setScores("7", "4");
    m().Lights.LeftValidLit = m().Lights.AnyLightLit = true;
    m().Touch.EpeeTouchWhileRunning = true;
    rig.key('T');
    EXPECT_EQ(rig.score(), "0-0");
    EXPECT_EQ(m().Bout.TeamBout, 1);
    EXPECT_FALSE(m().Lights.LeftValidLit);
    okay();
    rig.key('T');
    EXPECT_EQ(rig.score(), "8-4");
    EXPECT_EQ(m().Bout.TeamBout, 3);
}

TEST_F(TeamRelay, ResetWithAnEpeeTouchLitWhosePointEndsTheBoutStartsTheMatchAtBoutOneAndTheUndoGivesTheNextBout) {
    // Bout 1 at 4:0 with 6 s left: the lit touch's point makes 5:0 and moves the relay to bout 2
    // with its full time. The reset then starts the new match at bout 1 with bout 1's dialog, and
    // the undo gives back the relay as that point left it: bout 2 at 5:0, bout 2's full time. The
    // same whether or not the dialog shows at every bout.
    for (const bool everyBout : {true, false}) {
        SCOPED_TRACE(everyBout ? "dialog at every bout" : "dialog at bout 1 only");
        if (!m().Bout.TeamMode) {
            rig.key('0');
            okay();
        }
        m().Bout.ShowTeamRounds = everyBout;
        m().Bout.Weapon = weapon::Epee;
        m().Modes.AutoEpee = true;
        setScores("4", "0");
        m().Clock.RemainingMs = m().Clock.RemainingAtStart = 6000;
        m().Lights.LeftValidLit = m().Lights.AnyLightLit = true;
        m().Touch.EpeeTouchWhileRunning = true;
        rig.key('T');
        EXPECT_EQ(state(), "0-0 bout 1 cards 00 priority 0 time 180000");
        EXPECT_EQ(ctl("lblRound").caption(), QStringLiteral("1"));
        ASSERT_TRUE(rig.bout().teamDialogVisible());
        EXPECT_EQ(dialog().ctl("lblRound").caption(), QStringLiteral("1"));
        EXPECT_EQ(dialog().ctl("lblRoundPair").caption(), QStringLiteral("3-6"));
        EXPECT_TRUE(m().Undo.TeamUndoArmed);

        okay();
        rig.key('T');
        EXPECT_EQ(state(), "5-0 bout 2 cards 00 priority 0 time 180000");
        EXPECT_EQ(ctl("lblRound").caption(), QStringLiteral("2"));
        EXPECT_EQ(rig.caption("lblMins") + rig.caption("lblSecs"), QStringLiteral("300"));
        okay();
        rig.key('0');  // out of team mode; the next case enters it afresh at bout 1
    }
}

TEST_F(TeamRelay, TheResetClearsThePriorityMinuteAndTheSelfStartArming) {
    goToBout(9);
    m().Bout.InPriorityTime = m().Bout.BoutOver = m().Clock.TimeExpired = true;
    m().Modes.SelfStartArmed = true;
    m().Timers.StartSequence.Armed = true;
    rig.key('T');
    EXPECT_FALSE(m().Bout.InPriorityTime || m().Bout.BoutOver || m().Clock.TimeExpired);
    EXPECT_FALSE(m().Modes.SelfStartArmed || m().Timers.StartSequence.Armed);
    EXPECT_TRUE(ctl("cmdNonCombat").enabled());
}

TEST_F(TeamRelay, WithTheDialogOnlyAtRoundOneAnAdvanceShowsNone) {
    rig.key('4');
    dialog().ctl("chkShowRounds").setValue(1);
    okay();
    EXPECT_FALSE(m().Bout.ShowTeamRounds);
    goToBout(2);
    rig.key('G');
    EXPECT_FALSE(rig.bout().teamDialogVisible());
    EXPECT_EQ(ctl("lblRound").caption(), QStringLiteral("3"));
}

TEST_F(TeamRelay, ANextBoutClickWhileTheDialogIsOpenClearsTheCardsAndKeepsTheTime) {
    goToBout(2);
    rig.key(vk::OemComma);
    m().Clock.RemainingMs = m().Clock.RemainingAtStart = 100000;
    rig.key('4');
    ASSERT_FALSE(m().Dialogs.ScoreboardActive);
    ctl("cmdReset_All").onClick();
    EXPECT_EQ(m().Bout.TeamBout, 3);
    EXPECT_EQ(m().Bout.CardLeft, 0);
    EXPECT_EQ(m().Clock.RemainingMs, 100000);
}

TEST_F(TeamRelay, SwitchingIntoTeamModeInThePriorityMinuteGivesAFullBout) {
    rig.key('0');
    ASSERT_FALSE(m().Bout.TeamMode);
    m().Bout.InPriorityTime = true;
    m().Clock.RemainingMs = m().Clock.RemainingAtStart = 60000;
    rig.key('0');
    EXPECT_EQ(m().Clock.RemainingMs, 180000);
    EXPECT_EQ(rig.caption("lblMins"), QStringLiteral("3"));
    EXPECT_FALSE(m().Bout.InPriorityTime);
    // While the clock runs the box goes back and the mode stays.
    okay();
    m().Clock.ClockHalted = false;
    ctl("chkNoPeriods").setValue(0);
    EXPECT_TRUE(m().Bout.TeamMode);
    EXPECT_EQ(ctl("chkNoPeriods").value(), 1);
}

}  // namespace
}  // namespace qor::test
