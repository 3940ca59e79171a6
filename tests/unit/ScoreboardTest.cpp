/*
 * Builds the scoreboard form for every layout and checks each control against a fixed table of
 * kind, visibility, caption and fore colour, followed by a few design values such as check states,
 * colours, timer settings and tool tips. The ScoreboardTest fixture then starts a ProgramRig and
 * records the bout's calls. Its tests drive the shown board with simulated mouse clicks and
 * presses. They check the names of the recorded operations, where the keyboard focus ends up, and
 * the program state left behind. Several tests first change the clock's halted state, because many
 * controls act only while the clock is halted.
 */
#include "engine/Controls.h"
#include "screens/layouts/Layout.h"
#include "tests/support/ProgramFixture.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace qor {
namespace {

using test::ProgramRig;
using ui::Kind;

// One row of the design table. Rows with a null caption or a negative colour skip those checks, so
// a control may differ there between layouts.
struct Expected {
    const char* name;
    Kind kind;
    bool visible;
    const char* caption;  // nullptr: not checked
    int fore = -1;        // -1: not checked
};

// Every control of the scoreboard with its kind and design state, in every layout.
const Expected kControls[] = {
    {ctl::imgTouchLeft, Kind::Image, true, nullptr},
    {ctl::imgTouchRight, Kind::Image, true, nullptr},
    {ctl::imgTchLtSm, Kind::Image, false, nullptr},
    {ctl::imgOffTgtLtSm, Kind::Image, false, nullptr},
    {ctl::imgOffTgtRtSm, Kind::Image, false, nullptr},
    {ctl::imgTchRtSm, Kind::Image, false, nullptr},
    {ctl::lblScoringDisarmed, Kind::Label, false, "Scoring Disarmed", 0xFFFF},
    {ctl::shpLeft_Blocking, Kind::Shape, true, nullptr},
    {ctl::shpRight_Blocking, Kind::Shape, true, nullptr},
    {ctl::imgFlickLeftValid, Kind::Image, true, nullptr},
    {ctl::imgFlickLeftOT, Kind::Image, true, nullptr},
    {ctl::imgFlickRightOT, Kind::Image, true, nullptr},
    {ctl::imgFlickRightValid, Kind::Image, true, nullptr},
    {ctl::lblFlickLtOn, Kind::Label, true, "", 0},
    {ctl::lblFlickLtOff, Kind::Label, true, "", 0},
    {ctl::lblFlickRtOff, Kind::Label, true, "", 0},
    {ctl::lblFlickRtOn, Kind::Label, true, "", 0},
    {ctl::lblScore_Left, Kind::Label, true, "0", 0xFF},
    {ctl::lblScore_Right, Kind::Label, true, "0", 0xFF00},
    {ctl::shpCard_Left, Kind::Shape, true, nullptr},
    {ctl::shpCard_Right, Kind::Shape, true, nullptr},
    {ctl::cmdScore_Left_Up, Kind::Button, true, "+"},
    {ctl::cmdScore_Right_Up, Kind::Button, true, "+"},
    {ctl::cmdScore_Left_Dn, Kind::Button, true, "-"},
    {ctl::cmdScore_Right_Dn, Kind::Button, true, "-"},
    {ctl::cmdCard_Left, Kind::Button, true, "Card"},
    {ctl::cmdCard_Right, Kind::Button, true, "Card"},
    {ctl::shpLtStrip, Kind::Shape, true, nullptr},
    {ctl::shpLtBell, Kind::Shape, true, nullptr},
    {ctl::shpRtStrip, Kind::Shape, true, nullptr},
    {ctl::shpRtBell, Kind::Shape, true, nullptr},
    {ctl::lblMins, Kind::Label, true, nullptr, 0xFFFFFF},  // "10" on two layouts
    {ctl::lblColon, Kind::Label, true, ":", 0xFFFFFF},
    {ctl::lblSecs, Kind::Label, true, "00", 0xFFFFFF},
    {ctl::lbl10sec, Kind::Label, true, ""},
    {ctl::lbl1sec, Kind::Label, true, ""},
    {ctl::lblPriority_Left, Kind::Label, true, nullptr, 0x404040},  // "Priority Left" on four
    {ctl::lblPriority_Right, Kind::Label, true, nullptr, 0x404040},
    {ctl::frmNum_of_Periods, Kind::Frame, true, "# of Periods"},
    {ctl::chkNoPeriods, Kind::CheckBox, true, "Team"},
    {ctl::optPeriods1, Kind::Option, true, "1", 0xFFFFFF},
    {ctl::optPeriods2, Kind::Option, true, "2", 0x404040},
    {ctl::optPeriods3, Kind::Option, true, "3", 0x404040},
    {ctl::lblRound, Kind::Label, false, nullptr},  // "1" on one
    {ctl::frmAuto_Options, Kind::Frame, true, "Auto Options"},
    {ctl::chkSelf_Start, Kind::CheckBox, true, "Self-Start"},
    {ctl::chkAuto_Weapon, Kind::CheckBox, true, "Auto Weapon"},
    {ctl::chkAuto_Score_Epee, Kind::CheckBox, true, "Auto Score Epee"},
    {ctl::chkBreakAt, Kind::CheckBox, true, "Break Halfway"},
    {ctl::shpNonCombat, Kind::Shape, true, nullptr},
    {ctl::cmdStart_Clock, Kind::Button, true, "Start"},
    {ctl::cmdReset_All, Kind::Button, true, "Reset All"},
    {ctl::cmdReset_Time, Kind::Button, true, "Reset Time"},
    {ctl::cmdWeapon_Select, Kind::Button, true, nullptr},  // none on the four smallest
    {ctl::imgFoil, Kind::Image, false, nullptr},
    {ctl::imgEpee, Kind::Image, false, nullptr},
    {ctl::imgSaber, Kind::Image, false, nullptr},
    {ctl::frmControl_Panel, Kind::Frame, true, "Control Panel"},
    {ctl::cmdBig_Lights, Kind::Button, true, nullptr},
    {ctl::cmdInfo_Display, Kind::Button, true, nullptr},
    {ctl::cmdReplay, Kind::Button, true, nullptr},
    {ctl::cmdSound_Config, Kind::Button, true, nullptr},
    {ctl::cmdTiming_Config, Kind::Button, true, nullptr},
    {ctl::cmdHelp, Kind::Button, true, nullptr},
    {ctl::frmSounds, Kind::Frame, true, nullptr},
    {ctl::imgSpeaker, Kind::Image, true, nullptr},
    {ctl::chkMute, Kind::CheckBox, true, nullptr},
    {ctl::sldSound_Volume, Kind::Slider, true, nullptr},
    {ctl::cmdNonCombat, Kind::Button, true, "No Combat"},
    {ctl::cmdAbout, Kind::Button, true, nullptr},
    {ctl::Quit, Kind::Button, true, nullptr},
    {ctl::cmdNothing, Kind::Button, true, nullptr},
    {ctl::TimerAckTch, Kind::Timer, false, nullptr},
    {ctl::tmrBroadcastIP, Kind::Timer, false, nullptr},
    {ctl::wskBroadcast, Kind::Socket, false, nullptr},
    {"wskTCPConx(0)", Kind::Socket, false, nullptr},
};

TEST(ScoreboardLayouts, EveryLayoutHasEveryControlInItsDesignState) {
    test::app();
    for (const layouts::LayoutDef* layout : layouts::allLayouts()) {
        const auto form = buildLayoutForm(*layout);
        for (const Expected& e : kControls) {
            SCOPED_TRACE(std::string(layout->name) + " " + e.name);
            // ASSERT_NE returns from the whole test. A control missing from one layout therefore
            // also stops the checks of all the layouts after it.
            ui::Control* c = form->find(e.name);
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->kind(), e.kind);
            EXPECT_EQ(c->visible(), e.visible);
            if (e.caption) {
                EXPECT_EQ(c->caption(), QString::fromLatin1(e.caption));
            }
            if (e.fore >= 0) {
                EXPECT_EQ(c->foreColor(), e.fore);
            }
        }
        // These design values are not captions or fore colours, so they are checked directly, once
        // per layout.
        EXPECT_EQ(form->ctl(ctl::chkMute).value(), 1);
        EXPECT_EQ(form->ctl(ctl::chkAuto_Weapon).value(), 1);
        EXPECT_EQ(form->ctl(ctl::chkAuto_Score_Epee).value(), 1);
        EXPECT_EQ(form->ctl(ctl::chkSelf_Start).value(), 0);
        EXPECT_EQ(form->ctl(ctl::optPeriods1).value(), 1);
        EXPECT_EQ(form->ctl(ctl::shpCard_Left).borderColor(), 0x404040);
        EXPECT_EQ(form->ctl(ctl::shpLeft_Blocking).fillColor(), 0x4040);
        EXPECT_EQ(form->ctl(ctl::shpNonCombat).fillColor(), 0xFFFF);
        EXPECT_FALSE(form->ctl(ctl::TimerAckTch).enabled());
        EXPECT_EQ(form->ctl(ctl::TimerAckTch).interval(), 250);
        EXPECT_TRUE(form->ctl(ctl::tmrBroadcastIP).enabled());
        EXPECT_EQ(form->ctl(ctl::cmdAbout).toolTip(), QStringLiteral("About QOR"));
        EXPECT_EQ(form->ctl(ctl::Quit).toolTip(), QStringLiteral("Quit QOR"));
    }
}

class ScoreboardTest : public ::testing::Test {
protected:
    // `bout` is taken from the started rig, so calls() and called() see only what is recorded
    // after SetUp.
    void SetUp() override {
        rig.start();
        bout = &rig.recordBout();
    }
    QorMain& m() { return rig.m(); }
    ui::Form& board() { return rig.board(); }
    std::vector<std::string>& calls() { return bout->calls; }
    bool called(const std::string& op) { return bout->called(op); }
    // Clicks at the middle of the control, except for check boxes and options. Those are clicked 8
    // pixels from their left edge, on the box itself.
    void click(const char* name) {
        ui::Control& c = board().ctl(name);
        // Check boxes and options take clicks on their box, at the left.
        const bool box = c.kind() == Kind::CheckBox || c.kind() == Kind::Option;
        const QPoint at = box ? QPoint(8, c.height() / 2) : QPoint(c.width() / 2, c.height() / 2);
        QTest::mouseClick(c.widget(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // Sends a press without a release, for handlers that act on the press itself and for buttons
    // other than the left one.
    void press(const char* name, Qt::MouseButton button) { QTest::mousePress(board().ctl(name).widget(), button); }
    // The window's focus rests on cmdNothing (the window need not be the active one).
    bool parked() { return board().focusWidget() == board().ctl(ctl::cmdNothing).widget(); }
    ProgramRig rig;
    test::RecordingBout* bout = nullptr;
};

TEST_F(ScoreboardTest, TheStartButtonReachesTheClockOperationAndParksTheFocus) {
    // Focus is put on another button first. A parked focus afterwards then proves that the click
    // moved it.
    board().ctl(ctl::cmdReset_All).setFocus();
    click(ctl::cmdStart_Clock);
    EXPECT_EQ(calls(), std::vector<std::string>{"StartStopClock"});
    EXPECT_TRUE(parked());
}

TEST_F(ScoreboardTest, ButtonsReachTheirOperations) {
    const std::pair<const char*, const char*> kButtons[] = {
        {ctl::cmdScore_Left_Up, "ScoreLeftUp"},
        {ctl::cmdScore_Left_Dn, "ScoreLeftDown"},
        {ctl::cmdScore_Right_Up, "ScoreRightUp"},
        {ctl::cmdScore_Right_Dn, "ScoreRightDown"},
        {ctl::cmdCard_Left, "CycleCardLeft"},
        {ctl::cmdCard_Right, "CycleCardRight"},
        {ctl::cmdWeapon_Select, "NextWeapon"},
        {ctl::cmdReset_All, "ResetAll"},
        {ctl::cmdReset_Time, "ResetTime"},
        {ctl::chkSelf_Start, "ToggleSelfStart"},
        {ctl::chkMute, "ToggleMute"},
        {ctl::imgSpeaker, "ToggleMute"},
        {ctl::lblPriority_Left, "ChoosePriority"},
        {ctl::lblRound, "ShowTeamDialog"},
    };
    for (const auto& [control, op] : kButtons) {
        // The recording is cleared before each click, so called() sees only that control's
        // operations.
        calls().clear();
        click(control);
        EXPECT_TRUE(called(op)) << control;
    }
    // Help and About are recorded in the screens' pending calls rather than in the bout's
    // recording.
    click(ctl::cmdHelp);
    EXPECT_EQ(rig.program->screens().pendingCalls.back(), "ToggleHelp 1");
    click(ctl::cmdAbout);
    EXPECT_EQ(rig.program->screens().pendingCalls.back(), "ShowAboutStats");
    board().ctl(ctl::cmdNonCombat).setEnabled(true);  // a bout of one period disables it
    click(ctl::cmdNonCombat);
    EXPECT_TRUE(called("SendKey 35"));
}

TEST_F(ScoreboardTest, WhileTheClockRunsTheHaltedOnlyButtonsDoNothingButStillParkTheFocus) {
    m().Clock.ClockHalted = false;
    for (const char* control : {ctl::cmdWeapon_Select, ctl::cmdReset_All, ctl::cmdReset_Time}) {
        // Focus is moved to Start before each click, so parked() shows that the click itself
        // parked it.
        board().ctl(ctl::cmdStart_Clock).setFocus();
        click(control);
        EXPECT_TRUE(parked()) << control;
    }
    click(ctl::cmdSound_Config);
    click(ctl::cmdTiming_Config);
    click(ctl::cmdReplay);
    // With the clock running, the configuration and replay buttons call nothing and open neither
    // window. The scoreboard stays the active dialog.
    EXPECT_TRUE(calls().empty());
    EXPECT_FALSE(m().Windows.frmSoundGamePad->isVisible());
    EXPECT_FALSE(m().Windows.frmTimeDefaults->isVisible());
    EXPECT_TRUE(m().Dialogs.ScoreboardActive);
}

TEST_F(ScoreboardTest, TeamModeTurnsTheResetButtonsIntoRelayButtons) {
    m().Bout.TeamMode = true;
    m().Undo.TeamUndoArmed = true;
    // In team mode the reset buttons run the team relay operations instead. The relay also disarms
    // TeamUndoArmed.
    click(ctl::cmdReset_All);
    EXPECT_TRUE(called("NextTeamBout"));
    EXPECT_FALSE(m().Undo.TeamUndoArmed);
    click(ctl::cmdReset_Time);
    EXPECT_TRUE(called("ResetTeamMatch"));
}

TEST_F(ScoreboardTest, TheTeamBoxSwitchesModeOnlyWhileHaltedAndOtherwiseSnapsBack) {
    m().Clock.ClockHalted = false;
    click(ctl::chkNoPeriods);
    // The click is undone while the clock runs: the box goes back to 0 and no mode change is made.
    EXPECT_EQ(board().ctl(ctl::chkNoPeriods).value(), 0);
    EXPECT_FALSE(called("ApplyTeamMode"));
    m().Clock.ClockHalted = true;
    click(ctl::chkNoPeriods);
    EXPECT_TRUE(called("ApplyTeamMode"));
}

TEST_F(ScoreboardTest, OnlyTheLeftButtonSetsTheClockOrFlipsTheSides) {
    for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
        for (const char* c : {ctl::lblMins, ctl::lbl10sec, ctl::lbl1sec, ctl::lblScore_Left, ctl::lblScore_Right})
            press(c, b);
    }
    EXPECT_TRUE(calls().empty());
    // Left presses on the three clock labels and on the right score produce their operations in
    // this order. The right and middle presses before them produced none.
    press(ctl::lblMins, Qt::LeftButton);
    press(ctl::lbl10sec, Qt::LeftButton);
    press(ctl::lbl1sec, Qt::LeftButton);
    press(ctl::lblScore_Right, Qt::LeftButton);
    EXPECT_EQ(calls(), (std::vector<std::string>{"AddClockMinute", "AddClockTenSeconds", "AddClockSecond", "FlipSides"}));
}

TEST_F(ScoreboardTest, APressOnTwoPeriodsRedrawsThePeriodsEvenWhenAlreadySelected) {
    board().ctl(ctl::optPeriods2).setValue(1);
    calls().clear();
    // The press is a right-button press on an option that is already selected. UpdatePeriods still
    // runs, exactly once.
    press(ctl::optPeriods2, Qt::RightButton);
    EXPECT_EQ(calls(), std::vector<std::string>{"UpdatePeriods"});
}

TEST_F(ScoreboardTest, AClickOnAPeriodOptionRedrawsThePeriodsOnce) {
    struct Case {
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {ctl::optPeriods1, ctl::optPeriods2}, {ctl::optPeriods1, ctl::optPeriods3},
        {ctl::optPeriods3, ctl::optPeriods1}, {ctl::optPeriods2, ctl::optPeriods2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        board().ctl(c.from).setValue(1);
        calls().clear();
        click(c.to);
        EXPECT_EQ(board().ctl(c.to).value(), 1);
        EXPECT_EQ(bout->count("UpdatePeriods"), 1);
    }
}

TEST_F(ScoreboardTest, TheVolumeSliderSetsEverySoundSlot) {
    // Setting the slider's value is enough; no click is needed. Every slot in the devices' volume
    // list must then hold 4.
    board().ctl(ctl::sldSound_Volume).setValue(4);
    for (int level : rig.program->devices().volumes) EXPECT_EQ(level, 4);
}

TEST_F(ScoreboardTest, TheAutoBoxesMirrorTheirModes) {
    // Both boxes start checked by design, so one click on each turns both modes off. Each click
    // also parks the focus.
    click(ctl::chkAuto_Weapon);
    click(ctl::chkAuto_Score_Epee);
    EXPECT_FALSE(m().Modes.AutoWeapon);
    EXPECT_FALSE(m().Modes.AutoEpee);
    EXPECT_TRUE(parked());
}

TEST_F(ScoreboardTest, TheLightGeometryComesFromTheShownLayout) {
    EXPECT_EQ(m().Lights.LightHeightOn, board().ctl(ctl::imgTouchLeft).height());
    EXPECT_EQ(m().Lights.BlockingTopOn, board().ctl(ctl::shpLeft_Blocking).top());
    const int flickBottom = board().ctl(ctl::imgFlickLeftValid).top() + board().ctl(ctl::imgFlickLeftValid).height();
    // The off geometry is derived from the layout. The blocking bar's top is set so that its
    // bottom meets the bottom of the left flick image. The light height runs from the big touch
    // image's top down to 10 pixels above that bar.
    EXPECT_EQ(m().Lights.BlockingTopOff, flickBottom - board().ctl(ctl::shpLeft_Blocking).height());
    EXPECT_EQ(m().Lights.LightHeightOff, m().Lights.BlockingTopOff - board().ctl(ctl::imgTouchLeft).top() - 10);
}

TEST_F(ScoreboardTest, TheAcknowledgeBlinkAlternatesBothPlusButtonsStartingWithTheShadow) {
    auto& timer = board().ctl(ctl::TimerAckTch);
    // Each tick turns both plus buttons to the same colour. The sequence starts with the shadow
    // colour and then alternates with the face colour.
    for (int colour : {ui::kButtonShadow, ui::kButtonFace, ui::kButtonShadow}) {
        timer.onTick();
        EXPECT_EQ(board().ctl(ctl::cmdScore_Left_Up).backColor(), colour);
        EXPECT_EQ(board().ctl(ctl::cmdScore_Right_Up).backColor(), colour);
    }
}

TEST_F(ScoreboardTest, ClosingTheWindowQuitsOnlyWhileTheClockIsHalted) {
    m().Clock.ClockHalted = false;
    // A close while the clock runs is refused: the program has not ended and the board stays
    // visible.
    board().close();
    EXPECT_FALSE(m().Program.Ended);
    EXPECT_TRUE(board().isVisible());
    m().Clock.ClockHalted = true;
    board().close();
    EXPECT_TRUE(m().Program.Ended);
}

TEST_F(ScoreboardTest, TheBigLightAndInfoButtonsRearrangeTheLights) {
    // Big Lights swaps the big touch images for the small ones. Info Display then hides the flick
    // images and moves the lights to the off geometry. A second click on each restores the big
    // images and the on geometry.
    click(ctl::cmdBig_Lights);
    EXPECT_FALSE(board().ctl(ctl::imgTouchLeft).visible());
    EXPECT_TRUE(board().ctl(ctl::imgTchLtSm).visible());
    click(ctl::cmdInfo_Display);
    EXPECT_FALSE(board().ctl(ctl::imgFlickLeftValid).visible());
    EXPECT_EQ(board().ctl(ctl::imgTchLtSm).height(), m().Lights.LightHeightOff);
    EXPECT_EQ(board().ctl(ctl::shpRight_Blocking).top(), m().Lights.BlockingTopOff);
    click(ctl::cmdBig_Lights);
    click(ctl::cmdInfo_Display);
    EXPECT_TRUE(board().ctl(ctl::imgTouchLeft).visible());
    EXPECT_EQ(board().ctl(ctl::imgTouchRight).height(), m().Lights.LightHeightOn);
    EXPECT_EQ(board().ctl(ctl::shpLeft_Blocking).top(), m().Lights.BlockingTopOn);
}

}  // namespace
}  // namespace qor
