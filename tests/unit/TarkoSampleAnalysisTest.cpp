// Tarko2's sample analysis in its three games: contact runs and their flicks, the off-target
// halt, the self-start gestures, the held contacts with the blocking lamps and the score gestures,
// the lamp mask, and the sample clock's wrap.
#include "tests/unit/TarkoEngineRig.h"

namespace qor::test {
namespace {

using Strings = std::vector<std::string>;

// The flick indicators: 0 left valid, 1 left off-target, 2 right off-target, 3 right valid.
constexpr const char* kFlickLabels[4] = {ctl::lblFlickLtOn, ctl::lblFlickLtOff, ctl::lblFlickRtOff, ctl::lblFlickRtOn};
// Held in the same index order as kFlickLabels, so one indicator index picks both the caption
// label and the picture control of that indicator.
constexpr const char* kFlickImages[4] = {ctl::imgFlickLeftValid, ctl::imgFlickLeftOT, ctl::imgFlickRightOT,
                                         ctl::imgFlickRightValid};

// The indicator a too short touch of a side shows on: the valid ones in the foil games, the
// off-target ones in Morvex.
int touchIndicator(const GameBytes& g, int side) {
    // In Morvex side 0 maps to indicator 1 and any other side to indicator 2; the foil games below
    // map side 0 to 0 and the rest to 3.
    if (g.game == tarko::game::GameMorvex) return side == 0 ? 1 : 2;
    return side == 0 ? 0 : 3;
}

// Captions come back in indicator order 0 to 3, so a test can compare them with a four-slot vector
// in which only the expected indicator holds text.
std::vector<QString> flickCaptions(TarkoEngineRig& t) {
    std::vector<QString> out;
    for (const char* label : kFlickLabels) out.push_back(t.board(label).caption());
    return out;
}

// Side 0 reads the left valid lamp and any other value reads the right one.
bool lit(TarkoEngineRig& t, int side) { return side == 0 ? t.m().Lights.LeftValidLit : t.m().Lights.RightValidLit; }

// ---- runs and flicks -----------------------------------------------------------------------------

TEST(TarkoSampleAnalysis, ATouchOfExactlyTheHitTimeRegistersAndOneSampleLessIsAFlickOfRunHalfMs) {
    for (const GameBytes& g : kGames) {
        for (int side = 0; side < 2; ++side) {
            SCOPED_TRACE(std::string(g.name) + (side == 0 ? " left" : " right"));
            TarkoEngineRig t(g);
            // Two samples make one millisecond here, so hit is the hit time in samples. With a
            // hitMs of 14, for example, hit is 28 and a 27-sample contact shows 27 / 2 = 13.
            const int hit = 2 * g.hitMs;
            const int indicator = touchIndicator(g, side);

            // The rest before the contact starts a fresh run, and the rest after it ends the run,
            // which is when the flick is reported.
            t.batch({restOf(10), touchOf(g, side, hit - 1), restOf(5)});
            EXPECT_FALSE(lit(t, 0) || lit(t, 1));
            std::vector<QString> expected(4);
            // Integer division truncates the odd sample count, so a run of hit - 1 samples shows
            // (hit - 1) / 2 whole milliseconds.
            expected[size_t(indicator)] = QString::number((hit - 1) / 2);
            // Morvex's tips show on the off-target indicators, never on the valid ones.
            EXPECT_EQ(flickCaptions(t), expected);
            // Indicators 0 and 3 carry the on-target picture and 1 and 2 the off-target one.
            // Pixmaps are compared by cacheKey because they are compared by identity, not by
            // pixels.
            const QPixmap& shown = indicator == 0 || indicator == 3 ? t.m().Pictures.PicFlickOnTgt
                                                                    : t.m().Pictures.PicFlickOffTgt;
            EXPECT_EQ(t.board(kFlickImages[indicator]).picture().cacheKey(), shown.cacheKey());
            // A flick is silent: neither hit sound has been played.
            EXPECT_FALSE(t.called("sound 1") || t.called("sound 2"));

            // The same contact one sample longer is a touch; it goes on growing without a second one.
            t.batch({touchOf(g, side, hit)});
            // Extending the same contact by one sample brings its run to exactly hit samples,
            // which lights this side's valid lamp.
            EXPECT_TRUE(lit(t, side));
            EXPECT_FALSE(lit(t, 1 - side));
            // Fifty more samples continue the same run, so the side's hit sound is still counted
            // only once.
            t.batch({touchOf(g, side, 50), restOf(5)});
            EXPECT_EQ(t.countOf(side == 0 ? "sound 1" : "sound 2"), 1);
            // Registering the touch neither rewrites nor clears the flick caption left by the
            // earlier short run.
            EXPECT_EQ(flickCaptions(t), expected);
        }
    }
}

TEST(TarkoSampleAnalysis, ContactsOfOneToThreeSamplesShowNothingAndFourShowTwoMs) {
    for (const GameBytes& g : kGames) {
        SCOPED_TRACE(g.name);
        TarkoEngineRig t(g);
        struct Contact {
            const char* name;
            Samples samples;
            int indicator;
        };
        // Each contact starts with a count of 0; the loop below sets the count before each batch.
        std::vector<Contact> contacts = {{"left touch", touchOf(g, 0, 0), touchIndicator(g, 0)},
                                         {"right touch", touchOf(g, 1, 0), touchIndicator(g, 1)}};
        // Only the foil games also check off-target contacts; in Morvex the tips already show on
        // indicators 1 and 2 through touchIndicator.
        if (g.game != tarko::game::GameMorvex) {
            contacts.push_back({"left off-target", offTargetOf(0, 0), 1});
            contacts.push_back({"right off-target", offTargetOf(1, 0), 2});
        }
        for (Contact& c : contacts) {
            SCOPED_TRACE(c.name);
            // Each length from 1 to 3 samples is followed by two rest samples, so it ends as its
            // own run. Each one leaves the caption empty.
            for (int n = 1; n <= 3; ++n) {
                c.samples.count = n;
                t.batch({c.samples, restOf(2)});
                EXPECT_EQ(t.board(kFlickLabels[c.indicator]).caption(), QString()) << n << " samples";
            }
            // Four samples is the shortest run that shows anything: 4 / 2 gives the caption "2".
            c.samples.count = 4;
            t.batch({c.samples, restOf(2)});
            EXPECT_EQ(t.board(kFlickLabels[c.indicator]).caption(), QStringLiteral("2"));
        }
        // None of these short contacts lights a valid lamp or an off-target lamp.
        EXPECT_FALSE(lit(t, 0) || lit(t, 1));
        EXPECT_FALSE(t.m().Lights.LeftOffTargetLit || t.m().Lights.RightOffTargetLit);
    }
}

TEST(TarkoSampleAnalysis, AFlickWaitsForItsIndicatorToClearAfter3000MsButItsRunEndsAllTheSame) {
    for (const GameBytes& g : kGames) {
        SCOPED_TRACE(g.name);
        TarkoEngineRig t(g);
        const int indicator = touchIndicator(g, 0);
        const char* label = kFlickLabels[indicator];
        // Each contact is two samples short of a hit. Joined across the one-sample rest, the two
        // would add up to 4 x hitMs - 4 samples, which is at least a hit for any hitMs of 2 or
        // more.
        const int almost = 2 * g.hitMs - 2;

        // Ten samples give the caption "5", which must stay up while the following contacts
        // happen.
        t.batch({touchOf(g, 0, 10), restOf(2)});
        EXPECT_EQ(t.board(label).caption(), QStringLiteral("5"));
        t.serveAfter(0);  // the indicator's timer starts

        // Two short contacts while it shows: neither is shown, and neither carries its run over
        // into the next (together they would be a touch).
        t.batch({touchOf(g, 0, almost), restOf(1), touchOf(g, 0, almost), restOf(2)});
        EXPECT_EQ(t.board(label).caption(), QStringLiteral("5"));
        EXPECT_FALSE(lit(t, 0));

        // At 3000 ms the caption still shows; it clears only once the timer passes that mark.
        t.serveAfter(3000);
        EXPECT_EQ(t.board(label).caption(), QStringLiteral("5"));
        // The call log is emptied so that the check below sees only what the clearing itself does.
        t.calls.clear();
        t.serveAfter(1);
        EXPECT_EQ(t.board(label).caption(), QString());
        EXPECT_EQ(t.board(kFlickImages[indicator]).picture().cacheKey(), t.m().Pictures.PicNoFlick.cacheKey());
        // Clearing the indicator makes exactly one call, an "event", and plays no sound.
        EXPECT_EQ(t.callsPlain(), Strings{"event"});

        // Once the indicator is clear, the next flick shows again: 12 samples give "6".
        t.batch({touchOf(g, 0, 12), restOf(2)});
        EXPECT_EQ(t.board(label).caption(), QStringLiteral("6"));
    }
}

// ---- the off-target halt ---------------------------------------------------------------------

TEST(TarkoSampleAnalysis, AHeldOffTargetContactHaltsARunningClockOncePastTwiceOTAutoHalt) {
    // Only the foil games have the off-target halt; Morvex is checked separately at the end.
    for (const GameBytes& g : kFoilGames) {
        for (int side = 0; side < 2; ++side) {
            SCOPED_TRACE(std::string(g.name) + (side == 0 ? " left" : " right"));
            TarkoEngineRig t(g);
            t.startClock();
            // A contact held for exactly twice 1500 samples does not halt the clock; one more
            // sample in the same contact does.
            t.batch({offTargetOf(side, 2 * 1500)});
            EXPECT_EQ(t.countOf("StartStopClock"), 0);
            EXPECT_FALSE(t.m().Clock.ClockHalted);
            t.batch({offTargetOf(side, 1)});
            EXPECT_EQ(t.countOf("StartStopClock"), 1);
            EXPECT_TRUE(t.m().Clock.ClockHalted);
            // Holding on after the halt calls StartStopClock no second time.
            t.batch({offTargetOf(side, 200)});
            EXPECT_EQ(t.countOf("StartStopClock"), 1);

            // With the clock halted a held contact asks nothing.
            TarkoEngineRig halted(g);
            // This rig's clock was never started, so even a 4000-sample hold calls nothing.
            halted.batch({offTargetOf(side, 4000)});
            EXPECT_EQ(halted.countOf("StartStopClock"), 0);
        }
    }
    // Morvex has no such halt: a tip held while no touch can register leaves the clock running.
    TarkoEngineRig morvex(kMorvexBytes);
    morvex.startClock();
    // With scoring disarmed no touch can register, so both tips held for 4000 samples test only
    // the halt path.
    morvex.m().Modes.ScoringDisarmed = true;
    morvex.batch({touchOf(kMorvexBytes, 0, 4000), touchOf(kMorvexBytes, 1, 4000)});
    EXPECT_EQ(morvex.countOf("StartStopClock"), 0);
}

TEST(TarkoSampleAnalysis, TheOffTargetHaltFollowsTheParameter) {
    TarkoEngineRig t(kZelvanBytes);
    // Lowering the parameter to 200 moves the threshold to 400 samples: 400 samples leave the
    // clock running and the 401st sample halts it.
    t.m().Games.OTAutoHalt = 200;
    t.startClock();
    t.batch({offTargetOf(0, 400)});
    EXPECT_EQ(t.countOf("StartStopClock"), 0);
    t.batch({offTargetOf(0, 1)});
    EXPECT_EQ(t.countOf("StartStopClock"), 1);
}

// ---- gestures ----------------------------------------------------------------------------------

void expectDigits(TarkoEngineRig& t, int colour) {
    // All three clock digit labels (minutes, colon, seconds) must carry the given colour.
    for (const char* digits : {ctl::lblMins, ctl::lblColon, ctl::lblSecs})
        EXPECT_EQ(t.board(digits).foreColor(), colour) << digits;
}

TEST(TarkoSampleAnalysis, CrossedBladesHeldOver400MsArmTheAutomaticStartWhichPressesEnterOnce) {
    for (const GameBytes& g : kGames) {
        SCOPED_TRACE(g.name);
        TarkoEngineRig t(g);
        t.m().Modes.SelfStart = true;
        // Start delays of reset delay + 1000 + r x 1500 ms, halves to even: 4187.5 and 4562.5.
        t.rig.fake.random.values = {0.125, 0.375};
        const Samples crossed{kCrossedLeft, kCrossedRight, 1};

        // The hold is timed on the fake millisecond clock from the last uncrossed sample. Exactly
        // 400 ms of crossing does not arm; 401 ms does.
        t.batch({restOf(1)});
        t.rig.fake.clock.advance(400);
        t.batch({crossed});
        EXPECT_FALSE(t.m().Modes.SelfStartArmed);
        t.rig.fake.clock.advance(1);
        t.batch({crossed});
        EXPECT_TRUE(t.m().Modes.SelfStartArmed);
        // Arming both sets the flag and starts the StartSequence timer with the drawn delay; the
        // clock digits turn blue.
        EXPECT_TRUE(t.m().Timers.StartSequence.Armed);
        EXPECT_EQ(t.m().Timers.StartSequence.Duration, 4188);
        expectDigits(t, colour::Blue);
        // Armed once: crossed blades held on draw no new delay.
        t.rig.fake.clock.advance(1000);
        // Crossed blades held on draw no second random value, so the duration stays at 4188.
        t.batch({crossed});
        EXPECT_EQ(t.m().Timers.StartSequence.Duration, 4188);

        t.serveAfter(0);
        // Enter (key code 13) is not sent at 4188 ms, only one millisecond later. It is sent once,
        // the flag disarms, and further time sends nothing.
        t.serveAfter(4188);
        EXPECT_FALSE(t.called("SendKey 13"));
        t.serveAfter(1);
        EXPECT_EQ(t.countOf("SendKey 13"), 1);
        EXPECT_FALSE(t.m().Modes.SelfStartArmed);
        t.serveAfter(10000);
        EXPECT_EQ(t.countOf("SendKey 13"), 1);

        // A later gesture arms it again.
        t.batch({restOf(1)});
        t.rig.fake.clock.advance(401);
        t.batch({crossed});
        EXPECT_TRUE(t.m().Modes.SelfStartArmed);
        EXPECT_EQ(t.m().Timers.StartSequence.Duration, 4562);
    }
}

TEST(TarkoSampleAnalysis, CrossedBladesArmNothingWithoutSelfStartOrWhileTheClockRuns) {
    TarkoEngineRig off(kZelvanBytes);
    off.batch({restOf(1)});
    off.rig.fake.clock.advance(2000);
    // Without SelfStart, a crossing held for 2000 ms arms nothing.
    off.batch({{kCrossedLeft, kCrossedRight, 1}});
    EXPECT_FALSE(off.m().Modes.SelfStartArmed);

    TarkoEngineRig running(kZelvanBytes);
    running.m().Modes.SelfStart = true;
    // With SelfStart on but the clock running, the gesture is ignored as well.
    running.startClock();
    running.batch({restOf(1)});
    running.rig.fake.clock.advance(2000);
    running.batch({{kCrossedLeft, kCrossedRight, 1}});
    EXPECT_FALSE(running.m().Modes.SelfStartArmed);
}

TEST(TarkoSampleAnalysis, BladesAlreadyCrossedWhenTheClockHaltsCountFromTheLastWatchedUncrossedSample) {
    TarkoEngineRig t(kTarkoBytes);
    t.m().Modes.SelfStart = true;
    t.batch({restOf(1)});
    t.startClock();
    t.rig.fake.clock.advance(1000);
    // The blades are already crossed during the running clock's last 10 samples. After the halt,
    // the 10 ms wait is counted from the rest sample 1010 ms earlier, so the 400 ms limit is
    // already past.
    t.batch({{kCrossedLeft, kCrossedRight, 10}});
    t.clock.StartStopClock();
    t.rig.fake.clock.advance(10);
    t.batch({{kCrossedLeft, kCrossedRight, 1}});
    EXPECT_TRUE(t.m().Modes.SelfStartArmed);
}

TEST(TarkoSampleAnalysis, TheLameGestureArmsInTheFoilGamesOnlyWhileAHaltedTouchIsPending) {
    const Samples lame{kLameLeft, kLameRight, 1};
    for (const GameBytes& g : kGames) {
        SCOPED_TRACE(g.name);
        const bool foil = g.game != tarko::game::GameMorvex;
        {
            TarkoEngineRig t(g);
            t.m().Modes.SelfStart = true;
            // A contact of hit samples followed by rest registers a touch and leaves it pending
            // acknowledgement, which the lame gesture needs.
            t.batch({touchOf(g, 0, 2 * g.hitMs), restOf(2)});
            ASSERT_TRUE(t.m().Modes.AckPending);
            t.batch({lame});
            EXPECT_EQ(t.m().Modes.SelfStartArmed, foil);
            if (foil) {
                // The lame gesture arms a fixed 4500 ms delay, with no random part.
                EXPECT_EQ(t.m().Timers.StartSequence.Duration, 3000 + 1500);
                expectDigits(t, colour::Blue);
            }
        }
        {
            // No touch pending: nothing.
            TarkoEngineRig t(g);
            t.m().Modes.SelfStart = true;
            // With no touch pending, repeating the gesture after a rest still arms nothing.
            t.batch({lame, restOf(1), lame});
            EXPECT_FALSE(t.m().Modes.SelfStartArmed);
        }
    }
}

TEST(TarkoSampleAnalysis, AZelvanBlockingContactHeldOver3000SamplesGivesTheOpponentOnePointPerHold) {
    struct Case {
        const GameBytes& game;
        bool selfStart;
        bool running;
        bool scores;
    };
    // Only Zelvan with self-start on and the clock halted scores; the other rows turn off one of
    // those three conditions.
    const Case cases[] = {{kZelvanBytes, true, false, true},
                          {kZelvanBytes, false, false, false},
                          {kZelvanBytes, true, true, false},
                          {kTarkoBytes, true, false, false},
                          {kMorvexBytes, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game.name) + (c.selfStart ? " self-start" : "") + (c.running ? " running" : ""));
        TarkoEngineRig t(c.game);
        t.m().Modes.SelfStart = c.selfStart;
        if (c.running) t.startClock();
        // 3000 samples of left blocking give nothing; the 3001st sample gives the right fencer one
        // point.
        t.batch({{kLeftBlocking, kRestRight, 3000}});
        EXPECT_EQ(t.countOf("ScoreRightUp"), 0);
        t.batch({{kLeftBlocking, kRestRight, 1}});
        EXPECT_EQ(t.countOf("ScoreRightUp"), c.scores ? 1 : 0);
        // Holding on for 500 more samples does not add a second point for the same hold.
        t.batch({{kLeftBlocking, kRestRight, 500}});
        EXPECT_EQ(t.countOf("ScoreRightUp"), c.scores ? 1 : 0);
        // Released and held again: another point.
        t.batch({restOf(1), {kLeftBlocking, kRestRight, 3001}});
        EXPECT_EQ(t.countOf("ScoreRightUp"), c.scores ? 2 : 0);
        t.batch({restOf(1), {kRestLeft, kRightBlocking, 3001}});
        EXPECT_EQ(t.countOf("ScoreLeftUp"), c.scores ? 1 : 0);
    }
}

TEST(TarkoSampleAnalysis, TheZelvanPointGestureWaitsUntilBothBlockingContactsAreShortAgain) {
    TarkoEngineRig t(kZelvanBytes);
    t.m().Modes.SelfStart = true;
    // Both held: one point, the left's.
    const auto scored = [&] {
        Strings out;
        for (const std::string& c : t.calls)
            if (c.rfind("Score", 0) == 0) out.push_back(c);
        return out;
    };
    // With both sides blocking for 3001 samples, only the left's hold produces a point, for the
    // right fencer.
    t.batch({{kLeftBlocking, kRightBlocking, 3001}});
    EXPECT_EQ(scored(), Strings{"ScoreRightUp"});
    // The left lets go and holds again while the right holds on: nothing new.
    t.calls.clear();
    // Re-holding the left while the right never lets go does not re-arm the gesture.
    t.batch({{kRestLeft, kRightBlocking, 1}, {kLeftBlocking, kRightBlocking, 3001}});
    EXPECT_TRUE(scored().empty());
    // Both let go: the next hold counts again.
    t.batch({restOf(1), {kLeftBlocking, kRestRight, 3001}});
    EXPECT_EQ(scored(), Strings{"ScoreRightUp"});
}

TEST(TarkoSampleAnalysis, TheTipOnTheGuardOver100SamplesTakesBackOneOwnPointInZelvanAndMorvex) {
    for (const GameBytes& g : kGames) {
        SCOPED_TRACE(g.name);
        // The guard press takes a point back in Zelvan and Morvex but not in Tarko!.
        const bool acts = g.game != tarko::game::GameTarko;
        TarkoEngineRig t(g);
        t.m().Modes.SelfStart = true;
        t.setScores(2, 2);
        // The sample template is kept with count 0; press supplies the count for each batch.
        const Samples right{kRestLeft, kRightOnGuard, 0};
        auto press = [&](int n) { t.batch({{right.left, right.right, n}}); };

        // 100 samples take nothing; the 101st in the same press calls ScoreRightDown once, and a
        // further 300 samples add nothing.
        press(100);
        EXPECT_EQ(t.countOf("ScoreRightDown"), 0);
        press(1);
        EXPECT_EQ(t.countOf("ScoreRightDown"), acts ? 1 : 0);
        press(300);
        EXPECT_EQ(t.countOf("ScoreRightDown"), acts ? 1 : 0);
        // After a release, a left guard press of 101 samples takes the left's point, leaving the
        // scores at 1:1.
        t.batch({restOf(1), {kLeftOnGuard, kRestRight, 101}});
        EXPECT_EQ(t.countOf("ScoreLeftDown"), acts ? 1 : 0);
        EXPECT_EQ(t.shownScores(), acts ? "1:1" : "2:2");
        if (!acts) continue;

        // At 0 nothing is taken, but the press latches all the same until it ends.
        t.setScores(0, 0);
        t.batch({restOf(1)});
        // At 0 the 101-sample press makes no call, yet it latches: after the right score is set to
        // 3, continuing that press for 200 samples still takes nothing.
        press(101);
        EXPECT_EQ(t.countOf("ScoreRightDown"), 1);
        t.setScores(0, 3);
        press(200);
        EXPECT_EQ(t.countOf("ScoreRightDown"), 1);
        // Only a release and a fresh 101-sample press take a point, from 3 down to 2.
        t.batch({restOf(1)});
        press(101);
        EXPECT_EQ(t.countOf("ScoreRightDown"), 2);
        EXPECT_EQ(t.shownScores(), "0:2");
    }
}

TEST(TarkoSampleAnalysis, TheScoreDownGestureWaitsWhileATouchIsLitOrWithoutSelfStart) {
    for (const GameBytes& g : {kZelvanBytes, kMorvexBytes}) {
        SCOPED_TRACE(g.name);
        TarkoEngineRig lit(g);
        lit.m().Modes.SelfStart = true;
        lit.setScores(2, 2);
        // A registered left touch keeps its valid lamp lit while the right presses the guard for
        // 300 samples, and no point is taken.
        lit.batch({touchOf(g, 0, 2 * g.hitMs), restOf(2), {kRestLeft, kRightOnGuard, 300}});
        ASSERT_TRUE(lit.m().Lights.LeftValidLit);
        EXPECT_EQ(lit.countOf("ScoreRightDown"), 0);

        TarkoEngineRig off(g);
        off.setScores(2, 2);
        // Without SelfStart, a guard press of the same length takes nothing either.
        off.batch({{kRestLeft, kRightOnGuard, 300}});
        EXPECT_EQ(off.countOf("ScoreRightDown"), 0);
    }
}

// ---- blocking lamps, blade contact and the lamp mask -------------------------------------------

TEST(TarkoSampleAnalysis, ABlockingContactLightsItsLampAfter100SamplesInEveryGameAndRelightsEvery500Ms) {
    for (const GameBytes& g : kGames) {
        for (int side = 0; side < 2; ++side) {
            SCOPED_TRACE(std::string(g.name) + (side == 0 ? " left" : " right"));
            TarkoEngineRig t(g);
            // The blocking byte goes on the tested side and the rest byte on the other.
            const uint8_t l = side == 0 ? kLeftBlocking : kRestLeft, r = side == 0 ? kRestRight : kRightBlocking;
            const char* lamp = side == 0 ? ctl::shpLeft_Blocking : ctl::shpRight_Blocking;
            auto isLit = [&] { return side == 0 ? t.m().Lights.LeftBlockingLit : t.m().Lights.RightBlockingLit; };

            // 100 samples of blocking light nothing and make no calls at all.
            t.batch({{l, r, 100}});
            EXPECT_FALSE(isLit());
            EXPECT_TRUE(t.calls.empty());
            // The 101st sample lights the lamp, and its fill colour is checked by raw value.
            t.batch({{l, r, 1}});
            EXPECT_TRUE(isLit());
            EXPECT_EQ(t.board(lamp).fillColor(), 0xC0C8);
            // The lamp's event, then the repeaters at the end of the report.
            EXPECT_EQ(t.callsPlain(), (Strings{"event", "repeater"}));

            t.calls.clear();
            // While the lamp is lit, further samples of the same hold make no calls.
            t.batch({{l, r, 400}});
            EXPECT_TRUE(t.calls.empty());
            // The lamp's timer keeps it lit for 500 ms and darkens it one millisecond later with a
            // single "event".
            t.serveAfter(0);
            t.serveAfter(500);
            EXPECT_TRUE(isLit());
            t.serveAfter(1);
            EXPECT_FALSE(isLit());
            EXPECT_EQ(t.board(lamp).fillColor(), colour::BlockingOff);
            EXPECT_EQ(t.callsPlain(), Strings{"event"});

            // Still held: the next sample lights it again. The repeaters saw it lit and still do.
            t.calls.clear();
            // A hold still under way relights the lamp on its next sample. Only the lamp's event
            // is called, because the repeaters already show it lit.
            t.batch({{l, r, 1}});
            EXPECT_TRUE(isLit());
            EXPECT_EQ(t.callsPlain(), Strings{"event"});
            // Released: it goes dark when its timer runs out, and the repeaters follow.
            t.batch({restOf(10)});
            t.serveAfter(0);
            t.serveAfter(501);
            t.calls.clear();
            t.batch({restOf(1)});
            EXPECT_EQ(t.callsPlain(), Strings{"repeater"});
        }
    }
}

TEST(TarkoSampleAnalysis, TheRepeatersAreUpdatedOnlyWhenTheLampMaskChanges) {
    TarkoEngineRig t(kTarkoBytes);
    // Fifty rest samples leave the mask unchanged, so the repeaters are never called.
    t.batch({restOf(50)});
    EXPECT_FALSE(t.called("repeater"));
    // A 28-sample touch lights a lamp and the mask changes once; ten more rest samples leave it as
    // it is.
    t.batch({touchOf(kTarkoBytes, 0, 28), restOf(10)});
    EXPECT_EQ(t.countOf("repeater"), 1);
    t.batch({restOf(10)});
    EXPECT_EQ(t.countOf("repeater"), 1);
    // The opponent's reply within the double window: the mask changes again.
    t.batch({touchOf(kTarkoBytes, 1, 28), restOf(10)});
    EXPECT_EQ(t.countOf("repeater"), 2);
    // Here the left valid lamp contributes 1 and the right valid lamp 8.
    EXPECT_EQ(t.m().Touch.LampMask, 1 + 8);
    // Both blocking lamps add 16 and 32.
    t.batch({{kLeftBlocking, kRightBlocking, 101}});
    EXPECT_EQ(t.m().Touch.LampMask, 1 + 8 + 16 + 32);
    EXPECT_EQ(t.countOf("repeater"), 3);
    // The light reset updates them itself and clears the mask; the blocking lamps go dark with
    // it, so the next report finds no change.
    t.batch({restOf(1)});
    t.calls.clear();
    t.serveAfter(0);
    // The light reset fires 1501 ms after the timer starts. It updates the repeaters itself once,
    // and the next report sees no further change.
    t.serveAfter(1501);
    EXPECT_EQ(t.m().Touch.LampMask, 0);
    EXPECT_FALSE(t.m().Lights.LeftBlockingLit || t.m().Lights.RightBlockingLit);
    EXPECT_EQ(t.countOf("repeater"), 1);
    t.batch({restOf(1)});
    EXPECT_EQ(t.countOf("repeater"), 1);
}

TEST(TarkoSampleAnalysis, BladeContactSoundsOncePerContactInTheFoilGamesWithOffTargetSoundsTicked) {
    struct Case {
        const GameBytes& game;
        bool ticked;
        int sounds;
    };
    // Sounds are expected only in Tarko! and Zelvan, and only with the box ticked; Morvex stays
    // silent even when it is ticked.
    const Case cases[] = {{kTarkoBytes, true, 2}, {kZelvanBytes, true, 2}, {kZelvanBytes, false, 0}, {kMorvexBytes, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game.name) + (c.ticked ? " ticked" : " unticked"));
        TarkoEngineRig t(c.game);
        // The log is cleared after ticking the box, so only the contacts' own sounds are counted.
        t.board(ctl::chkOffTargetSounds).setValue(c.ticked ? 1 : 0);
        t.calls.clear();
        const Samples guards{kLeftOnGuard, kRightOnGuard, 20};
        // The one rest sample splits the guard contact into two separate contacts, so a sounding
        // game plays "sound 0" twice.
        t.batch({guards, restOf(1), guards});
        EXPECT_EQ(t.countOf("sound 0"), c.sounds);
    }
}

// ---- the sample clock --------------------------------------------------------------------------

TEST(TarkoSampleAnalysis, TheSampleClockWrapMovesTheRunningClockAndTheTouchStampsWithIt) {
    TarkoEngineRig t(kTarkoBytes);
    // Advances the sample clock by exactly the difference needed to land on 1999999900.
    t.m().advanceSampleClock(int64_t(1999999900) - t.m().TimeBase.SampleClock);
    ASSERT_EQ(t.m().TimeBase.SampleClock, 1999999900u);
    t.startClock(180000);

    // A touch before the wrap and the opponent's reply after it, 178 samples later: a double.
    t.batch({touchOf(kTarkoBytes, 0, 28), restOf(150), touchOf(kTarkoBytes, 1, 28)});
    EXPECT_EQ(t.m().TimeBase.SampleClock, 106u);
    EXPECT_TRUE(t.m().Lights.RightValidLit);
    // The gap of 28 + 150 = 178 samples is measured across the wrap without going negative.
    EXPECT_EQ(t.m().Touch.TouchGapSamples, 178);
    EXPECT_EQ(t.m().Touch.SecondTouchSamples, 106);

    // The clock ran 206 samples: 103 ms.
    t.m().ClockTick();
    EXPECT_EQ(t.m().Clock.RemainingMs, 180000 - 103);
}

TEST(TarkoSampleAnalysis, WithoutABoxNothingIsAnalysed) {
    TarkoEngineRig t(kZelvanBytes);
    // With the box marked absent, the batch advances no sample clock, lights no lamps and makes no
    // calls.
    t.m().box().setPresent(false);
    const uint32_t before = t.m().TimeBase.SampleClock;
    t.batch({touchOf(kZelvanBytes, 0, 100), {kLeftBlocking, kRestRight, 300}});
    EXPECT_EQ(t.m().TimeBase.SampleClock, before);
    EXPECT_FALSE(t.m().Lights.LeftValidLit || t.m().Lights.LeftBlockingLit);
    EXPECT_TRUE(t.calls.empty());
}

}  // namespace
}  // namespace qor::test
