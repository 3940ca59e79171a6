// The replay engine: entering, stepping, jumps to halts and the mark, playing at the speeds
// against the fake clock, the halt options, the game pad, and leaving with the live scoreboard
// as it was.
#include "tests/unit/ReplayRig.h"

#include <gtest/gtest.h>

#include <sstream>

namespace qor {
namespace {

using test::ReplayRig;
namespace vk = platform::vk;

// Everything a control shows, as one line.
std::string describe(ui::Control& c) {
    // Builds the line from every property a viewer could see, so two lines differ whenever
    // anything drawn on the control differs.
    std::ostringstream out;
    // The picture enters the line only as its cache key, so a replaced image changes the line
    // without comparing pixels.
    out << c.name() << " caption=" << c.caption().toStdString() << " fore=" << c.foreColor()
        << " back=" << c.backColor() << " fill=" << c.fillColor() << " border=" << c.borderColor()
        << " visible=" << c.visible() << " enabled=" << c.enabled() << " value=" << c.value()
        << " picture=" << c.picture().cacheKey() << " at=" << c.left() << "," << c.top() << "," << c.width() << ","
        << c.height();
    return out.str();
}

// Keeps the order of form.controls(), so comparing two results also checks that the controls come
// in the same order.
std::vector<std::string> describeAll(ui::Form& form) {
    std::vector<std::string> out;
    // Dereferences each pointer with no null check, so every entry in form.controls() must point
    // to a live control.
    for (ui::Control* c : form.controls()) out.push_back(describe(*c));
    return out;
}

class ReplayTest : public ::testing::Test {
protected:
    // The rig owns the engine, the fake host with its clock, the log and the forms; each test gets
    // a fresh one from the fixture.
    ReplayRig rig;
    // Must stay declared after rig, because members initialise in declaration order and rig.engine
    // has to exist when the reference binds.
    ReplayEngine& e = rig.engine;

    // A log of clock states: H halted, R running, `step` samples apart; the left score shows
    // the entry number.
    void logPattern(const std::string& pattern, int32_t start = 1000, int32_t step = 100) {
        // Entry i+1 lands at start + i*step with its score set to i+1. For example "RRH" with the
        // defaults gives samples 1000, 1100 and 1200, with left scores "1", "2" and "3", and only
        // the third halted.
        for (size_t i = 0; i < pattern.size(); ++i)
            rig.event(start + int32_t(i) * step, pattern[i] == 'H', std::to_string(i + 1).c_str());
    }
    // Offsets given to key and action count from this reading at the moment of scheduling, not
    // from when replay begins.
    int32_t now() { return rig.host.GetMilliseconds(); }
    // Schedules a key (or any action) `at` ms from now.
    void key(int32_t at, int vkey) {
        // The key is captured by value, so the callback stays valid after key returns.
        rig.host.at(now() + at, [this, vkey] { e.ReplayKey(vkey, false); });
    }
    void action(int32_t at, std::function<void()> f) { rig.host.at(now() + at, std::move(f)); }
    // Runs replay until it is left `exitAt` ms from now.
    void run(int32_t exitAt) {
        // The exit key has to be scheduled before RunReplay, because every scheduled callback
        // fires from inside that call and the tests read the result only once it returns.
        key(exitAt, 'R');
        e.RunReplay();
    }
    // An option counts as selected when its bar control holds any non-zero value.
    bool selected(const char* option) { return rig.bar(option).value() != 0; }
};

TEST_F(ReplayTest, EnteringShowsTheLastEventPausedAndLeavingPutsBackTheLiveScoreboard) {
    // Three records, with the last one halted; the scoreboard below holds values the log never
    // wrote, so restoring it can be told apart from repainting a record.
    logPattern("RRH");
    // The live scoreboard: a score the log does not hold, a clock text no record paints.
    rig.ctl("lblScore_Left").setCaption("5");
    rig.ctl("lblMins").setCaption("9");
    rig.ctl("lblColon").setCaption(".");
    rig.ctl("lblSecs").setCaption("5");
    rig.ctl("shpNonCombat").setWidth(77);
    // What an earlier replay left on the bar.
    rig.bar("cmdSpeed").setCaption("4X");
    rig.bar("optHaltAdv").setValue(1);
    rig.bar("lblQOREvents").setCaption("old");
    // Snapshot of every control, compared after leaving to prove that replay puts each property
    // back.
    const std::vector<std::string> before = describeAll(*rig.board);

    bool checked = false;
    // Runs 3 ms in, while replay is still active, to see the state that entering sets up.
    action(3, [&] {
        checked = true;
        EXPECT_TRUE(rig.host.replayActive);
        EXPECT_FALSE(rig.host.active);
        EXPECT_EQ(e.ReplayIndex, 3);
        EXPECT_FALSE(e.ReplayPlaying);
        // These are the entry defaults: real time as the play speed, 1/2 remembered as the last
        // chosen speed, and the mark on record 1. They hold whatever an earlier replay left on the
        // bar.
        EXPECT_EQ(e.ReplaySpeed, 1.0f);
        EXPECT_EQ(e.ReplayLastSpeed, 0.5f);
        EXPECT_EQ(e.ReplayMarkIndex, 1);
        EXPECT_TRUE(selected("optHaltRT"));
        EXPECT_FALSE(selected("optHaltAdv"));
        EXPECT_EQ(rig.bar("cmdSpeed").caption(), "1/2");
        EXPECT_EQ(rig.bar("lblQOREvent").caption(), "3 ");
        EXPECT_EQ(rig.bar("lblQOREvents").caption(), " 3");
        EXPECT_EQ(rig.bar("lblMarkTime").caption(), " 0");
        EXPECT_EQ(rig.bar("lblHaltTime").caption(), " 0");
        EXPECT_TRUE(rig.barForm->isVisible());
        EXPECT_EQ(rig.ctl("lblScore_Left").caption(), "3");
        // Entry 0 of the log keeps the live score. It is this saved state, not a record, that lets
        // the scoreboard come back unchanged.
        EXPECT_EQ(rig.log.entry(0).ScoreLeft, "5");
    });
    run(10);
    ASSERT_TRUE(checked);

    // Only record 3 counts as painted; putting the live scoreboard back is not reported as
    // painting an entry.
    EXPECT_EQ(rig.paintedEntries(), std::vector<int32_t>{3});
    EXPECT_EQ(describeAll(*rig.board), before);
    EXPECT_FALSE(rig.host.replayActive);
    EXPECT_FALSE(rig.barForm->isVisible());
    // EventIndex stays at 4, one past the three records, so leaving does not append to or rewind
    // the log.
    EXPECT_EQ(rig.log.EventIndex, 4) << "replay only reads the log";
    const std::vector<std::string> calls(rig.host.calls.begin(), rig.host.calls.end());
    // The exact order of host calls is part of the contract: both flushes fall between switching
    // replay on and off, and focus and the board parking come last.
    EXPECT_EQ(calls, (std::vector<std::string>{"replay on", "flush", "flush", "replay off", "focus return",
                                               "park board"}));
    EXPECT_EQ(rig.ctl("lblColon").foreColor(), 0xFFFFFF);
}

TEST_F(ReplayTest, NothingHappensWhileTheScoreboardIsInactiveOrTheClockRuns) {
    // Two halted records, so only the two guards can stop replay here.
    logPattern("HH");
    rig.host.active = false;
    // With the scoreboard inactive, RunReplay returns at once.
    e.RunReplay();
    rig.host.active = true;
    rig.host.halted = false;
    // With the clock running, RunReplay also returns at once; neither call touches the host or
    // paints.
    e.RunReplay();
    EXPECT_TRUE(rig.host.calls.empty());
    EXPECT_TRUE(rig.painted.empty());
}

// With no records, stepping, End and play have nothing to move to, so only entry 0 (the live
// state) is ever shown.
TEST_F(ReplayTest, AnEmptyLogShowsTheLiveStateOnly) {
    rig.ctl("lblScore_Left").setCaption("2");
    key(1, vk::Right);
    key(2, vk::End);
    key(3, vk::Return);
    run(20);
    EXPECT_EQ(rig.paintedEntries(), std::vector<int32_t>{0});
    EXPECT_EQ(e.ReplayIndex, 0);
    EXPECT_EQ(rig.ctl("lblScore_Left").caption(), "2");
}

TEST_F(ReplayTest, FrameStepsAndTheEndsStayInsideTheLog) {
    // Five running records; entering paints 5, the last one.
    logPattern("RRRRR");
    key(1, vk::Left);   // 4
    key(2, vk::End);    // 5
    key(3, vk::Right);  // past the end: stays 5, nothing repainted
    key(4, vk::Home);   // 1
    key(5, vk::Left);   // before the start: stays 1
    key(6, vk::Right);  // 2
    run(10);
    // Presses that would leave the log repaint nothing, so the two out-of-range keys add no
    // entries to the list.
    EXPECT_EQ(rig.paintedEntries(), (std::vector<int32_t>{5, 4, 5, 1, 2}));
}

TEST_F(ReplayTest, JumpsToTheLastHaltBeforeEachClockStart) {
    // Prior from 9 goes back through the halt-stretch ends 7 and 3, then to 1 when no earlier halt
    // exists; Next goes forward through 3 and 7, then to 9 at the end.
    logPattern("RHHRRHHRR");  // halts end at 3 and at 7
    const int keys[] = {vk::Prior, vk::Prior, vk::Prior, vk::Next, vk::Next, vk::Next};
    for (int i = 0; i < 6; ++i) key(i + 1, keys[i]);
    // Setting the index directly paints nothing; the next jump starts from there.
    action(9, [&] { e.ReplayIndex = 2; });
    key(10, vk::Next);  // from inside a halted stretch
    action(11, [&] {
        // Starts real-time play first, so the check below proves that a halt jump leaves play
        // paused.
        e.playRealTime();
        e.NextHaltEvent();
        EXPECT_FALSE(e.ReplayPlaying) << "a jump pauses";
    });
    run(20);
    EXPECT_EQ(rig.paintedEntries(), (std::vector<int32_t>{9, 7, 3, 1, 3, 7, 9, 2, 3, 7}));
}

TEST_F(ReplayTest, MarkAndGoToMarkWithTheTimesSinceMarkAndHalt) {
    // Halt stretches cover records 2-3 and 6-7; records are 100 samples apart from 1000, so record
    // 9 is at 1800.
    logPattern("RHHRRHHRR");
    key(1, vk::Home);
    key(2, '5');
    action(3, [&] {
        EXPECT_EQ(e.ReplayMarkIndex, 1);
        // The mark keeps the sample of its record (1000 for record 1) as well as the index, so the
        // mark time can be worked out from any record.
        EXPECT_EQ(e.ReplayMarkSamples, 1000);
        EXPECT_EQ(rig.bar("lblMarkTime").caption(), "0");
    });
    key(4, vk::End);
    action(5, [&] {
        EXPECT_EQ(rig.bar("lblQOREvent").caption(), "9 ");
        // By these numbers a shown time is the sample gap divided by 2000: (1800-1000)/2000 = 0.4
        // since the mark, and (1800-1600)/2000 = 0.1 since halted record 7.
        EXPECT_EQ(rig.bar("lblMarkTime").caption(), " 0.4");
        EXPECT_EQ(rig.bar("lblHaltTime").caption(), " 0.1") << "since the halted record 7";
    });
    key(6, '0');
    run(10);
    // The '0' key jumps back to the marked record 1 and paints it.
    EXPECT_EQ(rig.paintedEntries(), (std::vector<int32_t>{9, 1, 9, 1}));
}

TEST_F(ReplayTest, PlayingShowsEachRecordForItsRealTimeDividedByTheSpeed) {
    struct Case {
        const char* what;
        std::vector<int> keys;    // pressed one a millisecond; Home shows event 1
        std::vector<int32_t> at;  // ms after event 1 is shown at which events 2, 3 and 4 show
        float speed;
    };
    // Gaps of 80, 160 and 10 ms between the four events. A speed counts from the record painted
    // after it is chosen, so it is chosen before Home.
    const Case cases[] = {
        {"1/16", {'1', vk::Home, 'S'}, {1280, 3840, 4000}, 0.0625f},
        {"real time", {vk::Home, vk::Return}, {80, 240, 250}, 1.0f},
        {"1/2", {'4', vk::Home, 'S'}, {160, 480, 500}, 0.5f},
        {"16X", {'9', vk::Home, 'S'}, {5, 15, 16}, 16.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReplayRig local;
        ReplayEngine& engine = local.engine;
        // Sample gaps of 160, 320 and 20 give the 80, 160 and 10 ms of real time, at two samples a
        // millisecond.
        for (int32_t s : {1000, 1160, 1480, 1500}) local.event(s, false);
        const int32_t start = local.host.GetMilliseconds();
        for (size_t i = 0; i < c.keys.size(); ++i)
            local.host.at(start + 1 + int32_t(i), [&, k = c.keys[i]] { engine.ReplayKey(k, false); });
        // Leaving at 6000 ms comes after the slowest case, 1/16, has shown its last event at 4000
        // ms past Home.
        local.host.at(start + 6000, [&] { engine.ReplayKey('R', false); });
        engine.RunReplay();

        // The paints are entering (4), Home (1), then play through 2, 3 and 4, with no repaint
        // when play stops.
        ASSERT_EQ(local.paintedEntries(), (std::vector<int32_t>{4, 1, 2, 3, 4}));
        // Times are measured from the Home paint, so start-up and key delays do not count.
        const int32_t shown = local.painted[1].first;
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(local.painted[i + 2].first - shown, c.at[i]) << "event " << i + 2;
        // Play leaves the chosen speed in place after it stops.
        EXPECT_EQ(engine.ReplaySpeed, c.speed);
        // Playing stops on the last event, ready to play again.
        EXPECT_FALSE(engine.ReplayPlaying);
        EXPECT_FALSE(local.bar("cmdPause").enabled());
        EXPECT_TRUE(local.bar("cmdPlay").enabled());
        EXPECT_TRUE(local.bar("cmdSpeed").enabled());
    }
}

TEST_F(ReplayTest, HaltOptionsPassStopAtOrPlayThroughHaltedRecords) {
    struct Case {
        const char* option;
        std::vector<int32_t> entries;
        std::vector<int32_t> at;  // ms after event 1
        bool playingAtEnd;
    };
    // Events 50 ms apart; 2 to 4 have the clock halted.
    const Case cases[] = {
        {"optHaltAdv", {1, 2, 3, 4, 5}, {0, 50, 51, 52, 53}, false},
        {"optHaltStop", {1, 2}, {0, 50}, false},
        {"optHaltRT", {1, 2, 3, 4, 5}, {0, 50, 100, 150, 200}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        ReplayRig local;
        ReplayEngine& engine = local.engine;
        const char* pattern = "RHHHR";
        // Records are 100 samples (50 ms) apart, and records 2, 3 and 4 are halted.
        for (int i = 0; i < 5; ++i) local.event(1000 + i * 100, pattern[i] == 'H');
        const int32_t start = local.host.GetMilliseconds();
        local.host.at(start + 1, [&] {
            engine.ReplayKey(vk::Home, false);
            // The option is set on the bar control itself, in the same callback as Home, so it is
            // in force before Return starts play.
            local.bar(c.option).setValue(1);
        });
        local.host.at(start + 2, [&] { engine.ReplayKey(vk::Return, false); });
        local.host.at(start + 1000, [&] { engine.ReplayKey('R', false); });
        engine.RunReplay();

        std::vector<int32_t> entries, at;
        // Starts at 1 to skip the paint made on entering; times count from Home's paint of record
        // 1.
        for (size_t i = 1; i < local.painted.size(); ++i) {
            entries.push_back(local.painted[i].second);
            at.push_back(local.painted[i].first - local.painted[1].first);
        }
        EXPECT_EQ(entries, c.entries);
        EXPECT_EQ(at, c.at);
        EXPECT_EQ(engine.ReplayPlaying, c.playingAtEnd);
        EXPECT_FALSE(local.bar("cmdPause").enabled());
    }
}

TEST_F(ReplayTest, RecordsAcrossTheSampleClockWrap) {
    // The third sample lies below the second, the way the sample clock reads after it wraps.
    rig.event(1999999900, true);
    rig.event(1999999990, false);
    rig.event(10, false);
    key(1, vk::Home);
    key(2, '5');
    key(3, vk::Return);
    run(200);
    EXPECT_EQ(rig.paintedEntries(), (std::vector<int32_t>{3, 1, 2, 3}));
    // Record 2 to 3 is a gap of 10-1999999990, a negative number, which plays one tick later
    // instead of waiting.
    EXPECT_EQ(rig.painted[3].first - rig.painted[2].first, 1) << "a negative gap is due at once";
    // The mark is on record 1, which is also the last halt, so both times are (10-1999999900)/2000
    // = -999999.945.
    EXPECT_EQ(rig.bar("lblMarkTime").caption(), " -999999.945");
    EXPECT_EQ(rig.bar("lblHaltTime").caption(), " -999999.945");
}

TEST_F(ReplayTest, KeysChooseSpeedsCycleTheHaltOptionAndOpenHelp) {
    logPattern("RR");
    action(1, [&] {
        // '7' chooses 4X and only remembers it as the last speed; play still needs 'S' or Return.
        e.ReplayKey('7', false);
        EXPECT_EQ(rig.bar("cmdSpeed").caption(), "4X");
        EXPECT_EQ(e.ReplayLastSpeed, 4.0f);
        EXPECT_FALSE(e.ReplayPlaying) << "choosing a speed does not play";
        // Down steps Adv, then Stop, then RT, then wraps back to Adv; Up walks the same ring
        // backwards.
        const char* down[] = {"optHaltAdv", "optHaltStop", "optHaltRT", "optHaltAdv"};
        for (const char* option : down) {
            e.ReplayKey(vk::Down, false);
            EXPECT_TRUE(selected(option));
        }
        const char* up[] = {"optHaltRT", "optHaltStop", "optHaltAdv"};
        for (const char* option : up) {
            e.ReplayKey(vk::Up, false);
            EXPECT_TRUE(selected(option));
        }
        // 'S' plays at the remembered 4X and disables the speed button; pressing it again pauses.
        e.ReplayKey('S', false);
        EXPECT_TRUE(e.ReplayPlaying);
        EXPECT_EQ(e.ReplaySpeed, 4.0f);
        EXPECT_FALSE(rig.bar("cmdSpeed").enabled());
        e.ReplayKey('S', false);
        EXPECT_FALSE(e.ReplayPlaying);
        e.ReplayKey(vk::Oem2, false);
    });
    run(5);
    // The help request is checked after replay ends, by searching every host call for it.
    EXPECT_NE(std::find(rig.host.calls.begin(), rig.host.calls.end(), "help 3"), rig.host.calls.end());
}

TEST_F(ReplayTest, GamePadElementsBecomeReplayKeys) {
    struct Case {
        // Element 9 switches the pad to its second layer while it is held, which the fake reads
        // from pad[9].
        bool second;      // element 9 held
        float lastSpeed;
        int32_t index;
        int element;
        int key;          // 0: none
    };
    const Case cases[] = {
        {false, 0.5f, 1, 3, '6'},       {false, 0.5f, 1, 1, '3'},     {false, 2.0f, 1, 1, '4'},
        {false, 16.0f, 1, 3, 0},        {false, 16.0f, 1, 1, '8'},    {false, 0.0625f, 1, 1, 0},
        {false, 0.0625f, 1, 3, '2'},    {false, 0.5f, 1, 2, vk::Return}, {false, 0.5f, 1, 4, 'S'},
        {false, 0.5f, 1, 5, vk::Prior}, {false, 0.5f, 1, 6, vk::Next}, {false, 0.5f, 1, 7, vk::Home},
        {false, 0.5f, 1, 8, vk::End},   {false, 0.5f, 1, 33, vk::Left}, {false, 0.5f, 1, 34, vk::Right},
        {false, 0.5f, 1, 35, vk::Prior}, {false, 0.5f, 1, 36, vk::Next}, {false, 0.5f, 1, 9, 0},
        {true, 0.5f, 1, 1, '5'},        {true, 0.5f, 1, 2, vk::End},  {true, 0.5f, 4, 2, vk::Home},
        {true, 0.5f, 1, 3, '0'},        {true, 0.5f, 1, 4, vk::Down}, {true, 0.5f, 1, 33, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "element " << c.element << (c.second ? " second layer" : "") << " at "
                                        << c.lastSpeed);
        // The pad sends keys through the host instead of calling ReplayKey; the list is cleared so
        // that each case sees only its own press.
        rig.host.sentKeys.clear();
        rig.host.pad[9] = c.second;
        e.ReplayLastSpeed = c.lastSpeed;
        e.ReplayIndex = c.index;
        e.ReplayPadButton(c.element);
        EXPECT_EQ(rig.host.sentKeys, c.key ? std::vector<int>{c.key} : std::vector<int>{});
    }
    // Element 10 asks replay to end on both layers.
    for (bool second : {false, true}) {
        rig.host.pad[9] = second;
        e.ReplayExit = false;
        e.ReplayPadButton(10);
        EXPECT_TRUE(e.ReplayExit);
    }
    rig.host.pad[9] = true;
    // On the second layer, element 6 opens help instead of sending Next.
    e.ReplayPadButton(6);
    EXPECT_EQ(rig.host.calls.back(), "help 9");
}

TEST_F(ReplayTest, SelfStartStopsTheBlinkInReplayAndBringsItBackAfter) {
    for (int weapon : {0, 1}) {
        SCOPED_TRACE(weapon);
        ReplayRig local;
        local.event(1000, true);
        // Self start is on, so entering replay has to stop the blink and leaving has to bring it
        // back.
        local.host.selfStartOn = true;
        local.host.weaponInUse = weapon;
        ui::Control& blink = local.ctl("TimerAckTch");
        blink.setEnabled(true);
        // The up button starts shadowed, so the check inside replay shows that replay gives it the
        // face colour.
        local.ctl("cmdScore_Left_Up").setBackColor(ui::kButtonShadow);
        local.host.at(local.host.GetMilliseconds() + 2, [&] {
            EXPECT_FALSE(blink.enabled());
            EXPECT_EQ(local.ctl("cmdScore_Left_Up").backColor(), ui::kButtonFace);
            // Ends replay by setting the flag directly instead of scheduling a key.
            local.engine.ReplayExit = true;
        });
        local.engine.RunReplay();
        // After replay under self start, the colon is shown in red.
        EXPECT_EQ(local.ctl("lblColon").foreColor(), 0xFF0000);
        // The blink comes back for weapon 0 but stays off for weapon 1.
        EXPECT_EQ(blink.enabled(), weapon != 1) << "no blink for epee";
        blink.setEnabled(false);
    }
}

}  // namespace
}  // namespace qor
