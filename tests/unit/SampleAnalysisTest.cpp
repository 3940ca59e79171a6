// The per-sample analysis: decoding per weapon, contact runs with the foil gap bridging, the
// short-contact indicators, the blocking lamps, the sample clock and the end of each report.
#include "engine/Controls.h"
#include "tests/unit/TouchRig.h"

namespace qor::test {
namespace {

using Strings = std::vector<std::string>;

// Builds the trace label from the weapon and both raw line bytes, so a failing row in a table loop
// can be told apart from its neighbours.
std::string describe(int weapon, uint8_t left, uint8_t right) {
    return "weapon " + std::to_string(weapon) + " bytes " + std::to_string(left) + "/" + std::to_string(right);
}

// ---- decoding --------------------------------------------------------------------------------

TEST(SampleDecoding, EachWeaponReadsItsValidTouchesFromItsOwnLines) {
    // One table row: the left and right bytes of a single sample, and the LV and RV flags expected
    // after it.
    struct Case {
        int weapon;
        uint8_t left, right;
        bool lv, rv;
    };
    // Bits: 1 strip, 2 left A, 4 left C, 8 right A, 16 right C.
    const Case cases[] = {
        // Foil: the point (B off its own C line) on the opponent's A line (the lamé).
        {weapon::Foil, 8, 16, true, false},
        {weapon::Foil, 4 | 8, 16, false, false},  // B still on its own C line: the point is not pressed
        {weapon::Foil, 4, 2, false, true},
        {weapon::Foil, 4, 16 | 2, false, false},
        // Epee: the own A line closed, and neither the strip nor the opponent's lines.
        {weapon::Epee, 2, 0, true, false},
        {weapon::Epee, 2 | 1, 0, false, false},
        {weapon::Epee, 2 | 8, 0, false, false},
        {weapon::Epee, 2 | 16, 0, false, false},
        {weapon::Epee, 0, 8, false, true},
        {weapon::Epee, 0, 8 | 1, false, false},
        {weapon::Epee, 0, 8 | 2, false, false},
        {weapon::Epee, 0, 8 | 4, false, false},
        // Sabre: the opponent's A line, whatever else.
        {weapon::Sabre, 8, 16, true, false},
        {weapon::Sabre, 4 | 8 | 16 | 1, 16, true, false},
        {weapon::Sabre, 4, 2 | 16 | 4, false, true},
    };
    // Each row gets a fresh TouchRig and exactly one sample. No run, light or mark left by an
    // earlier row can change the decoding being checked.
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.weapon, c.left, c.right));
        TouchRig t;
        t.m().Bout.Weapon = c.weapon;
        t.batch({{c.left, c.right, 1}});
        EXPECT_EQ(t.m().Touch.Signal.LV, c.lv);
        EXPECT_EQ(t.m().Touch.Signal.RV, c.rv);
    }
}

// Each row gives one sample and the expected visibility of the four marks, the strip mark and the
// guard mark for each side.
TEST(SampleDecoding, TheStripAndGuardMarksFollowEverySampleInFoilAndEpeeAndStayInSabre) {
    struct Case {
        int weapon;
        uint8_t left, right;
        bool ltStrip, ltBell, rtStrip, rtBell;
    };
    const Case cases[] = {
        {weapon::Foil, 1, 16, true, false, false, false},
        {weapon::Foil, 16, 16, false, true, false, false},
        {weapon::Foil, 1 | 16 | 4, 16, false, false, false, false},  // the B line is on its own guard
        {weapon::Foil, 4, 1, false, false, true, false},
        {weapon::Foil, 4, 4, false, false, false, true},
        {weapon::Epee, 1 | 2, 0, true, false, false, false},
        {weapon::Epee, 1, 0, false, false, false, false},  // the point is not pressed
        {weapon::Epee, 16 | 2, 0, false, true, false, false},
        {weapon::Epee, 0, 1 | 8, false, false, true, false},
        {weapon::Epee, 0, 4 | 8, false, false, false, true},
    };
    // The order here must match the order of `expected` below, because both arrays are indexed by
    // the same `i`.
    const char* marks[4] = {ctl::shpLtStrip, ctl::shpLtBell, ctl::shpRtStrip, ctl::shpRtBell};
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.weapon, c.left, c.right));
        TouchRig t;
        t.m().Bout.Weapon = c.weapon;
        t.batch({{c.left, c.right, 1}});
        const bool expected[4] = {c.ltStrip, c.ltBell, c.rtStrip, c.rtBell};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(t.board(marks[i]).visible(), expected[i]) << marks[i];
        // Sabre leaves them as they are.
        t.m().Bout.Weapon = weapon::Sabre;
        t.batch({{4, 16, 1}});
        for (int i = 0; i < 4; ++i) EXPECT_EQ(t.board(marks[i]).visible(), expected[i]) << marks[i];
    }
}

// ---- foil runs and gaps ----------------------------------------------------------------------

TEST(FoilRuns, AGapOfUpToTenSamplesIsBridgedElevenIsSkippedAndTwelveEndsTheRun) {
    // `run` is the LeftFoilRun expected after the whole batch. Bridged gap samples count towards
    // it and skipped ones do not.
    struct Case {
        int gap, resumed, run;
    };
    // 20 samples of contact, the gap, then `resumed` samples of contact again.
    for (const Case c : {Case{10, 10, 40}, Case{11, 1, 21}, Case{11, 10, 30}, Case{12, 0, 0}, Case{12, 1, 1}}) {
        SCOPED_TRACE("gap " + std::to_string(c.gap) + ", " + std::to_string(c.resumed) + " resumed");
        TouchRig t;
        t.m().Bout.Weapon = weapon::Foil;
        t.m().Params.FoilHitDur = 100;  // no light in the way
        // The batch opens with 5 rest samples, in which the left B line is on its own C line. The
        // 20 samples that follow put it on the right A line, and the gap samples are rest samples
        // again.
        t.batch({{4, 16, 5}, {8, 16, 20}, {4, 16, c.gap}, {8, 16, c.resumed}});
        EXPECT_EQ(t.m().Touch.Signal.LeftFoilRun, c.run);
    }
}

TEST(FoilRuns, TwoContactsJoinedByABridgedGapMakeOneTouch) {
    struct Case {
        int first, gap, second;
        bool lit;
    };
    // With the standard contact time of 14 ms (28 samples); a bridged gap counts as contact.
    for (const Case c : {Case{14, 10, 4, true}, Case{14, 10, 3, false}, Case{14, 11, 14, true}, Case{14, 11, 13, false},
                         Case{14, 12, 27, false}}) {
        SCOPED_TRACE(std::to_string(c.first) + " + gap " + std::to_string(c.gap) + " + " + std::to_string(c.second));
        TouchRig t;
        t.m().Bout.Weapon = weapon::Foil;
        t.batch({{8, 16, c.first}, {4, 16, c.gap}, {8, 16, c.second}, {4, 16, 1}});
        EXPECT_EQ(t.m().Lights.LeftValidLit, c.lit);
    }
}

// ---- short contacts ----------------------------------------------------------------------------

struct ShortContact {
    int weapon;
    int side;
    std::vector<Samples> samples;
    const char* shown;  // caption of the side's short-contact indicator; empty for none
    // The expected fore colour of the indicator label. It is checked only when `shown` is not
    // empty.
    int colour;
};

TEST(ShortContacts, AContactTooShortToLightShowsItsLengthInMilliseconds) {
    // The shown value is the contact length halved and rounded down: 4 samples show "2", 27
    // samples show "13", and 6 off-target samples show "3". A mix of 3 valid and 4 off-target
    // samples differs by only 1, so nothing is shown. A mix of 2 valid and 4 off-target shows "3"
    // in white. A lone 3-sample contact shows nothing, either way. The left and right sides use
    // different colours.
    const std::vector<ShortContact> cases = {
        // Foil: red when the valid samples outweigh the off-target ones by 2, white the other way.
        {weapon::Foil, 0, {{8, 16, 4}}, "2", 153},
        {weapon::Foil, 0, {{8, 16, 3}}, "", 0},
        {weapon::Foil, 0, {{8, 16, 27}}, "13", 153},
        {weapon::Foil, 0, {{0, 16, 6}}, "3", colour::White},
        {weapon::Foil, 0, {{8, 16, 2}, {0, 16, 4}}, "3", colour::White},
        {weapon::Foil, 0, {{8, 16, 3}, {0, 16, 4}}, "", 0},
        {weapon::Foil, 0, {{8, 16, 3}, {0, 16, 3}}, "", 0},
        {weapon::Foil, 1, {{4, 2, 10}}, "5", 0x4000},
        {weapon::Foil, 1, {{4, 0, 10}}, "5", colour::White},
        // Epee: any contact of 4 samples or more that ends short of the contact time.
        {weapon::Epee, 0, {{2, 0, 3}}, "", 0},
        {weapon::Epee, 0, {{2, 0, 4}}, "2", 153},
        {weapon::Epee, 0, {{2, 0, 9}}, "4", 153},
        {weapon::Epee, 1, {{0, 8, 5}}, "2", 0x4000},
    };
    for (const ShortContact& c : cases) {
        SCOPED_TRACE("weapon " + std::to_string(c.weapon) + ", expecting '" + c.shown + "'");
        TouchRig t;
        t.m().Bout.Weapon = c.weapon;
        const WeaponBytes& rest = c.weapon == weapon::Foil ? kFoilBytes : kEpeeBytes;
        std::vector<Samples> s = c.samples;
        // Twenty rest samples with the weapon's own rest bytes make each contact end inside the
        // batch, so the short-contact indicator is decided here.
        s.push_back({rest.restLeft, rest.restRight, 20});
        t.feedSamples(s, 1 << 30);
        // None of the four touch lamps may light. The length shown must come from a contact that
        // fell short, not from a touch.
        EXPECT_FALSE(t.m().Lights.LeftValidLit || t.m().Lights.RightValidLit || t.m().Lights.LeftOffTargetLit ||
                     t.m().Lights.RightOffTargetLit);
        const char* label = c.side == 0 ? ctl::lblFlickLtOff : ctl::lblFlickRtOff;
        const char* image = c.side == 0 ? ctl::imgFlickLeftOT : ctl::imgFlickRightOT;
        EXPECT_EQ(t.board(label).caption(), QString::fromLatin1(c.shown));
        // When nothing is shown, the label's colour and picture are left unchecked.
        if (*c.shown) {
            EXPECT_EQ(t.board(label).foreColor(), c.colour);
            EXPECT_EQ(t.board(image).picture().cacheKey(), t.m().Pictures.PicFlickOffTgt.cacheKey());
        }
    }
}

TEST(ShortContacts, AShownValueIsKeptUntilItsTimerRanAndOnlyThenReplaced) {
    for (int autoReset : {0, 1}) {
        SCOPED_TRACE(autoReset ? "EIDs Auto Reset" : "no auto reset");
        TouchRig t;
        t.m().Windows.frmTimeDefaults->ctl(ctl::chkEIDautoreset).setValue(autoReset);
        t.m().Bout.Weapon = weapon::Epee;
        // An 8-sample epee contact shows "4", and serveAfter(0) then runs the rig's timer service.
        // The following 6-sample contact would show "3", but the held value keeps "4" on view.
        t.batch({{2, 0, 8}, {0, 0, 2}});
        t.serveAfter(0);
        t.batch({{2, 0, 6}, {0, 0, 2}});
        EXPECT_EQ(t.board(ctl::lblFlickLtOff).caption(), QStringLiteral("4"));
        t.serveAfter(3001);
        // Without the auto reset the old value stays on view, but may now be replaced.
        EXPECT_EQ(t.board(ctl::lblFlickLtOff).caption(), autoReset ? QString() : QStringLiteral("4"));
        // Once the timer has run, a new 6-sample contact replaces the value with "3", whether or
        // not auto reset cleared the old one.
        t.batch({{2, 0, 6}, {0, 0, 2}});
        EXPECT_EQ(t.board(ctl::lblFlickLtOff).caption(), QStringLiteral("3"));
    }
}

// ---- blocking lamps --------------------------------------------------------------------------

TEST(BlockingLamps, ABlockingContactOfMoreThan100SamplesLightsTheBarInFoilAndSabre) {
    struct Case {
        int weapon;
        int side;
        int samples;
        bool lit;
    };
    // Left blocking: the blocking line with the B line on its own guard; right alike.
    for (const Case c : {Case{weapon::Foil, 0, 100, false}, Case{weapon::Foil, 0, 101, true},
                         Case{weapon::Sabre, 0, 101, true}, Case{weapon::Sabre, 1, 101, true},
                         Case{weapon::Foil, 1, 100, false}, Case{weapon::Epee, 0, 400, false}}) {
        SCOPED_TRACE("weapon " + std::to_string(c.weapon) + ", side " + std::to_string(c.side) + ", " +
                     std::to_string(c.samples));
        TouchRig t;
        t.m().Bout.Weapon = c.weapon;
        // Epee gets the blocking bit together with the left C line, and nothing on the right. Foil
        // and sabre get the blocking bit with the B line on its own guard, on whichever side is
        // under test.
        const Samples block = c.weapon == weapon::Epee ? Samples{32 | 4, 0, c.samples}
                              : c.side == 0            ? Samples{32 | 4, 16, c.samples}
                                                       : Samples{4, 32 | 16, c.samples};
        // One rest sample after the blocking samples ends the contact. The lamp must already be
        // lit at 101 samples and dark at 100 (never lit for epee, even at 400).
        const Samples rest = c.weapon == weapon::Epee ? Samples{0, 0, 2} : Samples{4, 16, 2};
        t.batch({block, rest});
        EXPECT_EQ(c.side == 0 ? t.m().Lights.LeftBlockingLit : t.m().Lights.RightBlockingLit, c.lit);
        const char* bar = c.side == 0 ? ctl::shpLeft_Blocking : ctl::shpRight_Blocking;
        // Only two fill colours are possible: the lit colour, or colour::BlockingOff.
        EXPECT_EQ(t.board(bar).fillColor(), c.lit ? 0xC0C8 : colour::BlockingOff);
        // The lamp counts in the light-state word; it sends a lights packet without sound.
        const Strings lamp{"event", "packet 3 255", "repeater", "replay 1"};
        EXPECT_EQ(t.callsPlain(), c.lit ? lamp : Strings{});
        // The blocking lamp sends its packet, yet AnyLightLit stays false, so it is not treated as
        // a touch light.
        EXPECT_FALSE(t.m().Lights.AnyLightLit);
    }
}

TEST(BlockingLamps, AHeldBlockingContactKeepsTheBarLitWithABriefDarkMomentEvery500Ms) {
    TouchRig t;
    t.m().Bout.Weapon = weapon::Foil;
    // The value 36 is the blocking bit 32 plus 4, the left B line on its own guard. It is held for
    // 101 samples, just past the 100-sample threshold.
    t.batch({{36, 16, 101}});
    ASSERT_TRUE(t.m().Lights.LeftBlockingLit);
    t.serveAfter(0);
    // The first serve at 0 ms starts the timing, and the one 501 ms later falls in the dark
    // moment. A single further blocking sample lights the bar again.
    t.serveAfter(501);
    EXPECT_FALSE(t.m().Lights.LeftBlockingLit);
    EXPECT_EQ(t.board(ctl::shpLeft_Blocking).fillColor(), colour::BlockingOff);
    t.batch({{36, 16, 1}});
    EXPECT_TRUE(t.m().Lights.LeftBlockingLit);
}

// ---- sample clock ----------------------------------------------------------------------------

TEST(SampleClock, WrapsToOneAfterTwoBillionAndMovesEveryStampBackWithIt) {
    TouchRig t;
    t.m().Bout.Weapon = weapon::Foil;
    // Worked wrap: one sample moves the clock from 2,000,000,000 to 1, a step back of
    // 2,000,000,000 samples. A sample stamp moves back by the same amount, so 1,999,999,000
    // becomes -1000. The clock start stamp is in box time, which is halved, so it moves back by
    // 1,000,000,000.
    t.m().TimeBase.SampleClock = 2000000000u;
    t.m().Clock.ClockHalted = false;
    t.m().Clock.ClockStartStamp = 999990000;
    t.m().Touch.FirstTouchSample = 1999999000;
    t.m().Touch.SecondTouchSample = 0;
    t.batch({{4, 16, 1}});
    EXPECT_EQ(t.m().TimeBase.SampleClock, 1u);
    // The running clock's elapsed box time (sample clock halved, less the start stamp) is kept.
    EXPECT_EQ(t.m().Clock.ClockStartStamp, 999990000 - 1000000000);
    EXPECT_EQ(t.m().Touch.FirstTouchSample, -1000);
    // A touch stamp of zero is left at zero instead of being moved to -2,000,000,000.
    EXPECT_EQ(t.m().Touch.SecondTouchSample, 0);

    // A halted clock's stamp stays.
    t.m().TimeBase.SampleClock = 2000000000u;
    // A halted clock's start stamp is not moved again. It keeps the value it was given by the
    // first wrap.
    t.m().Clock.ClockHalted = true;
    t.batch({{4, 16, 1}});
    EXPECT_EQ(t.m().Clock.ClockStartStamp, 999990000 - 1000000000);
}

TEST(SampleClock, SamplesLostAcrossTheWrapMoveTheSameStampsAsAnAnalysedSample) {
    enum class Path { Analysed, Lost };
    for (Path path : {Path::Analysed, Path::Lost}) {
        SCOPED_TRACE(path == Path::Analysed ? "analysed sample" : "lost samples");
        TouchRig t;
        t.m().Bout.Weapon = weapon::Foil;
        t.m().Clock.ClockHalted = false;
        t.m().Clock.ClockStartStamp = 999990000;
        t.m().Touch.FirstTouchSample = 1999999000;
        t.m().Touch.SecondTouchSample = 1999999500;
        // BladeContactStart is moved by the wrap while the whip window is open: 1,999,999,900
        // becomes -100.
        t.m().Touch.Signal.WhipWindowOpen = true;
        t.m().Touch.BladeContactStart = 1999999900;
        t.m().TimeBase.SampleClock = 2000000000u;
        if (path == Path::Analysed)
            t.batch({{4, 16, 1}});
        else
            t.m().advanceSampleClock(1);
        EXPECT_EQ(t.m().TimeBase.SampleClock, 1u);
        EXPECT_EQ(t.m().Clock.ClockStartStamp, 999990000 - 1000000000);
        EXPECT_EQ(t.m().Touch.FirstTouchSample, -1000);
        EXPECT_EQ(t.m().Touch.SecondTouchSample, -500);
        EXPECT_EQ(t.m().Touch.BladeContactStart, -100);
    }
}

TEST(SampleClock, AWhipOverStraddlingTheWrapIsStillBlocked) {
    TouchRig t;
    t.m().Bout.Weapon = weapon::Sabre;
    // The clock starts 5 samples before the wrap, so the 10 samples of blade contact cross it. The
    // touch that follows then lands after the wrap.
    t.m().TimeBase.SampleClock = 2000000000u - 5;
    const uint8_t cl = 4 | 16, cr = 16 | 4;
    t.batch({{cl, cr, 10}, {cl | 8, cr, 2}, {4, 16, 60}});
    EXPECT_FALSE(t.m().Lights.LeftValidLit);
    EXPECT_EQ(t.board(ctl::lblFlickLtOff).caption(), QStringLiteral("5"));
    // Once the window has passed, a touch after a new blade contact is judged afresh.
    t.batch({{cl, cr, 2}, {cl | 8, cr, 2}, {4, 16, 2}});
    EXPECT_TRUE(t.m().Lights.LeftValidLit);
}

// ---- end of each report ----------------------------------------------------------------------

TEST(EndOfReport, ALightHaltsARunningClockAtTheEndOfItsReportOrOfTheNextWhenLitInTheLastSample) {
    for (bool lastSample : {false, true}) {
        SCOPED_TRACE(lastSample ? "lit in the last sample" : "lit before the last sample");
        TouchRig t;
        t.m().Bout.Weapon = weapon::Foil;
        t.m().Clock.ClockHalted = false;
        t.m().Clock.RemainingMs = 123456;
        // The non-combat bar is given a width of 40, so the zeroing done when a light halts the
        // clock can be seen.
        t.board(ctl::shpNonCombat).setWidth(40);
        if (lastSample)
            t.batch({{8, 16, 28}});
        else
            t.batch({{8, 16, 28}, {4, 16, 1}});
        EXPECT_TRUE(t.m().Lights.LeftValidLit);
        EXPECT_EQ(t.called("StartStopClock"), !lastSample);
        if (!lastSample) {
            // Order within the report: the event, the sound, the lights packet, the repeater, the
            // replay link, and the clock stop last. RemainingAtLastTouch keeps RemainingMs as it
            // stood when the light came on.
            EXPECT_EQ(t.callsPlain(), (Strings{"event", "sound 1", "packet 3 1", "repeater", "replay 1", "StartStopClock"}));
            EXPECT_EQ(t.m().Clock.RemainingAtLastTouch, 123456);
            EXPECT_EQ(t.board(ctl::shpNonCombat).width(), 0);
        }
        t.calls.clear();
        t.batch({{4, 16, 1}});
        // In both cases, the next report's only calls other than events are a single
        // StartStopClock.
        EXPECT_EQ(t.callsWithoutEvents(), (Strings{"StartStopClock"}));
    }
}

TEST(EndOfReport, TheRepeatersAndTheReplayLinkHearOfALightChangeOncePerReport) {
    TouchRig t;
    t.m().Bout.Weapon = weapon::Epee;
    // Forty epee samples with no lines closed change no light, so nothing is called.
    t.batch({{0, 0, 40}});
    EXPECT_TRUE(t.calls.empty());
    // The left lamp lights first and the right lamp later in the same report. Even so, the
    // repeater and the replay link each hear once, at the end of the report.
    t.batch({{2, 0, 10}, {2, 8, 10}, {0, 0, 10}});
    EXPECT_EQ(t.countOf("repeater"), 1);
    EXPECT_EQ(t.countOf("replay 1"), 1);
    EXPECT_EQ(t.m().Touch.RepeaterLightState, 1 + 8);
    t.calls.clear();
    t.batch({{0, 0, 40}});
    EXPECT_TRUE(t.calls.empty());
}

TEST(EndOfReport, CountersThatGrewTooLargeAreClearedBeforeTheyOverflow) {
    TouchRig t;
    t.m().Bout.Weapon = weapon::Foil;
    t.m().Touch.Signal.RightBellRun = 2147475000 - 1;
    t.m().Touch.Signal.LeftBellRun = 2147475000 - 3;
    // The right point on the left guard, the left point on the right guard.
    t.batch({{16, 4, 2}});
    EXPECT_EQ(t.m().Touch.Signal.RightBellRun, 0);
    EXPECT_EQ(t.m().Touch.Signal.LeftBellRun, 2147475000 - 1);
}

TEST(EndOfReport, AnObserverSeesEverySampleOnceWithItsEffectsDone) {
    TouchRig t;
    t.m().Bout.Weapon = weapon::Foil;
    std::vector<std::pair<uint32_t, bool>> seen;
    // The observer records the sample clock and the left lamp, so the test can see when each
    // sample's effects are already done.
    t.m().sampleObserver = [&] { seen.emplace_back(t.m().TimeBase.SampleClock, t.m().Lights.LeftValidLit); };
    const uint32_t start = t.m().TimeBase.SampleClock;
    t.batch({{8, 16, 28}, {4, 16, 2}});
    ASSERT_EQ(seen.size(), 30u);
    // Each of the 30 samples is seen once, and in order, with the clock already advanced for that
    // sample.
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i].first, start + i + 1);
    // Index 26 is the 27th contact sample, still dark. Index 27 is the 28th, which reaches the
    // contact time and is lit when observed.
    EXPECT_FALSE(seen[26].second);
    EXPECT_TRUE(seen[27].second);
}

TEST(EndOfReport, SampleListsShorterThanTheReportEndTheBatchThere) {
    TouchRig t;
    t.m().Bout.Weapon = weapon::Foil;
    const uint32_t clock = t.m().TimeBase.SampleClock;
    // The batch has three left bytes and five right bytes. Analysis stops after the shorter list,
    // so the clock moves by 3 and the foil run is 3.
    t.m().box().putBatch({31, std::vector<uint8_t>(3, 8), std::vector<uint8_t>(5, 16)});
    t.m().AnalyseSamples();
    EXPECT_EQ(t.m().TimeBase.SampleClock, clock + 3);
    EXPECT_EQ(t.m().Touch.Signal.LeftFoilRun, 3);
}

}  // namespace
}  // namespace qor::test
