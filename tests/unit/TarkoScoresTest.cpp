// Tarko2's scores, cards, game choice, sides and priority: the score limits with their sounds,
// the undo flags every command sets or clears, the relay targets, and the game change through
// "Tarko!", "Zelvan" and "Morvex" with the relay suspended in "Tarko!".
#include "engine/Controls.h"
#include "tests/support/TarkoRig.h"

#include <gtest/gtest.h>

#include <functional>

namespace qor::test {
namespace {

namespace vk = platform::vk;

int events(const TarkoRig& r) {
    int n = 0;
    for (const auto& c : r.calls)
        if (c.rfind("event ", 0) == 0) ++n;
    return n;
}

void armAllUndos(tarko::TarkoMain& m) { m.Undo.ResetAllUndoArmed = m.Undo.ResetTimeUndoArmed = m.Undo.TeamUndoArmed = true; }


TEST(TarkoScores, LimitsSoundsAndRecords) {
    struct Case {
        bool left, up;
        int before;
        bool running, active;
        int after;
        int sound;  // -1: none
    };
    const Case cases[] = {
        {true, true, 98, false, true, 99, tarko::slot::ScoreLeft},
        {false, true, 5, false, true, 6, tarko::slot::ScoreRight},
        {true, true, 99, false, true, 99, -1},
        {true, false, 0, false, true, -1, tarko::slot::ScoreDecrement},
        {false, false, -98, false, true, -99, tarko::slot::ScoreDecrement},
        {false, false, -99, false, true, -99, -1},
        // The scores change while the clock runs too.
        {true, true, 3, true, true, 4, tarko::slot::ScoreLeft},
        {false, false, 3, true, true, 2, tarko::slot::ScoreDecrement},
        // Not while a dialog has the scoreboard.
        {true, true, 3, false, false, 3, -1},
        {true, false, 3, false, false, 3, -1},
    };
    for (const Case& c : cases) {
        TarkoRig r;
        tarko::TarkoMain& m = r.m();
        r.setScores(c.left ? c.before : 0, c.left ? 0 : c.before);
        m.Clock.ClockHalted = !c.running;
        m.Dialogs.ScoreboardActive = c.active;
        armAllUndos(m);
        r.calls.clear();
        if (c.up)
            c.left ? r.bout().ScoreLeftUp() : r.bout().ScoreRightUp();
        else
            c.left ? r.bout().ScoreLeftDown() : r.bout().ScoreRightDown();
        const int shown = c.left ? r.m().board.scoreLeft() : r.m().board.scoreRight();
        const std::string what = std::string(c.left ? "left " : "right ") + (c.up ? "up from " : "down from ") +
                                 std::to_string(c.before) + (c.running ? " running" : "") +
                                 (c.active ? "" : " inactive");
        EXPECT_EQ(shown, c.after) << what;
        EXPECT_EQ(r.called("sound " + std::to_string(c.sound)), c.sound >= 0) << what;
        EXPECT_EQ(events(r), c.after != c.before ? 1 : 0) << what;
        // A raise clears the undo flags, also at 99; a lowering never does.
        const bool cleared = c.up && c.active;
        EXPECT_EQ(m.Undo.ResetAllUndoArmed || m.Undo.ResetTimeUndoArmed || m.Undo.TeamUndoArmed, !cleared) << what;
    }
}

TEST(TarkoScores, UndoFlagsOfEachCommand) {
    enum Flag { Cleared, Set, Kept };
    struct Case {
        const char* name;
        std::function<void(TarkoRig&)> run;
        Flag all, time, team;
    };
    auto key = [](int vk) { return [vk](TarkoRig& r) { r.key(vk); }; };
    const Case cases[] = {
        {"start", key(vk::Return), Cleared, Cleared, Cleared},
        {"refused start",
         [](TarkoRig& r) {
             r.m().Lights.AnyLightLit = true;
             r.bout().StartStopClock();
         },
         Cleared, Cleared, Cleared},
        {"card left", key(vk::OemComma), Cleared, Cleared, Cleared},
        {"card right", key(vk::OemPeriod), Cleared, Cleared, Cleared},
        {"score left up", key(vk::Left), Cleared, Cleared, Cleared},
        {"score right up", key(vk::Right), Cleared, Cleared, Cleared},
        {"flip", key('F'), Cleared, Cleared, Cleared},
        {"score left down", key(vk::F1 + 10), Kept, Kept, Kept},
        {"score right down", [](TarkoRig& r) { r.key(vk::Right, true); }, Kept, Kept, Kept},
        {"game", key('W'), Kept, Kept, Kept},
        {"clock minute", key('M'), Kept, Kept, Kept},
        {"clock second", key('S'), Kept, Kept, Kept},
        {"clock ten seconds", key('D'), Kept, Kept, Kept},
        {"periods", key('E'), Kept, Kept, Kept},
        {"lights", key(vk::Up), Kept, Kept, Kept},
        {"mute", key('Q'), Kept, Kept, Kept},
        {"self-start", key('C'), Kept, Kept, Kept},
        {"reset time",
         [](TarkoRig& r) {
             r.m().Undo.ResetTimeUndoArmed = false;
             r.bout().ResetTime();
         },
         Kept, Set, Kept},
        {"reset time undone", [](TarkoRig& r) { r.bout().ResetTime(); }, Kept, Cleared, Kept},
        {"reset all",
         [](TarkoRig& r) {
             r.m().Undo.ResetAllUndoArmed = false;
             r.bout().ResetAll();
         },
         Set, Cleared, Cleared},
        {"reset team",
         [](TarkoRig& r) {
             r.relayAt(game::GameZelvan, 4);
             r.m().Undo.TeamUndoArmed = false;
             r.bout().ResetTeamMatch();
         },
         Cleared, Set, Set},
        {"next bout",
         [](TarkoRig& r) {
             r.relayAt(game::GameZelvan, 4);
             r.m().Undo.TeamUndoArmed = false;
             r.bout().NextTeamBout();
         },
         Cleared, Cleared, Set},
        {"relay undone",
         [](TarkoRig& r) {
             r.relayAt(game::GameZelvan, 4);
             r.bout().NextTeamBout();
         },
         Cleared, Cleared, Cleared},
    };
    // Every flag armed before the command; a command that sets a flag finds it clear (the case
    // clears it itself, as the command would otherwise undo).
    for (const Case& c : cases) {
        TarkoRig r;
        tarko::TarkoMain& m = r.m();
        m.Bout.Weapon = game::GameMorvex;
        r.setScores(2, 3);
        armAllUndos(m);
        c.run(r);
        auto expect = [&](Flag f, bool now, const char* which) {
            EXPECT_EQ(now, f != Cleared) << c.name << ": " << which;
        };
        expect(c.all, m.Undo.ResetAllUndoArmed, "Reset All");
        expect(c.time, m.Undo.ResetTimeUndoArmed, "Reset Time");
        expect(c.team, m.Undo.TeamUndoArmed, "relay");
    }
}

TEST(TarkoScores, ARaiseToTheRelayTargetStartsTheNextBout) {
    struct Case {
        int bout, before, after;
        bool undoArmed;
    };
    const Case cases[] = {
        {3, 14, 4, false},
        {3, 13, 3, false},
        {8, 39, 9, false},
        {9, 44, 9, false},
        {1, 4, 2, false},
        // The advance is never taken for the undo of the last relay command.
        {1, 4, 2, true},
        {5, 24, 6, true},
    };
    for (const Case& c : cases) {
        TarkoRig r;
        r.relayAt(game::GameZelvan, c.bout);
        r.setScores(c.before, 0);
        r.m().Undo.TeamUndoArmed = c.undoArmed;
        r.m().Undo.TeamUndoBout = 7;
        r.bout().ScoreLeftUp();
        EXPECT_EQ(r.m().Bout.TeamBout, c.after) << "bout " << c.bout << ", " << c.before << " raised";
        EXPECT_EQ(r.m().board.scoreLeft(), c.before + 1);
    }
}

TEST(TarkoScores, ResetTeamWithATouchLitStartsTheNewMatchAtNil) {
    // Morvex's light reset scores the lit touch. It ends before the relay is reset: the new match
    // starts at 0:0, and the undo brings back the relay with the touch's point, a bout it ended
    // included.
    // A point that ends the bout moves the relay on to the next bout with its full time before the
    // reset: the reset still starts the new match at bout 1 with bout 1's dialog, and the undo gives
    // back the next bout with its full time, whether or not the dialog shows at every bout.
    struct Case {
        int bout, left, right;
        bool leftLit, rightLit;
        int undoneBout;
        const char* undoneScore;
        int undoneMs;
        bool everyBout = true;
    };
    const Case cases[] = {
        {3, 7, 4, true, false, 3, "8-4", 6000},
        {3, 7, 4, true, true, 3, "8-5", 6000},
        {2, 9, 4, true, false, 3, "10-4", 180000},  // the point ends bout 2
        {1, 4, 0, true, false, 2, "5-0", 180000},   // the point ends bout 1
        {1, 4, 0, true, false, 2, "5-0", 180000, false},
        {3, 7, 4, false, false, 3, "7-4", 6000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("bout " + std::to_string(c.bout) + " at " + std::to_string(c.left) + "-" +
                     std::to_string(c.right) + (c.leftLit ? ", left lit" : "") + (c.rightLit ? ", right lit" : "") +
                     (c.everyBout ? "" : ", dialog at bout 1 only"));
        TarkoRig r;
        tarko::TarkoMain& m = r.m();
        r.relayAt(game::GameMorvex, c.bout);
        ASSERT_TRUE(m.Bout.TeamMode);
        r.closeTeamDialog();
        m.Bout.ShowTeamRounds = c.everyBout;
        m.Modes.AutoEpee = true;
        r.setScores(c.left, c.right);
        m.Clock.RemainingMs = m.Clock.RemainingAtStart = 6000;
        m.Lights.LeftValidLit = c.leftLit;
        m.Lights.RightValidLit = c.rightLit;
        m.Lights.AnyLightLit = c.leftLit || c.rightLit;
        m.Touch.TouchWhileRunning = true;

        r.key('T');
        EXPECT_EQ(r.score(), "0-0");
        EXPECT_EQ(m.Bout.TeamBout, 1);
        EXPECT_EQ(m.Clock.RemainingMs, 180000);
        EXPECT_FALSE(m.Lights.AnyLightLit);
        EXPECT_TRUE(m.Undo.TeamUndoArmed);
        ASSERT_TRUE(r.bout().teamDialogVisible());
        ui::Form& team = *r.bout().dialogs().form(ctl::frmTeam);
        EXPECT_EQ(team.ctl(ctl::lblRound).caption(), QStringLiteral("1"));
        EXPECT_EQ(team.ctl(ctl::lblRoundPair).caption(), QStringLiteral("3-6"));

        r.closeTeamDialog();
        r.key('T');
        EXPECT_EQ(r.score(), c.undoneScore);
        EXPECT_EQ(m.Bout.TeamBout, c.undoneBout);
        EXPECT_EQ(m.Clock.RemainingMs, c.undoneMs);
    }
}

TEST(TarkoScores, GameChangeGoesRoundWithTheRelaySuspendedInTarko) {
    TarkoRig r;
    tarko::TarkoMain& m = r.m();
    m.Bout.Weapon = game::GameMorvex;
    r.ctl(ctl::chkNoPeriods).setValue(1);
    m.Bout.TeamBout = 4;
    ASSERT_TRUE(m.Bout.TeamMode);
    armAllUndos(m);

    struct Step {
        int shown;
        bool team;
    };
    // Morvex, then Tarko! (no relay), Zelvan (the relay back), Morvex, Tarko!, Zelvan.
    const Step steps[] = {{game::GameTarko, false}, {game::GameZelvan, true}, {game::GameMorvex, true},
                          {game::GameTarko, false}, {game::GameZelvan, true}};
    for (const Step& s : steps) {
        r.calls.clear();
        r.key('W');
        EXPECT_EQ(m.Bout.Weapon, s.shown);
        EXPECT_EQ(r.gameShown(), s.shown);
        EXPECT_EQ(m.Bout.TeamMode, s.team) << "game " << s.shown;
        EXPECT_EQ(r.ctl(ctl::chkNoPeriods).value(), s.team ? 1 : 0);
        EXPECT_EQ(r.ctl(ctl::chkNoPeriods).enabled(), s.shown != game::GameTarko);
        EXPECT_TRUE(r.called("sound " + std::to_string(tarko::slot::Intro)));
        EXPECT_GE(events(r), 1);
        // The relay bout is kept across the switches.
        EXPECT_EQ(m.Bout.TeamBout, 4);
        if (s.team) r.closeTeamDialog();
    }
    EXPECT_TRUE(m.Undo.ResetAllUndoArmed && m.Undo.ResetTimeUndoArmed);

    // Once suspended, every change to Zelvan that finds team mode off switches it on again.
    r.key('0');
    ASSERT_FALSE(m.Bout.TeamMode);
    r.key('W');
    r.key('W');
    ASSERT_EQ(m.Bout.Weapon, game::GameTarko);
    r.key('W');
    EXPECT_EQ(m.Bout.Weapon, game::GameZelvan);
    EXPECT_TRUE(m.Bout.TeamMode);
}

TEST(TarkoScores, TarkoIsOnePeriodAndRefusesTeamMode) {
    TarkoRig r;
    tarko::TarkoMain& m = r.m();
    m.Bout.Weapon = game::GameMorvex;
    r.key('3');
    ASSERT_EQ(m.Bout.NumPeriods, 3);
    r.key('W');
    ASSERT_EQ(m.Bout.Weapon, game::GameTarko);
    EXPECT_EQ(m.Bout.NumPeriods, 1);
    EXPECT_EQ(r.ctl(ctl::optPeriods1).value(), 1);
    // The period display reads the count back from the options: one period stays.
    r.bout().UpdatePeriods();
    EXPECT_EQ(m.Bout.NumPeriods, 1);
    // Ticking "Team" leaves period mode.
    r.ctl(ctl::chkNoPeriods).setValue(1);
    EXPECT_FALSE(m.Bout.TeamMode);
    EXPECT_EQ(r.ctl(ctl::chkNoPeriods).value(), 0);
    EXPECT_EQ(r.caption(ctl::cmdReset_All).toStdString(), "Reset All");
}

TEST(TarkoScores, OnlyZelvanBlinksTheAcknowledgement) {
    for (int g : {game::GameTarko, game::GameZelvan, game::GameMorvex}) {
        TarkoRig r;
        tarko::TarkoMain& m = r.m();
        m.Bout.Weapon = g == game::GameTarko ? game::GameMorvex : g - 1;
        r.key('C');
        ASSERT_TRUE(m.Modes.SelfStart);
        // The "+" buttons caught in the blink's dark phase.
        for (const char* plus : {ctl::cmdScore_Left_Up, ctl::cmdScore_Right_Up})
            r.ctl(plus).setBackColor(ui::kButtonShadow);
        r.key('W');
        ASSERT_EQ(m.Bout.Weapon, g);
        EXPECT_EQ(r.ctl(ctl::TimerAckTch).enabled(), g == game::GameZelvan) << "game " << g;
        // A game without the blink stops it with the buttons back in their face colour.
        if (g != game::GameZelvan) {
            for (const char* plus : {ctl::cmdScore_Left_Up, ctl::cmdScore_Right_Up})
                EXPECT_EQ(r.ctl(plus).backColor(), ui::kButtonFace) << "game " << g << " " << plus;
        }
        // A halt in self-start mode starts the blink in Zelvan only.
        r.ctl(ctl::TimerAckTch).setEnabled(false);
        m.Clock.ClockHalted = false;
        r.bout().StartStopClock();
        EXPECT_EQ(r.ctl(ctl::TimerAckTch).enabled(), g == game::GameZelvan) << "game " << g;
        EXPECT_EQ(r.ctl(ctl::lblColon).foreColor(), colour::Blue);
    }
}

TEST(TarkoScores, FlipSwapsScoresAndCardsButNotPriority) {
    TarkoRig r;
    tarko::TarkoMain& m = r.m();
    r.setScores(4, -2);
    m.Bout.CardLeft = 1;
    m.Bout.CardRight = 2;
    m.Bout.Priority = -1;
    r.bout().showPriority();
    r.key('5');
    EXPECT_EQ(r.score(), "-2-4");
    EXPECT_EQ(m.Bout.CardLeft, 2);
    EXPECT_EQ(m.Bout.CardRight, 1);
    EXPECT_EQ(r.ctl(ctl::shpCard_Left).borderColor(), colour::Red);
    EXPECT_EQ(r.ctl(ctl::shpCard_Right).borderColor(), colour::Yellow);
    EXPECT_EQ(m.Bout.Priority, -1);
    EXPECT_EQ(r.ctl(ctl::lblPriority_Left).foreColor(), 0xFFFF00);
    EXPECT_EQ(r.ctl(ctl::lblPriority_Right).foreColor(), colour::Black);
}

TEST(TarkoScores, CardsCycleNoneYellowRedNone) {
    TarkoRig r;
    for (int expected : {1, 2, 0, 1}) {
        r.key(vk::OemPeriod);
        EXPECT_EQ(r.m().Bout.CardRight, expected);
    }
    EXPECT_EQ(r.ctl(ctl::shpCard_Right).borderColor(), colour::Yellow);
}

TEST(TarkoScores, MuteStopsTheHitAndOffTargetSounds) {
    TarkoRig r;
    ASSERT_TRUE(r.m().Modes.HitSoundOn);
    r.key('Q');
    EXPECT_FALSE(r.m().Modes.HitSoundOn);
    EXPECT_EQ(r.ctl(ctl::chkMute).value(), 0);
    for (int slot : {1, 2, 3, 4}) EXPECT_TRUE(r.called("stop " + std::to_string(slot))) << "slot " << slot;
    r.calls.clear();
    r.key('Q');
    EXPECT_TRUE(r.m().Modes.HitSoundOn);
    EXPECT_TRUE(r.called("SetSpeakerMute 0"));
}

}  // namespace
}  // namespace qor::test
