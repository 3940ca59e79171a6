// The light reset after a touch, the automatic epee score, and the flick indicators.
#include "engine/Controls.h"
#include "tests/unit/TouchRig.h"

#include <optional>

namespace qor::test {
namespace {

using Strings = std::vector<std::string>;

// The reset delay is measured from the first light and pushed back by the gap to the second. Here
// that is 3000 + 34 = 3034 ms, so the light is still on at 3034 ms and goes out one millisecond
// later. Scoring then stays disarmed for a further 100 ms.
TEST(LightReset, TheLightsGoOutResetDelayAfterTheTouchAndScoringReArms100MsLater) {
    TouchRig t;
    t.m().Bout.Weapon = weapon::Foil;
    t.batch({{8, 16, 28}, {4, 16, 40}});
    t.serveAfter(0);
    t.batch({{4, 0, 28}, {4, 16, 2}});  // an off-target light 34 ms after the valid one
    ASSERT_TRUE(t.m().Lights.LeftValidLit && t.m().Lights.RightOffTargetLit);
    t.serveAfter(3000 + 34);  // the double pushed the reset back by the gap
    EXPECT_TRUE(t.m().Lights.LeftValidLit);
    // The log is cleared so that the exact-list check below sees only the calls the reset itself
    // makes.
    t.calls.clear();
    t.serveAfter(1);

    EXPECT_FALSE(t.m().Lights.LeftValidLit || t.m().Lights.RightValidLit || t.m().Lights.LeftOffTargetLit ||
                 t.m().Lights.RightOffTargetLit);
    EXPECT_FALSE(t.m().Lights.AnyLightLit);
    EXPECT_EQ(t.m().Touch.FirstTouchSample, 0);
    EXPECT_EQ(t.m().Touch.SecondTouchSample, 0);
    EXPECT_EQ(t.m().Touch.TouchGapSamples, 0);
    EXPECT_EQ(t.m().Touch.RepeaterLightState, 0);
    EXPECT_FALSE(t.m().Touch.TouchWhileHalted);
    // callsPlain is compared as a whole list, so the reset must make exactly these calls in this
    // order. An extra, missing or reordered call fails.
    EXPECT_EQ(t.callsPlain(), (Strings{"stop 1", "stop 2", "event", "repeater", "packet 3 254"}));
    // Each large and small touch image and off-target image is paired with the "no light" picture
    // it must show after the reset. Cache keys are compared, so the image must hold that very
    // pixmap, not merely a similar-looking one.
    const std::pair<const char*, const QPixmap*> off[] = {
        {ctl::imgTouchLeft, &t.m().Pictures.PicNoTchLt},   {ctl::imgTchLtSm, &t.m().Pictures.PicNoTchLt},
        {ctl::imgOffTgtLtSm, &t.m().Pictures.PicNoOffTgt}, {ctl::imgOffTgtRtSm, &t.m().Pictures.PicNoOffTgt},
        {ctl::imgTouchRight, &t.m().Pictures.PicNoTchRt},  {ctl::imgTchRtSm, &t.m().Pictures.PicNoTchRt},
    };
    // Streaming the image name tags any failing row with the control that is wrong.
    for (const auto& [image, picture] : off) EXPECT_EQ(t.board(image).picture().cacheKey(), picture->cacheKey()) << image;

    // Scoring stays disarmed for 100 ms, so a contact now does not light.
    EXPECT_TRUE(t.m().Modes.ScoringDisarmed);
    // This contact arrives inside the 100 ms disarmed window, so it must not light anything.
    t.batch({{8, 16, 30}});
    EXPECT_FALSE(t.m().Lights.LeftValidLit);
    // The window ends strictly after 100 ms: at exactly 100 ms scoring is still disarmed, and at
    // 101 ms it re-arms.
    t.serveAfter(100);
    EXPECT_TRUE(t.m().Modes.ScoringDisarmed);
    t.serveAfter(1);
    EXPECT_FALSE(t.m().Modes.ScoringDisarmed);
    // The contact held through the re-arm lights at once.
    t.batch({{8, 16, 1}});
    EXPECT_TRUE(t.m().Lights.LeftValidLit);
}

// During a running clock, an epee touch sets EpeeTouchWhileRunning and stops the clock through
// StartStopClock. The clock is marked halted by hand here. At the light reset the left score goes
// up before any of the reset's own calls, and the flag is cleared.
TEST(LightReset, AnEpeeTouchMadeWhileTheClockRanScoresAtTheLightReset) {
    TouchRig t;
    t.m().Bout.Weapon = weapon::Epee;
    t.m().Clock.ClockHalted = false;
    t.batch({{2, 0, 10}, {0, 0, 5}});
    ASSERT_TRUE(t.m().Lights.LeftValidLit);
    EXPECT_TRUE(t.m().Touch.EpeeTouchWhileRunning);
    EXPECT_TRUE(t.called("StartStopClock"));
    t.m().Clock.ClockHalted = true;  // as the clock halt does
    t.calls.clear();
    t.serveAfter(0);
    // With a single light there is no gap, so 3001 ms is one past the 3000 ms reset delay.
    t.serveAfter(3001);
    // ScoreLeftUp comes first, so the score is given before the lights and repeaters are cleared.
    EXPECT_EQ(t.callsPlain(), (Strings{"ScoreLeftUp", "stop 1", "stop 2", "event", "repeater", "packet 3 254"}));
    EXPECT_FALSE(t.m().Touch.EpeeTouchWhileRunning);
}

// The table below yields these rules. Only epee with AutoEpee on and no restart armed scores. A
// touch made while the clock ran scores its side. A touch made while halted scores only when "With
// Clock" is unticked. A double scores both sides, left first, except at 4-4 in a one-period bout,
// where neither side gets the point. A single touch at 4-4 still scores.
TEST(LightReset, AutomaticEpeeScoring) {
    struct Case {
        const char* what;
        int weapon;
        bool left, right;
        bool touchWhileRunning;
        int withClock;  // "With Clock"
        const char* scoreLeft;
        const char* scoreRight;
        int periods;
        bool selfStartArmed;
        bool autoEpee;
        bool leftUp, rightUp;
    };
    const Case cases[] = {
        {"single, clock ran", weapon::Epee, true, false, true, 1, "0", "0", 1, false, true, true, false},
        {"single right, clock ran", weapon::Epee, false, true, true, 1, "0", "0", 1, false, true, false, true},
        {"touch while halted, with clock", weapon::Epee, true, false, false, 1, "0", "0", 1, false, true, false, false},
        {"touch while halted, not with clock", weapon::Epee, false, true, false, 0, "0", "0", 1, false, true, false,
         true},
        {"double", weapon::Epee, true, true, true, 1, "3", "4", 1, false, true, true, true},
        {"double at 4-4, one period", weapon::Epee, true, true, true, 1, "4", "4", 1, false, true, false, false},
        {"double at 4-4, two periods", weapon::Epee, true, true, true, 1, "4", "4", 2, false, true, true, true},
        {"single at 4-4, one period", weapon::Epee, true, false, true, 1, "4", "4", 1, false, true, true, false},
        {"restart armed", weapon::Epee, true, false, true, 1, "0", "0", 1, true, true, false, false},
        {"automatic scoring off", weapon::Epee, true, true, true, 0, "0", "0", 1, false, false, false, false},
        {"foil", weapon::Foil, true, false, true, 0, "0", "0", 1, false, true, false, false},
        {"sabre", weapon::Sabre, true, true, true, 0, "0", "0", 1, false, true, false, false},
    };
    // Each case gets a fresh rig, so no call log or light state leaks from one row into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TouchRig t;
        t.m().Bout.Weapon = c.weapon;
        t.m().Lights.LeftValidLit = c.left;
        t.m().Lights.RightValidLit = c.right;
        t.m().Touch.EpeeTouchWhileRunning = c.touchWhileRunning;
        t.m().Windows.frmTimeDefaults->ctl(ctl::chkEASclock).setValue(c.withClock);
        // The scores are given as the score labels' text; the 4-4 rows depend on them.
        t.board(ctl::lblScore_Left).setCaption(QString::fromLatin1(c.scoreLeft));
        t.board(ctl::lblScore_Right).setCaption(QString::fromLatin1(c.scoreRight));
        t.m().Bout.NumPeriods = c.periods;
        t.m().Modes.SelfStartArmed = c.selfStartArmed;
        t.m().Modes.AutoEpee = c.autoEpee;
        // ResetLights is called directly, so only its own effect is checked, with no timer
        // involved.
        t.m().ResetLights();
        EXPECT_EQ(t.called("ScoreLeftUp"), c.leftUp);
        EXPECT_EQ(t.called("ScoreRightUp"), c.rightUp);
        // std::find returns iterators into the call log, and comparing them checks that
        // ScoreLeftUp was recorded before ScoreRightUp.
        if (c.leftUp && c.rightUp) {
            const auto left = std::find(t.calls.begin(), t.calls.end(), "ScoreLeftUp");
            EXPECT_LT(left, std::find(t.calls.begin(), t.calls.end(), "ScoreRightUp"));
        }
    }
}

// When the clock is halted and no restart is armed, the reset turns the digits white. The colon
// turns blue only with self-start. TimerAckTch is enabled only with self-start outside epee. With
// a restart armed or the clock running, nothing is touched.
TEST(LightReset, PutsTheHaltedClockDigitsBackUnlessARestartIsArmedOrTheClockRuns) {
    struct Case {
        const char* what;
        bool halted, armed, selfStart;
        int weapon;
        int digits, colon;  // expected colours; -1: unchanged
        bool ackBlink;
    };
    const Case cases[] = {
        {"halted", true, false, false, weapon::Foil, colour::White, colour::White, false},
        {"halted, self-start", true, false, true, weapon::Foil, colour::White, colour::Blue, true},
        {"halted, self-start, epee", true, false, true, weapon::Epee, colour::White, colour::Blue, false},
        {"restart armed", true, true, true, weapon::Foil, -1, -1, false},
        {"clock running", false, false, false, weapon::Foil, -1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TouchRig t;
        // Yellow is a marker: any label still yellow afterwards was left unchanged, which is what
        // the -1 entries expect.
        for (const char* d : {ctl::lblMins, ctl::lblColon, ctl::lblSecs}) t.board(d).setForeColor(colour::Yellow);
        t.board(ctl::TimerAckTch).setEnabled(false);
        t.m().Clock.ClockHalted = c.halted;
        t.m().Modes.SelfStartArmed = c.armed;
        t.m().Modes.SelfStart = c.selfStart;
        t.m().Bout.Weapon = c.weapon;
        t.m().ResetLights();
        EXPECT_EQ(t.board(ctl::lblMins).foreColor(), c.digits < 0 ? colour::Yellow : c.digits);
        EXPECT_EQ(t.board(ctl::lblSecs).foreColor(), c.digits < 0 ? colour::Yellow : c.digits);
        EXPECT_EQ(t.board(ctl::lblColon).foreColor(), c.colon < 0 ? colour::Yellow : c.colon);
        EXPECT_EQ(t.board(ctl::TimerAckTch).enabled(), c.ackBlink);
    }
}

// Without "EIDs Auto Reset", ResetLights blanks all four captions, shows PicNoFlick and disarms
// the timers. With it ticked, the reset leaves the indicators and their armed timers as they are.
TEST(LightReset, ClearsTheFlickIndicatorsUnlessTheyResetByThemselves) {
    for (int autoReset : {0, 1}) {
        SCOPED_TRACE(autoReset ? "EIDs Auto Reset" : "no auto reset");
        TouchRig t;
        t.m().Windows.frmTimeDefaults->ctl(ctl::chkEIDautoreset).setValue(autoReset);
        // Indices 0 to 3 are shown with values 10 to 13; they line up with the labels and images
        // arrays below.
        for (int i = 0; i < 4; ++i) t.m().ShowFlickIndicator(i, 10 + i, 153);
        t.m().ResetLights();
        const char* labels[4] = {ctl::lblFlickLtOn, ctl::lblFlickLtOff, ctl::lblFlickRtOff, ctl::lblFlickRtOn};
        const char* images[4] = {ctl::imgFlickLeftValid, ctl::imgFlickLeftOT, ctl::imgFlickRightOT,
                                 ctl::imgFlickRightValid};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(t.board(labels[i]).caption(), autoReset ? QString::number(10 + i) : QString());
            EXPECT_EQ(t.board(images[i]).picture().cacheKey() == t.m().Pictures.PicNoFlick.cacheKey(), !autoReset);
            // The reset disarms a flick timer only when auto reset is off. Otherwise the timer
            // stays armed so that it can clear its own indicator.
            EXPECT_EQ(t.m().Timers.FlickTimers[size_t(i)].Armed, bool(autoReset));
        }
    }
}

// ResetLights leaves LeftFaultLit and RightBlockingLit as they were.
TEST(LightReset, LeavesTheFaultAndBlockingLampsToTheirOwnTimers) {
    TouchRig t;
    t.m().Lights.LeftFaultLit = t.m().Lights.RightBlockingLit = true;
    t.m().Lights.LeftValidLit = true;
    t.m().ResetLights();
    EXPECT_TRUE(t.m().Lights.LeftFaultLit);
    EXPECT_TRUE(t.m().Lights.RightBlockingLit);
    // The next report tells the repeaters afresh what is lit.
    t.calls.clear();
    t.m().Bout.Weapon = weapon::Foil;
    t.batch({{4, 16, 1}});
    EXPECT_TRUE(t.called("repeater"));
}

// ---- flick indicators ------------------------------------------------------------------------

TEST(FlickIndicators, ShowTheValueInTheirRowWithThreeDigitsAtMost) {
    // The value is capped at three digits: 999 shows as is, 1000 becomes "999+", and 0 shows "0".
    // Indices 0 and 3 take the on-target picture, and 1 and 2 the off-target one.
    struct Case {
        int index;
        int32_t value;
        const char* label;
        const char* image;
        bool onTarget;
        const char* caption;
    };
    const Case cases[] = {
        {0, 999, ctl::lblFlickLtOn, ctl::imgFlickLeftValid, true, "999"},
        {1, 1000, ctl::lblFlickLtOff, ctl::imgFlickLeftOT, false, "999+"},
        {2, 0, ctl::lblFlickRtOff, ctl::imgFlickRightOT, false, "0"},
        {3, 42, ctl::lblFlickRtOn, ctl::imgFlickRightValid, true, "42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TouchRig t;
        // The third argument is the caption colour; it must land on the label's foreColor
        // unchanged.
        t.m().ShowFlickIndicator(c.index, c.value, 0x4000);
        EXPECT_EQ(t.board(c.label).caption(), QString::fromLatin1(c.caption));
        EXPECT_EQ(t.board(c.label).foreColor(), 0x4000);
        const QPixmap& picture = c.onTarget ? t.m().Pictures.PicFlickOnTgt : t.m().Pictures.PicFlickOffTgt;
        EXPECT_EQ(t.board(c.image).picture().cacheKey(), picture.cacheKey());
        EXPECT_TRUE(t.m().Timers.FlickTimers[size_t(c.index)].Armed);
        // Showing an indicator records a single event and nothing else.
        EXPECT_EQ(t.callsPlain(), (Strings{"event"}));
    }
}

// Index 4 is outside 0..3, so no label, picture or timer changes; only the event is recorded.
TEST(FlickIndicators, AnIndexOutsideTheFourOnlyRecordsAnEvent) {
    TouchRig t;
    t.m().ShowFlickIndicator(4, 12, 153);
    EXPECT_EQ(t.callsPlain(), (Strings{"event"}));
    for (const char* label : {ctl::lblFlickLtOn, ctl::lblFlickLtOff, ctl::lblFlickRtOff, ctl::lblFlickRtOn})
        EXPECT_EQ(t.board(label).caption(), QString());
    for (const OneShotTimer& timer : t.m().Timers.FlickTimers) EXPECT_FALSE(timer.Armed);
}

// Both programs show their flick indicators through one piece of code, each by its own rule:
// qor2 writes the value in the fencer's colour and its timer clears it only with "EIDs Auto
// Reset" ticked (otherwise the light reset does); Tarko2 leaves the label's colour as it is and its
// timer always clears it (its settings dialog has no "EIDs Auto Reset").
TEST(FlickIndicators, BothProgramsShowThemAndTheirTimersClearThemEachByItsOwnRule) {
    // kBefore marks the label's colour beforehand. Tarko2 passes no colour (nullopt), and the
    // label must still show this value.
    constexpr int kBefore = 0x123456;
    struct Case {
        const char* name;
        bool tarko;
        std::optional<int32_t> colour;
        int autoReset;  // qor2's "EIDs Auto Reset"
        int shownColour;
        bool timerClears;
    };
    const Case cases[] = {
        {"qor2, no auto reset", false, 153, 0, 153, false},
        {"qor2, EIDs Auto Reset", false, 0x4000, 1, 0x4000, true},
        {"Tarko2", true, std::nullopt, 0, kBefore, true},
    };
    // A generic lambda lets one body run against both rig types.
    auto check = [](auto& t, const Case& c) {
        if (!c.tarko) t.m().Windows.frmTimeDefaults->ctl(ctl::chkEIDautoreset).setValue(c.autoReset);
        t.board(ctl::lblFlickRtOff).setForeColor(kBefore);
        t.m().ShowFlickIndicator(2, 37, c.colour);
        EXPECT_EQ(t.board(ctl::lblFlickRtOff).caption(), QStringLiteral("37"));
        EXPECT_EQ(t.board(ctl::lblFlickRtOff).foreColor(), c.shownColour);
        EXPECT_EQ(t.board(ctl::imgFlickRightOT).picture().cacheKey(), t.m().Pictures.PicFlickOffTgt.cacheKey());
        EXPECT_EQ(t.callsPlain(), Strings{"event"});

        t.serveAfter(0);
        t.calls.clear();
        // Waiting one millisecond past the timer's Duration makes it fire. In every case it ends
        // up disarmed, whether or not it clears the label.
        t.serveAfter(uint32_t(t.m().Timers.FlickTimers[2].Duration) + 1);
        EXPECT_FALSE(t.m().Timers.FlickTimers[2].Armed);
        EXPECT_EQ(t.board(ctl::lblFlickRtOff).caption(), c.timerClears ? QString() : QStringLiteral("37"));
        EXPECT_EQ(t.board(ctl::imgFlickRightOT).picture().cacheKey() == t.m().Pictures.PicNoFlick.cacheKey(),
                  c.timerClears);
        // A timer that clears the indicator records one event; one that leaves it records no call
        // at all.
        EXPECT_EQ(t.callsPlain(), c.timerClears ? Strings{"event"} : Strings{});
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.tarko) {
            TouchRigOf<TarkoProgramRig> t;
            check(t, c);
        } else {
            TouchRig t;
            check(t, c);
        }
    }
}

}  // namespace
}  // namespace qor::test
