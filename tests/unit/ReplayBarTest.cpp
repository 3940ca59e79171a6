// The replay bar's handlers: speed, play and pause buttons, the position buttons, help and exit,
// and its activation, which docks it over the bottom of the scoreboard and pauses.
#include "tests/unit/ReplayRig.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace qor {
namespace {

using test::ReplayRig;

// The fixture builds the rig before the handlers because `rig` is declared before `handlers`;
// swapping the two fields would construct ReplayBar from an unbuilt form, engine and host.
class ReplayBarTest : public ::testing::Test {
protected:
    ReplayBarTest() : handlers(*rig.barForm, true, rig.engine, rig.host) {
        for (int i = 0; i < 9; ++i) rig.event(1000 + i * 100, i == 2 || i == 3, std::to_string(i + 1).c_str());
    }
    // A missing control fails the test, and ASSERT_NE returns from this helper only, so the click
    // is skipped.
    void click(const char* button) {
        QWidget* w = rig.bar(button).widget();
        ASSERT_NE(w, nullptr) << button;
        QTest::mouseClick(w, Qt::LeftButton);
    }
    // Processing events lets the activation that the show triggers finish before the test checks
    // anything.
    void showBar() {
        rig.barForm->show();
        QCoreApplication::processEvents();
    }

    ReplayRig rig;
    ReplayBar handlers;
    ReplayEngine& e = rig.engine;
};

// Each speed button sets the caption, ReplaySpeed and ReplayLastSpeed but leaves play stopped.
// Pressing Speed then plays at the last choice and swaps which of Speed and Pause is enabled.
TEST_F(ReplayBarTest, SpeedButtonsOnlyChooseAndTheSpeedButtonPlaysAtTheChoice) {
    showBar();
    struct Speed {
        const char* button;
        float speed;
        const char* caption;
    };
    const Speed speeds[] = {
        {"cmdSixteenth", 0.0625f, "1/16"}, {"cmdEigth", 0.125f, "1/8"}, {"cmdQuarter", 0.25f, "1/4"},
        {"cmdHalf", 0.5f, "1/2"},          {"cmd2X", 2.0f, "2X"},       {"cmd4X", 4.0f, "4X"},
        {"cmd8X", 8.0f, "8X"},             {"cmd16X", 16.0f, "16X"},
    };
    for (const Speed& s : speeds) {
        SCOPED_TRACE(s.button);
        click(s.button);
        EXPECT_EQ(rig.bar("cmdSpeed").caption(), s.caption);
        EXPECT_EQ(e.ReplayLastSpeed, s.speed);
        EXPECT_EQ(e.ReplaySpeed, s.speed);
        EXPECT_FALSE(e.ReplayPlaying);
    }
    // The caption stays on the last button clicked in the table.
    EXPECT_EQ(rig.bar("cmdSpeed").caption(), "16X");

    click("cmd4X");
    click("cmdSpeed");
    EXPECT_TRUE(e.ReplayPlaying);
    EXPECT_EQ(e.ReplaySpeed, 4.0f);
    EXPECT_FALSE(rig.bar("cmdSpeed").enabled());
    EXPECT_TRUE(rig.bar("cmdPause").enabled());

    click("cmdPause");
    EXPECT_FALSE(e.ReplayPlaying);
    EXPECT_FALSE(rig.bar("cmdPause").enabled());
    EXPECT_TRUE(rig.bar("cmdSpeed").enabled());

    // "Play" plays in real time; the chosen speed stays on its button.
    click("cmdPlay");
    EXPECT_TRUE(e.ReplayPlaying);
    EXPECT_EQ(e.ReplaySpeed, 1.0f);
    EXPECT_EQ(e.ReplayLastSpeed, 4.0f);
    EXPECT_EQ(rig.bar("cmdSpeed").caption(), "4X");
    EXPECT_FALSE(rig.bar("cmdPlay").enabled());
}

TEST_F(ReplayBarTest, PositionButtons) {
    showBar();
    struct Step {
        const char* button;
        int32_t index;  // ReplayIndex after the click (before the loop brings it into range)
    };
    // Trace: FrameAdv moves 5 to 6 and FrameRev moves it back to 5. Begin goes to 1 and Last to 9,
    // the ninth event. Prev lands on 4, then on 1. Next lands on 4. Mark stores 4 without moving,
    // and GotoMark returns from 9 to 4.
    e.ReplayIndex = 5;
    const Step steps[] = {
        {"cmdFrameAdv", 6}, {"cmdFrameRev", 5}, {"cmdBegin", 1}, {"cmdLast", 9},  {"cmdPrev", 4},
        {"cmdPrev", 1},     {"cmdNext", 4},     {"cmdMark", 4},  {"cmdLast", 9},  {"cmdGotoMark", 4},
    };
    for (const Step& s : steps) {
        click(s.button);
        EXPECT_EQ(e.ReplayIndex, s.index) << s.button;
    }
    EXPECT_EQ(e.ReplayMarkIndex, 4);
    EXPECT_EQ(rig.bar("lblMarkTime").caption(), "0");
}

TEST_F(ReplayBarTest, ActivationDocksTheBarOnTheScoreboardsBottomEdgeAndPauses) {
    // The board is placed and shown first so its frame geometry exists. Starting real-time play
    // shows that activation pauses it.
    rig.board->move(40, 30);
    rig.board->show();
    e.playRealTime();
    showBar();
    const QRect board = rig.board->frameGeometry();
    EXPECT_EQ(rig.barForm->y() + rig.barForm->height(), board.y() + board.height());
    // Odd width differences round half up; for example a board 1000 wide and a bar 801 wide give
    // 99.5, which becomes 100.
    EXPECT_EQ(rig.barForm->x(), board.x() + std::lround((board.width() - rig.barForm->width()) / 2.0));
    EXPECT_FALSE(e.ReplayPlaying);
    EXPECT_FALSE(rig.bar("cmdPause").enabled());
    EXPECT_TRUE(rig.bar("cmdPlay").enabled());
    EXPECT_TRUE(rig.bar("cmdSpeed").enabled());
    EXPECT_TRUE(rig.barForm->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(ReplayBarTest, ExitEndsReplayAtTheEndOfTheTurnAndHelpOpensTheHelpCentre) {
    bool clicked = false;
    // Each loop turn advances the fake clock 1 ms, so the clicks run about three turns in. The
    // failure scheduled at +4 fires only if another turn runs after Exit.
    rig.host.at(rig.host.GetMilliseconds() + 3, [&] {
        click("cmdHelp");
        click("cmdExit");
        clicked = true;
    });
    rig.host.at(rig.host.GetMilliseconds() + 4, [&] { ADD_FAILURE() << "replay went on after Exit"; });
    e.RunReplay();
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(rig.host.replayActive);
    // The help call is the third call the host records, and it asks for page 1.
    EXPECT_EQ(rig.host.calls[2], "help 1");
}

TEST_F(ReplayBarTest, ClosingTheBarLeavesReplay) {
    rig.host.at(rig.host.GetMilliseconds() + 2, [&] { rig.barForm->close(); });
    e.RunReplay();
    EXPECT_FALSE(rig.host.replayActive);
}

TEST_F(ReplayBarTest, EveryBarHasEveryControlItsHandlersUse) {
    const char* kControls[] = {
        "fraRelay",     "Label1",      "lblQOREvent", "Label3",      "lblQOREvents", "Label4",      "lblHaltTime",
        "Label2",       "lblMarkTime", "cmdSixteenth", "cmdEigth",   "cmdQuarter",   "cmdHalf",     "cmd2X",
        "cmd4X",        "cmd8X",       "cmd16X",      "cmdPlay",     "cmdSpeed",     "cmdPause",    "cmdExit",
        "cmdFrameAdv",  "cmdFrameRev", "cmdPrev",     "cmdNext",     "cmdBegin",     "cmdLast",     "cmdMark",
        "cmdGotoMark",  "cmdHelp",     "fraHaltOption", "optHaltAdv", "optHaltStop", "optHaltRT",   "cmdNothing",
    };
    // The test covers all twelve replay bar layouts.
    ASSERT_EQ(layouts::allReplayBars().size(), 12u);
    for (const layouts::LayoutDef* def : layouts::allReplayBars()) {
        SCOPED_TRACE(def->name);
        auto bar = buildLayoutForm(*def);
        for (const char* name : kControls) EXPECT_TRUE(bar->has(name)) << name;
        ReplayBar connected(*bar, def->haltOptionsPark, rig.engine, rig.host);
        // The options that park the focus do so only on the bars that say so; Real Time never.
        EXPECT_EQ(bool(bar->ctl("optHaltAdv").onClick), def->haltOptionsPark);
        EXPECT_EQ(bool(bar->ctl("optHaltStop").onClick), def->haltOptionsPark);
        EXPECT_FALSE(bar->ctl("optHaltRT").onClick);
        // Each bar's buttons reach the engine, which writes back onto the bar in use.
        rig.host.bar = bar.get();
        bar->ctl("cmd8X").onClick();
        EXPECT_EQ(bar->ctl("cmdSpeed").caption(), "8X");
    }
    // Pointing the host back at the fixture's bar keeps it from referring to the destroyed
    // loop-local bar.
    rig.host.bar = rig.barForm.get();
}

}  // namespace
}  // namespace qor
