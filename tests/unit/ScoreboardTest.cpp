#include "screens/layouts/Layout.h"
#include "tests/support/ProgramFixture.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace qor {
namespace {

using test::ProgramRig;
using ui::Kind;

struct Expected {
    const char* name;
    Kind kind;
    bool visible;
    const char* caption;  // nullptr: not checked
    int fore = -1;        // -1: not checked
};

// Every control of the scoreboard with its kind and design state, in every layout.
const Expected kControls[] = {
    {"imgTouchLeft", Kind::Image, true, nullptr},
    {"imgTouchRight", Kind::Image, true, nullptr},
    {"imgTchLtSm", Kind::Image, false, nullptr},
    {"imgOffTgtLtSm", Kind::Image, false, nullptr},
    {"imgOffTgtRtSm", Kind::Image, false, nullptr},
    {"imgTchRtSm", Kind::Image, false, nullptr},
    {"lblScoringDisarmed", Kind::Label, false, "Scoring Disarmed", 0xFFFF},
    {"shpLeft_Blocking", Kind::Shape, true, nullptr},
    {"shpRight_Blocking", Kind::Shape, true, nullptr},
    {"imgFlickLeftValid", Kind::Image, true, nullptr},
    {"imgFlickLeftOT", Kind::Image, true, nullptr},
    {"imgFlickRightOT", Kind::Image, true, nullptr},
    {"imgFlickRightValid", Kind::Image, true, nullptr},
    {"lblFlickLtOn", Kind::Label, true, "", 0},
    {"lblFlickLtOff", Kind::Label, true, "", 0},
    {"lblFlickRtOff", Kind::Label, true, "", 0},
    {"lblFlickRtOn", Kind::Label, true, "", 0},
    {"lblScore_Left", Kind::Label, true, "0", 0xFF},
    {"lblScore_Right", Kind::Label, true, "0", 0xFF00},
    {"shpCard_Left", Kind::Shape, true, nullptr},
    {"shpCard_Right", Kind::Shape, true, nullptr},
    {"cmdScore_Left_Up", Kind::Button, true, "+"},
    {"cmdScore_Right_Up", Kind::Button, true, "+"},
    {"cmdScore_Left_Dn", Kind::Button, true, "-"},
    {"cmdScore_Right_Dn", Kind::Button, true, "-"},
    {"cmdCard_Left", Kind::Button, true, "Card"},
    {"cmdCard_Right", Kind::Button, true, "Card"},
    {"shpLtStrip", Kind::Shape, true, nullptr},
    {"shpLtBell", Kind::Shape, true, nullptr},
    {"shpRtStrip", Kind::Shape, true, nullptr},
    {"shpRtBell", Kind::Shape, true, nullptr},
    {"lblMins", Kind::Label, true, nullptr, 0xFFFFFF},  // "10" on two layouts
    {"lblColon", Kind::Label, true, ":", 0xFFFFFF},
    {"lblSecs", Kind::Label, true, "00", 0xFFFFFF},
    {"lbl10sec", Kind::Label, true, ""},
    {"lbl1sec", Kind::Label, true, ""},
    {"lblPriority_Left", Kind::Label, true, nullptr, 0x404040},  // "Priority Left" on four
    {"lblPriority_Right", Kind::Label, true, nullptr, 0x404040},
    {"frmNum_of_Periods", Kind::Frame, true, "# of Periods"},
    {"chkNoPeriods", Kind::CheckBox, true, "Team"},
    {"optPeriods1", Kind::Option, true, "1", 0xFFFFFF},
    {"optPeriods2", Kind::Option, true, "2", 0x404040},
    {"optPeriods3", Kind::Option, true, "3", 0x404040},
    {"lblRound", Kind::Label, false, nullptr},  // "1" on one
    {"frmAuto_Options", Kind::Frame, true, "Auto Options"},
    {"chkSelf_Start", Kind::CheckBox, true, "Self-Start"},
    {"chkAuto_Weapon", Kind::CheckBox, true, "Auto Weapon"},
    {"chkAuto_Score_Epee", Kind::CheckBox, true, "Auto Score Epee"},
    {"chkBreakAt", Kind::CheckBox, true, "Break Halfway"},
    {"shpNonCombat", Kind::Shape, true, nullptr},
    {"cmdStart_Clock", Kind::Button, true, "Start"},
    {"cmdReset_All", Kind::Button, true, "Reset All"},
    {"cmdReset_Time", Kind::Button, true, "Reset Time"},
    {"cmdWeapon_Select", Kind::Button, true, nullptr},  // none on the four smallest
    {"imgFoil", Kind::Image, false, nullptr},
    {"imgEpee", Kind::Image, false, nullptr},
    {"imgSaber", Kind::Image, false, nullptr},
    {"frmControl_Panel", Kind::Frame, true, "Control Panel"},
    {"cmdBig_Lights", Kind::Button, true, nullptr},
    {"cmdInfo_Display", Kind::Button, true, nullptr},
    {"cmdReplay", Kind::Button, true, nullptr},
    {"cmdSound_Config", Kind::Button, true, nullptr},
    {"cmdTiming_Config", Kind::Button, true, nullptr},
    {"cmdHelp", Kind::Button, true, nullptr},
    {"frmSounds", Kind::Frame, true, nullptr},
    {"imgSpeaker", Kind::Image, true, nullptr},
    {"chkMute", Kind::CheckBox, true, nullptr},
    {"sldSound_Volume", Kind::Slider, true, nullptr},
    {"cmdNonCombat", Kind::Button, true, "No Combat"},
    {"cmdAbout", Kind::Button, true, nullptr},
    {"Quit", Kind::Button, true, nullptr},
    {"cmdNothing", Kind::Button, true, nullptr},
    {"TimerAckTch", Kind::Timer, false, nullptr},
    {"tmrBroadcastIP", Kind::Timer, false, nullptr},
    {"wskBroadcast", Kind::Socket, false, nullptr},
    {"wskTCPConx(0)", Kind::Socket, false, nullptr},
};

TEST(ScoreboardLayouts, EveryLayoutHasEveryControlInItsDesignState) {
    test::app();
    for (const layouts::LayoutDef* layout : layouts::allLayouts()) {
        const auto form = buildLayoutForm(*layout);
        for (const Expected& e : kControls) {
            SCOPED_TRACE(std::string(layout->name) + " " + e.name);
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
        EXPECT_EQ(form->ctl("chkMute").value(), 1);
        EXPECT_EQ(form->ctl("chkAuto_Weapon").value(), 1);
        EXPECT_EQ(form->ctl("chkAuto_Score_Epee").value(), 1);
        EXPECT_EQ(form->ctl("chkSelf_Start").value(), 0);
        EXPECT_EQ(form->ctl("optPeriods1").value(), 1);
        EXPECT_EQ(form->ctl("shpCard_Left").borderColor(), 0x404040);
        EXPECT_EQ(form->ctl("shpLeft_Blocking").fillColor(), 0x4040);
        EXPECT_EQ(form->ctl("shpNonCombat").fillColor(), 0xFFFF);
        EXPECT_FALSE(form->ctl("TimerAckTch").enabled());
        EXPECT_EQ(form->ctl("TimerAckTch").interval(), 250);
        EXPECT_TRUE(form->ctl("tmrBroadcastIP").enabled());
        EXPECT_EQ(form->ctl("cmdAbout").toolTip(), QStringLiteral("About QOR"));
        EXPECT_EQ(form->ctl("Quit").toolTip(), QStringLiteral("Quit QOR"));
    }
}

class ScoreboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig.start();
        bout = &rig.recordBout();
    }
    QorMain& m() { return rig.m(); }
    ui::Form& board() { return rig.board(); }
    std::vector<std::string>& calls() { return bout->calls; }
    bool called(const std::string& op) { return bout->called(op); }
    void click(const char* name) {
        ui::Control& c = board().ctl(name);
        // Check boxes and options take clicks on their box, at the left.
        const bool box = c.kind() == Kind::CheckBox || c.kind() == Kind::Option;
        const QPoint at = box ? QPoint(8, c.height() / 2) : QPoint(c.width() / 2, c.height() / 2);
        QTest::mouseClick(c.widget(), Qt::LeftButton, Qt::NoModifier, at);
    }
    void press(const char* name, Qt::MouseButton button) { QTest::mousePress(board().ctl(name).widget(), button); }
    // The window's focus rests on cmdNothing (the window need not be the active one).
    bool parked() { return board().focusWidget() == board().ctl("cmdNothing").widget(); }
    ProgramRig rig;
    test::RecordingBout* bout = nullptr;
};

TEST_F(ScoreboardTest, TheStartButtonReachesTheClockOperationAndParksTheFocus) {
    board().ctl("cmdReset_All").setFocus();
    click("cmdStart_Clock");
    EXPECT_EQ(calls(), std::vector<std::string>{"StartStopClock"});
    EXPECT_TRUE(parked());
}

TEST_F(ScoreboardTest, ButtonsReachTheirOperations) {
    const std::pair<const char*, const char*> kButtons[] = {
        {"cmdScore_Left_Up", "ScoreLeftUp"},   {"cmdScore_Left_Dn", "ScoreLeftDown"},
        {"cmdScore_Right_Up", "ScoreRightUp"}, {"cmdScore_Right_Dn", "ScoreRightDown"},
        {"cmdCard_Left", "CycleCardLeft"},     {"cmdCard_Right", "CycleCardRight"},
        {"cmdWeapon_Select", "NextWeapon"},    {"cmdReset_All", "ResetAll"},
        {"cmdReset_Time", "ResetTime"},        {"chkSelf_Start", "ToggleSelfStart"},
        {"chkMute", "ToggleMute"},             {"imgSpeaker", "ToggleMute"},
        {"lblPriority_Left", "ChoosePriority"}, {"lblRound", "ShowTeamDialog"},
    };
    for (const auto& [control, op] : kButtons) {
        calls().clear();
        click(control);
        EXPECT_TRUE(called(op)) << control;
    }
    click("cmdHelp");
    EXPECT_EQ(rig.program->screens().pendingCalls.back(), "ToggleHelp 1");
    click("cmdAbout");
    EXPECT_EQ(rig.program->screens().pendingCalls.back(), "ShowAboutStats");
    board().ctl("cmdNonCombat").setEnabled(true);  // a bout of one period disables it
    click("cmdNonCombat");
    EXPECT_TRUE(called("SendKey 35"));
}

TEST_F(ScoreboardTest, WhileTheClockRunsTheHaltedOnlyButtonsDoNothingButStillParkTheFocus) {
    m().Clock.ClockHalted = false;
    for (const char* control : {"cmdWeapon_Select", "cmdReset_All", "cmdReset_Time"}) {
        board().ctl("cmdStart_Clock").setFocus();
        click(control);
        EXPECT_TRUE(parked()) << control;
    }
    click("cmdSound_Config");
    click("cmdTiming_Config");
    click("cmdReplay");
    EXPECT_TRUE(calls().empty());
    EXPECT_FALSE(m().Windows.frmSoundGamePad->isVisible());
    EXPECT_FALSE(m().Windows.frmTimeDefaults->isVisible());
    EXPECT_TRUE(m().Dialogs.ScoreboardActive);
}

TEST_F(ScoreboardTest, TeamModeTurnsTheResetButtonsIntoRelayButtons) {
    m().Bout.TeamMode = true;
    m().Undo.TeamUndoArmed = true;
    click("cmdReset_All");
    EXPECT_TRUE(called("NextTeamBout"));
    EXPECT_FALSE(m().Undo.TeamUndoArmed);
    click("cmdReset_Time");
    EXPECT_TRUE(called("ResetTeamMatch"));
}

TEST_F(ScoreboardTest, TheTeamBoxSwitchesModeOnlyWhileHaltedAndOtherwiseSnapsBack) {
    m().Clock.ClockHalted = false;
    click("chkNoPeriods");
    EXPECT_EQ(board().ctl("chkNoPeriods").value(), 0);
    EXPECT_FALSE(called("ApplyTeamMode"));
    m().Clock.ClockHalted = true;
    click("chkNoPeriods");
    EXPECT_TRUE(called("ApplyTeamMode"));
}

TEST_F(ScoreboardTest, OnlyTheLeftButtonSetsTheClockOrFlipsTheSides) {
    for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
        for (const char* c : {"lblMins", "lbl10sec", "lbl1sec", "lblScore_Left", "lblScore_Right"}) press(c, b);
    }
    EXPECT_TRUE(calls().empty());
    press("lblMins", Qt::LeftButton);
    press("lbl10sec", Qt::LeftButton);
    press("lbl1sec", Qt::LeftButton);
    press("lblScore_Right", Qt::LeftButton);
    EXPECT_EQ(calls(), (std::vector<std::string>{"AddClockMinute", "AddClockTenSeconds", "AddClockSecond", "FlipSides"}));
}

TEST_F(ScoreboardTest, APressOnTwoPeriodsRedrawsThePeriodsEvenWhenAlreadySelected) {
    board().ctl("optPeriods2").setValue(1);
    calls().clear();
    press("optPeriods2", Qt::RightButton);
    EXPECT_EQ(calls(), std::vector<std::string>{"UpdatePeriods"});
}

TEST_F(ScoreboardTest, TheVolumeSliderSetsEverySoundSlot) {
    board().ctl("sldSound_Volume").setValue(4);
    for (int level : rig.program->devices().volumes) EXPECT_EQ(level, 4);
}

TEST_F(ScoreboardTest, TheAutoBoxesMirrorTheirModes) {
    click("chkAuto_Weapon");
    click("chkAuto_Score_Epee");
    EXPECT_FALSE(m().Modes.AutoWeapon);
    EXPECT_FALSE(m().Modes.AutoEpee);
    EXPECT_TRUE(parked());
}

TEST_F(ScoreboardTest, TheLightGeometryComesFromTheShownLayout) {
    EXPECT_EQ(m().Lights.LightHeightOn, board().ctl("imgTouchLeft").height());
    EXPECT_EQ(m().Lights.BlockingTopOn, board().ctl("shpLeft_Blocking").top());
    const int flickBottom = board().ctl("imgFlickLeftValid").top() + board().ctl("imgFlickLeftValid").height();
    EXPECT_EQ(m().Lights.BlockingTopOff, flickBottom - board().ctl("shpLeft_Blocking").height());
    EXPECT_EQ(m().Lights.LightHeightOff, m().Lights.BlockingTopOff - board().ctl("imgTouchLeft").top() - 10);
}

TEST_F(ScoreboardTest, TheAcknowledgeBlinkAlternatesBothPlusButtonsStartingWithTheShadow) {
    auto& timer = board().ctl("TimerAckTch");
    for (int colour : {ui::kButtonShadow, ui::kButtonFace, ui::kButtonShadow}) {
        timer.onTick();
        EXPECT_EQ(board().ctl("cmdScore_Left_Up").backColor(), colour);
        EXPECT_EQ(board().ctl("cmdScore_Right_Up").backColor(), colour);
    }
}

TEST_F(ScoreboardTest, ClosingTheWindowQuitsOnlyWhileTheClockIsHalted) {
    m().Clock.ClockHalted = false;
    board().close();
    EXPECT_FALSE(m().Program.Ended);
    EXPECT_TRUE(board().isVisible());
    m().Clock.ClockHalted = true;
    board().close();
    EXPECT_TRUE(m().Program.Ended);
}

TEST_F(ScoreboardTest, TheBigLightAndInfoButtonsRearrangeTheLights) {
    click("cmdBig_Lights");
    EXPECT_FALSE(board().ctl("imgTouchLeft").visible());
    EXPECT_TRUE(board().ctl("imgTchLtSm").visible());
    click("cmdInfo_Display");
    EXPECT_FALSE(board().ctl("imgFlickLeftValid").visible());
    EXPECT_EQ(board().ctl("imgTchLtSm").height(), m().Lights.LightHeightOff);
    EXPECT_EQ(board().ctl("shpRight_Blocking").top(), m().Lights.BlockingTopOff);
    click("cmdBig_Lights");
    click("cmdInfo_Display");
    EXPECT_TRUE(board().ctl("imgTouchLeft").visible());
    EXPECT_EQ(board().ctl("imgTouchRight").height(), m().Lights.LightHeightOn);
    EXPECT_EQ(board().ctl("shpLeft_Blocking").top(), m().Lights.BlockingTopOn);
}

}  // namespace
}  // namespace qor
