/*
 * Tests the program's timers through a fully started program, driven only by the fake clock. The
 * fixture starts the program, clears the recorded link, device and key calls, and then lets time
 * pass in steps, serving the timers once after each step. The tests check when the blocking, light
 * reset, rearm and expiry timers fire, the start sequence, and how a rebase of the clock moves
 * deadlines and stamps. They also check what each timer does to the lights, the scoring arming,
 * the packets sent and the sounds.
 */
#include "engine/Controls.h"
#include "tests/support/ProgramFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qor {
namespace {

using test::ProgramRig;

class TimersTest : public ::testing::Test {
protected:
    // The recorded calls are cleared after the start so that each count sees only what the test
    // itself causes.
    void SetUp() override {
        rig.start();
        clearCalls();
    }
    void clearCalls() {
        rig.program->links().calls.clear();
        rig.program->devices().calls.clear();
        rig.fake.keyboard.sentKeys.clear();
    }
    // Lets ms pass and serves the timers once.
    void after(uint32_t ms) {
        rig.fake.clock.advance(ms);
        m().ServiceTimers();
    }
    int count(const std::vector<std::string>& calls, const std::string& call) {
        return int(std::count(calls.begin(), calls.end(), call));
    }
    QorMain& m() { return rig.m(); }
    std::vector<std::string>& linkCalls() { return rig.program->links().calls; }
    std::vector<std::string>& deviceCalls() { return rig.program->devices().calls; }
    ProgramRig rig;
};

// A timer fires only once its deadline has strictly passed: at 500 ms the light is still lit, and
// at 501 ms it goes out. Two more seconds send no second lights packet.
TEST_F(TimersTest, ATimerRunsOutOnceInTheFirstServiceAfterItsDurationHasPassed) {
    m().Lights.LeftBlockingLit = true;
    m().Timers.BlockingTimers[0].arm();
    after(0);  // this service starts it, never fires it
    EXPECT_TRUE(m().Timers.BlockingTimers[0].Started);
    EXPECT_TRUE(m().Lights.LeftBlockingLit);
    after(500);  // exactly the duration: not yet
    EXPECT_TRUE(m().Lights.LeftBlockingLit);
    after(1);
    EXPECT_FALSE(m().Lights.LeftBlockingLit);
    EXPECT_EQ(m().board(ctl::shpLeft_Blocking).fillColor(), colour::BlockingOff);
    after(1000);
    after(1000);
    EXPECT_EQ(count(linkCalls(), "packet 3 255"), 1);
    EXPECT_TRUE(m().Timers.BlockingTimers[0].Expired);
    EXPECT_FALSE(m().Timers.BlockingTimers[0].Armed);
}

// The restart at 400 ms sets a new deadline from that moment. So 400 ms later the light is still
// lit, and 101 ms after that it goes out.
TEST_F(TimersTest, RestartingARunningTimerMovesItsDeadline) {
    m().Lights.RightBlockingLit = true;
    m().Timers.BlockingTimers[1].arm();
    after(0);
    after(400);
    m().Timers.BlockingTimers[1].restart();
    after(0);
    after(400);
    EXPECT_TRUE(m().Lights.RightBlockingLit);
    after(101);
    EXPECT_FALSE(m().Lights.RightBlockingLit);
}

TEST_F(TimersTest, TheLightResetForcesTheFaultLightOutAndStartsTheRearmInTheSameService) {
    m().Lights.LeftFaultLit = true;
    m().Modes.ScoringDisarmed = false;
    m().Timers.ResetTimer.arm();
    after(0);
    // With the extra 1 ms, this one service is the first past the reset's deadline.
    after(m().Timers.ResetTimer.Duration + 1);
    // One service: the reset disarms scoring, the fault light goes out and its sound stops.
    EXPECT_TRUE(m().Modes.ScoringDisarmed);
    EXPECT_FALSE(m().Lights.LeftFaultLit);
    EXPECT_EQ(count(deviceCalls(), "stop 10"), 1);
    // One lights packet from the light reset, one from the fault light going out.
    EXPECT_EQ(count(linkCalls(), "packet 3 254"), 2);
    EXPECT_TRUE(m().Timers.RearmTimer.Started);
    // The rearm starts in the same service, so its deadline is now plus 100 ms. It fires at 101 ms
    // and not at 100.
    EXPECT_EQ(m().Timers.RearmTimer.Deadline, m().GetMilliseconds() + 100);
    // Scoring is armed again 100 ms later.
    after(100);
    EXPECT_TRUE(m().Modes.ScoringDisarmed);
    after(1);
    EXPECT_FALSE(m().Modes.ScoringDisarmed);
}

// The rearm has already run by the third service, yet scoring stays disarmed until the expiry
// timer has run out.
TEST_F(TimersTest, ScoringStaysDisarmedWhileTheExpiryTimerRuns) {
    m().Timers.ExpiryTimer.arm();
    m().Timers.ResetTimer.arm();
    after(0);
    after(m().Timers.ResetTimer.Duration + 1);
    after(101);
    EXPECT_TRUE(m().Modes.ScoringDisarmed);
    after(m().Timers.ExpiryTimer.Duration);
    EXPECT_FALSE(m().Modes.ScoringDisarmed);
    EXPECT_EQ(count(linkCalls(), "packet 4 255"), 1);
}

// Only the case with no priority minute, the bout not over and no team mode expects the rest
// dialog.
TEST_F(TimersTest, TheExpiryOpensTheRestDialogOnlyInAnIndividualBoutThatGoesOn) {
    struct Case {
        bool priority, over, team;
        bool rest;
    };
    for (const Case c : {Case{false, false, false, true}, Case{true, false, false, false},
                         Case{false, true, false, false}, Case{false, false, true, false}}) {
        rig.program->bout().pendingCalls.clear();
        m().Bout.InPriorityTime = c.priority;
        m().Bout.BoutOver = c.over;
        m().Bout.TeamMode = c.team;
        m().Timers.ExpiryTimer.arm();
        after(0);
        after(m().Timers.ExpiryTimer.Duration + 1);
        const auto& calls = rig.program->bout().pendingCalls;
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "ShowRestPeriod"), c.rest ? 1 : 0);
    }
}

// With or without the ready sound, Enter is sent exactly once and the self-start arming is
// cleared. The sound plays only when the checkbox is set.
TEST_F(TimersTest, TheStartSequencePlaysReadyOnceThenInjectsEnter) {
    for (bool useReady : {true, false}) {
        clearCalls();
        m().Windows.frmTimeDefaults->ctl(ctl::chkUseReady).setValue(useReady ? 1 : 0);
        m().Modes.SelfStartArmed = true;
        m().Timers.StartSequence.ReadyDelay = 3000;
        m().Timers.StartSequence.Duration = 4500;
        m().Timers.StartSequence.Armed = true;
        after(0);
        for (int ms = 0; ms < 5000; ms += 50) after(50);
        EXPECT_EQ(count(deviceCalls(), "sound 12"), useReady ? 1 : 0);
        EXPECT_EQ(rig.fake.keyboard.sentKeys, std::vector<int>{platform::vk::Return});
        EXPECT_FALSE(m().Modes.SelfStartArmed);
    }
}

TEST_F(TimersTest, ARebaseMovesTheDeadlinesAndTheListedStampsBackTwoDays) {
    constexpr int32_t kTwoDays = 172800000;
    m().Modes.SelfStart = true;
    m().box().PollInterface();  // a poll stamp to move
    m().Timers.ResetTimer.arm();
    m().Timers.BlockingTimers[0].arm();
    after(0);
    const int32_t reset = m().Timers.ResetTimer.Deadline;
    const int32_t spent = m().Timers.FaultTimers[0].Deadline;  // not armed: moves all the same
    const int32_t press = m().Gestures.LeftPressMs;
    const int32_t sent = m().Links.ReplaySendTimes[0];
    const int32_t poll = m().box().state().LastPollTime;
    // The poll stamp must have been taken, so that a move by two days can be seen.
    ASSERT_NE(poll, 0);
    // Bring the clock to just over one day, then read it once more.
    m().TimeBase.ElapsedMs = 86400001;
    m().GetMilliseconds();
    EXPECT_EQ(m().Timers.ResetTimer.Deadline, reset - kTwoDays);
    EXPECT_EQ(m().Timers.FaultTimers[0].Deadline, spent - kTwoDays);
    EXPECT_EQ(m().Gestures.LeftPressMs, press - kTwoDays);
    EXPECT_EQ(m().Links.ReplaySendTimes[0], sent - kTwoDays);
    EXPECT_EQ(m().box().state().LastPollTime, poll - kTwoDays);
    EXPECT_EQ(m().TimeBase.ElapsedMs, -86400000);
}

// The deadline is set from the moved clock, so the rebase one second in shifts the deadline and
// the clock together. The reset still fires after its full duration: at duration − 1 ms nothing
// has happened, and 3 ms later scoring is disarmed.
TEST_F(TimersTest, ALightResetStillComesAfterItsDelayWhenTheClockIsRebasedMeanwhile) {
    m().Timers.ResetTimer.arm();
    after(0);
    m().TimeBase.ElapsedMs = 86400001 - 1000;  // the rebase falls one second into the delay
    m().Timers.ResetTimer.Deadline = m().TimeBase.ElapsedMs + m().Timers.ResetTimer.Duration;
    after(1000);
    after(1000);
    after(uint32_t(m().Timers.ResetTimer.Duration) - 2000 - 1);
    EXPECT_FALSE(m().Modes.ScoringDisarmed);
    after(3);
    EXPECT_TRUE(m().Modes.ScoringDisarmed);
}

}  // namespace
}  // namespace qor
