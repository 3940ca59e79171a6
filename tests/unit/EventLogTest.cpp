// The event log: one record per visible change, changes within one sample merged, the full log,
// the live-state save in entry 0, the restart of Reset All and its undo.
#include "tests/unit/ReplayRig.h"

#include <gtest/gtest.h>

namespace qor {
namespace {

using test::ReplayRig;

class EventLogTest : public ::testing::Test {
protected:
    ReplayRig rig;
    EventLog& log = rig.log;
    EventRecord& live = rig.bout.live;

    void change(int32_t samples, const char* left, const char* right = "0") { rig.event(samples, true, left, right); }
};

TEST_F(EventLogTest, AScriptedSequenceLeavesOneRecordPerSampleStepHoldingTheLastState) {
    // Start-up: the live state into entry 0, then the first pass's event.
    live.Samples = 1999990000;
    rig.ctl("lblScore_Left").setCaption("0");
    log.saveLiveState(5);
    EXPECT_EQ(log.EventIndex, 1);
    EXPECT_EQ(log.LastEventSamples, -1);
    change(1999990000, "0");
    EXPECT_EQ(log.EventIndex, 2);
    EXPECT_EQ(log.LastEventSamples, 1999990000);

    // A touch: its light and, within the same sample, its millisecond indicator.
    live.LeftValid = true;
    change(1999990100, "0");
    rig.ctl("lblFlickLtOn").setCaption("12");
    change(1999990100, "0");
    EXPECT_EQ(log.EventIndex, 3) << "two changes within one sample step take one entry";
    EXPECT_TRUE(log.entry(2).LeftValid);
    EXPECT_EQ(log.entry(2).FlickLtOn, "12") << "the entry holds the second, fuller state";

    // The score a sample later is a new event; the texts are copies, not references.
    change(1999990101, "1");
    rig.ctl("lblScore_Left").setCaption("7");
    EXPECT_EQ(log.EventIndex, 4);
    EXPECT_EQ(log.entry(3).ScoreLeft, "1");
    EXPECT_EQ(log.entry(3).TimeMs, int32_t(rig.clock.tickCount()));
    EXPECT_EQ(log.entry(1).ScoreLeft, "0");
    EXPECT_FALSE(log.entry(1).LeftValid);
}

TEST_F(EventLogTest, WithTheSampleClockStandingStillEveryChangeReplacesEventOne) {
    for (int score = 0; score < 5; ++score) change(1999990000, std::to_string(score).c_str());
    EXPECT_EQ(log.EventIndex, 2);
    EXPECT_EQ(log.entry(1).ScoreLeft, "4");
}

TEST_F(EventLogTest, TheLiveStateSaveNeverMergesNorMovesTheLog) {
    change(500, "1");
    change(600, "2");
    // Entering replay right after an event at the same sample clock.
    live.Samples = 600;
    rig.ctl("lblScore_Left").setCaption("3");
    int32_t entry = 0;
    log.RecordEvent(77, entry);
    EXPECT_EQ(log.EventIndex, 3);
    EXPECT_EQ(log.LastEventSamples, 600);
    EXPECT_EQ(log.entry(0).ScoreLeft, "3");
    EXPECT_EQ(log.entry(0).TimeMs, 77);
    EXPECT_EQ(log.entry(2).ScoreLeft, "2");

    // After replay, a change while the clock still stands at the last event's value replaces it...
    change(600, "4");
    EXPECT_EQ(log.EventIndex, 3);
    EXPECT_EQ(log.entry(2).ScoreLeft, "4");
    // ...and one at a new value is a new event.
    change(601, "5");
    EXPECT_EQ(log.EventIndex, 4);
}

TEST_F(EventLogTest, AFullLogDropsEveryFurtherEventAndKeepsItsEntries) {
    for (int32_t s = 1; s <= 9999; ++s) change(s * 10, nullptr);
    ASSERT_EQ(log.EventIndex, 10000);
    const int32_t last = log.LastEventSamples;
    change(99990, "9");  // the same sample clock as event 9,999
    change(200000, "9");
    EXPECT_EQ(log.EventIndex, 10000);
    EXPECT_EQ(log.LastEventSamples, last);
    EXPECT_EQ(log.entry(9999).Samples, 99990);
    EXPECT_EQ(log.entry(9999).ScoreLeft, "0");
    EXPECT_EQ(log.entry(10000).Samples, 0) << "entry 10,000 is never written";
    // The live state still goes into entry 0.
    log.saveLiveState(1);
    EXPECT_EQ(log.entry(0).ScoreLeft, "9");
}

TEST_F(EventLogTest, RestartPutsTheResetStateIntoEventOneAndTheUndoGivesTheOldLogBack) {
    struct Case {
        const char* what;
        int32_t events;       // events before the reset
        int32_t resetSamples;  // the sample clock at the reset
    };
    const Case cases[] = {
        {"a reset at a new sample clock", 5, 1000},
        {"a reset at the last event's sample clock", 5, 50},
        {"a reset of a full log", 9999, 99990},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.start();
        for (int32_t i = 1; i <= c.events; ++i) change(i * 10, std::to_string(i).c_str());
        ASSERT_EQ(log.EventIndex, c.events + 1);

        live.Samples = c.resetSamples;
        rig.ctl("lblScore_Left").setCaption("0");
        const int32_t before = log.restart(9);
        EXPECT_EQ(before, c.events + 1);
        EXPECT_EQ(log.EventIndex, 2);
        EXPECT_EQ(log.entry(1).ScoreLeft, "0");
        EXPECT_EQ(log.LastEventSamples, c.resetSamples);
        // The entries above are out of the log, not cleared.
        EXPECT_EQ(log.entry(3).ScoreLeft, "3");

        // The undo records one event and takes the old index back.
        change(c.resetSamples + 1, "0");
        log.returnTo(before);
        EXPECT_EQ(log.EventIndex, c.events + 1);
        EXPECT_EQ(log.entry(c.events).ScoreLeft, QString::number(c.events));
    }
}

}  // namespace
}  // namespace qor
