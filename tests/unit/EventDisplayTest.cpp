// Painting a record onto the scoreboard: lights, faults, indicators, scores, cards, priority,
// clock, weapon and the non-combativity bar; and the live scoreboard put back exactly.
#include "tests/unit/ReplayRig.h"

#include <gtest/gtest.h>

namespace qor {
namespace {

using test::ReplayRig;
using P = LightPicture;

class EventDisplayTest : public ::testing::Test {
protected:
    ReplayRig rig;

    // Paints through the rig's display onto its scoreboard controls; every check in these tests
    // reads those controls back afterwards.
    void show(const EventRecord& r) { rig.display.paint(r); }
    // A cache key identifies the pixmap's data, so equal keys mean the control holds the very
    // picture, not just one that looks the same.
    qint64 key(const char* control) { return rig.ctl(control).picture().cacheKey(); }
    qint64 pic(P p) { return rig.bout.picture(p).cacheKey(); }
    // The light pictures are one colour each; a control may show them at its own size.
    QColor shown(const char* control) {
        // The centre pixel is read because a stretched control may hold a copy at another size
        // than the source.
        const QImage image = rig.ctl(control).picture().toImage();
        // A control with no picture gives an invalid QColor, which compares unequal to every light
        // colour, so an empty light fails the check instead of passing.
        return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
    }
    // Pixel (0,0) of the source stands for the whole picture; it matches the centre pixel read by
    // shown only while each picture is one colour throughout.
    QColor colour(P p) { return rig.bout.picture(p).toImage().pixelColor(0, 0); }
};

TEST_F(EventDisplayTest, LightsOfBothSidesAndTheSabreFaults) {
    struct Case {
        const char* what;
        // In order: left valid, left off-target, right off-target, right valid, left fault, right
        // fault, as assigned below; weapon 0 is foil, 1 epee, 2 sabre, going by the case names.
        bool lv, lot, rot, rv, lf, rf;
        int weapon;
        P touchLeft, tchLtSm, offTgtLtSm, touchRight, tchRtSm, offTgtRtSm;
    };
    // Traces: in "off-target both" (foil) the small off-target lamps light, but in "sabre
    // off-target without fault" they stay dark and in "sabre fault left" the left one lights, so
    // with sabre the small off-target lamp follows the fault flag. A fault on foil or epee lights
    // nothing.
    const Case cases[] = {
        {"all dark", 0, 0, 0, 0, 0, 0, 0, P::NoTchLt, P::NoTchLt, P::NoOffTgt, P::NoTchRt, P::NoTchRt, P::NoOffTgt},
        {"valid both", 1, 0, 0, 1, 0, 0, 0, P::TchLt, P::TchLt, P::NoOffTgt, P::TchRt, P::TchRt, P::NoOffTgt},
        {"off-target both", 0, 1, 1, 0, 0, 0, 0, P::OffTgt, P::NoTchLt, P::OffTgt, P::OffTgt, P::NoTchRt, P::OffTgt},
        // Both lights of one side: the left shows off-target, the right shows valid.
        {"both lights each side", 1, 1, 1, 1, 0, 0, 0, P::OffTgt, P::NoTchLt, P::OffTgt, P::TchRt, P::TchRt,
         P::NoOffTgt},
        {"foil record with faults", 0, 0, 0, 0, 1, 1, 0, P::NoTchLt, P::NoTchLt, P::NoOffTgt, P::NoTchRt, P::NoTchRt,
         P::NoOffTgt},
        {"epee record with faults", 0, 1, 0, 0, 1, 1, 1, P::OffTgt, P::NoTchLt, P::OffTgt, P::NoTchRt, P::NoTchRt,
         P::NoOffTgt},
        {"sabre fault left", 0, 0, 0, 0, 1, 0, 2, P::NoTchLt, P::NoTchLt, P::OffTgt, P::NoTchRt, P::NoTchRt,
         P::NoOffTgt},
        {"sabre off-target without fault", 0, 1, 1, 0, 0, 0, 2, P::OffTgt, P::NoTchLt, P::NoOffTgt, P::OffTgt,
         P::NoTchRt, P::NoOffTgt},
        {"sabre valid and fault right", 0, 0, 0, 1, 0, 1, 2, P::NoTchLt, P::NoTchLt, P::NoOffTgt, P::TchRt, P::TchRt,
         P::OffTgt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh record for each case, so no flag carries over from the case before.
        EventRecord r;
        r.LeftValid = c.lv;
        r.LeftOffTarget = c.lot;
        r.RightOffTarget = c.rot;
        r.RightValid = c.rv;
        r.LeftFault = c.lf;
        r.RightFault = c.rf;
        r.Weapon = c.weapon;
        show(r);
        // Colours are compared, not cache keys, because the big lights hold a copy made at their
        // own size.
        EXPECT_EQ(shown("imgTouchLeft"), colour(c.touchLeft));
        EXPECT_EQ(shown("imgTchLtSm"), colour(c.tchLtSm));
        EXPECT_EQ(shown("imgOffTgtLtSm"), colour(c.offTgtLtSm));
        EXPECT_EQ(shown("imgTouchRight"), colour(c.touchRight));
        EXPECT_EQ(shown("imgTchRtSm"), colour(c.tchRtSm));
        EXPECT_EQ(shown("imgOffTgtRtSm"), colour(c.offTgtRtSm));
    }
    // A stretching light gets its picture at its own size, made once and shown again as it is.
    ui::Control& big = rig.ctl("imgTouchLeft");
    // The big light's picture matches its widget's size, not the size of the source picture.
    EXPECT_EQ(big.picture().size(), big.widget()->size());
    EventRecord lit;
    lit.LeftValid = true;
    show(lit);
    // The key of the sized lit picture, kept to show below that painting it again reuses that copy
    // rather than building a new one.
    const qint64 first = big.picture().cacheKey();
    show(EventRecord{});
    show(lit);
    EXPECT_EQ(big.picture().cacheKey(), first);
}

TEST_F(EventDisplayTest, ClockDigitsAndColours) {
    struct Case {
        int32_t ms;
        bool halted;
        const char *mins, *colon, *secs;
    };
    // Below 1000 ms the colon becomes "." and the digits show hundredths when halted (754 → "75")
    // but tenths when running (754 → "7"). From 1000 ms they show whole seconds in two digits
    // (9500 → "09"). 6005000 ms is 100 minutes and shows "00".
    const Case cases[] = {
        {754, true, "0", ".", "75"},     {754, false, "0", ".", "7"},    {54, true, "0", ".", "05"},
        {0, true, "0", ".", "00"},       {0, false, "0", ".", "0"},      {1000, false, "0", ":", "01"},
        {9500, true, "0", ":", "09"},    {61000, true, "1", ":", "01"},  {180000, false, "3", ":", "00"},
        {725000, true, "12", ":", "05"}, {6005000, true, "00", ":", "05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        EventRecord r;
        r.RemainingMs = c.ms;
        r.ClockHalted = c.halted;
        show(r);
        EXPECT_EQ(rig.ctl("lblMins").caption(), c.mins);
        EXPECT_EQ(rig.ctl("lblColon").caption(), c.colon);
        EXPECT_EQ(rig.ctl("lblSecs").caption(), c.secs);
        // All three labels take the halted colour or the running colour together.
        for (const char* digits : {"lblMins", "lblColon", "lblSecs"})
            EXPECT_EQ(rig.ctl(digits).foreColor(), c.halted ? 0xFFFFFF : 0xFFFF);
    }
}

TEST_F(EventDisplayTest, IndicatorsScoresCardsPriorityBlockingDisarmedAndWeapon) {
    EventRecord r;
    // A non-empty indicator text lights its lamp and is shown as the caption; an empty one, such
    // as FlickLtOff here, leaves its lamp dark.
    r.FlickLtOn = "14";
    r.FlickRtOff = "3";
    r.ScoreLeft = "12";
    r.ScoreRight = "9";
    r.CardLeft = 1;
    r.CardRight = 2;
    r.LeftBlocking = true;
    r.DisarmedShown = true;
    r.PriorityLeft = true;
    r.Weapon = 2;
    show(r);
    EXPECT_EQ(shown("imgFlickLeftValid"), colour(P::FlickOnTgt));
    EXPECT_EQ(rig.ctl("lblFlickLtOn").caption(), "14");
    EXPECT_EQ(shown("imgFlickLeftOT"), colour(P::NoFlick));
    EXPECT_EQ(shown("imgFlickRightOT"), colour(P::FlickOffTgt));
    EXPECT_EQ(rig.ctl("lblFlickRtOff").caption(), "3");
    EXPECT_EQ(shown("imgFlickRightValid"), colour(P::NoFlick));
    EXPECT_EQ(rig.ctl("lblScore_Left").caption(), "12");
    EXPECT_EQ(rig.ctl("lblScore_Right").caption(), "9");
    // Cards 1 and 2 give two different border colours, checked again below when an unknown card is
    // painted.
    EXPECT_EQ(rig.ctl("shpCard_Left").borderColor(), 0xFFFF);
    EXPECT_EQ(rig.ctl("shpCard_Right").borderColor(), 0xFF);
    // Only the left blocking shape takes the blocking fill; the right one gets the other fill.
    EXPECT_EQ(rig.ctl("shpLeft_Blocking").fillColor(), 0xC0C8);
    EXPECT_EQ(rig.ctl("shpRight_Blocking").fillColor(), 0x4040);
    EXPECT_TRUE(rig.ctl("lblScoringDisarmed").visible());
    EXPECT_EQ(rig.ctl("lblPriority_Left").backColor(), 0xFF0000);
    EXPECT_EQ(rig.ctl("lblPriority_Right").backColor(), 0);
    EXPECT_EQ(rig.ctl("lblPriority_Left").foreColor(), 0);
    EXPECT_EQ(rig.ctl("cmdWeapon_Select").picture().cacheKey(), rig.ctl("imgSaber").picture().cacheKey());

    // Both priority flags: the right wins. Neither: both dimmed on black.
    r.PriorityRight = true;
    // Each unknown value keeps what the previous paint set: the left card border from card 1 and
    // the sabre picture on the weapon button.
    r.CardLeft = 7;  // an unknown card leaves the colour
    r.Weapon = 9;    // an unknown weapon leaves the picture
    r.DisarmedShown = false;
    // Clearing the text both darkens the lamp and empties the caption.
    r.FlickLtOn.clear();
    show(r);
    EXPECT_EQ(rig.ctl("lblPriority_Left").backColor(), 0);
    EXPECT_EQ(rig.ctl("lblPriority_Right").backColor(), 0xFF0000);
    EXPECT_EQ(rig.ctl("shpCard_Left").borderColor(), 0xFFFF);
    EXPECT_EQ(rig.ctl("cmdWeapon_Select").picture().cacheKey(), rig.ctl("imgSaber").picture().cacheKey());
    EXPECT_FALSE(rig.ctl("lblScoringDisarmed").visible());
    EXPECT_EQ(shown("imgFlickLeftValid"), colour(P::NoFlick));
    EXPECT_EQ(rig.ctl("lblFlickLtOn").caption(), "");
    // With no priority flag set, both labels get the same dimmed foreground on a black background.
    r.PriorityLeft = r.PriorityRight = false;
    show(r);
    for (const char* label : {"lblPriority_Left", "lblPriority_Right"}) {
        EXPECT_EQ(rig.ctl(label).foreColor(), 0x404040);
        EXPECT_EQ(rig.ctl(label).backColor(), 0);
    }
}

TEST_F(EventDisplayTest, NonCombativityBar) {
    // 800 is the full bar; the starting width of 10 makes the first step show a change.
    rig.bout.barWidth = 800;
    ui::Control& bar = rig.ctl("shpNonCombat");
    bar.setWidth(10);
    EventRecord r;
    struct Step {
        int32_t ms;
        int16_t state;
        bool team;
        int periods;
        int width, fill;
    };
    // One record and one bar run through all steps in order, so "leaves" means the previous step's
    // value stays. Worked: 30000 of 60000 ms gives 400 px; 30300 ms gives 0.505 × 800 = 404; 90000
    // ms is capped at 800; 45000 ms in the last step gives 600. A team bout of one period still
    // gets a share, but an individual one does not.
    const Step steps[] = {
        {30000, 0, false, 3, 400, 0x404040},  // half the minute
        {0, 0, false, 3, 400, 0x404040},      // no share leaves the width
        {30300, 1, false, 2, 404, 0xFFFF},    // fractional share
        {90000, 2, true, 1, 800, 0xFF},       // at most the whole bar; team bouts have one period
        {45000, 0, false, 1, 800, 0x404040},  // an individual bout of one period: no share
        {45000, 5, false, 3, 600, 0x404040},  // an unknown state leaves the colour
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.ms);
        r.NonCombatMs = s.ms;
        r.NonCombatState = s.state;
        rig.bout.team = s.team;
        rig.bout.periods = s.periods;
        show(r);
        EXPECT_EQ(bar.width(), s.width);
        EXPECT_EQ(bar.fillColor(), s.fill);
    }
}

TEST_F(EventDisplayTest, TheSavedScoreboardComesBackExactly) {
    // A live scoreboard in a state no record describes: a live clock under ten seconds, a bar of
    // whole percents, blue self-start digits.
    rig.ctl("lblMins").setCaption("9");
    rig.ctl("lblColon").setCaption(".");
    rig.ctl("lblSecs").setCaption("5");
    for (const char* d : {"lblMins", "lblColon", "lblSecs"}) rig.ctl(d).setForeColor(0xFF0000);
    rig.ctl("shpNonCombat").setWidth(123);
    rig.ctl("lblScore_Left").setCaption("4");
    rig.ctl("imgTouchLeft").setPicture(rig.bout.picture(P::TchLt));
    // The snapshot is taken before the paint so that the restore can be checked against a state
    // the paint has overwritten.
    const EventDisplay::Snapshot saved = rig.display.capture();

    EventRecord r;
    r.ScoreLeft = "11";
    r.RemainingMs = 100000;
    r.NonCombatMs = 20000;
    r.DisarmedShown = true;
    r.LeftOffTarget = true;
    // The record changes each captured part: the clock, the bar, the score, the disarmed label and
    // the left lights.
    show(r);
    ASSERT_EQ(rig.ctl("lblScore_Left").caption(), "11");

    // The restore must bring back states a record cannot produce, such as the "." clock at nine
    // seconds and the 123 px bar.
    rig.display.restore(saved);
    EXPECT_EQ(rig.ctl("lblMins").caption(), "9");
    EXPECT_EQ(rig.ctl("lblColon").caption(), ".");
    EXPECT_EQ(rig.ctl("lblSecs").caption(), "5");
    EXPECT_EQ(rig.ctl("lblSecs").foreColor(), 0xFF0000);
    EXPECT_EQ(rig.ctl("shpNonCombat").width(), 123);
    EXPECT_EQ(rig.ctl("lblScore_Left").caption(), "4");
    EXPECT_FALSE(rig.ctl("lblScoringDisarmed").visible());
    // The same pixmap comes back (same cache key), not a repainted copy.
    EXPECT_EQ(key("imgTouchLeft"), pic(P::TchLt));
    // This light was empty at the capture and the paint set it, so the restore puts back empty
    // pictures too.
    EXPECT_TRUE(rig.ctl("imgOffTgtLtSm").picture().isNull());
}

}  // namespace
}  // namespace qor
