// Self-start: arming the automatic restart by crossed blades or an acknowledging touch, what the
// armed restart does to open rest and priority dialogs, and the score gestures made with the
// weapons while the clock is halted; and in both programs, the acknowledgement blink that every
// start of it gives by the program's own rule.
#include "engine/Controls.h"
#include "platform/fake/FakeHidBox.h"
#include "tests/unit/TarkoEngineRig.h"
#include "tests/unit/TouchRig.h"

#include <QFile>

#include <span>

namespace qor::test {
namespace {

// Each fencer's B line on both C lines: the blades crossed.
constexpr uint8_t kCrossed = 0x04 | 0x10;
constexpr uint8_t kFoilRestLeft = 0x04, kFoilRestRight = 0x10;

// A halted bout in self-start mode.
void selfStartOn(TouchRig& t, int weapon) {
    t.m().Bout.Weapon = weapon;
    t.m().Modes.SelfStart = true;
    ASSERT_TRUE(t.m().Clock.ClockHalted);
}

bool digitsBlue(TouchRig& t) {
    for (const char* digits : {ctl::lblMins, ctl::lblColon, ctl::lblSecs})
        if (t.board(digits).foreColor() != colour::Blue) return false;
    return true;
}

// Blades at rest, then crossed for `ms` milliseconds of the program's clock.
void crossBlades(TouchRig& t, uint32_t ms) {
    t.batch({{kFoilRestLeft, kFoilRestRight, 1}, {kCrossed, kCrossed, 1}});
    t.rig.fake.clock.advance(ms);
    t.batch({{kCrossed, kCrossed, 1}});
}

// ---- arming --------------------------------------------------------------------------------

TEST(SelfStartArming, BladesCrossedForMoreThan400MsArmTheRestart) {
    for (int weapon : {weapon::Foil, weapon::Sabre}) {
        for (uint32_t ms : {400u, 401u}) {
            SCOPED_TRACE("weapon " + std::to_string(weapon) + ", " + std::to_string(ms) + " ms");
            TouchRig t;
            selfStartOn(t, weapon);
            t.rig.fake.random.values = {0.5};
            crossBlades(t, ms);
            const bool armed = ms > 400;
            EXPECT_EQ(t.m().Modes.SelfStartArmed, armed);
            EXPECT_EQ(t.m().Timers.StartSequence.Armed, armed);
            EXPECT_EQ(digitsBlue(t), armed);
            if (armed) {
                // "Ready" after the reset delay; Enter a random 0 to 2 s (here 1 s) and 1 s after it.
                EXPECT_EQ(t.m().Timers.StartSequence.ReadyDelay, 3000);
                EXPECT_EQ(t.m().Timers.StartSequence.Duration, 5000);
            }
        }
    }
}

TEST(SelfStartArming, TheArmedRestartPlaysReadyThenInjectsEnter) {
    TouchRig t;
    selfStartOn(t, weapon::Foil);
    t.m().Params.ResetDelay = 1.0f;
    t.rig.fake.random.values = {0.25};  // Enter 1000 + 500 + 1000 ms after the arming
    crossBlades(t, 401);
    ASSERT_EQ(t.m().Timers.StartSequence.Duration, 2500);
    t.calls.clear();
    t.serveAfter(0);  // starts the sequence
    t.serveAfter(1000);
    EXPECT_FALSE(t.called("sound 12"));
    t.serveAfter(1);
    t.serveAfter(1499);
    EXPECT_EQ(t.calls, (std::vector<std::string>{"sound 12"}));
    EXPECT_TRUE(t.m().Modes.SelfStartArmed);
    t.serveAfter(1);
    EXPECT_EQ(t.calls, (std::vector<std::string>{"sound 12", "SendKey 13"}));
    EXPECT_FALSE(t.m().Modes.SelfStartArmed);
}

TEST(SelfStartArming, NoCrossingArmsInEpeeWhileRunningWithoutSelfStartOrWhenArmedAlready) {
    struct Case {
        const char* name;
        int weapon;
        bool halted, selfStart, armed;
    };
    const Case cases[] = {
        {"epee", weapon::Epee, true, true, false},
        {"running", weapon::Foil, false, true, false},
        {"self-start off", weapon::Foil, true, false, false},
        {"armed already", weapon::Foil, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TouchRig t;
        t.m().Bout.Weapon = c.weapon;
        t.m().Clock.ClockHalted = c.halted;
        t.m().Modes.SelfStart = c.selfStart;
        t.m().Modes.SelfStartArmed = c.armed;
        crossBlades(t, 1000);
        EXPECT_EQ(t.m().Modes.SelfStartArmed, c.armed);
        EXPECT_FALSE(t.m().Timers.StartSequence.Armed);
        EXPECT_FALSE(digitsBlue(t));
    }
}

TEST(SelfStartArming, AnAcknowledgingTouchArmsOnlyAfterATouchMadeWhileHalted) {
    struct Case {
        WeaponBytes bytes;
        uint8_t ackLeft;  // the left (touched) fencer's answer while the right's light is on
        bool touchWhileHalted;
        int32_t duration;  // 0: not armed
    };
    // With r = 0 and the reset delay of 3 s: 4.5 s in foil and sabre, 4 s in epee.
    const Case cases[] = {
        {kFoilBytes, 0x08, true, 4500},   {kFoilBytes, 0x08, false, 0},
        {kSabreBytes, 0x04 | 0x08, true, 4500}, {kSabreBytes, 0x04 | 0x08, false, 0},
        {kEpeeBytes, 0x02, true, 4000},   {kEpeeBytes, 0x02, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bytes.name) + (c.touchWhileHalted ? ", touch while halted" : ", touch while running"));
        TouchRig t;
        selfStartOn(t, c.bytes.weapon);
        // The right fencer's touch, made while the clock ran or was halted; then the clock is halted.
        t.m().Clock.ClockHalted = c.touchWhileHalted;
        t.batch({{c.bytes.restLeft, c.bytes.rightValid, 40}, {c.bytes.restLeft, c.bytes.restRight, 1}});
        ASSERT_TRUE(t.m().Lights.RightValidLit);
        t.m().Clock.ClockHalted = true;
        EXPECT_FALSE(t.m().Modes.SelfStartArmed);

        t.batch({{c.ackLeft, c.bytes.restRight, 1}});
        EXPECT_EQ(t.m().Modes.SelfStartArmed, c.duration != 0);
        if (c.duration) {
            EXPECT_EQ(t.m().Timers.StartSequence.Duration, c.duration);
        }
    }
}

// ---- what the armed restart does to open dialogs ----------------------------------------------

TEST(SelfStartFollowUps, ArmingEndsAnOpenRestCountdownAndRearmsScoring) {
    for (bool DialogsState::*open :
         {&DialogsState::RestPeriodOpen, &DialogsState::ThreeMinsOpen, &DialogsState::TenMinsOpen}) {
        TouchRig t;
        selfStartOn(t, weapon::Foil);
        t.m().Dialogs.*open = true;
        t.m().Modes.ScoringDisarmed = true;
        t.board(ctl::lblScoringDisarmed).setVisible(true);
        crossBlades(t, 401);
        EXPECT_FALSE(t.m().Dialogs.*open);
        EXPECT_FALSE(t.m().Modes.ScoringDisarmed);
        EXPECT_FALSE(t.board(ctl::lblScoringDisarmed).visible());
        EXPECT_EQ(t.callsWithoutEvents(),
                  (std::vector<std::string>{"CancelRestDialogs", "UpdateInputEnabled", "packet 7 0"}));
        // Once is enough: the next samples find no dialog open.
        t.batch({{kCrossed, kCrossed, 10}});
        EXPECT_EQ(t.countOf("CancelRestDialogs"), 1);
    }
}

// An armed restart with the priority choice open: Enter draws a side, the restart waits for it.
class PriorityDrawWait : public ::testing::Test {
protected:
    void SetUp() override {
        t.rig.fake.setHidBox(&box);
        t.m().box().setPresent(false);
        t.m().box().PollInterface();  // opens the box and reads its first report
        ASSERT_TRUE(t.m().box().state().BoxPresent);
        selfStartOn(t, weapon::Foil);
        t.m().Modes.SelfStartArmed = true;
        t.m().Timers.StartSequence.Armed = t.m().Timers.StartSequence.Started = true;
        t.m().Dialogs.PriorityOpen = true;
        t.m().Dialogs.ScoreboardActive = false;
        t.bout->priorityDialogUp = true;
        t.calls.clear();
    }
    // After `turns` processings of window events, `action` runs.
    void after(int turns, std::function<void()> action) {
        t.rig.fake.pump.onProcess = [this, turns, action] {
            if (++turnsSeen_ == turns) action();
        };
    }

    TouchRig t;
    platform::FakeHidBox box{t.rig.fake.clock};
    int turnsSeen_ = 0;
};

TEST_F(PriorityDrawWait, EnterDrawsASideAndTheRestartBeginsAfreshOnceItIsPublished) {
    after(3000, [this] {
        t.m().Bout.Priority = 1;
        t.m().Dialogs.PriorityOpen = false;
    });
    const uint32_t samplesBefore = t.m().TimeBase.SampleClock;
    const int readsBefore = box.reads;
    t.batch({{kFoilRestLeft, kFoilRestRight, 1}, {0x24, kFoilRestRight, 2}});

    EXPECT_EQ(turnsSeen_, 3000);
    EXPECT_EQ(t.calls.front(), "SendKey 13");
    EXPECT_EQ(t.countOf("SendKey 13"), 1);
    // The start sequence starts again from its beginning, 1.5 s longer than the least.
    EXPECT_TRUE(t.m().Timers.StartSequence.Armed);
    EXPECT_FALSE(t.m().Timers.StartSequence.Started);
    EXPECT_EQ(t.m().Timers.StartSequence.Duration, 4500);
    EXPECT_TRUE(t.m().Modes.SelfStartArmed);

    // The box was read all along: it is still open after three seconds, and the reports read
    // meanwhile count as box time. The rest of the batch was analysed after the wait.
    const int readsInWait = box.reads - readsBefore;
    EXPECT_EQ(readsInWait, 2999);
    EXPECT_EQ(t.m().TimeBase.SampleClock, samplesBefore + 3 + 2 * uint32_t(readsInWait));
    EXPECT_EQ(t.m().Touch.Signal.LeftBlockRun, 2);
    EXPECT_EQ(t.m().box().batch().LeftSamples, (std::vector<uint8_t>{kFoilRestLeft, 0x24, 0x24}));
    t.m().box().PollInterface();
    EXPECT_TRUE(t.m().box().state().BoxPresent);
}

TEST_F(PriorityDrawWait, TheWaitEndsWhenTheChoiceIsLeftWithoutASide) {
    struct Case {
        const char* name;
        std::function<void(QorMain&, RecordingBout&)> leave;
    };
    const Case cases[] = {
        {"closed with no priority", [](QorMain& m, RecordingBout&) { m.Dialogs.PriorityOpen = false; }},
        {"dialog hidden", [](QorMain&, RecordingBout& b) { b.priorityDialogUp = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        turnsSeen_ = 0;
        t.m().Dialogs.PriorityOpen = true;
        t.bout->priorityDialogUp = true;
        after(50, [this, &c] { c.leave(t.m(), *t.bout); });
        t.batch({{kFoilRestLeft, kFoilRestRight, 1}});
        EXPECT_EQ(turnsSeen_, 50);
        EXPECT_EQ(t.m().Bout.Priority, 0);
        EXPECT_TRUE(t.m().Timers.StartSequence.Armed);
        EXPECT_EQ(t.m().Timers.StartSequence.Duration, 4500);
        // The next samples ask for no draw again.
        t.batch({{kFoilRestLeft, kFoilRestRight, 4}});
        EXPECT_EQ(turnsSeen_, 50);
        EXPECT_EQ(t.countOf("SendKey 13"), 1);
        t.calls.clear();
    }
}

TEST_F(PriorityDrawWait, AChoiceWaitingForScoringToBeArmedIsNotWaitedFor) {
    t.bout->priorityDialogUp = false;  // the choice's dialog is not up yet
    t.batch({{kFoilRestLeft, kFoilRestRight, 4}});
    EXPECT_EQ(turnsSeen_, 0);
    EXPECT_FALSE(t.called("SendKey 13"));
    EXPECT_TRUE(t.m().Timers.StartSequence.Started);  // the sequence runs on
    // Once the dialog is up, the draw is asked for.
    t.bout->priorityDialogUp = true;
    after(10, [this] { t.m().Bout.Priority = -1; });
    t.batch({{kFoilRestLeft, kFoilRestRight, 1}});
    EXPECT_EQ(turnsSeen_, 10);
    EXPECT_TRUE(t.called("SendKey 13"));
}

TEST_F(PriorityDrawWait, TheWaitEndsWhenTheProgramEnds) {
    after(50, [this] { t.m().end(); });
    const uint32_t samplesBefore = t.m().TimeBase.SampleClock;
    const int readsBefore = box.reads;
    t.batch({{kFoilRestLeft, kFoilRestRight, 5}});
    EXPECT_EQ(turnsSeen_, 50);
    EXPECT_FALSE(t.m().Timers.StartSequence.Armed);
    // Nothing more of the batch is analysed: only its first sample and the reports of the wait.
    EXPECT_EQ(t.m().TimeBase.SampleClock, samplesBefore + 1 + 2 * uint32_t(box.reads - readsBefore));
}

// ---- held contacts ---------------------------------------------------------------------------

TEST(SelfStartGestures, ABlockingContactHeldOverASecondGivesTheOpponentAPointOnce) {
    // The left blocks: its B line on its own C line with the blocking bit.
    constexpr uint8_t kLeftBlocking = 0x20 | 0x04, kRightBlocking = 0x20 | 0x10;
    for (int weapon : {weapon::Foil, weapon::Sabre, weapon::Epee}) {
        SCOPED_TRACE("weapon " + std::to_string(weapon));
        TouchRig t;
        selfStartOn(t, weapon);
        t.batch({{kLeftBlocking, kFoilRestRight, 2000}});
        EXPECT_FALSE(t.called("ScoreRightUp"));
        t.batch({{kLeftBlocking, kFoilRestRight, 1}});
        EXPECT_EQ(t.countOf("ScoreRightUp"), weapon == weapon::Epee ? 0 : 1);
        if (weapon == weapon::Epee) continue;

        // Holding on, and the other side blocking as well, give nothing more: one latch serves
        // both sides until both runs are below 2000.
        t.batch({{kLeftBlocking, kRightBlocking, 5000}});
        EXPECT_EQ(t.countOf("ScoreRightUp"), 1);
        EXPECT_FALSE(t.called("ScoreLeftUp"));
        t.batch({{kFoilRestLeft, kFoilRestRight, 1}, {kFoilRestLeft, kRightBlocking, 2001}});
        EXPECT_EQ(t.countOf("ScoreLeftUp"), 1);
    }
}

TEST(SelfStartGestures, HeldBlockingGivesNothingWhileTheClockRunsOrWithoutSelfStart) {
    for (bool running : {true, false}) {
        TouchRig t;
        t.m().Clock.ClockHalted = !running;
        t.m().Modes.SelfStart = running;
        t.batch({{0x24, kFoilRestRight, 3000}});
        EXPECT_FALSE(t.called("ScoreRightUp"));
    }
}

TEST(SelfStartGestures, APointPressedOnTheOpponentsGuardTakesBackTheFencersOwnPoint) {
    struct Case {
        int weapon;
        uint8_t left, right;
        const char* score;  // the fencer's score label
        const char* down;   // the call it makes
    };
    // The right point on the left guard (right B on the left C line), and the mirror.
    const Case cases[] = {
        {weapon::Foil, kFoilRestLeft, 0x04, ctl::lblScore_Right, "ScoreRightDown"},
        {weapon::Foil, 0x10, kFoilRestRight, ctl::lblScore_Left, "ScoreLeftDown"},
        {weapon::Epee, 0x00, 0x04, ctl::lblScore_Right, "ScoreRightDown"},
        {weapon::Epee, 0x10, 0x00, ctl::lblScore_Left, "ScoreLeftDown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("weapon ") + std::to_string(c.weapon) + " " + c.down);
        for (const char* score : {"3", "0"}) {
            TouchRig t;
            selfStartOn(t, c.weapon);
            t.board(c.score).setCaption(QString::fromLatin1(score));
            t.batch({{c.left, c.right, 50}});
            EXPECT_FALSE(t.called(c.down));
            t.batch({{c.left, c.right, 500}});
            // Once per press, and never below 0.
            EXPECT_EQ(t.countOf(c.down), std::string(score) == "0" ? 0 : 1);
        }
    }
}

TEST(SelfStartGestures, APointOnTheGuardDoesNothingInSabreOrWithALightOn) {
    for (bool sabre : {true, false}) {
        TouchRig t;
        selfStartOn(t, sabre ? weapon::Sabre : weapon::Foil);
        t.board(ctl::lblScore_Right).setCaption(QStringLiteral("3"));
        if (!sabre) t.m().Lights.AnyLightLit = t.m().Lights.LeftValidLit = true;
        t.batch({{kFoilRestLeft, 0x04, 200}});
        EXPECT_FALSE(t.called("ScoreRightDown"));
    }
}

TEST(SelfStartGestures, AValidContactHeldAfterATouchWhileHaltedTakesBackThePointOnce) {
    for (const WeaponBytes& w : {kFoilBytes, kEpeeBytes, kSabreBytes}) {
        SCOPED_TRACE(w.name);
        TouchRig t;
        selfStartOn(t, w.weapon);
        // The contact lights (a touch while halted), and is held on.
        t.batch({{w.leftValid, w.restRight, 2000}});
        ASSERT_TRUE(t.m().Touch.TouchWhileHalted);
        EXPECT_FALSE(t.called("ScoreLeftDown"));
        t.batch({{w.leftValid, w.restRight, 3000}});
        EXPECT_EQ(t.countOf("ScoreLeftDown"), 1);
        // A new contact held again takes another point.
        t.batch({{w.restLeft, w.restRight, 1}, {w.leftValid, w.restRight, 2001}});
        EXPECT_EQ(t.countOf("ScoreLeftDown"), 2);
    }
}

// ---- taps ----------------------------------------------------------------------------------

// Valid foil taps of the left fencer after a touch made while halted, at the given press and
// release times (ms from the first press).
struct Tap {
    uint32_t pressMs, releaseMs;
};

void tap(TouchRig& t, uint32_t& clockMs, Tap tap, int side) {
    const Samples pressed = side == 0 ? Samples{0x08, kFoilRestRight, 2} : Samples{kFoilRestLeft, 0x02, 2};
    t.rig.fake.clock.advance(tap.pressMs - clockMs);
    t.batch({pressed});
    t.rig.fake.clock.advance(tap.releaseMs - tap.pressMs);
    t.batch({{kFoilRestLeft, kFoilRestRight, 1}});
    clockMs = tap.releaseMs;
}

TEST(SelfStartGestures, TheSecondTapTakesAPointBackAndTheThirdRunsResetAll) {
    struct Case {
        const char* name;
        std::vector<Tap> taps;
        std::vector<int> counts;  // the tap count after each tap
        int pointsBack, resets;
    };
    const Case cases[] = {
        {"0, 700, 1400", {{0, 200}, {700, 900}, {1400, 1600}}, {1, 2, 0}, 1, 1},
        {"a tap 1000 ms after the previous one began starts again",
         {{0, 200}, {700, 900}, {1700, 1900}, {2400, 2600}}, {1, 2, 1, 2}, 2, 0},
        {"999 ms still counts", {{0, 200}, {999, 1100}}, {1, 2}, 1, 0},
        {"a pause of 400 ms is too short", {{0, 300}, {700, 900}, {1400, 1600}}, {1, 1, 2}, 1, 0},
    };
    for (int side : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (side == 0 ? ", left" : ", right"));
            TouchRig t;
            selfStartOn(t, weapon::Foil);
            t.m().Touch.TouchWhileHalted = true;
            uint32_t clockMs = 0;
            std::vector<int> counts;
            for (const Tap& tp : c.taps) {
                tap(t, clockMs, tp, side);
                counts.push_back(side == 0 ? t.m().Touch.Signal.LeftTapCount : t.m().Touch.Signal.RightTapCount);
            }
            EXPECT_EQ(counts, c.counts);
            EXPECT_EQ(t.countOf(side == 0 ? "ScoreLeftDown" : "ScoreRightDown"), c.pointsBack);
            EXPECT_EQ(t.countOf("ResetAll"), c.resets);
        }
    }
}

TEST(SelfStartGestures, TheThirdTapOfOneSideClearsBothCounts) {
    TouchRig t;
    selfStartOn(t, weapon::Foil);
    t.m().Touch.TouchWhileHalted = true;
    t.m().Touch.Signal.RightTapCount = 2;
    uint32_t clockMs = 0;
    for (const Tap tp : {Tap{0, 200}, Tap{700, 900}, Tap{1400, 1600}}) tap(t, clockMs, tp, 0);
    EXPECT_EQ(t.countOf("ResetAll"), 1);
    EXPECT_EQ(t.m().Touch.Signal.LeftTapCount, 0);
    EXPECT_EQ(t.m().Touch.Signal.RightTapCount, 0);
}

TEST(SelfStartGestures, TapsCountOnlyAfterATouchWhileHaltedAndNotWhileArmed) {
    for (bool armed : {true, false}) {
        TouchRig t;
        selfStartOn(t, weapon::Foil);
        t.m().Touch.TouchWhileHalted = armed;
        t.m().Modes.SelfStartArmed = armed;
        uint32_t clockMs = 0;
        for (const Tap tp : {Tap{0, 200}, Tap{700, 900}, Tap{1400, 1600}}) tap(t, clockMs, tp, 0);
        EXPECT_FALSE(t.called("ScoreLeftDown"));
        EXPECT_FALSE(t.called("ResetAll"));
    }
}

// ---- the acknowledgement blink -------------------------------------------------------------

// A weapon (game) of a program: the start-up default that chooses it, its code, a touch of the
// left fencer and the rest after it, and whether the program's rule lets the blink blink in it.
struct AckBlinkCase {
    const char* weaponText;
    int code;
    Samples touch, rest;
    bool blinks;
};

// A qor2 weapon's touch of the left fencer, then both at rest.
AckBlinkCase qorCase(const char* text, const WeaponBytes& w, bool blinks) {
    return {text, w.weapon, {w.leftValid, w.restRight, 28}, {w.restLeft, w.restRight, 40}, blinks};
}
AckBlinkCase tarkoCase(const GameBytes& g, bool blinks) {
    return {g.name, g.game, touchOf(g, 0, 2 * g.hitMs), restOf(40), blinks};
}

// Every path that starts the blink, in a program started with self-start on and each weapon
// (game) as its start-up default: the start-up itself, the weapon chosen, the clock halted,
// self-start switched back on, replay left, and the light reset after a touch made while halted.
// Before each, the blink is stopped; after it, it runs exactly where the program's rule says.
//
// Until the start-up reads its defaults the program holds `quiet`, a weapon (game) without the
// blink: the self-start box, ticked from the defaults before the weapon is, then starts nothing,
// and the blink after the start-up is the start-up's own.
template <class Program>
void expectEveryStartFollowsTheRule(const char* defaultsFile, int quiet, std::span<const AckBlinkCase> cases) {
    using ProgramRig = ProgramRigOf<Program>;
    using Rig = TouchRigOf<ProgramRig>;
    // A program whose settings dialog saves each case's defaults file.
    ProgramRig writer;
    writer.start();
    ui::Form& td = *writer.m().Windows.frmTimeDefaults;
    for (const AckBlinkCase& c : cases) {
        SCOPED_TRACE(c.weaponText);
        td.ctl(ctl::chkSelfStartDefault).setValue(1);
        td.ctl(ctl::cboDefaultWeapon).setText(QString::fromLatin1(c.weaponText));
        writer.m().SaveStartUpDefaults();
        const QString name = QStringLiteral("data/") + QString::fromLatin1(defaultsFile);
        QFile saved(writer.folder() + name);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QByteArray defaults = saved.readAll();

        const auto store = [&](ProgramRig& r) {
            QFile f(r.folder() + name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(defaults);
        };

        // Started from the program's own first weapon (game): the self-start box, ticked from the
        // defaults before their weapon is chosen, starts the blink in that first weapon; the
        // start-up still leaves it where the rule says for the defaults' weapon.
        {
            Rig first(Rig::Bout::Live, 1000, store);
            ASSERT_EQ(first.m().Bout.Weapon, c.code);
            EXPECT_EQ(first.board(ctl::TimerAckTch).enabled(), c.blinks) << "start-up from the first weapon";
        }

        Rig t(Rig::Bout::Live, 1000, [&](ProgramRig& r) {
            r.m().Bout.Weapon = quiet;
            store(r);
        });
        ASSERT_TRUE(t.m().Modes.SelfStart);
        ASSERT_EQ(t.m().Bout.Weapon, c.code);
        ASSERT_TRUE(t.m().Dialogs.ScoreboardActive);
        ui::Control& blink = t.board(ctl::TimerAckTch);
        EXPECT_EQ(blink.enabled(), c.blinks) << "start-up";

        // The weapon chosen while the clock runs (the light reset that comes with it then leaves
        // the blink alone), and the clock halted.
        BoutControl& bout = t.rig.program->bout();
        bout.StartStopClock();
        ASSERT_FALSE(t.m().Clock.ClockHalted);
        blink.setEnabled(false);
        bout.setWeapon(c.code);
        ASSERT_EQ(t.m().Bout.Weapon, c.code);
        EXPECT_EQ(blink.enabled(), c.blinks) << "weapon chosen";
        blink.setEnabled(false);
        bout.StartStopClock();
        EXPECT_EQ(blink.enabled(), c.blinks) << "clock halted";

        blink.setEnabled(false);
        bout.ToggleSelfStart();
        ASSERT_FALSE(t.m().Modes.SelfStart);
        bout.ToggleSelfStart();
        EXPECT_EQ(blink.enabled(), c.blinks) << "self-start on";

        // Replay, left at its first turn.
        blink.setEnabled(false);
        InstantReplay& replay = t.rig.program->links().replay();
        bool replayed = false;
        t.rig.fake.pump.onProcess = [&] {
            if (!t.m().Dialogs.ReplayActive) return;
            replayed = true;
            replay.engine().ReplayExit = true;
        };
        replay.RunReplay();
        t.rig.fake.pump.onProcess = nullptr;
        ASSERT_TRUE(replayed);
        EXPECT_EQ(blink.enabled(), c.blinks) << "replay left";

        // A touch while halted, and its light reset (by the reset timer, however long it takes).
        // Replay's polls found no box on the fake platform: it is back.
        t.m().box().setPresent(true);
        blink.setEnabled(false);
        t.batch({c.touch, c.rest});
        ASSERT_TRUE(t.m().Lights.LeftValidLit);
        for (int ms = 0; ms < 10000 && t.m().Lights.LeftValidLit; ms += 10) t.serveAfter(10);
        ASSERT_FALSE(t.m().Lights.LeftValidLit);
        EXPECT_EQ(blink.enabled(), c.blinks) << "light reset";
    }
}

TEST(AckBlink, EveryStartOfTheBlinkFollowsItsProgramsRule) {
    // qor2: every weapon but epee.
    const AckBlinkCase qor[] = {
        qorCase("Foil", kFoilBytes, true),
        qorCase("Epee", kEpeeBytes, false),
        qorCase("Saber", kSabreBytes, true),
    };
    expectEveryStartFollowsTheRule<Qor2Program>("defaults.qor", weapon::Epee, qor);
    // Tarko2: Zelvan only.
    const AckBlinkCase tarko[] = {
        tarkoCase(kTarkoBytes, false),
        tarkoCase(kZelvanBytes, true),
        tarkoCase(kMorvexBytes, false),
    };
    expectEveryStartFollowsTheRule<tarko::TarkoProgram>("defaults.tkz", tarko::game::GameTarko, tarko);
}

}  // namespace
}  // namespace qor::test
