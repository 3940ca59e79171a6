// The bout dialogs on their own, with a host that records what they do to the bout.
#include "bout/PriorityDialog.h"
#include "bout/RestDialog.h"
#include "bout/TeamDialog.h"
#include "tests/support/TestApp.h"

#include <QApplication>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qor {
namespace {

using Calls = std::vector<std::string>;

// Shows a dialog and lets the window system hand it the keyboard.
template <typename Dialog>
void showNow(Dialog& d) {
    // Processing events delivers the show and activation events, so focus and host calls are
    // settled before the test checks them.
    d.show();
    QCoreApplication::processEvents();
}

// ---- placement -----------------------------------------------------------------------------

TEST(DialogPlacement, CentredOnTheLayoutOrAtTheBoardsTopWhereItWouldHangBelow) {
    // With a 1920 by 1080 layout and the board at (100, 50), a 360 by 337 dialog is centred: x =
    // (1920 - 360) / 2 = 780 and y = (1080 - 337) / 2 = 371.5, both offset by the board's top
    // left.
    dialogs::Placement p;
    p.layoutWidth = 1920;
    p.layoutHeight = 1080;
    p.board = QRect(100, 50, 1920, 1080);
    EXPECT_EQ(dialogs::placeOverBoard(p, QSize(360, 337)), QPoint(100 + 780, 50 + 372));  // 371.5 to even
    // Taller than what is left of the layout below the board's top.
    p.board = QRect(0, 900, 1920, 1080);
    EXPECT_EQ(dialogs::placeOverBoard(p, QSize(360, 337)), QPoint(780, 900));
    // 5400 divided by 15 gives 360, the dialog width used above.
    EXPECT_EQ(dialogs::pixels(5400, 15), 360);
}

// ---- priority --------------------------------------------------------------------------------

struct PriorityHost : PriorityDialogHost {
    Calls calls;
    int weaponInUse = 0;
    double draw = 0.25;
    int weapon() override { return weaponInUse; }
    void setPriority(int side) override { calls.push_back("Priority " + std::to_string(side)); }
    void setPriorityOpen(bool open) override { calls.push_back(open ? "open" : "closed"); }
    void deactivateScoreboard() override { calls.push_back("inactive"); }
    void rearmScoring() override { calls.push_back("rearm"); }
    void clearInPriorityTime() override { calls.push_back("InPriorityTime 0"); }
    void showPriority() override { calls.push_back("labels"); }
    void sendStatePacket() override { calls.push_back("packet 2"); }
    void sendScoreMessage() override { calls.push_back("replay 3"); }
    void updateInputEnabled() override { calls.push_back("update"); }
    void pollInputs() override { calls.push_back("poll"); }
    void flushKeyStates() override { calls.push_back("flush"); }
    void nextWeapon() override { calls.push_back("next weapon"); }
    double random() override { return draw; }
};

class PriorityDialogTest : public ::testing::Test {
protected:
    void SetUp() override { test::app(); }
    // Hides the dialog whatever state the test left it in, before the fixture is destroyed.
    void TearDown() override { dialog.hide(); }
    ui::Control& ctl(const char* name) { return dialog.form().ctl(name); }
    int leftBorder() { return ctl("shpLeftBorder").borderColor(); }
    int rightBorder() { return ctl("shpRightBorder").borderColor(); }
    void open() {
        showNow(dialog);
        // Calls made by showing are cleared, so a test sees only what follows the opening.
        host.calls.clear();
    }
    static constexpr int kBlue = 0xFF0000, kGrey = 0xC0C0C0;

    PriorityHost host;
    PriorityDialog dialog{host, 15};
};

TEST_F(PriorityDialogTest, ShowingItOpensTheChoiceWithNoSideAndTheDrawFocused) {
    showNow(dialog);
    // Opening sends open, inactive and Priority 0, in that order: the side is reset before
    // anything is picked.
    EXPECT_EQ(host.calls, (Calls{"open", "inactive", "Priority 0"}));
    EXPECT_TRUE(dialog.visible());
    EXPECT_EQ(dialog.pickedSide(), 0);
    EXPECT_EQ(leftBorder(), kGrey);
    EXPECT_EQ(rightBorder(), kGrey);
    EXPECT_EQ(dialog.form().size(), QSize(271, 199));
    EXPECT_EQ(QApplication::focusWidget(), ctl("cmdRandom_priority").widget());
    EXPECT_TRUE(ctl("cmdRandom_priority").widget()->font().bold());
    EXPECT_FALSE(ctl("cmdPickLeft").widget()->font().bold());
}

TEST_F(PriorityDialogTest, APickMarksItsSideAndPublishesItHalfASecondLater) {
    open();
    ctl("cmdPickRight").onClick();
    EXPECT_EQ(rightBorder(), kBlue);
    EXPECT_EQ(leftBorder(), kGrey);
    EXPECT_TRUE(ctl("Timer2").enabled());
    EXPECT_EQ(ctl("Timer2").interval(), 500);
    // A pick only marks its side; nothing reaches the host until Timer2 fires 500 ms later.
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(dialog.visible());

    ctl("Timer2").onTick();
    // Publishing order: the side, then rearm and close, then the scoreboard labels, the state
    // packet, and finally the input refresh, poll and key flush.
    EXPECT_EQ(host.calls, (Calls{"Priority 1", "rearm", "closed", "labels", "packet 2", "update", "poll", "flush"}));
    EXPECT_FALSE(dialog.visible());
    EXPECT_FALSE(ctl("Timer2").enabled());
}

TEST_F(PriorityDialogTest, ADrawSpinsAndPublishesTheSideHighlightedLast) {
    // With r at 0.25 the spin ends on the right, 1; with 0.75 it ends on the left, -1. Timer2 runs
    // 4000 ms for a draw against 500 ms for a pick.
    for (double r : {0.25, 0.75}) {
        SCOPED_TRACE(r);
        open();
        host.draw = r;
        ctl("cmdRandom_priority").onClick();
        EXPECT_EQ(ctl("Timer2").interval(), 4000);
        EXPECT_TRUE(ctl("Timer1").enabled());
        EXPECT_EQ(leftBorder(), kGrey);  // the borders move from the first step on
        int shown = 0;
        for (int step = 0; step < 39; ++step) {
            ctl("Timer1").onTick();
            // The side shown is read from the left border: blue means -1, anything else 1.
            shown = leftBorder() == kBlue ? -1 : 1;
            // Exactly one side is highlighted after every step.
            EXPECT_NE(leftBorder(), rightBorder());
        }
        // 39 steps from the drawn side end on the other one.
        EXPECT_EQ(shown, r < 0.5 ? 1 : -1);
        ctl("Timer2").onTick();
        // What is published is the side highlighted last, not the side drawn.
        EXPECT_EQ(host.calls.front(), "Priority " + std::to_string(shown));
        EXPECT_FALSE(ctl("Timer1").enabled());
    }
}

TEST_F(PriorityDialogTest, APickDuringASpinStopsItAndClosesHalfASecondLater) {
    open();
    ctl("cmdRandom_priority").onClick();
    ctl("Timer1").onTick();
    // A pick during a spin stops Timer1 and brings Timer2 back from 4000 to 500 ms.
    ctl("cmdPickLeft").onClick();
    EXPECT_FALSE(ctl("Timer1").enabled());
    EXPECT_EQ(ctl("Timer2").interval(), 500);
    EXPECT_EQ(leftBorder(), kBlue);
    ctl("Timer2").onTick();
    EXPECT_EQ(host.calls.front(), "Priority -1");
}

TEST_F(PriorityDialogTest, CancelHidesAtOnceAndPublishesNoPriorityLater) {
    open();
    ctl("cmdRandom_priority").onClick();
    ctl("Timer1").onTick();
    ctl("cmdCancel").onClick();
    EXPECT_FALSE(dialog.visible());
    EXPECT_FALSE(ctl("Timer1").enabled());
    EXPECT_EQ(leftBorder(), kGrey);
    EXPECT_EQ(rightBorder(), kGrey);
    // Cancel hides the dialog and clears the priority at once; the Timer2 tick then publishes 0
    // again and closes, with closed in third place as after a pick.
    EXPECT_EQ(host.calls, (Calls{"Priority 0", "InPriorityTime 0", "replay 3"}));
    EXPECT_EQ(ctl("Timer2").interval(), 500);
    host.calls.clear();
    ctl("Timer2").onTick();
    EXPECT_EQ(host.calls.front(), "Priority 0");
    EXPECT_EQ(host.calls[2], "closed");
}

TEST_F(PriorityDialogTest, ActivatedAgainWhileAPickClosesItStillPublishesThePick) {
    open();
    ctl("cmdPickLeft").onClick();
    // Another window had the keyboard; the dialog gets it back before its close.
    dialog.form().onActivate();
    EXPECT_EQ(leftBorder(), kBlue);
    EXPECT_EQ(dialog.pickedSide(), -1);
    host.calls.clear();
    ctl("Timer2").onTick();
    EXPECT_EQ(host.calls.front(), "Priority -1");
}

TEST_F(PriorityDialogTest, WInEpeeLeavesWithoutASideAndOtherKeysDoNothing) {
    open();
    QTest::keyClick(&dialog.form(), Qt::Key_W);
    // In the weapon numbered 0 the only effect of W is the key flush: no side, no close and no
    // timer.
    EXPECT_EQ(host.calls, (Calls{"flush"}));  // foil: W is only discarded
    EXPECT_TRUE(dialog.visible());
    // Other keys leave the dialog open and start no close.
    for (Qt::Key k : {Qt::Key_G, Qt::Key_Left, Qt::Key_P}) QTest::keyClick(&dialog.form(), k);
    EXPECT_TRUE(dialog.visible());
    EXPECT_FALSE(ctl("Timer2").enabled());

    host.weaponInUse = 1;
    host.calls.clear();
    QTest::keyClick(&dialog.form(), Qt::Key_W);
    // In weapon 1, W closes without publishing any side or starting Timer2, then moves to the next
    // weapon.
    EXPECT_EQ(host.calls, (Calls{"closed", "update", "next weapon", "flush"}));
    EXPECT_FALSE(dialog.visible());
    EXPECT_FALSE(ctl("Timer2").enabled());
}

TEST_F(PriorityDialogTest, EnterPressesTheFocusedButtonTheDrawWhenNoneHasIt) {
    open();
    QTest::keyClick(&dialog.form(), Qt::Key_Return);
    // On opening the focus is on the draw, so Enter starts the spin and its 4000 ms close.
    EXPECT_TRUE(ctl("Timer1").enabled());  // the draw, which has the focus on opening
    EXPECT_EQ(ctl("Timer2").interval(), 4000);
    ctl("cmdPickLeft").setFocus();
    QTest::keyClick(&dialog.form(), Qt::Key_Return);
    EXPECT_FALSE(ctl("Timer1").enabled());
    EXPECT_EQ(dialog.pickedSide(), -1);
    // The bold font follows the button pressed last.
    EXPECT_TRUE(ctl("cmdPickLeft").widget()->font().bold());
    EXPECT_FALSE(ctl("cmdRandom_priority").widget()->font().bold());
}

// ---- relay order -----------------------------------------------------------------------------

struct TeamHost : TeamDialogHost {
    Calls calls;
    int bout = 3;
    bool showRounds = true;
    QString boardRound;
    dialogs::Placement where;
    int teamBout() override { return bout; }
    void setTeamBout(int b) override { bout = b; }
    void showRoundOnBoard(int b) override { boardRound = QString::number(b); }
    void setShowTeamRounds(bool show) override { showRounds = show; }
    void setTeamOpen(bool open) override { calls.push_back(open ? "open" : "closed"); }
    void deactivateScoreboard() override { calls.push_back("inactive"); }
    void flushKeyStates() override { calls.push_back("flush"); }
    void parkFocus() override { calls.push_back("park"); }
    void startFocusReturn() override { calls.push_back("focus return"); }
    dialogs::Placement placement() override { return where; }
};

class TeamDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::app();
        // An 800 by 600 board at the origin, so a centred dialog sits at half the leftover width
        // and height.
        host.where.layoutWidth = 800;
        host.where.layoutHeight = 600;
        host.where.board = QRect(0, 0, 800, 600);
    }
    void TearDown() override { dialog.hide(); }
    ui::Control& ctl(const char* name) { return dialog.form().ctl(name); }

    TeamHost host;
    TeamDialog dialog{host, 15};
};

TEST_F(TeamDialogTest, ShowingItPlacesItOverTheBoardAndShowsTheBoutAndItsPair) {
    showNow(dialog);
    EXPECT_EQ(host.calls, (Calls{"open", "inactive"}));
    // The frame size includes the window frame, so centring is by the outer size.
    const QSize size = dialog.form().frameGeometry().size();
    EXPECT_EQ(dialog.form().pos(), QPoint((800 - size.width()) / 2, (600 - size.height()) / 2));
    EXPECT_EQ(ctl("lblRound").caption(), QStringLiteral("3"));
    EXPECT_EQ(ctl("lblRoundPair").caption(), QStringLiteral("2-4"));
    EXPECT_EQ(host.boardRound, QStringLiteral("3"));
    // The list index is zero-based: bout 3 is entry 2 of the 9.
    EXPECT_EQ(ctl("lstOrderTeamBouts").listIndex(), 2);
    EXPECT_EQ(ctl("lstOrderTeamBouts").listCount(), 9);
    EXPECT_EQ(QApplication::focusWidget(), ctl("cmdOkay").widget());
    EXPECT_TRUE(ctl("cmdOkay").widget()->font().bold());
}

TEST_F(TeamDialogTest, NextAndPreviousStepWithinOneToNineAndTheListPicks) {
    showNow(dialog);
    struct Step {
        void (TeamDialog::*op)();
        int bout;
        const char* pair;
    };
    // Steps from bout 3: next reaches 4, and previous walks down to 1, where a further previous
    // stays at 1. The pair strings are the captions the dialog shows for each bout.
    const Step steps[] = {{&TeamDialog::next, 4, "6-1"},     {&TeamDialog::previous, 3, "2-4"},
                          {&TeamDialog::previous, 2, "5-1"}, {&TeamDialog::previous, 1, "3-6"},
                          {&TeamDialog::previous, 1, "3-6"}};
    for (const Step& s : steps) {
        (dialog.*s.op)();
        EXPECT_EQ(host.bout, s.bout);
        EXPECT_EQ(ctl("lblRound").caption(), QString::number(s.bout));
        EXPECT_EQ(host.boardRound, QString::number(s.bout));
        EXPECT_EQ(ctl("lblRoundPair").caption(), QString::fromLatin1(s.pair));
        EXPECT_EQ(ctl("lstOrderTeamBouts").listIndex(), s.bout - 1);
    }
    // Picking list entry 8 sets bout 9 through the same path as the buttons; next at 9 stays at 9,
    // and the focus stays on Okay.
    ctl("lstOrderTeamBouts").setListIndex(8);
    EXPECT_EQ(host.bout, 9);
    EXPECT_EQ(ctl("lblRoundPair").caption(), QStringLiteral("3-5"));
    dialog.next();
    EXPECT_EQ(host.bout, 9);
    EXPECT_EQ(QApplication::focusWidget(), ctl("cmdOkay").widget());
}

TEST_F(TeamDialogTest, OkayClosesInTheDialogsOrderAndKeysDoNothing) {
    showNow(dialog);
    host.calls.clear();
    // Return, Space, Escape and G are all ignored: only the Okay button closes this dialog.
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape, Qt::Key_G}) QTest::keyClick(&dialog.form(), k);
    EXPECT_TRUE(dialog.visible());
    EXPECT_TRUE(host.calls.empty());
    ctl("cmdOkay").onClick();
    EXPECT_FALSE(dialog.visible());
    // Closing order: closed, the key flush, parking the focus, then the focus return.
    EXPECT_EQ(host.calls, (Calls{"closed", "flush", "park", "focus return"}));
}

TEST_F(TeamDialogTest, TheCheckBoxLimitsTheDialogToRoundOne) {
    // The check box works inverted: checked turns the rounds off, unchecked turns them back on.
    ctl("chkShowRounds").setValue(1);
    EXPECT_FALSE(host.showRounds);
    ctl("chkShowRounds").setValue(0);
    EXPECT_TRUE(host.showRounds);
    EXPECT_EQ(ctl("chkShowRounds").caption(), QStringLiteral("Do not show this after round one."));
}

// ---- rest timers -----------------------------------------------------------------------------

struct RestHost : RestDialogHost {
    Calls calls;
    bool open[3] = {};
    bool fired = false;
    int delay = 5;
    dialogs::Placement where;
    bool isOpen(RestKind k) override { return open[int(k)]; }
    void setOpen(RestKind k, bool o) override {
        open[int(k)] = o;
        calls.push_back(o ? "open" : "closed");
    }
    void deactivateScoreboard() override { calls.push_back("inactive"); }
    bool expiryTimerFired() override { return fired; }
    void clearExpiryTimerFired() override {
        fired = false;
        calls.push_back("expiry cleared");
    }
    int timeExpDelay() override { return delay; }
    void rearmScoring() override { calls.push_back("rearm"); }
    void flushKeyStates() override { calls.push_back("flush"); }
    void startFocusReturn() override { calls.push_back("focus return"); }
    void sendRestPacket(int s) override { calls.push_back("rest " + std::to_string(s)); }
    void playTimeExpired() override { calls.push_back("bell"); }
    void parkFocus() override { calls.push_back("park"); }
    dialogs::Placement placement() override { return where; }
};

class RestDialogTest : public ::testing::Test {
protected:
    void SetUp() override { test::app(); }
    QString count(RestDialog& d) { return d.form().ctl("lblSecondsGoneBy").caption(); }

    RestHost host;
};

TEST_F(RestDialogTest, AfterAnExpiryTheRestStartsLateByTheRearmDelayAndEndsWithTheBell) {
    RestDialog rest(RestKind::OneMinute, host, 15);
    EXPECT_EQ(count(rest), QStringLiteral("60"));
    host.fired = true;
    showNow(rest);
    // An expiry pending at opening is cleared first and takes the five-second delay off the count:
    // 60 - 5 = 55.
    EXPECT_EQ(host.calls, (Calls{"expiry cleared", "open", "inactive"}));
    EXPECT_EQ(count(rest), QStringLiteral("55"));
    EXPECT_TRUE(rest.form().ctl("Timer1").enabled());
    EXPECT_EQ(rest.form().ctl("Timer1").interval(), 1000);
    EXPECT_EQ(rest.form().caption(), QStringLiteral("Rest Period"));
    EXPECT_EQ(QApplication::focusWidget(), rest.form().ctl("cmdCancelRest").widget());

    host.calls.clear();
    for (int left = 54; left >= 1; --left) {
        rest.form().ctl("Timer1").onTick();
        // The one-minute count is two digits, zero-padded, and each tick sends the seconds left:
        // 54 down to 01.
        EXPECT_EQ(count(rest), QStringLiteral("%1").arg(left, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(host.calls.back(), "rest " + std::to_string(left));
    }
    host.calls.clear();
    rest.form().ctl("Timer1").onTick();
    // The last tick sends rest 0, rearms, closes, flushes, returns focus, sends rest 0 again,
    // parks the focus and rings the bell. The count resets to 60.
    EXPECT_EQ(host.calls, (Calls{"rest 0", "rearm", "closed", "flush", "focus return", "rest 0", "park", "bell"}));
    EXPECT_FALSE(rest.visible());
    EXPECT_FALSE(rest.form().ctl("Timer1").enabled());
    EXPECT_EQ(count(rest), QStringLiteral("60"));

    // The next rest counts the full minute.
    showNow(rest);
    EXPECT_EQ(count(rest), QStringLiteral("60"));
    rest.cancel();
}

TEST_F(RestDialogTest, ARearmDelayOfAMinuteOrMoreLeavesOneSecond) {
    RestDialog rest(RestKind::OneMinute, host, 15);
    host.fired = true;
    host.delay = 70;
    showNow(rest);
    // A 70-second delay would pass the whole minute; the count stops at one second instead.
    EXPECT_EQ(count(rest), QStringLiteral("01"));
    rest.cancel();
}

TEST_F(RestDialogTest, TheTimersCountMinutesAndSeconds) {
    struct Case {
        RestKind kind;
        const char* caption;
        const char* atOpening;
        const char* afterOne;
    };
    for (const Case& c : {Case{RestKind::ThreeMinutes, "3 Minute Timer", "3:00", "2:59"},
                          Case{RestKind::TenMinutes, "10 Minute Timer", "10:00", "9:59"}}) {
        RestDialog timer(c.kind, host, 15);
        // fired stays true after a tick, so these timers neither read nor clear the expiry.
        host.fired = true;  // no head start for these
        showNow(timer);
        EXPECT_EQ(timer.form().caption(), QString::fromLatin1(c.caption));
        EXPECT_EQ(count(timer), QString::fromLatin1(c.atOpening));
        timer.form().ctl("Timer1").onTick();
        EXPECT_EQ(count(timer), QString::fromLatin1(c.afterOne));
        EXPECT_TRUE(host.fired);
        timer.cancel();
    }
    EXPECT_EQ(restText(RestKind::ThreeMinutes, 59), QStringLiteral("0:59"));
    EXPECT_EQ(restText(RestKind::TenMinutes, 5), QStringLiteral("0:05"));
    // restText formats the one-minute rest as two digits and the longer timers as minutes:seconds.
    EXPECT_EQ(restText(RestKind::OneMinute, 0), QStringLiteral("00"));
}

TEST_F(RestDialogTest, SpaceCancelsWithoutTheBellOtherKeysDoNothing) {
    RestDialog timer(RestKind::ThreeMinutes, host, 15);
    showNow(timer);
    timer.form().ctl("Timer1").onTick();
    host.calls.clear();
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Q}) QTest::keyClick(&timer.form(), k);
    EXPECT_TRUE(timer.visible());
    EXPECT_TRUE(host.calls.empty());
    QTest::keyClick(&timer.form(), Qt::Key_Space);
    EXPECT_FALSE(timer.visible());
    // Space closes like the last tick but without the bell or the leading rest 0.
    EXPECT_EQ(host.calls, (Calls{"rearm", "closed", "flush", "focus return", "rest 0", "park"}));
}

TEST_F(RestDialogTest, ActivatedAgainWhileCountingItKeepsTheCount) {
    RestDialog timer(RestKind::TenMinutes, host, 15);
    showNow(timer);
    for (int i = 0; i < 3; ++i) timer.form().ctl("Timer1").onTick();
    timer.form().onActivate();
    // Activation keeps the three seconds counted, 10:00 less three, which is 9:57.
    EXPECT_EQ(timer.secondsGone(), 3);
    EXPECT_EQ(count(timer), QStringLiteral("9:57"));
    // stopAndHide resets both the count and secondsGone to the start.
    timer.stopAndHide();
    EXPECT_FALSE(timer.visible());
    EXPECT_EQ(timer.secondsGone(), 0);
    EXPECT_EQ(count(timer), QStringLiteral("10:00"));
}

}  // namespace
}  // namespace qor
