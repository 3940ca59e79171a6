// Tarko2's time bases: the millisecond clock (the shifted system tick count it starts from, and
// timers and stamps that span the tick count passing 2^31, its wrap and the daily rebase) and the
// box's first report.
#include "platform/fake/FakeHidBox.h"
#include "tarko/engine/Milliseconds.h"
#include "tests/unit/TarkoEngineRig.h"

namespace qor::test {
namespace {

using tarko::tickToMilliseconds;

TEST(TarkoTimeBase, TheTickCountMapsIntoPlusMinus2To30) {
    static_assert(tickToMilliseconds(0) == -1073741823);
    static_assert(tickToMilliseconds(2147483647u) == 1073741824);
    static_assert(tickToMilliseconds(2147483648u) == -1073741824);
    static_assert(tickToMilliseconds(4294967295u) == 1073741823);
    const struct {
        uint32_t tick;
        int32_t ms;
    } cases[] = {{0, -1073741823},          {1, -1073741822},         {1073741823, 0},
                 {2147483647u, 1073741824}, {2147483648u, -1073741824}, {3221225472u, 0},
                 {4294967295u, 1073741823}};
    for (const auto& c : cases) EXPECT_EQ(tickToMilliseconds(c.tick), c.ms) << c.tick;
}

TEST(TarkoTimeBase, TheProgramClockStartsAtTheMappedTickAndRunsOnByItsDifferences) {
    TarkoProgramRig early(5000);
    EXPECT_EQ(early.m().GetMilliseconds(), tickToMilliseconds(5000));
    early.fake.clock.advance(7);
    EXPECT_EQ(early.m().GetMilliseconds(), tickToMilliseconds(5007));

    // Across the points where the mapping jumps back by 2^31 the clock runs straight on.
    for (const uint32_t jump : {0x80000000u, 0u}) {
        SCOPED_TRACE(jump);
        TarkoProgramRig rig(jump - 10);
        const int32_t before = rig.m().GetMilliseconds();
        rig.fake.clock.advance(20);
        EXPECT_EQ(rig.m().GetMilliseconds(), before + 20);
    }
}

TEST(TarkoTimeBase, TimersSpanningTheTickPassing2To31OrWrappingRunOutOnTime) {
    for (const uint64_t jump : {uint64_t(0x80000000u), uint64_t(0x100000000u)}) {
        SCOPED_TRACE(jump);
        TarkoEngineRig t(kZelvanBytes, uint32_t(jump - 60000));
        const uint32_t before = uint32_t(jump - 1000);
        ASSERT_LT(t.rig.fake.clock.tickCount(), before);
        t.rig.fake.clock.set(before);
        // A touch whose lights stay 3000 ms, and a flick shown for 3000 ms.
        t.batch({touchOf(kZelvanBytes, 0, 28), restOf(5), touchOf(kZelvanBytes, 1, 10), restOf(5)});
        ASSERT_EQ(t.board(ctl::lblFlickRtOn).caption(), QStringLiteral("5"));
        t.serveAfter(0);
        t.serveAfter(3000);
        EXPECT_TRUE(t.m().Lights.LeftValidLit);
        EXPECT_EQ(t.board(ctl::lblFlickRtOn).caption(), QStringLiteral("5"));
        t.serveAfter(1);
        EXPECT_FALSE(t.m().Lights.LeftValidLit);
        EXPECT_EQ(t.board(ctl::lblFlickRtOn).caption(), QString());
        // Scoring re-arms 100 ms after the reset.
        t.serveAfter(100);
        EXPECT_TRUE(t.m().Modes.ScoringDisarmed);
        t.serveAfter(1);
        EXPECT_FALSE(t.m().Modes.ScoringDisarmed);
    }
}

TEST(TarkoTimeBase, CrossedBladesHeldAcrossTheDailyRebaseArmTheStartOnTime) {
    // The clock a minute short of one day at the start.
    TarkoEngineRig t(kTarkoBytes, uint32_t(1073741823 + TimerService::kOneDay - 60000));
    t.m().Modes.SelfStart = true;
    const int32_t now = t.m().GetMilliseconds();
    ASSERT_LT(now, TimerService::kOneDay - 200);
    t.rig.fake.clock.advance(uint32_t(TimerService::kOneDay - 199 - now));
    t.batch({restOf(1)});
    t.rig.fake.clock.advance(200);
    t.batch({{kCrossedLeft, kCrossedRight, 1}});
    t.rig.fake.clock.advance(150);
    t.batch({{kCrossedLeft, kCrossedRight, 1}});
    ASSERT_LT(t.m().GetMilliseconds(), 0);  // rebased
    EXPECT_FALSE(t.m().Modes.SelfStartArmed);
    t.rig.fake.clock.advance(60);
    t.batch({{kCrossedLeft, kCrossedRight, 1}});
    EXPECT_TRUE(t.m().Modes.SelfStartArmed);
}

TEST(TarkoTimeBase, TheFirstBoxReportAfterTheStartCountsNoLostReports) {
    TarkoProgramRig rig;
    platform::FakeHidBox box(rig.fake.clock);
    rig.fake.setHidBox(&box);
    rig.recordBout();
    rig.start();
    box.setNextSequence(200);
    rig.m().ScoringTick();
    ASSERT_TRUE(rig.m().box().present());
    EXPECT_EQ(rig.m().box().state().PacketSeq, 200);
    EXPECT_EQ(rig.m().box().state().LostReports, 0);
    EXPECT_EQ(rig.m().TimeBase.SampleClock, 2u);

    // A later gap counts, and its samples pass on the sample clock.
    box.queueLost(3);
    rig.m().ScoringTick();
    EXPECT_EQ(rig.m().box().state().LostReports, 3);
    EXPECT_EQ(rig.m().TimeBase.SampleClock, 2u + 3 * 2 + 2);
}

}  // namespace
}  // namespace qor::test
