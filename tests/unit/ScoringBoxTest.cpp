// The scoring box as the program polls it: search and open, reports and lost reports, the
// watchdog, failures and drops with their colours, "Interface Disabled", the poll statistics and
// the process priority. The box is the fake one; its reads move the fake clock.
#include "engine/Controls.h"
#include "platform/fake/FakeHidBox.h"
#include "screens/About.h"
#include "screens/Screens.h"
#include "tests/support/ProgramFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qor::test {
namespace {

using platform::FakeHidBox;
using platform::HidBox;

constexpr int kRed = colour::Red, kGreen = colour::Green, kBlue = colour::Blue, kBlack = colour::Black;

class ScoringBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig.fake.setHidBox(&box);
        rig.start();
        m().Dialogs.BoardHasFocus = true;
    }

    QorMain& m() { return rig.m(); }
    int aboutColour() { return rig.board().ctl(ctl::cmdAbout).backColor(); }
    void poll(int times = 1) {
        for (int i = 0; i < times; ++i) m().box().PollInterface();
    }
    // Polls once with the box's next report carrying this sequence byte.
    void pollSequence(uint8_t seq) {
        box.setNextSequence(seq);
        poll();
    }
    void setInterfaceDisabled(bool on) { m().Windows.frmTimeDefaults->ctl(ctl::chkNoBox).setValue(on ? 1 : 0); }
    const std::vector<std::string>& calls() { return rig.fake.log.calls; }

    ProgramRig rig;
    FakeHidBox box{rig.fake.clock};
};

TEST_F(ScoringBoxTest, FirstPollOpensTheBoxReadsItsFirstReportAndRaisesThePriority) {
    ASSERT_EQ(aboutColour(), kRed);  // the initialisation's colour
    box.queuePairs({{0x01, 0x02}, {0x03, 0x04}});
    poll();

    EXPECT_TRUE(m().box().state().BoxPresent);
    EXPECT_EQ(aboutColour(), kGreen);
    EXPECT_EQ(box.opens, 1);
    EXPECT_EQ(box.flushes, 1);
    EXPECT_EQ(box.lastBufferRequest, 128);
    EXPECT_EQ(m().box().state().HidBuffersGranted, 128);
    EXPECT_EQ(m().box().state().InputReportByteLength, 7);
    EXPECT_EQ(m().box().batch().SamplesPerReport, 2);
    EXPECT_EQ(m().box().batch().LeftSamples, (std::vector<uint8_t>{0x01, 0x03}));
    EXPECT_EQ(m().box().batch().RightSamples, (std::vector<uint8_t>{0x02, 0x04}));
    EXPECT_EQ(m().box().state().PacketSeq, 1);
    EXPECT_EQ(m().box().state().PreviousSeq, 0);
    // The first report (sequence 1 after the start value 0) is in sequence.
    EXPECT_EQ(m().box().state().LostReports, 0);
    EXPECT_EQ(m().box().state().LostReportEvents, -1);
    EXPECT_EQ(m().box().state().FailedPolls, 0);
    EXPECT_EQ(rig.fake.priority.current, platform::priority::High);
    EXPECT_EQ(m().Program.BoxPriorityName, "High");
}

TEST_F(ScoringBoxTest, BuffersRefusedAreAskedForAgainAndCountedAsNone) {
    box.buffersAccepted = false;
    poll();
    EXPECT_TRUE(m().box().state().BoxPresent);
    EXPECT_EQ(box.bufferRequests, 128);
    EXPECT_EQ(m().box().state().HidBuffersGranted, 0);
}

TEST_F(ScoringBoxTest, SequenceGapsCountLostReportsAndAdvanceTheSampleClock) {
    struct Case {
        int previous, next, lost;
    };
    const Case cases[] = {
        {5, 6, 0},     {254, 1, 2}, {255, 0, 0}, {255, 2, 2}, {0, 200, 199},
        {10, 10, 0},   // the same sequence byte again: nothing lost
        {255, 255, 0}, {100, 99, 254},
    };
    m().Dialogs.BoardHasFocus = false;  // gaps then never drop the box
    poll();
    for (const Case& c : cases) {
        SCOPED_TRACE("sequence " + std::to_string(c.previous) + " then " + std::to_string(c.next));
        pollSequence(uint8_t(c.previous));
        const int32_t lostBefore = m().box().state().LostReports;
        const uint32_t samplesBefore = m().TimeBase.SampleClock;
        pollSequence(uint8_t(c.next));
        EXPECT_EQ(m().box().state().LostReports - lostBefore, c.lost);
        EXPECT_EQ(int64_t(m().TimeBase.SampleClock) - samplesBefore, 2 * c.lost);
        EXPECT_TRUE(m().box().state().BoxPresent);
    }
}

TEST_F(ScoringBoxTest, FirstReportAfterStartIsComparedWithSequenceZero) {
    struct Case {
        int first, lost;
    };
    for (const Case c : {Case{1, 0}, Case{5, 4}, Case{0, 0}, Case{255, 254}}) {
        SCOPED_TRACE("first sequence " + std::to_string(c.first));
        ProgramRig fresh;
        FakeHidBox freshBox(fresh.fake.clock);
        fresh.fake.setHidBox(&freshBox);
        fresh.start();
        fresh.m().Dialogs.BoardHasFocus = true;
        const uint32_t samplesBefore = fresh.m().TimeBase.SampleClock;
        freshBox.setNextSequence(uint8_t(c.first));
        fresh.m().box().PollInterface();
        EXPECT_EQ(fresh.m().box().state().LostReports, c.lost);
        EXPECT_EQ(int64_t(fresh.m().TimeBase.SampleClock) - samplesBefore, 2 * c.lost);
        // The gap after opening is tolerated: the box stays open and green.
        EXPECT_EQ(fresh.m().box().state().LostReportEvents, c.lost ? 0 : -1);
        EXPECT_TRUE(fresh.m().box().state().BoxPresent);
        EXPECT_EQ(fresh.board().ctl(ctl::cmdAbout).backColor(), kGreen);
    }
}

TEST_F(ScoringBoxTest, NoGapIsCountedBeforeTheFirstReport) {
    // The search fails: no report was unpacked, PreviousSeq keeps its start value.
    box.unplug();
    poll(3);
    EXPECT_EQ(m().box().state().PreviousSeq, 256);
    EXPECT_EQ(m().box().state().LostReports, 0);
    EXPECT_EQ(m().box().state().LostReportEvents, 0);
}

TEST_F(ScoringBoxTest, GapWithoutTheScoreboardFocusIsLostTimeButNoEvent) {
    poll(2);
    m().Dialogs.BoardHasFocus = false;
    for (int i = 0; i < 3; ++i) {
        box.queueLost(4);
        poll();
    }
    EXPECT_EQ(m().box().state().LostReports, 12);
    EXPECT_EQ(m().box().state().LostReportEvents, -1);
    EXPECT_TRUE(m().box().state().BoxPresent);
    EXPECT_EQ(aboutColour(), kGreen);
}

TEST_F(ScoringBoxTest, SecondGapWithFocusDropsTheBoxAndTheNextPollReopensItFlushed) {
    poll();
    box.queueLost(3);
    poll();  // the first gap after opening is tolerated
    EXPECT_EQ(m().box().state().LostReportEvents, 0);
    EXPECT_TRUE(m().box().state().BoxPresent);

    box.queueLost(2);
    poll();  // the second drops the box; the same poll is its first failed one and ends red
    EXPECT_FALSE(m().box().state().BoxPresent);
    EXPECT_EQ(m().box().state().LostReportEvents, 1);
    EXPECT_EQ(aboutColour(), kRed);
    EXPECT_EQ(m().box().state().LostReports, 5);
    EXPECT_EQ(rig.fake.priority.current, platform::priority::Normal);

    poll();  // searched at once, closed before it is opened again, its queue flushed
    EXPECT_TRUE(m().box().state().BoxPresent);
    EXPECT_EQ(aboutColour(), kGreen);
    EXPECT_EQ(m().box().state().LostReportEvents, -1);
    EXPECT_EQ(box.opens, 2);
    EXPECT_EQ(box.flushes, 2);
    EXPECT_EQ(box.closes, 1);
    EXPECT_EQ(box.openedWhileOpen, 0);
    EXPECT_EQ(rig.fake.priority.current, platform::priority::High);
}

TEST_F(ScoringBoxTest, BoxThatStaysAwayAfterLostReportsShowsBlue) {
    poll();
    box.queueLost(1);
    poll();
    box.queueLost(1);
    poll();
    ASSERT_EQ(aboutColour(), kRed);
    box.unplug();
    poll();
    EXPECT_EQ(aboutColour(), kBlue);
    rig.fake.clock.advance(600);
    poll();  // searched again and missed: red for the other device, blue again at once
    EXPECT_EQ(aboutColour(), kBlue);
    EXPECT_EQ(box.searches, 3);
}

TEST_F(ScoringBoxTest, LostBoxDoesNotCountTheSameGapAgain) {
    m().Dialogs.BoardHasFocus = false;
    poll();
    box.queueLost(7);
    poll();
    ASSERT_EQ(m().box().state().LostReports, 7);
    box.queueError();
    poll(5);
    EXPECT_EQ(m().box().state().LostReports, 7);
}

TEST_F(ScoringBoxTest, WatchdogDropsTheBoxWhenPollsAreMoreThan1280MsApart) {
    for (const int gap : {1279, 1280, 1281, 5000}) {
        SCOPED_TRACE("polls " + std::to_string(gap) + " ms apart");
        ProgramRig fresh;
        FakeHidBox freshBox(fresh.fake.clock);
        fresh.fake.setHidBox(&freshBox);
        fresh.start();
        fresh.m().box().PollInterface();
        // The read of the first poll took the box's millisecond.
        fresh.fake.clock.advance(uint32_t(gap - 1));
        fresh.m().box().PollInterface();
        const bool dropped = gap > 1280;
        EXPECT_EQ(fresh.m().box().state().BoxPresent, !dropped);
        EXPECT_EQ(fresh.board().ctl(ctl::cmdAbout).backColor(), dropped ? kRed : kGreen);
        // Marked absent only: the handle is closed by the next search, before the box is opened again.
        EXPECT_EQ(freshBox.closes, 0);
        fresh.m().box().PollInterface();
        EXPECT_TRUE(fresh.m().box().state().BoxPresent);
        EXPECT_EQ(freshBox.opens, dropped ? 2 : 1);
        EXPECT_EQ(freshBox.closes, dropped ? 1 : 0);
        EXPECT_EQ(freshBox.openedWhileOpen, 0);
    }
}

TEST_F(ScoringBoxTest, TimeoutAndReadErrorCloseTheBoxAndTurnItRed) {
    poll();
    box.queueTimeout();
    const uint32_t before = rig.fake.clock.tickCount();
    poll();
    EXPECT_FALSE(m().box().state().BoxPresent);
    EXPECT_FALSE(box.isOpen());
    EXPECT_EQ(aboutColour(), kRed);
    // The read waited its whole time; the turn does not wait again.
    EXPECT_EQ(rig.fake.clock.tickCount() - before, 1280u);
    EXPECT_EQ(m().box().state().FailedPolls, 1);

    poll();
    ASSERT_TRUE(m().box().state().BoxPresent);
    box.queueError();
    const int waitsBefore = rig.fake.pump.waitCount;
    poll();
    EXPECT_FALSE(m().box().state().BoxPresent);
    EXPECT_FALSE(box.isOpen());
    EXPECT_EQ(aboutColour(), kRed);
    // A read that failed at once did not pace the loop: the turn waits a millisecond for events.
    EXPECT_EQ(rig.fake.pump.waitCount, waitsBefore + 1);
}

TEST_F(ScoringBoxTest, UnpluggedBoxIsSearchedForEvery500MsAndCountsItsAbsenceOnceWhenBack) {
    m().Dialogs.BoardHasFocus = true;
    poll(3);
    box.queueUnplug(1200);
    poll();
    EXPECT_FALSE(m().box().state().BoxPresent);
    EXPECT_EQ(aboutColour(), kRed);
    EXPECT_EQ(rig.fake.priority.current, platform::priority::Normal);

    // Absent: each turn waits for window events; a search every 500 ms after the failed read.
    const uint32_t unplugged = rig.fake.clock.tickCount();
    int turns = 0;
    while (!m().box().state().BoxPresent && turns < 5000) {
        poll();
        ++turns;
    }
    EXPECT_GE(rig.fake.clock.tickCount() - unplugged, 1200u);
    EXPECT_LE(rig.fake.clock.tickCount() - unplugged, 1510u);
    EXPECT_EQ(box.searches, 1 + 2 + 1);  // the first open, two misses, the find
    EXPECT_EQ(aboutColour(), kGreen);
    EXPECT_EQ(box.openedWhileOpen, 0);

    // Reports went on while the box was away: counted once and tolerated.
    box.setNextSequence(uint8_t(box.nextSequence() + 40));
    poll(5);
    EXPECT_EQ(m().box().state().LostReports, 40);
    EXPECT_TRUE(m().box().state().BoxPresent);
    EXPECT_EQ(m().box().state().LostReportEvents, 0);
}

TEST_F(ScoringBoxTest, WithoutABoxTheButtonIsRedAndTheSearchRunsAtMostEvery500Ms) {
    ProgramRig idle;  // the default fake platform has no box at all
    idle.fake.priority.current = platform::priority::High;
    idle.start();
    const int waitsAtStart = idle.fake.pump.waitCount;  // the splash's
    const uint32_t start = idle.fake.clock.tickCount();
    for (int i = 0; i < 2000; ++i) idle.m().box().PollInterface();
    const uint32_t elapsed = idle.fake.clock.tickCount() - start;
    // The idle turns sleep up to the next search, so the searches keep their 500 ms.
    EXPECT_GE(elapsed, 2000u * 5);
    EXPECT_NEAR(idle.fake.absentBox.searches, int(1 + elapsed / 500), 1);
    EXPECT_EQ(idle.fake.pump.waitCount - waitsAtStart, 2000);
    EXPECT_EQ(idle.board().ctl(ctl::cmdAbout).backColor(), kRed);
    EXPECT_EQ(idle.m().box().state().FailedPolls, 2000);
    // Lowered once, at the first failed poll.
    EXPECT_EQ(idle.fake.priority.current, platform::priority::Normal);
    EXPECT_EQ(std::count(idle.fake.log.calls.begin(), idle.fake.log.calls.end(), "priority 32"), 1);
}

TEST_F(ScoringBoxTest, InterfaceDisabledRunsTheSampleClockTwoSamplesAMillisecond) {
    poll(10);
    setInterfaceDisabled(true);
    EXPECT_EQ(aboutColour(), kBlack);
    EXPECT_EQ(m().box().state().FailedPolls, -1);
    const int searches = box.searches, reads = box.reads, window = m().box().state().ReportWindowCount;
    m().TimeBase.SampleClock = 0;  // far from the wrap, however long the idle turns wait
    const uint32_t samples = m().TimeBase.SampleClock;
    const int32_t since = m().box().state().LastPollTime;

    poll(250);
    EXPECT_EQ(int64_t(m().TimeBase.SampleClock) - samples, 2 * (int64_t(m().box().state().LastPollTime) - since));
    EXPECT_GE(m().box().state().LastPollTime - since, 249);
    // Nothing is searched, read or counted; the box keeps its state.
    EXPECT_EQ(box.searches, searches);
    EXPECT_EQ(box.reads, reads);
    EXPECT_EQ(m().box().state().ReportWindowCount, window);
    EXPECT_EQ(m().box().state().FailedPolls, -1);
    EXPECT_TRUE(m().box().state().BoxPresent);

    // Unticked: red, and the next poll opens the box anew, closing the old handle first.
    setInterfaceDisabled(false);
    EXPECT_FALSE(m().box().state().BoxPresent);
    EXPECT_EQ(aboutColour(), kRed);
    poll();
    EXPECT_TRUE(m().box().state().BoxPresent);
    EXPECT_EQ(aboutColour(), kGreen);
    EXPECT_EQ(box.opens, 2);
    EXPECT_EQ(box.openedWhileOpen, 0);
}

TEST_F(ScoringBoxTest, InterfaceDisabledWrapsTheSampleClockAndMovesARunningClock) {
    setInterfaceDisabled(true);
    m().Clock.ClockHalted = false;
    poll();  // waits a millisecond after it (a running clock keeps the loop's millisecond)
    m().TimeBase.SampleClock = 1999999990u;
    m().Clock.ClockStartStamp = 1500000000;
    rig.fake.clock.advance(9);
    poll();
    EXPECT_EQ(m().TimeBase.SampleClock, 10u);  // 20 samples on: past 2,000,000,000 it starts again
    EXPECT_EQ(m().Clock.ClockStartStamp, 500000000);

    // A long stretch wraps as often as needed and never overflows.
    m().TimeBase.SampleClock = 1999999999u;
    rig.fake.clock.advance(86400000 - 1);
    poll();
    EXPECT_LE(m().TimeBase.SampleClock, 2000000000u);
    EXPECT_EQ(m().TimeBase.SampleClock, uint32_t((1999999999ll + 2ll * 86400000) % 2000000000));
}

TEST_F(ScoringBoxTest, ATouchAfterReportsLostAcrossTheSampleClocksWrapIsTimedFromTheFirstLight) {
    m().Dialogs.BoardHasFocus = false;  // the gap is lost time only; the box stays
    m().Bout.Weapon = weapon::Foil;
    poll();
    m().TimeBase.SampleClock = 2000000000u - 300;  // 150 ms before the wrap
    box.queueSamples(8, 16, 40);                    // the left fencer's touch lights
    box.queueSamples(4, 16, 100);
    box.queueLost(250);                             // a quarter of a second lost, across the wrap
    box.queueSamples(4, 16, 300);
    box.queueSamples(4, 2, 40);                     // the right fencer, 470 ms after the left
    box.queueSamples(4, 16, 20);
    while (box.scriptLength() > 0) m().ScoringTick();

    ASSERT_TRUE(m().box().present());
    EXPECT_LT(m().TimeBase.SampleClock, 10000u);  // wrapped
    // Far outside the lockout: no double, and the left light stays for the reset delay.
    EXPECT_TRUE(m().Lights.LeftValidLit);
    EXPECT_FALSE(m().Lights.RightValidLit);
    EXPECT_GE(m().Touch.TouchGapSamples, 2 * 470);
    EXPECT_LE(m().Touch.TouchGapSamples, 2 * 485);
    const int32_t firstLightMs = m().Timers.ResetTimer.Deadline - 3000;
    EXPECT_GT(m().GetMilliseconds() - firstLightMs, 450);
    EXPECT_LT(m().GetMilliseconds() - firstLightMs, 550);
}

TEST_F(ScoringBoxTest, AverageOf600PollsIsShownWithAlternatingShade) {
    ProgramRig fresh;
    FakeHidBox freshBox(fresh.fake.clock);
    fresh.fake.setHidBox(&freshBox);
    fresh.start();
    // One report a millisecond: 600 polls span 599 ms.
    for (int i = 0; i < 600; ++i) fresh.m().box().PollInterface();
    EXPECT_EQ(fresh.m().box().state().AveragePollTime, 99);
    ui::Form& about = fresh.program->screens().aboutBox()->form();
    EXPECT_EQ(about.ctl("lblAve600").caption(), QStringLiteral("0.99"));
    EXPECT_EQ(about.ctl("lblAve600").backColor(), ui::kButtonFace);
    EXPECT_EQ(fresh.m().box().state().ReportWindowCount, 0);

    // A slower second window: 3 ms a poll.
    freshBox.msPerReport = 3;
    for (int i = 0; i < 600; ++i) fresh.m().box().PollInterface();
    EXPECT_EQ(fresh.m().box().state().AveragePollTime, 599 * 3 / 6);
    EXPECT_EQ(about.ctl("lblAve600").caption(), QStringLiteral("2.99"));
    EXPECT_EQ(about.ctl("lblAve600").backColor(), 0xE0E0E0);
}

// The average poll period as each program takes it, a report every 5 ms: qor2's in hundredths
// over every poll, a dialog open or not, each new average painted on the about box with its
// shade flipped; Tarko2's in whole milliseconds, truncated, started anew at every poll while the
// scoreboard is not active, and shown by the about box when it opens.
struct AverageExpected {
    // After 300 polls with the scoreboard active and 300 with it inactive.
    int32_t afterInactive;
    QString labelAfterInactive;
    // After 600 more polls with it active, first to last 2997 ms apart.
    int32_t afterActive;
    QString labelAfterActive;
    int labelShadeAfterActive;
    // The label once the about box has opened.
    QString labelShown;
};

template <class Rig>
void expectPollAverage(const AverageExpected& want) {
    Rig rig;
    FakeHidBox box(rig.fake.clock);
    box.msPerReport = 5;
    rig.fake.setHidBox(&box);
    rig.start();
    auto& m = rig.m();
    ASSERT_TRUE(m.Dialogs.ScoreboardActive);
    const auto poll = [&m](int times) {
        for (int i = 0; i < times; ++i) m.box().PollInterface();
    };
    AboutBox& about = *rig.program->screens().aboutBox();
    ui::Control& label = about.form().ctl("lblAve600");

    poll(300);
    m.Dialogs.ScoreboardActive = false;  // a dialog is open
    poll(300);
    EXPECT_EQ(m.box().state().AveragePollTime, want.afterInactive);
    EXPECT_EQ(label.caption(), want.labelAfterInactive);

    m.Dialogs.ScoreboardActive = true;
    poll(300);
    rig.fake.clock.advance(2);
    poll(300);
    EXPECT_EQ(m.box().state().AveragePollTime, want.afterActive);
    EXPECT_EQ(label.caption(), want.labelAfterActive);
    EXPECT_EQ(label.backColor(), want.labelShadeAfterActive);

    about.ShowAboutStats();
    EXPECT_EQ(label.caption(), want.labelShown);
}

TEST(PollAverage, EachProgramTakesItsOwn) {
    {
        SCOPED_TRACE("qor2");
        // 599 x 5 ms, then 599 x 5 + 2 ms.
        expectPollAverage<ProgramRig>({.afterInactive = 499,
                                       .labelAfterInactive = QStringLiteral("4.99"),
                                       .afterActive = 499,
                                       .labelAfterActive = QStringLiteral("4.99"),
                                       .labelShadeAfterActive = 0xE0E0E0,
                                       .labelShown = QStringLiteral("4.99")});
    }
    {
        SCOPED_TRACE("Tarko2");
        // Nothing while the scoreboard was inactive; then 2997 ms / 600 polls.
        expectPollAverage<TarkoProgramRig>({.afterInactive = 0,
                                            .labelAfterInactive = QString(),
                                            .afterActive = 4,
                                            .labelAfterActive = QString(),
                                            .labelShadeAfterActive = ui::kButtonFace,
                                            .labelShown = QStringLiteral("4")});
    }
}

TEST_F(ScoringBoxTest, ReportLengthDecidesTheSamplePairsAndShortReportsReadAsZeros) {
    struct Case {
        int length, pairs;
    };
    for (const Case c : {Case{7, 2}, Case{8, 2}, Case{65, 31}, Case{3, 0}, Case{1, 0}}) {
        SCOPED_TRACE("report length " + std::to_string(c.length));
        ProgramRig fresh;
        FakeHidBox freshBox(fresh.fake.clock);
        freshBox.reportLength = c.length;
        fresh.fake.setHidBox(&freshBox);
        fresh.start();
        std::vector<uint8_t> report(size_t(c.length), 0);
        for (int i = 0; i < c.length; ++i) report[size_t(i)] = uint8_t(i);
        if (c.length > 1) report[1] = 1;
        freshBox.queueReport(report);
        fresh.m().box().PollInterface();
        ASSERT_EQ(fresh.m().box().batch().SamplesPerReport, c.pairs);
        ASSERT_EQ(fresh.m().box().batch().LeftSamples.size(), size_t(c.pairs));
        for (int i = 0; i < c.pairs; ++i) {
            EXPECT_EQ(fresh.m().box().batch().LeftSamples[size_t(i)], 3 + 2 * i);
            EXPECT_EQ(fresh.m().box().batch().RightSamples[size_t(i)], 4 + 2 * i);
        }
    }
}

TEST_F(ScoringBoxTest, FactoryResetMarksTheBoxAbsentAndItIsReopenedWithoutALeak) {
    poll(5);
    m().Program.FirstPass = false;
    m().InitializeMachine();
    EXPECT_FALSE(m().box().state().BoxPresent);
    EXPECT_EQ(m().box().state().PreviousSeq, 256);
    EXPECT_EQ(aboutColour(), kRed);
    poll();
    EXPECT_TRUE(m().box().state().BoxPresent);
    EXPECT_EQ(box.openedWhileOpen, 0);
    EXPECT_EQ(box.closes, 1);
}

TEST_F(ScoringBoxTest, QuitClosesTheBox) {
    poll();
    ASSERT_TRUE(box.isOpen());
    m().QuitProgram();
    EXPECT_FALSE(box.isOpen());
}

// ---- the fake box itself, as the bout driver relies on it ---------------------------------------

TEST(FakeHidBox, PacksPairsIntoReportsWithConsecutiveSequenceOneMillisecondEach) {
    platform::FakeClock clock(100);
    FakeHidBox box(clock);
    ASSERT_TRUE(box.open(FakeHidBox::kVendor, FakeHidBox::kProduct));
    EXPECT_EQ(box.devicesPassedOver(), 1);
    box.setNextSequence(254);
    box.queueSamples(0x01, 0x02, 5);  // three reports, the last one filled up with its pair
    box.queuePairs({{0x10, 0x20}, {0x11, 0x21}, {0x12, 0x22}});
    std::vector<uint8_t> r;
    const std::vector<std::vector<uint8_t>> expected = {
        {0, 254, 0, 0x01, 0x02, 0x01, 0x02}, {0, 255, 0, 0x01, 0x02, 0x01, 0x02},
        {0, 0, 0, 0x01, 0x02, 0x01, 0x02},   {0, 1, 0, 0x10, 0x20, 0x11, 0x21},
        {0, 2, 0, 0x12, 0x22, 0x12, 0x22},
        {0, 3, 0, 0x12, 0x22, 0x12, 0x22},  // idle: the last pair again
    };
    for (const auto& e : expected) {
        ASSERT_EQ(box.read(r, 1280), HidBox::Read::Ok);
        EXPECT_EQ(r, e);
    }
    EXPECT_EQ(clock.tickCount(), 106u);
}

TEST(FakeHidBox, PlaysLossesTimeoutsErrorsAndUnplugs) {
    platform::FakeClock clock(0);
    FakeHidBox box(clock);
    box.idle = false;
    ASSERT_TRUE(box.open(FakeHidBox::kVendor, FakeHidBox::kProduct));
    EXPECT_FALSE(box.open(0x1234, 0x5678));  // only the box's vendor and product
    ASSERT_TRUE(box.open(FakeHidBox::kVendor, FakeHidBox::kProduct));
    box.queueSamples(0, 0, 2);
    box.queueLost(10);
    box.queueSamples(0, 0, 2);
    box.queueSequence(77);
    box.queueTimeout();
    box.queueError();
    box.queueUnplug(300);
    std::vector<uint8_t> r;
    ASSERT_EQ(box.read(r, 1280), HidBox::Read::Ok);
    EXPECT_EQ(r[1], 1);
    ASSERT_EQ(box.read(r, 1280), HidBox::Read::Ok);
    EXPECT_EQ(r[1], 12);  // ten lost on the way, and their time passed
    EXPECT_EQ(clock.tickCount(), 1u + 10u + 1u);
    ASSERT_EQ(box.read(r, 1280), HidBox::Read::Ok);
    EXPECT_EQ(r[1], 77);
    EXPECT_EQ(box.read(r, 1280), HidBox::Read::Timeout);
    EXPECT_EQ(clock.tickCount(), 13u + 1280u);
    EXPECT_EQ(box.read(r, 1280), HidBox::Read::Error);
    EXPECT_EQ(box.read(r, 1280), HidBox::Read::Error);  // unplugged
    EXPECT_FALSE(box.attached());
    box.close();
    EXPECT_FALSE(box.open(FakeHidBox::kVendor, FakeHidBox::kProduct));
    clock.advance(300);
    EXPECT_TRUE(box.open(FakeHidBox::kVendor, FakeHidBox::kProduct));
    // Out of script and not idle: the box is silent.
    EXPECT_EQ(box.read(r, 50), HidBox::Read::Timeout);
}

}  // namespace
}  // namespace qor::test
