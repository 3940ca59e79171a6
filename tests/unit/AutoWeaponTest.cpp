// Automatic weapon switching: the fencers' wiring (each B line on its own C line or not) tells
// foil or sabre from epee, after the switching delay.
#include "tests/unit/TouchRig.h"

namespace qor::test {
namespace {

// Both fencers' B-C connections open (epees plugged in), and both closed (foils or sabres).
constexpr uint8_t kOpenLeft = 0x00, kOpenRight = 0x00;
constexpr uint8_t kClosedLeft = 0x04, kClosedRight = 0x10;
// With the standard delay of 8 s: 16,000 samples.
constexpr int kDelaySamples = 16000;

std::vector<Samples> wiring(bool open, int count) {
    return {open ? Samples{kOpenLeft, kOpenRight, count} : Samples{kClosedLeft, kClosedRight, count}};
}

TEST(AutoWeapon, TheSwitchComesAfterMoreThanTheDelayOfSamplesWithBothConnectionsPointingElsewhere) {
    struct Case {
        int weapon;
        int samples;
        const char* call;  // the weapon change asked for, or nullptr
        int returnWeapon;
    };
    const Case cases[] = {
        {weapon::Foil, kDelaySamples, nullptr, weapon::Foil},
        {weapon::Foil, kDelaySamples + 1, "SetWeapon 1", weapon::Foil},
        {weapon::Sabre, kDelaySamples, nullptr, weapon::Foil},
        {weapon::Sabre, kDelaySamples + 1, "SetWeapon 1", weapon::Sabre},
        {weapon::Epee, kDelaySamples, nullptr, weapon::Foil},
        {weapon::Epee, kDelaySamples + 1, "SetWeapon 0", weapon::Foil},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("weapon " + std::to_string(c.weapon) + ", " + std::to_string(c.samples) + " samples");
        TouchRig t;
        t.m().Bout.Weapon = c.weapon;
        t.feedSamples(wiring(c.weapon != weapon::Epee, c.samples), 2);
        const auto changes = std::count_if(t.calls.begin(), t.calls.end(),
                                           [](const std::string& s) { return s.rfind("SetWeapon", 0) == 0; });
        EXPECT_EQ(changes, c.call ? 1 : 0);
        if (c.call) {
            EXPECT_TRUE(t.called(c.call));
        }
        EXPECT_EQ(t.m().Touch.Signal.ReturnWeapon, c.returnWeapon);
        // After an attempt the count starts again.
        EXPECT_EQ(t.m().Touch.Signal.AutoWeaponRun, c.call ? 0 : c.samples);
    }
}

TEST(AutoWeapon, OneSampleOfTheOtherWiringRestartsTheCount) {
    struct Case {
        int weapon;
        Samples interruption;  // one sample in which one fencer's connection says otherwise
    };
    const Case cases[] = {
        {weapon::Foil, {kClosedLeft, kOpenRight, 1}},   // the left B-C closes
        {weapon::Sabre, {kOpenLeft, kClosedRight, 1}},  // the right B-C closes
        {weapon::Epee, {kOpenLeft, kClosedRight, 1}},   // the left B-C opens
        {weapon::Epee, {kClosedLeft, kOpenRight, 1}},   // the right B-C opens
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("weapon " + std::to_string(c.weapon));
        TouchRig t;
        t.m().Bout.Weapon = c.weapon;
        const bool open = c.weapon != weapon::Epee;
        std::vector<Samples> run = wiring(open, 10000);
        run.push_back(c.interruption);
        run.push_back(wiring(open, kDelaySamples).front());
        t.feedSamples(run, 2);
        EXPECT_FALSE(t.called("SetWeapon 1") || t.called("SetWeapon 0"));
        t.feedSamples(wiring(open, 1), 2);
        EXPECT_TRUE(t.called(c.weapon == weapon::Epee ? "SetWeapon 0" : "SetWeapon 1"));
    }
}

TEST(AutoWeapon, LeavingEpeeReturnsToTheWeaponItCameFrom) {
    for (int from : {weapon::Foil, weapon::Sabre}) {
        SCOPED_TRACE("from weapon " + std::to_string(from));
        TouchRig t(TouchRig::Bout::Live);
        t.m().Params.AutoWeaponDelay = 2;  // 4,000 samples
        t.rig.program->bout().setWeapon(from);
        ASSERT_EQ(t.m().Bout.Weapon, from);
        t.calls.clear();

        t.feedSamples(wiring(true, 4001), 2);
        EXPECT_EQ(t.m().Bout.Weapon, weapon::Epee);
        t.feedSamples(wiring(false, 4001), 2);
        EXPECT_EQ(t.m().Bout.Weapon, from);
        // Each change is the full weapon change: its sound, its packet.
        EXPECT_EQ(t.countOf("sound 8"), 2);
        EXPECT_EQ(t.countOf("packet 2 8"), 2);
    }
}

TEST(AutoWeapon, ASwitchDueWhileADialogHoldsTheScoreboardWaitsAFullNewDelay) {
    struct Case {
        const char* dialog;
        bool DialogsState::*open;
        int from, to;
    };
    const Case cases[] = {
        {"rest", &DialogsState::RestPeriodOpen, weapon::Foil, weapon::Epee},
        {"team", &DialogsState::TeamOpen, weapon::Sabre, weapon::Epee},
        {"priority", &DialogsState::PriorityOpen, weapon::Foil, weapon::Epee},
        {"three minutes", &DialogsState::ThreeMinsOpen, weapon::Epee, weapon::Foil},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        TouchRig t(TouchRig::Bout::Live);
        t.m().Params.AutoWeaponDelay = 2;
        t.rig.program->bout().setWeapon(c.from);
        ASSERT_EQ(t.m().Bout.Weapon, c.from);
        t.calls.clear();
        t.m().Dialogs.*c.open = true;
        t.m().Dialogs.ScoreboardActive = false;
        const bool open = c.from != weapon::Epee;
        t.feedSamples(wiring(open, 4001), 2);
        EXPECT_EQ(t.m().Bout.Weapon, c.from);
        EXPECT_EQ(t.countOf("sound 8"), 0);
        EXPECT_EQ(t.m().Touch.Signal.AutoWeaponRun, 0);

        // The dialog closes; the count started again at the failed attempt.
        t.m().Dialogs.*c.open = false;
        t.rig.program->bout().UpdateInputEnabled();
        t.feedSamples(wiring(open, 4000), 2);
        EXPECT_EQ(t.m().Bout.Weapon, c.from);
        t.feedSamples(wiring(open, 1), 2);
        EXPECT_EQ(t.m().Bout.Weapon, c.to);
    }
}

TEST(AutoWeapon, TheReturnFromEpeeClosesAnOpenPriorityChoiceAndSwitches) {
    TouchRig t(TouchRig::Bout::Live);
    t.m().Params.AutoWeaponDelay = 2;
    t.rig.program->bout().setWeapon(weapon::Epee);
    // The choice is up: its dialog marks it open and takes the scoreboard's commands.
    t.rig.program->bout().dialogs().form("frmPriority")->show();
    ASSERT_TRUE(t.m().Dialogs.PriorityOpen);
    ASSERT_FALSE(t.m().Dialogs.ScoreboardActive);

    t.feedSamples(wiring(false, 4001), 2);
    EXPECT_FALSE(t.m().Dialogs.PriorityOpen);
    EXPECT_EQ(t.m().Bout.Priority, 0);
    EXPECT_FALSE(t.rig.program->bout().priorityDialogShown());
    EXPECT_TRUE(t.m().Dialogs.ScoreboardActive);
    EXPECT_EQ(t.m().Bout.Weapon, weapon::Foil);
}

TEST(AutoWeapon, SwitchedOffTheCountKeepsItsValueAndGoesOnFromItWhenSwitchedOnAgain) {
    TouchRig t;
    t.m().Modes.AutoWeapon = true;
    t.feedSamples(wiring(true, 10000), 2);
    t.m().Modes.AutoWeapon = false;
    t.feedSamples(wiring(true, 20000), 2);
    EXPECT_FALSE(t.called("SetWeapon 1"));
    EXPECT_EQ(t.m().Touch.Signal.AutoWeaponRun, 10000);
    t.m().Modes.AutoWeapon = true;
    t.feedSamples(wiring(true, 6000), 2);
    EXPECT_FALSE(t.called("SetWeapon 1"));
    t.feedSamples(wiring(true, 1), 2);
    EXPECT_TRUE(t.called("SetWeapon 1"));
}

}  // namespace
}  // namespace qor::test
