// The timer service on its own: the millisecond clock with its daily rebase, the table of
// one-shot timers served in order, and the start sequence. No program object is involved.
#include "engine/timers/TimerService.h"
#include "platform/fake/FakePlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qor {
namespace {

class TimerServiceTest : public ::testing::Test {
protected:
    // Lets `ms` pass and serves the timers once.
    void after(uint32_t ms) {
        clock.advance(ms);
        service.ServiceTimers();
    }

    platform::FakeClock clock{5000};
    uint32_t previousTick = 0;
    int32_t elapsedMs = 0;
    TimerService service{clock, {previousTick, elapsedMs}};
    std::vector<std::string> fired;
};

TEST_F(TimerServiceTest, TheClockStartsAtTheUptimeAndBridgesAWrapOfTheTickCount) {
    EXPECT_EQ(service.GetMilliseconds(), 5000);
    clock.set(0xFFFFFFF0u);
    const int32_t before = service.GetMilliseconds();
    clock.set(0x10);  // the tick count wrapped: 0x20 ms passed
    EXPECT_EQ(service.GetMilliseconds() - before, 0x20);
}

TEST_F(TimerServiceTest, AfterOneDayOfUptimeTheSecondReadingIsRebasedToMinusOneDay) {
    clock.set(100000000u);
    EXPECT_EQ(service.GetMilliseconds(), 100000000);
    clock.advance(10);
    EXPECT_EQ(service.GetMilliseconds(), -TimerService::kOneDay + 10);
}

TEST_F(TimerServiceTest, ATimerRunsOutOnceInTheFirstServiceAfterItsDuration) {
    OneShotTimer t;
    t.Duration = 500;
    service.add(t, [this] { fired.push_back("t"); });
    t.arm();
    after(0);  // this service starts it and never fires it
    EXPECT_TRUE(t.Started);
    after(500);  // exactly the duration: not yet
    EXPECT_TRUE(fired.empty());
    after(1);
    EXPECT_EQ(fired, std::vector<std::string>{"t"});
    EXPECT_TRUE(t.Expired);
    EXPECT_FALSE(t.Armed);
    EXPECT_FALSE(t.Started);
    after(1000);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(TimerServiceTest, OneServiceServesTheTableInOrder) {
    // The first arms the second (which starts in the same service) and forces the third (which
    // acts in the same service); the fourth, forced by the third, acts only at the next service.
    OneShotTimer first, second, third, fourth;
    first.Duration = 10;
    second.Duration = 100;
    service.add(fourth, [this] { fired.push_back("fourth"); });
    service.add(first, [&] {
        fired.push_back("first");
        second.arm();
        third.force();
    });
    service.add(second, [this] { fired.push_back("second"); });
    service.add(third, [&] {
        fired.push_back("third");
        fourth.force();
    });
    first.arm();
    after(0);
    after(11);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "third"}));
    EXPECT_TRUE(second.Started);
    after(0);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "third", "fourth"}));
    after(101);
    EXPECT_EQ(fired.back(), "second");
}

TEST_F(TimerServiceTest, TheStartSequenceActsOnceWhenReadyAndOnceWhenDone) {
    StartSequenceTimer s;
    int readyAsked = 0;
    bool readyActs = false;
    service.setStartSequence(
        s,
        [&] {
            ++readyAsked;
            if (readyActs) fired.push_back("ready");
            return readyActs;
        },
        [this] { fired.push_back("done"); });
    s.ReadyDelay = 100;
    s.Duration = 300;
    s.Armed = true;
    after(0);
    after(100);
    EXPECT_EQ(readyAsked, 0);
    after(1);  // past the ready delay: a ready that does not act is asked again
    after(1);
    EXPECT_EQ(readyAsked, 2);
    readyActs = true;
    after(1);
    after(50);
    EXPECT_EQ(readyAsked, 3);
    after(200);
    EXPECT_EQ(fired, (std::vector<std::string>{"ready", "done"}));
    EXPECT_FALSE(s.Started);
    EXPECT_TRUE(s.Expired);
    // Served again, it stays quiet until it is armed anew.
    after(1000);
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(TimerServiceTest, TheDailyRebaseMovesEveryRegisteredStampByTwoDays) {
    OneShotTimer running, ranOut;
    running.Duration = 1000;
    service.add(running, {});
    service.add(ranOut, {});
    StartSequenceTimer idleSequence;
    service.setStartSequence(idleSequence, {}, {});
    int32_t stamp = 0;
    service.addStamp(stamp);
    int32_t never = 0;  // a stamp not taken yet
    service.addStamp(never);
    int32_t hooked = 0;
    service.onRebase([&](int32_t amount) { hooked = amount; });

    service.GetMilliseconds();
    running.arm();
    after(0);
    ranOut.Deadline = 4000;
    idleSequence.Deadline = 4000;
    stamp = service.GetMilliseconds();
    const int32_t deadline = running.Deadline;

    // Past one day: the next reading sets the clock back by two days, and every stamp with it.
    clock.advance(uint32_t(TimerService::kOneDay));
    const int32_t beforeRebase = service.GetMilliseconds();
    EXPECT_GT(beforeRebase, TimerService::kOneDay);
    clock.advance(1);
    const int32_t afterRebase = service.GetMilliseconds();
    EXPECT_EQ(afterRebase, -TimerService::kOneDay + 1);
    EXPECT_EQ(running.Deadline, deadline - TimerService::kTwoDays);
    EXPECT_EQ(ranOut.Deadline, 4000 - TimerService::kTwoDays);  // also a timer that is not running
    EXPECT_EQ(stamp, 5000 - TimerService::kTwoDays);
    EXPECT_EQ(never, 0) << "0 stands for never and stays so";
    EXPECT_EQ(hooked, TimerService::kTwoDays);
    EXPECT_EQ(idleSequence.Deadline, 4000);  // the start sequence moves only while armed
}

// A scoreboard left running for weeks: a timer that never runs again and a stamp never taken again
// move back at every rebase, but stay long past instead of leaving the clock's range.
TEST_F(TimerServiceTest, DeadlinesAndStampsLeftAloneForWeeksStayLongPast) {
    OneShotTimer idle;
    service.add(idle, {});
    StartSequenceTimer sequence;
    service.setStartSequence(sequence, [] { return false; }, {});
    sequence.Armed = true;
    int32_t stamp = 0;
    service.addStamp(stamp);
    stamp = service.GetMilliseconds();
    idle.Deadline = stamp;
    sequence.Deadline = sequence.ReadyDeadline = stamp;
    for (int day = 0; day < 60; ++day) {
        clock.advance(uint32_t(TimerService::kOneDay) + 1);
        const int32_t now = service.GetMilliseconds();
        SCOPED_TRACE("day " + std::to_string(day));
        for (const int32_t t : {idle.Deadline, sequence.Deadline, sequence.ReadyDeadline, stamp}) {
            EXPECT_LT(t, now);
            EXPECT_GE(t, TimerService::kLongAgo);
        }
        if (HasFailure()) break;
    }
}

TEST_F(TimerServiceTest, DisarmAllLeavesEveryTimerIdleWithItsDeadlineNow) {
    OneShotTimer t;
    t.Duration = 700;
    t.Expired = true;
    t.arm();
    service.add(t, {});
    StartSequenceTimer s;
    s.Armed = s.Started = true;
    service.setStartSequence(s, {}, {});
    service.disarmAll(1234);
    EXPECT_FALSE(t.Armed || t.Started || s.Armed || s.Started);
    EXPECT_EQ(t.Deadline, 1234);
    EXPECT_EQ(s.Deadline, 1234);
    EXPECT_EQ(s.ReadyDeadline, 1234);
    EXPECT_TRUE(t.Expired);
    EXPECT_EQ(t.Duration, 700);
}

}  // namespace
}  // namespace qor
