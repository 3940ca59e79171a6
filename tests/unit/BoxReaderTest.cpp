// The box reader on its own, against the fake box and a millisecond clock: what it tells its
// owner, the failed-poll count, "Interface Disabled", short reports and the daily rebase. No
// program object is involved; the program-level tests (ScoringBoxTest) follow the same reader
// wired into qor2.
#include "engine/box/BoxReader.h"
#include "platform/fake/FakeHidBox.h"
#include "platform/fake/FakePlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qor {
namespace {

// Waiting for window events lets the time pass, unless the test holds the clock still.
class StepPump : public platform::Pump {
public:
    explicit StepPump(platform::FakeClock& clock) : clock_(clock) {}
    void processEvents() override {}
    void waitEvents(int maxMs) override {
        ++waits;
        if (!still) clock_.advance(uint32_t(maxMs));
    }
    int waits = 0;
    bool still = false;

private:
    platform::FakeClock& clock_;
};

const char* name(BoxStatus s) {
    switch (s) {
    case BoxStatus::Present: return "present";
    case BoxStatus::Absent: return "absent";
    case BoxStatus::LostReports: return "lost";
    case BoxStatus::Disabled: return "disabled";
    }
    return "?";
}

class BoxReaderTest : public ::testing::Test {
protected:
    BoxReaderTest() {
        BoxReader::Hooks hooks;
        hooks.status = [this](BoxStatus s) { told.push_back(name(s)); };
        hooks.countsLostReports = [this] { return counting; };
        hooks.samplesElapsed = [this](int64_t n) { elapsed += n; };
        hooks.opened = [this] { told.push_back("opened"); };
        hooks.missing = [this] { told.push_back("missing"); };
        hooks.pollAverage = [this](int32_t average, bool) { averages.push_back(average); };
        hooks.measuresPolls = [this] { return measuring; };
        reader.setHooks(std::move(hooks));
        box.otherDevices = 0;  // the box is the only HID device
    }

    platform::FakeClock clock{1000};
    uint32_t previousTick = 0;
    int32_t elapsedMs = 0;
    TimerService timers{clock, {previousTick, elapsedMs}};
    platform::FakeHidBox box{clock};
    StepPump pump{clock};
    BoxReader reader{box, timers, pump};

    std::vector<std::string> told;
    std::vector<int32_t> averages;
    bool counting = true;
    bool measuring = true;
    int64_t elapsed = 0;
};

TEST_F(BoxReaderTest, TheFirstPollOpensTheBoxAndHandsOutItsFirstBatch) {
    box.queuePairs({{0x01, 0x02}, {0x03, 0x04}});
    EXPECT_TRUE(reader.PollInterface());
    EXPECT_EQ(told, (std::vector<std::string>{"present", "opened"}));
    EXPECT_TRUE(reader.present());
    EXPECT_EQ(reader.batch().SamplesPerReport, 2);
    EXPECT_EQ(reader.batch().LeftSamples, (std::vector<uint8_t>{0x01, 0x03}));
    EXPECT_EQ(reader.batch().RightSamples, (std::vector<uint8_t>{0x02, 0x04}));
    EXPECT_EQ(reader.report().size(), 7u);
    EXPECT_EQ(pump.waits, 0);  // the box's read paced the poll
}

TEST_F(BoxReaderTest, ADevicePassedOverInTheSearchShowsAbsentFirst) {
    box.otherDevices = 1;
    reader.PollInterface();
    EXPECT_EQ(told, (std::vector<std::string>{"absent", "present", "opened"}));
}

TEST_F(BoxReaderTest, LostReportsAreElapsedSamplesAndASecondCountedGapDropsTheBox) {
    reader.PollInterface();
    counting = false;
    box.queueLost(3);
    reader.PollInterface();
    EXPECT_EQ(elapsed, 3 * 2);
    EXPECT_EQ(reader.state().LostReportEvents, -1);  // not counted
    counting = true;
    box.queueLost(1);
    reader.PollInterface();  // the first counted gap after opening is tolerated
    EXPECT_TRUE(reader.present());
    told.clear();
    box.queueLost(1);
    reader.PollInterface();
    EXPECT_FALSE(reader.present());
    EXPECT_EQ(told, (std::vector<std::string>{"lost", "absent", "missing"}));
    EXPECT_EQ(reader.state().LostReports, 5);
}

TEST_F(BoxReaderTest, FailedPollsWrapAfter999999AndTheNextFirstOneIsAbsentAgain) {
    box.unplug();
    reader.PollInterface();
    EXPECT_EQ(told, (std::vector<std::string>{"absent", "missing"}));
    told.clear();
    for (int i = 1; i < 999999; ++i) reader.PollInterface();
    EXPECT_EQ(reader.state().FailedPolls, 999999);
    EXPECT_TRUE(told.empty());
    reader.PollInterface();
    EXPECT_EQ(reader.state().FailedPolls, 0);
    EXPECT_TRUE(told.empty());
    reader.PollInterface();
    EXPECT_EQ(reader.state().FailedPolls, 1);
    EXPECT_EQ(told, (std::vector<std::string>{"absent", "missing"}));
    // Searched at most every 500 ms of the million polls, a millisecond each.
    EXPECT_LE(box.searches, 1000000 / 500 + 2);
}

TEST_F(BoxReaderTest, DisabledTheSampleClockRunsTwoSamplesAMillisecondAndNothingIsRead) {
    reader.PollInterface();
    reader.setDisabled(true);
    EXPECT_TRUE(reader.disabled());
    EXPECT_EQ(told.back(), "disabled");
    EXPECT_EQ(reader.state().FailedPolls, -1);
    const int reads = box.reads;
    elapsed = 0;
    pump.still = true;
    reader.PollInterface();
    const int64_t first = elapsed;
    reader.PollInterface();  // the same millisecond: nothing more
    reader.PollInterface();
    EXPECT_EQ(elapsed, first);
    clock.advance(25);
    reader.PollInterface();
    EXPECT_EQ(elapsed - first, 50);
    EXPECT_EQ(box.reads, reads);
    EXPECT_TRUE(reader.present());  // the box keeps its state

    reader.setDisabled(false);
    EXPECT_FALSE(reader.present());
    EXPECT_EQ(told.back(), "absent");
    pump.still = false;
    reader.PollInterface();
    EXPECT_TRUE(reader.present());
    EXPECT_EQ(box.openedWhileOpen, 0);
}

TEST_F(BoxReaderTest, AReportCutShortIsCountedAndSkippedNeverReadAsZeros) {
    reader.PollInterface();  // a 7-byte box: two sample pairs
    // Handed to the unpack directly, it changes nothing.
    EXPECT_EQ(reader.UnpackHidReport({9, 4, 0, 0x11}), -1);
    EXPECT_EQ(reader.state().PacketSeq, 1);

    // Read from the box: every length short of the whole report, the box's id byte alone up to
    // one byte short.
    for (int length : {0, 1, 3, 4, 6}) {
        SCOPED_TRACE("report of " + std::to_string(length) + " bytes");
        const int32_t shortBefore = reader.state().ShortReports;
        const int waitsBefore = pump.waits;
        told.clear();
        box.queueShort(length);
        EXPECT_FALSE(reader.PollInterface());
        EXPECT_EQ(reader.state().ShortReports, shortBefore + 1);
        EXPECT_TRUE(reader.batch().LeftSamples.empty());
        EXPECT_TRUE(reader.batch().RightSamples.empty());
        EXPECT_TRUE(reader.present());
        EXPECT_TRUE(told.empty());
        EXPECT_EQ(pump.waits, waitsBefore);  // the read paced the turn
        // The next whole report is unpacked; the skipped one counts as a lost report.
        box.queuePairs({{0x04, 0x10}, {0x04, 0x10}});
        const int64_t elapsedBefore = elapsed;
        const int32_t lostBefore = reader.state().LostReports;
        EXPECT_TRUE(reader.PollInterface());
        EXPECT_EQ(reader.batch().LeftSamples, (std::vector<uint8_t>{0x04, 0x04}));
        EXPECT_EQ(reader.state().LostReports, lostBefore + 1);
        EXPECT_EQ(elapsed - elapsedBefore, 2);
        counting = false;  // later gaps are time only, so the box stays for the next case
    }
}

TEST_F(BoxReaderTest, ABoxWhoseReadsFailAtOnceIsOpenedAgainAtMostEvery500Ms) {
    reader.PollInterface();
    for (int i = 0; i < 2000; ++i) box.queueError();
    // 1.6 s of turns, a millisecond each (the failed read does not pace them): the box that
    // keeps failing is opened again every 500 ms, not at every turn.
    for (int turn = 0; turn < 1600; ++turn) reader.PollInterface();
    EXPECT_GE(box.searches, 1 + 3);
    EXPECT_LE(box.searches, 1 + 4);
    EXPECT_EQ(box.reads, box.searches + 1);  // the box opened before the errors read once more
    EXPECT_EQ(box.openedWhileOpen, 0);
    EXPECT_FALSE(reader.present());
}

TEST_F(BoxReaderTest, OnAMachineUpMoreThanADayTheFirstPollKeepsTheBox) {
    // The first reading is the uptime, past one day; the next one rebases the clock.
    clock.set(TimerService::kOneDay + 5000);
    timers.GetMilliseconds();
    reader.PollInterface();
    reader.PollInterface();
    EXPECT_LT(timers.GetMilliseconds(), 0);
    EXPECT_TRUE(reader.present());
    EXPECT_EQ(told, (std::vector<std::string>{"present", "opened"}));
    EXPECT_EQ(box.opens, 1);
}

TEST_F(BoxReaderTest, ItsPollStampsMoveWithTheDailyRebase) {
    // The clock a little short of one day: the 600-poll window spans the rebase.
    elapsedMs = TimerService::kOneDay - 300;
    previousTick = clock.tickCount();
    for (int i = 0; i < 600; ++i) reader.PollInterface();
    EXPECT_LT(timers.GetMilliseconds(), 0);  // rebased
    // One report a millisecond: 599 ms over 600 polls, as without a rebase; the watchdog kept quiet.
    EXPECT_EQ(averages, std::vector<int32_t>{99});
    EXPECT_EQ(told, (std::vector<std::string>{"present", "opened"}));
}

// The average of a window of 600 polls: the time from its first poll to its last over 600, in
// hundredths or in whole milliseconds, truncated; the clock may stand below zero.
TEST_F(BoxReaderTest, TheAveragePollPeriodIsTakenInTheReadersUnit) {
    const struct {
        int32_t unitsPerMs, start, span, average;
    } cases[] = {
        {100, 1000, 599, 99}, {100, 1000, 2997, 499}, {1, 1000, 2997, 4},        {1, 1000, 599, 0},
        {1, 1000, 600, 1},    {1, -5000, 3599, 5},    {1, -1073741823, 2997, 4}, {100, -3000, 2997, 499},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.unitsPerMs) + " a ms, " + std::to_string(c.span) + " ms from " +
                     std::to_string(c.start));
        reader.setPollTimeUnitsPerMs(c.unitsPerMs);
        averages.clear();
        // 599 polls at the start, the 600th at the end.
        for (int i = 0; i < 599; ++i) reader.AverageReportInterval(c.start);
        EXPECT_TRUE(averages.empty());
        reader.AverageReportInterval(c.start + c.span);
        EXPECT_EQ(averages, std::vector<int32_t>{c.average});
        EXPECT_EQ(reader.state().AveragePollTime, c.average);
        EXPECT_EQ(reader.state().ReportWindowCount, 0);
    }
}

// While its owner does not measure, every poll starts the window anew; the first poll measured
// again opens it, and the average covers only measured polls.
TEST_F(BoxReaderTest, TheAveragePollPeriodStartsAnewAtEveryPollThatIsNotMeasured) {
    reader.setPollTimeUnitsPerMs(1);
    int32_t now = 1000;
    for (int i = 0; i < 400; ++i) reader.AverageReportInterval(now += 5);
    measuring = false;
    for (int i = 0; i < 700; ++i) {
        reader.AverageReportInterval(now += 1000);
        ASSERT_EQ(reader.state().ReportWindowCount, 0);
    }
    EXPECT_TRUE(averages.empty());
    measuring = true;
    const int32_t first = now += 5;
    reader.AverageReportInterval(first);
    for (int i = 0; i < 598; ++i) reader.AverageReportInterval(now += 5);
    EXPECT_TRUE(averages.empty());
    reader.AverageReportInterval(first + 2997);
    EXPECT_EQ(averages, std::vector<int32_t>{4});
}

TEST_F(BoxReaderTest, ARestartMarksTheBoxAbsentWithNothingCounted) {
    reader.PollInterface();
    box.queueLost(2);
    reader.PollInterface();
    reader.restart();
    EXPECT_FALSE(reader.present());
    EXPECT_EQ(told.back(), "absent");
    EXPECT_EQ(reader.state().LostReports, 0);
    EXPECT_EQ(reader.state().ReportWait, 1280);
}

}  // namespace
}  // namespace qor
