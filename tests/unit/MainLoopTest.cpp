/*
 * Exercises the program's main loop through a ProgramRig on a fake platform: the state after
 * start-up, single passes of the bout loop, the quit sequence, the idle wait of a polling turn and
 * a whole run. The bout, the network links and the devices record their calls as strings, and the
 * tests check which calls happened and in what order by comparing positions from indexOf. Most
 * bout tests end a pass by having the fake pump's first processing turn mark the period as
 * expired. The fixture starts the rig before it takes the recording bout, and each test clears the
 * call lists it inspects before acting.
 */
#include "engine/Controls.h"
#include "tests/support/ProgramFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qor {
namespace {

using test::ProgramRig;

// Returns the position of the first matching call, or -1 if there is none. Comparing two positions
// checks order, but a missing call (-1) sorts before every call that is present.
int indexOf(const std::vector<std::string>& calls, const std::string& call) {
    const auto it = std::find(calls.begin(), calls.end(), call);
    return it == calls.end() ? -1 : int(it - calls.begin());
}

class MainLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig.start();
        bout = &rig.recordBout();
    }
    QorMain& m() { return rig.m(); }
    std::vector<std::string>& boutCalls() { return bout->calls; }
    // One pass of the bout loop whose period runs out in its first polling turn.
    void passEndingAtOnce() {
        // Setting TimeExpired in the pump's first turn ends the pass's polling at once. The hook
        // is then cleared so that later turns run without it.
        rig.fake.pump.onProcess = [this] { m().Clock.TimeExpired = true; };
        m().boutLoopPass();
        rig.fake.pump.onProcess = nullptr;
    }
    test::RecordingBout* bout = nullptr;
    std::vector<std::string>& linkCalls() { return rig.program->links().calls; }
    std::vector<std::string>& deviceCalls() { return rig.program->devices().calls; }
    ProgramRig rig;
};

TEST_F(MainLoopTest, TheStartUpLeavesTheScoreboardActiveWithTheStateInEntryZero) {
    EXPECT_TRUE(m().Program.StartupDone);
    EXPECT_TRUE(m().Dialogs.ScoreboardActive);
    EXPECT_FALSE(rig.fake.screenSaver.active);
    EXPECT_EQ(rig.fake.keyboard.cursorCount, 2);
    EXPECT_EQ(linkCalls().back(), "event 0");
    EXPECT_EQ(m().Links.EventIndex, 1);
    // The socket arrays must be loaded before replay resending is enabled.
    EXPECT_LT(indexOf(linkCalls(), "LoadSocketArrays"), indexOf(linkCalls(), "EnableReplayResend"));
    EXPECT_EQ(m().board(ctl::cmdAbout).backColor(), colour::Red);
    EXPECT_EQ(m().board(ctl::lblMins).caption() + ":" + m().board(ctl::lblSecs).caption(), QStringLiteral("3:00"));
}

TEST_F(MainLoopTest, ATieAfterTheLastPeriodSendsTheStateAndScoreOnceTheSideIsDrawn) {
    // CurrentPeriod 2 with level scores leads the pass into priority. The state packet "packet 2
    // 255" then goes out just before "replay 3", as the last two link calls.
    m().Bout.CurrentPeriod = 2;
    linkCalls().clear();
    passEndingAtOnce();
    const int priority = indexOf(boutCalls(), "ChoosePriority");
    ASSERT_GE(priority, 0);
    EXPECT_EQ(linkCalls().back(), "replay 3");
    EXPECT_EQ(linkCalls()[linkCalls().size() - 2], "packet 2 255");
}

TEST_F(MainLoopTest, QuitWhileTheClockRunsDoesNothing) {
    // A running clock blocks the quit: no Ended flag, and no bout or device call.
    m().Clock.ClockHalted = false;
    boutCalls().clear();
    deviceCalls().clear();
    m().QuitProgram();
    EXPECT_FALSE(m().Program.Ended);
    EXPECT_TRUE(boutCalls().empty());
    EXPECT_TRUE(deviceCalls().empty());
}

// The real program turns the recording of calls off: a scoreboard running all day keeps none of
// them, and every call still goes through.
TEST_F(MainLoopTest, WithTheRecordingOffNoCallIsKept) {
    linkCalls().clear();
    deviceCalls().clear();
    // With both trace hooks null, the call lists stay empty even though a full pass and a quit
    // both run.
    rig.program->links().trace = nullptr;
    rig.program->devices().trace = nullptr;
    passEndingAtOnce();
    m().QuitProgram();
    EXPECT_TRUE(m().Program.Ended);
    EXPECT_TRUE(linkCalls().empty());
    EXPECT_TRUE(deviceCalls().empty());
}

TEST_F(MainLoopTest, QuitSavesSaysGoodbyeWaitsThenReleasesEverythingInOrder) {
    boutCalls().clear();
    deviceCalls().clear();
    linkCalls().clear();
    m().Lights.LeftValidLit = m().Lights.RightFaultLit = true;
    m().Lights.LeftBlockingLit = true;
    // A key pressed during the goodbye is discarded.
    rig.fake.pump.onProcess = [&] { rig.fake.keyboard.press(platform::vk::KeyA); };
    const int32_t start = m().GetMilliseconds();
    m().QuitProgram();
    rig.fake.pump.onProcess = nullptr;

    EXPECT_TRUE(m().Program.Ended);
    EXPECT_EQ(boutCalls().front(), "SaveStatusFile");
    EXPECT_EQ(linkCalls().front(), "CloseNetwork");
    EXPECT_EQ(m().Links.RemoteSocket, -1);
    // The devices must be released in this chain: sound 11, repeater, CleanUp, CloseMixer, then
    // CloseUSBDevices.
    EXPECT_LT(indexOf(deviceCalls(), "sound 11"), indexOf(deviceCalls(), "repeater"));
    EXPECT_LT(indexOf(deviceCalls(), "repeater"), indexOf(deviceCalls(), "CleanUp"));
    EXPECT_LT(indexOf(deviceCalls(), "CleanUp"), indexOf(deviceCalls(), "CloseMixer"));
    EXPECT_LT(indexOf(deviceCalls(), "CloseMixer"), indexOf(deviceCalls(), "CloseUSBDevices"));
    // The quit turns off the valid lamp and the fault lamp, while the blocking lamp keeps the
    // state it had.
    EXPECT_FALSE(m().Lights.LeftValidLit || m().Lights.RightFaultLit);
    EXPECT_TRUE(m().Lights.LeftBlockingLit);
    // The goodbye waits at least 1500 ms on the program's own clock.
    EXPECT_GE(m().GetMilliseconds() - start, 1500);
    EXPECT_EQ(rig.fake.keyboard.asyncKeyState(platform::vk::KeyA) & 1, 0);
    EXPECT_TRUE(rig.fake.screenSaver.active);
    EXPECT_FALSE(m().Windows.ScoreboardForm->isVisible());

    // A second request (the window's own close at the end) does not quit again.
    deviceCalls().clear();
    m().QuitProgram();
    EXPECT_TRUE(deviceCalls().empty());
}

TEST_F(MainLoopTest, TheQuitWaitEndsWhenTheClockIsRebasedDuringIt) {
    // ElapsedMs starts 500 ms short of a day (86,400,000 ms), so the clock is rebased partway
    // through the 1500 ms wait. The tick count shows the wait neither ends early nor runs on: it
    // lands between 1500 and 1600 ms.
    m().TimeBase.ElapsedMs = 86400000 - 500;
    const uint32_t before = rig.fake.clock.tickCount();
    m().QuitProgram();
    EXPECT_TRUE(m().Program.Ended);
    const uint32_t waited = rig.fake.clock.tickCount() - before;
    EXPECT_GE(waited, 1500u);
    EXPECT_LT(waited, 1600u);
}

TEST_F(MainLoopTest, ThePointerStaysHiddenWithoutRunningAwayWhileTheBoutIsOver) {
    m().Bout.BoutOver = true;
    // After fifty passes with the bout over, the pointer count is -1. The pointer is hidden, and
    // the count has not kept dropping pass after pass.
    for (int pass = 0; pass < 50; ++pass) passEndingAtOnce();
    EXPECT_EQ(rig.fake.keyboard.cursorCount, -1);
    EXPECT_TRUE(m().Bout.BoutOver);
}

TEST_F(MainLoopTest, TheFirstPassDoesNotResetTheClockTheNextOnesDo) {
    boutCalls().clear();
    linkCalls().clear();
    passEndingAtOnce();
    // The first pass skips ResetTime but still updates the periods and sends "packet 4 255". It
    // clears FirstPass, so the second pass does reset the time.
    EXPECT_EQ(indexOf(boutCalls(), "ResetTime"), -1);
    EXPECT_NE(indexOf(boutCalls(), "UpdatePeriods"), -1);
    EXPECT_NE(indexOf(linkCalls(), "packet 4 255"), -1);
    EXPECT_FALSE(m().Program.FirstPass);
    passEndingAtOnce();
    EXPECT_NE(indexOf(boutCalls(), "ResetTime"), -1);
}

TEST_F(MainLoopTest, TheEndOfTheLastPeriodLeadsToPriorityOnATieAndOtherwiseEndsTheBout) {
    struct Case {
        const char* left;
        const char* right;
        bool inPriority;
        bool expectPriority;
    };
    // Every case starts past the last of three periods (CurrentPeriod 4). A level score outside
    // priority moves into priority and puts CurrentPeriod back to 3. An uneven score, or a level
    // one already in priority, ends the bout.
    for (const Case c : {Case{"5", "5", false, true}, Case{"5", "4", false, false}, Case{"5", "5", true, false}}) {
        boutCalls().clear();
        m().Bout.BoutOver = false;
        m().Bout.InPriorityTime = c.inPriority;
        m().Bout.NumPeriods = 3;
        m().Bout.CurrentPeriod = 4;
        m().board(ctl::lblScore_Left).setCaption(QString::fromLatin1(c.left));
        m().board(ctl::lblScore_Right).setCaption(QString::fromLatin1(c.right));
        passEndingAtOnce();
        const bool priority = indexOf(boutCalls(), "ChoosePriority") >= 0;
        EXPECT_EQ(priority, c.expectPriority) << c.left << "-" << c.right;
        EXPECT_EQ(m().Bout.BoutOver, !c.expectPriority);
        if (c.expectPriority) {
            EXPECT_TRUE(m().Bout.InPriorityTime);
            EXPECT_EQ(m().Bout.CurrentPeriod, 3);
        }
    }
}

TEST_F(MainLoopTest, ARelayMatchEndsOnlyAfterTheNinthBout) {
    // In team mode, with period 0 and the left score at 30, a pass ends the match only when
    // TeamBout is 9; at 8 the match goes on.
    m().Bout.TeamMode = true;
    m().Bout.CurrentPeriod = 0;
    m().board(ctl::lblScore_Left).setCaption(QStringLiteral("30"));
    m().Bout.TeamBout = 8;
    passEndingAtOnce();
    EXPECT_FALSE(m().Bout.BoutOver);
    m().Bout.TeamBout = 9;
    passEndingAtOnce();
    EXPECT_TRUE(m().Bout.BoutOver);
}

// ---- the pace of the loop without a box ------------------------------------------------------

TEST(IdleWait, AtRestATurnSleepsUntilTheNextDeadlineAndWhileAnythingRunsAMillisecond) {
    struct Case {
        const char* what;
        void (*setUp)(ProgramRig&);
        int waitMs;
    };
    // Each case gives the milliseconds the second PollInterface sleeps. It is 50 at rest, and 1
    // while the clock runs, a dialog holds the keys or a timer is armed. With a deadline close by,
    // the wait follows it: a timer 3 ms off gives 4, the chord 6 and the next box search 3.
    const Case cases[] = {
        {"at rest", [](ProgramRig&) {}, 50},
        {"the clock running", [](ProgramRig& r) { r.m().Clock.ClockHalted = false; }, 1},
        {"a dialog holding the keys", [](ProgramRig& r) { r.m().Dialogs.ScoreboardActive = false; }, 1},
        {"a timer armed, to be started", [](ProgramRig& r) { r.m().Timers.ResetTimer.arm(); }, 1},
        {"a timer running out in 3 ms",
         [](ProgramRig& r) {
             OneShotTimer& t = r.m().Timers.ResetTimer;
             t.Armed = t.Started = true;
             t.Expired = false;
             // The deadline is 3 ms ahead of the program clock, and the expected sleep is 4 ms.
             t.Deadline = r.m().GetMilliseconds() + 3;
         },
         4},
        {"a key chord due in 6 ms",
         [](ProgramRig& r) {
             r.fake.keyboard.press('Z');
             r.fake.keyboard.release('Z');
             r.program->bout().PollInputs();
             // With the two polls 115 ms apart, the chord falls due 6 ms later, which is the wait
             // this case expects.
             r.fake.clock.advance(115);
             r.program->bout().PollInputs();
         },
         6},
        {"the next search for the box in 3 ms",
         [](ProgramRig& r) { r.fake.clock.advance(uint32_t(500 - 3 - (r.m().GetMilliseconds() - r.m().box().state().LastSearchTime))); },
         3},
        {"Interface Disabled at rest", [](ProgramRig& r) { r.m().box().setDisabled(true); }, 50},
        {"Interface Disabled, the clock running",
         [](ProgramRig& r) {
             // A disabled interface does not change the pace: 50 ms at rest, and 1 ms while the
             // clock runs.
             r.m().box().setDisabled(true);
             r.m().Clock.ClockHalted = false;
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramRig r;  // no box attached
        r.start();
        // This first poll does the box search and sets LastSearchTime. The search case then
        // advances the clock until 497 ms have passed since that search, leaving 3 ms of a 500 ms
        // interval.
        r.m().box().PollInterface();  // searched once
        c.setUp(r);
        const uint32_t before = r.fake.clock.tickCount();
        r.m().box().PollInterface();
        // The sleep is measured in the fake clock's ticks, so the test takes no real time.
        EXPECT_EQ(int(r.fake.clock.tickCount() - before), c.waitMs);
    }
}

TEST(MainRun, MainReturnsAfterTheQuitAndTheProgramEndsWithExitCodeZero) {
    ProgramRig rig;
    int turns = 0;
    rig.fake.pump.onProcess = [&] {
        // The quit is requested on the 20th pump turn. run returns 0 once the program has ended.
        if (++turns == 20) rig.m().QuitProgram();
    };
    EXPECT_EQ(rig.program->run(), 0);
    EXPECT_TRUE(rig.m().Program.Ended);
}

TEST(MainRun, ACloseRequestDuringTheStartUpQuitsRightAfterIt) {
    ProgramRig rig;
    // The terminate request comes before run starts. run still finishes the start-up, then quits
    // and returns 0.
    rig.m().terminateSignal();
    EXPECT_EQ(rig.program->run(), 0);
    EXPECT_TRUE(rig.m().Program.Ended);
}

}  // namespace
}  // namespace qor
