// Touches per weapon: contact time, first lights, doubles inside the lockout, late touches,
// off-target lights, sounds and packets, sabre whip-overs and blade-contact faults.
#include "engine/Controls.h"
#include "tests/unit/TouchRig.h"

namespace qor::test {
namespace {

using Strings = std::vector<std::string>;

// Both times are in milliseconds. The tests double them to get sample counts, one sample being
// half a millisecond, so foil's 14 ms is 28 samples.
struct WeaponTiming {
    WeaponBytes bytes;
    int contactMs;
    int windowMs;
};

std::vector<WeaponTiming> weaponTimings() {
    // The standard timing values the program starts with.
    return {{kFoilBytes, 14, 301}, {kEpeeBytes, 5, 45}, {kSabreBytes, 1, 171}};
}

// ---- contact time and the first light ----------------------------------------------------------

TEST(TouchRegistration, AContactLightsAtExactlyTheContactTimeAndNotOneSampleEarlier) {
    for (const WeaponTiming& w : weaponTimings()) {
        SCOPED_TRACE(w.bytes.name);
        for (int side = 0; side < 2; ++side) {
            SCOPED_TRACE(side == 0 ? "left" : "right");
            TouchRig t;
            t.m().Bout.Weapon = w.bytes.weapon;
            const WeaponBytes& b = w.bytes;
            // Only the two bytes of this Samples value are used; its count of 0 is never fed, and
            // each batch below gives its own count.
            const Samples touch = side == 0 ? Samples{b.leftValid, b.restRight, 0} : Samples{b.restLeft, b.rightValid, 0};
            // The contact time in samples: 28 for foil, 10 for epee and 2 for sabre.
            const int contact = 2 * w.contactMs;

            // The contact is held one sample short (27 samples for foil) and then released, which
            // must light nothing and sound nothing.
            t.batch({{b.restLeft, b.restRight, 10}, {touch.left, touch.right, contact - 1}, {b.restLeft, b.restRight, 20}});
            EXPECT_FALSE(t.m().Lights.LeftValidLit || t.m().Lights.RightValidLit);
            EXPECT_FALSE(t.called("sound 1") || t.called("sound 2"));

            // Clearing the log leaves only the calls of the qualifying contact for the order check
            // below.
            t.calls.clear();
            // The contact is now held for exactly the contact time, and the rest samples after it
            // end the batch.
            t.batch({{touch.left, touch.right, contact}, {b.restLeft, b.restRight, 5}});
            EXPECT_EQ(t.m().Lights.LeftValidLit, side == 0);
            EXPECT_EQ(t.m().Lights.RightValidLit, side == 1);
            EXPECT_FALSE(t.m().Lights.LeftOffTargetLit || t.m().Lights.RightOffTargetLit);

            const char* big = side == 0 ? ctl::imgTouchLeft : ctl::imgTouchRight;
            const char* small = side == 0 ? ctl::imgTchLtSm : ctl::imgTchRtSm;
            const QPixmap& lit = side == 0 ? t.m().Pictures.PicTchLt : t.m().Pictures.PicTchRt;
            // Comparing cacheKey checks that both the big and the small image show the very same
            // lit pixmap, not merely one that looks the same.
            EXPECT_EQ(t.board(big).picture().cacheKey(), lit.cacheKey());
            EXPECT_EQ(t.board(small).picture().cacheKey(), lit.cacheKey());

            // Foil records the light before it sounds; epee and sabre sound first.
            const std::string hit = side == 0 ? "1" : "2";
            const Strings touchCalls = w.bytes.weapon == weapon::Foil
                                           ? Strings{"event", "sound " + hit, "packet 3 " + hit}
                                           : Strings{"sound " + hit, "packet 3 " + hit, "event"};
            Strings expected = touchCalls;
            // For every weapon, "repeater" and "replay 1" follow the touch's own calls.
            expected.insert(expected.end(), {"repeater", "replay 1"});
            EXPECT_EQ(t.callsPlain(), expected);
            EXPECT_TRUE(t.m().Timers.ResetTimer.Armed);
            EXPECT_TRUE(t.m().Touch.TouchWhileHalted);
        }
    }
}

TEST(TouchRegistration, BothFencersQualifyingInTheSameSampleGetTwoFirstLights) {
    for (const WeaponTiming& w : weaponTimings()) {
        SCOPED_TRACE(w.bytes.name);
        TouchRig t;
        t.m().Bout.Weapon = w.bytes.weapon;
        const WeaponBytes& b = w.bytes;
        // Both valid bytes sit in one sample, so both runs reach the contact time together.
        const uint8_t bothLeft = b.leftValid, bothRight = b.rightValid;
        t.batch({{bothLeft, bothRight, 2 * w.contactMs}, {b.restLeft, b.restRight, 5}});
        EXPECT_TRUE(t.m().Lights.LeftValidLit);
        EXPECT_TRUE(t.m().Lights.RightValidLit);
        // Neither is a second light, so no lockout indicator shows.
        EXPECT_EQ(t.board(ctl::lblFlickLtOn).caption(), QString());
        EXPECT_EQ(t.board(ctl::lblFlickRtOn).caption(), QString());
        // The two lights qualified in the same sample, so the gap between them is 0 samples.
        EXPECT_EQ(t.m().Touch.TouchGapSamples, 0);
        EXPECT_TRUE(t.m().Timers.ResetTimer.Armed);
    }
}

// ---- doubles and late touches ----------------------------------------------------------------

// The left fencer lights first; the right fencer's contact qualifies `gap` samples later.
void doubleAfter(TouchRig& t, const WeaponTiming& w, int gap) {
    const WeaponBytes& b = w.bytes;
    const int contact = 2 * w.contactMs;
    t.m().Bout.Weapon = b.weapon;
    t.batch({{b.leftValid, b.restRight, contact},
             {b.restLeft, b.restRight, gap - contact},
             {b.restLeft, b.rightValid, contact},
             {b.restLeft, b.restRight, 5}});
}

TEST(TouchRegistration, ASecondLightInsideTheLockoutIsADoubleAndOneSampleLaterIsTooLate) {
    for (const WeaponTiming& w : weaponTimings()) {
        SCOPED_TRACE(w.bytes.name);
        // The lockout window in samples: 602 for foil, 90 for epee and 342 for sabre.
        const int window = 2 * w.windowMs;
        {
            TouchRig t;
            doubleAfter(t, w, window);
            EXPECT_TRUE(t.m().Lights.LeftValidLit);
            EXPECT_TRUE(t.m().Lights.RightValidLit);
            EXPECT_EQ(t.m().Touch.TouchGapSamples, window);
            // The right indicator shows the gap in milliseconds, 301 for foil, in colour 0x4000
            // when the second light is valid.
            EXPECT_EQ(t.board(ctl::lblFlickRtOn).caption(), QString::number(w.windowMs));
            EXPECT_EQ(t.board(ctl::lblFlickRtOn).foreColor(), 0x4000);
            EXPECT_EQ(t.board(ctl::imgFlickRightValid).picture().cacheKey(), t.m().Pictures.PicFlickOnTgt.cacheKey());
        }
        {
            TouchRig t;
            doubleAfter(t, w, window + 1);
            EXPECT_TRUE(t.m().Lights.LeftValidLit);
            EXPECT_FALSE(t.m().Lights.RightValidLit);
            // The late touch shows how late it came, in whole milliseconds.
            EXPECT_EQ(t.board(ctl::lblFlickRtOn).caption(), QString::number((window + 1) / 2));
            // A late touch sends no touch packet, neither the right side's own packet nor the
            // silent 255 one.
            EXPECT_FALSE(t.called("packet 3 2"));
            EXPECT_EQ(t.countOf("packet 3 255"), 0);
        }
    }
}

TEST(TouchRegistration, FoilTimesALateFencerAtEverySampleEpeeAndSabreOnceAPhrase) {
    for (const WeaponTiming& w : weaponTimings()) {
        SCOPED_TRACE(w.bytes.name);
        TouchRig t;
        const WeaponBytes& b = w.bytes;
        // A late contact qualifies one sample past the window; for foil that is 603 samples after
        // the left light.
        const int contact = 2 * w.contactMs, late = 2 * w.windowMs + 1;
        t.m().Bout.Weapon = b.weapon;
        // The late contact is held 10 samples past the moment it qualified.
        t.batch({{b.leftValid, b.restRight, contact},
                 {b.restLeft, b.restRight, late - contact},
                 {b.restLeft, b.rightValid, contact + 10}});
        EXPECT_FALSE(t.m().Lights.RightValidLit);
        // Foil keeps counting the gap for the whole 10 extra samples, giving 613; epee and sabre
        // stop at the moment the contact qualified.
        EXPECT_EQ(t.m().Touch.TouchGapSamples, b.weapon == weapon::Foil ? late + 10 : late);
        // The caption halves the first late gap, 603 / 2 = 301 for foil, even though foil's
        // recorded gap kept growing.
        EXPECT_EQ(t.board(ctl::lblFlickRtOn).caption(), QString::number(late / 2));
    }
}

TEST(TouchRegistration, ADoubleDelaysTheLightResetByTheGapBetweenTheLights) {
    for (const WeaponTiming& w : weaponTimings()) {
        SCOPED_TRACE(w.bytes.name);
        TouchRig t;
        const WeaponBytes& b = w.bytes;
        const int contact = 2 * w.contactMs;
        t.m().Bout.Weapon = b.weapon;
        t.batch({{b.leftValid, b.restRight, contact}, {b.restLeft, b.restRight, 40}});
        t.serveAfter(0);  // the reset timer starts with its full delay
        const int32_t deadline = t.m().Timers.ResetTimer.Deadline;
        // The right light qualifies 40 rest samples plus its own contact time after the left one;
        // for foil that is 68 samples, which moves the deadline by 34 ms.
        const int gap = 40 + contact;
        t.batch({{b.restLeft, b.rightValid, contact}, {b.restLeft, b.restRight, 5}});
        ASSERT_TRUE(t.m().Lights.RightValidLit);
        // The reset deadline is pushed back by the gap in milliseconds, so the lights stay on for
        // the full time counted from the second light.
        EXPECT_EQ(t.m().Timers.ResetTimer.Deadline, deadline + gap / 2);
        EXPECT_TRUE(t.m().Timers.ResetTimer.Started);
    }
}

TEST(TouchRegistration, TheSecondLightOfADoubleIsSilentWhenBothSidesShareOneSound) {
    for (bool same : {true, false}) {
        for (const WeaponTiming& w : weaponTimings()) {
            SCOPED_TRACE(std::string(w.bytes.name) + (same ? " same sound" : " own sounds"));
            TouchRig t;
            t.m().Devices.SameTouchSound = same;
            // 60 samples is inside every weapon's window, so for each weapon the right light is a
            // valid double.
            doubleAfter(t, w, 60);
            ASSERT_TRUE(t.m().Lights.RightValidLit);
            EXPECT_TRUE(t.called("sound 1"));
            EXPECT_EQ(t.called("sound 2"), !same);
            // Where a touch makes no sound, the packet carries 255 instead of the side's own code
            // 2.
            EXPECT_TRUE(t.called(same ? "packet 3 255" : "packet 3 2"));
        }
    }
}

TEST(TouchRegistration, ASecondFoilLightIsRecordedBeforeItsTimerSoundAndIndicator) {
    TouchRig t;
    t.m().Devices.SameTouchSound = false;
    t.m().Bout.Weapon = weapon::Foil;
    // The left light qualifies after 28 samples, foil's contact time. The log is then cleared so
    // only the right light's calls are checked.
    t.batch({{8, 16, 28}, {4, 16, 2}});
    t.calls.clear();
    t.batch({{4, 2, 28}, {4, 16, 2}});
    ASSERT_TRUE(t.m().Lights.RightValidLit);
    // The double's event record, the sound and packet, then the indicator with its own record.
    EXPECT_EQ(t.callsPlain(), (Strings{"event", "sound 2", "packet 3 2", "event", "repeater", "replay 1"}));
}

// ---- foil: valid or off-target ---------------------------------------------------------------

TEST(TouchRegistration, AFoilLightIsOffTargetWhenItsOffTargetSamplesOutweighTheValidOnes) {
    struct Case {
        int valid, offTarget;
        bool offTargetLight;
    };
    // Each valid sample counts +1 and each off-target sample -1; a balance of 0 is valid.
    for (const Case c : {Case{28, 0, false}, Case{0, 28, true}, Case{14, 14, false}, Case{13, 15, true}}) {
        SCOPED_TRACE(std::to_string(c.valid) + " valid, " + std::to_string(c.offTarget) + " off-target");
        TouchRig t;
        t.m().Bout.Weapon = weapon::Foil;
        t.batch({{8, 16, c.valid}, {0, 16, c.offTarget}, {4, 16, 5}});
        EXPECT_EQ(t.m().Lights.LeftOffTargetLit, c.offTargetLight);
        EXPECT_EQ(t.m().Lights.LeftValidLit, !c.offTargetLight);
        const QPixmap& shown = c.offTargetLight ? t.m().Pictures.PicOffTgt : t.m().Pictures.PicTchLt;
        EXPECT_EQ(t.board(ctl::imgTouchLeft).picture().cacheKey(), shown.cacheKey());
        // An off-target light also swaps the small lamps: the off-target lamp lights and the small
        // touch lamp shows its unlit picture.
        if (c.offTargetLight) {
            EXPECT_EQ(t.board(ctl::imgOffTgtLtSm).picture().cacheKey(), t.m().Pictures.PicOffTgt.cacheKey());
            EXPECT_EQ(t.board(ctl::imgTchLtSm).picture().cacheKey(), t.m().Pictures.PicNoTchLt.cacheKey());
        }
        // The side's packet 1 is sent whether the light is valid or off-target.
        EXPECT_TRUE(t.called("packet 3 1"));
    }
}

TEST(TouchRegistration, AFoilFencerWithAnOffTargetLightGetsNoValidLightInThatPhrase) {
    TouchRig t;
    t.m().Bout.Weapon = weapon::Foil;
    // The 60 valid samples after the off-target light would qualify on their own, yet they add
    // neither a second light nor a second packet.
    t.batch({{0, 16, 28}, {4, 16, 10}, {8, 16, 60}});
    EXPECT_TRUE(t.m().Lights.LeftOffTargetLit);
    EXPECT_FALSE(t.m().Lights.LeftValidLit);
    EXPECT_EQ(t.countOf("packet 3 1"), 1);
}

TEST(TouchRegistration, AnOffTargetSecondLightShowsItsIndicatorInWhite) {
    TouchRig t;
    t.m().Bout.Weapon = weapon::Foil;
    // The left lights at sample 28, and the right off-target contact begins at 68 and qualifies at
    // 96. The gap is 68 samples, which shows as 34 ms.
    t.batch({{8, 16, 28}, {4, 16, 40}, {4, 0, 28}, {4, 16, 2}});
    EXPECT_TRUE(t.m().Lights.RightOffTargetLit);
    EXPECT_EQ(t.board(ctl::lblFlickRtOn).foreColor(), colour::White);
    EXPECT_EQ(t.board(ctl::lblFlickRtOn).caption(), QStringLiteral("34"));
}

// ---- sounds ----------------------------------------------------------------------------------

TEST(TouchRegistration, AFoilTouchRightAfterScoringReArmedIsSilentWithAutoMute) {
    for (int autoMute : {1, 0}) {
        SCOPED_TRACE(autoMute ? "Auto Mute ticked" : "Auto Mute unticked");
        TouchRig t;
        t.m().Windows.frmSoundGamePad->ctl(ctl::chkAutoMute).setValue(autoMute);
        t.m().Bout.Weapon = weapon::Foil;
        // Scoring re-armed just now while the contact was already there.
        t.m().Timers.RearmTimer.Deadline = t.m().GetMilliseconds() - 150;
        t.batch({{8, 16, 28}});
        ASSERT_TRUE(t.m().Lights.LeftValidLit);
        // Auto Mute mode is switched on here only when the box on the sound form is ticked.
        EXPECT_EQ(t.m().Modes.AutoMute, autoMute == 1);
        EXPECT_EQ(t.called("sound 1"), autoMute == 0);
        EXPECT_TRUE(t.called(autoMute ? "packet 3 255" : "packet 3 1"));
    }
}

TEST(TouchRegistration, TheFirstFoilTouchAfterTheDailyClockRebaseIsHeard) {
    TouchRig t;
    t.m().Windows.frmSoundGamePad->ctl(ctl::chkAutoMute).setValue(1);
    t.m().Bout.Weapon = weapon::Foil;
    // Scoring was re-armed long ago; then the clock passes one day and is set back two.
    t.m().Timers.RearmTimer.Deadline = t.m().GetMilliseconds() - 5000;
    // This is one millisecond more than a day of 86,400,000 ms, so the next serve crosses the day
    // boundary and the clock is rebased.
    t.m().TimeBase.ElapsedMs = 86400001;
    t.serveAfter(1000);
    t.batch({{8, 16, 28}});
    ASSERT_TRUE(t.m().Lights.LeftValidLit);
    EXPECT_FALSE(t.m().Modes.AutoMute);
    // After the rebase, the old rearm deadline must not look recent, so the touch is heard even
    // with Auto Mute ticked.
    EXPECT_TRUE(t.called("sound 1"));
}

TEST(TouchRegistration, AutoMuteEndsOnceBothFencersAreOffTarget) {
    TouchRig t;
    t.m().Bout.Weapon = weapon::Foil;
    t.m().Modes.AutoMute = true;
    // Three samples of the left contact alone, with the right side at rest, do not end the mode.
    t.batch({{8, 16, 3}});
    EXPECT_TRUE(t.m().Modes.AutoMute);
    // The run goes on through a gap of up to 11 samples; it ends at the 12th.
    t.batch({{4, 16, 11}});
    EXPECT_TRUE(t.m().Modes.AutoMute);
    t.batch({{4, 16, 1}});
    EXPECT_FALSE(t.m().Modes.AutoMute);
    // Epee keeps it.
    t.m().Bout.Weapon = weapon::Epee;
    t.m().Modes.AutoMute = true;
    // Three samples of {0, 0} in epee leave Auto Mute on, because only foil ends it this way.
    t.batch({{0, 0, 3}});
    EXPECT_TRUE(t.m().Modes.AutoMute);
}

TEST(TouchRegistration, WithHitSoundsOffTouchPacketsCarryNoSoundButAFaultPacketStillDoes) {
    TouchRig t;
    t.m().Modes.HitSoundOn = false;
    t.m().Bout.Weapon = weapon::Sabre;
    // Two samples are sabre's contact time, so the left lights. The four samples that follow then
    // light the left fault lamp, as in the fault tests below.
    t.batch({{12, 16, 2}, {0, 16, 4}, {4, 16, 2}});
    EXPECT_TRUE(t.m().Lights.LeftValidLit);
    EXPECT_TRUE(t.m().Lights.LeftFaultLit);
    EXPECT_FALSE(t.called("sound 1"));
    EXPECT_FALSE(t.called("sound 10"));
    EXPECT_TRUE(t.called("packet 3 255"));
    // The touch packet turns into the silent 255, but the fault packet keeps its code 10 even
    // though no fault sound is played.
    EXPECT_TRUE(t.called("packet 3 10"));
}

// ---- scoring disarmed, no box ----------------------------------------------------------------

TEST(TouchRegistration, AContactHeldThroughTheReArmLightsAtTheFirstSampleAfterIt) {
    TouchRig t;
    t.m().Bout.Weapon = weapon::Foil;
    t.m().Modes.ScoringDisarmed = true;
    t.batch({{8, 16, 60}});
    EXPECT_FALSE(t.m().Lights.LeftValidLit);
    // While scoring is disarmed the run counter keeps counting, up to 60 samples, with no light.
    EXPECT_EQ(t.m().Touch.Signal.LeftFoilRun, 60);
    t.m().Modes.ScoringDisarmed = false;
    // The run already exceeds foil's 28-sample contact time, so the first sample after the rearm
    // lights the touch.
    t.batch({{8, 16, 1}});
    EXPECT_TRUE(t.m().Lights.LeftValidLit);
}

TEST(TouchRegistration, WithoutABoxNothingIsAnalysedAtAll) {
    TouchRig t;
    t.m().box().setPresent(false);
    const uint32_t clock = t.m().TimeBase.SampleClock;
    t.m().Bout.Weapon = weapon::Foil;
    t.batch({{8, 16, 60}});
    // Without a box, even the sample clock does not advance, and no counter or light changes.
    EXPECT_EQ(t.m().TimeBase.SampleClock, clock);
    EXPECT_EQ(t.m().Touch.Signal.LeftFoilRun, 0);
    EXPECT_FALSE(t.m().Lights.LeftValidLit);
    EXPECT_TRUE(t.calls.empty());
}

// ---- sabre whip-over -------------------------------------------------------------------------

// Sabre, blades meeting at the first sample and the left point arriving so that the touch
// qualifies `after` samples after the blades met; `breaks` breaks of the blade contact first.
// The touch keeps the blades in contact, so it is no break itself.
struct WhipOver {
    int breaks;
    int after;
    // True when the touch is expected to be blocked as a whip-over, and so to give no light.
    bool blocked;
};

void whipOver(TouchRig& t, const WhipOver& c) {
    t.m().Bout.Weapon = weapon::Sabre;
    // Ten rest samples come first, so the blades meet on a fresh sample after them.
    t.batch({{4, 16, 10}});
    // Blade contact: each B line on the opponent's guard.
    const uint8_t contactLeft = 4 | 16, contactRight = 16 | 4;
    std::vector<Samples> s;
    int used = 0;
    // Each break takes two samples, one in contact and one apart; the first contact sample of the
    // first break is where the blades meet.
    for (int i = 0; i < c.breaks; ++i) {
        s.push_back({contactLeft, contactRight, 1});
        s.push_back({4, 16, 1});
        used += 2;
    }
    // With no breaks, a single contact sample marks the meeting at sample 0.
    if (used == 0) {
        s.push_back({contactLeft, contactRight, 1});
        used = 1;
    }
    // The touch's second sample qualifies (a run of 2 samples).
    const int touchStart = c.after - 1;
    // The blades stay in contact up to touchStart. For after = 8 with no breaks, samples 1 to 6
    // are padding and the touch runs on samples 7 and 8, so it qualifies at sample 8. Nothing is
    // padded if the breaks already reach touchStart.
    if (touchStart > used) s.push_back({contactLeft, contactRight, touchStart - used});
    s.push_back({contactLeft | 8, contactRight, 2});
    s.push_back({4, 16, 40});
    t.feedSamples(s, 1 << 30);
}

TEST(SabreWhipOver, ATouchInsideTheWindowAfterTheBladesMetIsBlocked) {
    // With the standard window of 4 to 15 ms, both bounds exclusive.
    for (const WhipOver c : {WhipOver{0, 8, false}, WhipOver{0, 9, true}, WhipOver{0, 29, true}, WhipOver{0, 30, false},
                             WhipOver{9, 25, true}, WhipOver{10, 25, false}}) {
        SCOPED_TRACE(std::to_string(c.breaks) + " breaks, touch at " + std::to_string(c.after));
        TouchRig t;
        whipOver(t, c);
        EXPECT_EQ(t.m().Lights.LeftValidLit, !c.blocked);
        if (c.blocked) {
            // The indicator shows how long after the blades met the touch came.
            EXPECT_EQ(t.board(ctl::lblFlickLtOff).caption(), QString::number(c.after / 2));
            EXPECT_EQ(t.board(ctl::lblFlickLtOff).foreColor(), 153);
            EXPECT_FALSE(t.called("sound 1"));
        }
    }
}

TEST(SabreWhipOver, ABreakThatFallsBetweenTwoReportsIsNotCounted) {
    const uint8_t cl = 4 | 16, cr = 16 | 4;
    for (bool splitAtBreak : {false, true}) {
        SCOPED_TRACE(splitAtBreak ? "one break between reports" : "all breaks inside a report");
        TouchRig t;
        t.m().Bout.Weapon = weapon::Sabre;
        t.batch({{4, 16, 10}});
        // Ten breaks; with the split, the report ends on a contact sample and the next begins
        // without contact.
        std::vector<Samples> s;
        for (int i = 0; i < 10; ++i) s.insert(s.end(), {{cl, cr, 1}, {4, 16, 1}});
        if (splitAtBreak) {
            // The first report ends on sample 8, a contact sample, and the next one begins at
            // sample 9, which is apart. Only the nine breaks that lie inside a report are counted,
            // so the touch stays blocked.
            t.feedSamples({s.begin(), s.begin() + 9}, 1 << 30);
            t.feedSamples({s.begin() + 9, s.end()}, 1 << 30);
        } else {
            t.feedSamples(s, 1 << 30);
        }
        // The blades are in contact for two samples, and then the left point is added for the two
        // samples it needs to qualify.
        t.batch({{cl, cr, 2}, {cl | 8, cr, 2}, {4, 16, 40}});
        EXPECT_EQ(t.m().Lights.LeftValidLit, !splitAtBreak);
    }
}

// ---- sabre blade-contact faults --------------------------------------------------------------

TEST(SabreFaults, ABladeOffItsOwnGuardForFourSamplesLightsTheFaultLamp) {
    for (int side = 0; side < 2; ++side) {
        for (int open : {3, 4}) {
            SCOPED_TRACE((side == 0 ? "left, " : "right, ") + std::to_string(open) + " samples");
            TouchRig t;
            t.m().Bout.Weapon = weapon::Sabre;
            // One side's blade is off its own guard for `open` samples while the other side stays
            // at rest.
            const Samples fault = side == 0 ? Samples{0, 16, open} : Samples{4, 0, open};
            t.batch({{4, 16, 5}, fault, {4, 16, 5}});
            // Four samples off the guard light the fault lamp; three do not.
            const bool lit = open == 4;
            EXPECT_EQ(side == 0 ? t.m().Lights.LeftFaultLit : t.m().Lights.RightFaultLit, lit);
            const char* lamp = side == 0 ? ctl::imgOffTgtLtSm : ctl::imgOffTgtRtSm;
            EXPECT_EQ(t.board(lamp).picture().cacheKey(),
                      (lit ? t.m().Pictures.PicOffTgt : t.m().Pictures.PicNoOffTgt).cacheKey());
            // A fault sounds 10, sends packet 10 and then records its event, with the repeater and
            // replay calls after it.
            const Strings faultCalls{"sound 10", "packet 3 10", "event", "repeater", "replay 1"};
            EXPECT_EQ(t.callsPlain(), lit ? faultCalls : Strings{});
            // A fault is no touch: it halts no clock.
            EXPECT_FALSE(t.m().Lights.AnyLightLit);
        }
    }
}

TEST(SabreFaults, TheFaultLampGoesOutWithItsTimerAndANewFaultRightAfterIsSilent) {
    TouchRig t;
    t.m().Bout.Weapon = weapon::Sabre;
    t.batch({{0, 16, 4}, {4, 16, 2}});
    // The first serve starts the fault timer with its full delay, as in the double test above.
    t.serveAfter(0);
    t.calls.clear();
    t.serveAfter(3000);
    // After 3000 ms the lamp is still lit; one more millisecond puts it out.
    EXPECT_TRUE(t.m().Lights.LeftFaultLit);
    t.serveAfter(1);
    EXPECT_FALSE(t.m().Lights.LeftFaultLit);
    // Going out stops sound 10, records an event and sends packet 254.
    EXPECT_EQ(t.callsPlain(), (Strings{"stop 10", "event", "packet 3 254"}));
    EXPECT_EQ(t.board(ctl::imgOffTgtLtSm).picture().cacheKey(), t.m().Pictures.PicNoOffTgt.cacheKey());

    // The blade is still open: the lamp comes back at once, without its sound.
    t.calls.clear();
    // Four more samples off the guard light the lamp again at once. Auto Mute is now on, so the
    // packet is the silent 255.
    t.batch({{0, 16, 4}});
    EXPECT_TRUE(t.m().Lights.LeftFaultLit);
    EXPECT_TRUE(t.m().Modes.AutoMute);
    EXPECT_FALSE(t.called("sound 10"));
    EXPECT_TRUE(t.called("packet 3 255"));
}

TEST(SabreFaults, ALongFaultSwitchesBigLightsToSmallUntilTheFaultLightGoesOut) {
    TouchRig t;
    t.m().Bout.Weapon = weapon::Sabre;
    ASSERT_TRUE(t.m().Lights.BigLights);
    // A fault held for ten samples switches the board from the big lights to the small ones and
    // marks the big lights as suspended.
    t.batch({{0, 16, 10}});
    EXPECT_FALSE(t.m().Lights.BigLights);
    EXPECT_TRUE(t.m().Lights.BigLightsSuspended);
    EXPECT_TRUE(t.board(ctl::imgOffTgtLtSm).visible());
    // Once the blade is back, the restore is only marked as due; it waits for the fault lamp to go
    // out with its timer.
    t.batch({{4, 16, 1}});
    EXPECT_TRUE(t.m().Lights.BigLightsRestoreDue);
    t.serveAfter(0);
    t.serveAfter(3001);
    EXPECT_FALSE(t.m().Lights.LeftFaultLit);
    EXPECT_TRUE(t.m().Lights.BigLights);
    EXPECT_TRUE(t.board(ctl::imgTouchLeft).visible());
}

TEST(SabreFaults, BigLightsBroughtBackByTheFaultTimerStayOnThroughLaterWeaponChanges) {
    // A Live bout sets the weapon through the bout's own setWeapon, the way the operator's weapon
    // change does.
    TouchRig t(TouchRig::Bout::Live);
    t.rig.program->bout().setWeapon(weapon::Sabre);
    ASSERT_TRUE(t.m().Lights.BigLights);
    t.batch({{0, 16, 10}, {4, 16, 1}});
    ASSERT_FALSE(t.m().Lights.BigLights);
    t.serveAfter(0);
    t.serveAfter(3001);
    // Once the fault timer has brought the big lights back, both the suspended flag and the
    // restore-due flag are cleared.
    ASSERT_TRUE(t.m().Lights.BigLights);
    EXPECT_FALSE(t.m().Lights.BigLightsSuspended);
    EXPECT_FALSE(t.m().Lights.BigLightsRestoreDue);

    // By hand and by the automatic switch alike, through every weapon and back to sabre.
    for (int w : {weapon::Epee, weapon::Foil, weapon::Sabre}) {
        SCOPED_TRACE("weapon " + std::to_string(w));
        // After each weapon change, the big lights and the big touch image must stay in force.
        t.rig.program->bout().setWeapon(w);
        ASSERT_EQ(t.m().Bout.Weapon, w);
        EXPECT_TRUE(t.m().Lights.BigLights);
        EXPECT_TRUE(t.board(ctl::imgTouchLeft).visible());
    }
}

}  // namespace
}  // namespace qor::test
