// A started Tarko2 whose box samples are fed straight into its sample analysis (TouchRigOf), with
// the sample bytes of the three games. Bout control only records what the engine asks of it, but
// for the clock and the scores: two small stand-ins start and halt the clock as the start button
// does and raise and lower the score captions, so that the engine's own rules (the clock step, the
// automatic points) can be followed on their own.
#pragma once

#include "engine/Controls.h"
#include "tarko/engine/TarkoParts.h"
#include "tests/unit/TouchRig.h"

#include <functional>
#include <string>

namespace qor::test {

// Sample bytes of each game: both fencers at rest (each fencer's own blade line closed), each
// fencer's touch alone, and the built-in contact time of a touch.
struct GameBytes {
    int game;
    const char* name;
    uint8_t restLeft, restRight;
    uint8_t leftTouch;   // left byte of the left fencer's valid (Morvex: tip) contact
    uint8_t rightTouch;  // right byte of the right fencer's valid (Morvex: tip) contact
    int hitMs;
};
constexpr uint8_t kRestLeft = 4, kRestRight = 16;
constexpr GameBytes kTarkoBytes{tarko::game::GameTarko, "Tarko!", kRestLeft, kRestRight, 8, 2, 14};
constexpr GameBytes kZelvanBytes{tarko::game::GameZelvan, "Zelvan", kRestLeft, kRestRight, 8, 2, 14};
constexpr GameBytes kMorvexBytes{tarko::game::GameMorvex, "Morvex", kRestLeft, kRestRight, 0, 0, 10};
constexpr GameBytes kGames[] = {kTarkoBytes, kZelvanBytes, kMorvexBytes};
constexpr GameBytes kFoilGames[] = {kTarkoBytes, kZelvanBytes};
// The foil games' off-target contact of each side: the tip on nothing valid.
constexpr uint8_t kLeftOffTarget = 0, kRightOffTarget = 0;
// Held contacts: a blocking contact of each side, the tip pressed on the opponent's guard, the
// blades crossed (which also touches both guards), and both tips on the lamé at once.
constexpr uint8_t kLeftBlocking = kRestLeft | 2, kRightBlocking = kRestRight | 8;
constexpr uint8_t kLeftOnGuard = 16, kRightOnGuard = 4;
constexpr uint8_t kCrossedLeft = 4 | 16, kCrossedRight = 4 | 16;
constexpr uint8_t kLameLeft = 8, kLameRight = 2;

// The contact of one side (0 left, 1 right) of a game, the other side at rest.
inline Samples touchOf(const GameBytes& g, int side, int count) {
    return side == 0 ? Samples{g.leftTouch, g.restRight, count} : Samples{g.restLeft, g.rightTouch, count};
}
inline Samples offTargetOf(int side, int count) {
    return side == 0 ? Samples{kLeftOffTarget, kRestRight, count} : Samples{kRestLeft, kRightOffTarget, count};
}
inline Samples restOf(int count) { return Samples{kRestLeft, kRestRight, count}; }

// The clock as bout control runs it: started and halted (with the time left kept), and the
// engine's own clock step. Every call is recorded.
class ClockStandIn : public ClockOps {
public:
    ClockStandIn(tarko::TarkoMain& m, std::function<void(const std::string&)> record)
        : m_(m), record_(std::move(record)) {}
    void ClockTick() override { m_.ClockTick(); }
    void StartStopClock() override {
        record_("StartStopClock");
        toggle();
    }
    void haltAtEnd() override {
        record_("haltAtEnd");
        if (!m_.Clock.ClockHalted) toggle();
    }
    void ResetTime() override { record_("ResetTime"); }
    void UndoResetTime() override { record_("UndoResetTime"); }
    void AddClockMinute() override { record_("AddClockMinute"); }
    void AddClockSecond() override { record_("AddClockSecond"); }
    void AddClockTenSeconds() override { record_("AddClockTenSeconds"); }

private:
    void toggle() {
        if (m_.Clock.ClockHalted) {
            m_.Clock.ClockStartStamp = int32_t(m_.TimeBase.SampleClock / 2);
            m_.Clock.ClockHalted = false;
        } else {
            m_.Clock.RemainingAtStart = m_.Clock.RemainingMs;
            m_.Clock.ClockHalted = true;
        }
    }
    tarko::TarkoMain& m_;
    std::function<void(const std::string&)> record_;
};

// The scores as captions that go up and down by one, without bounds. Every call is recorded.
class ScoreStandIn : public ScoreOps {
public:
    ScoreStandIn(tarko::TarkoMain& m, std::function<void(const std::string&)> record)
        : m_(m), record_(std::move(record)) {}
    void ScoreLeftUp() override { step("ScoreLeftUp", ctl::lblScore_Left, 1); }
    void ScoreRightUp() override { step("ScoreRightUp", ctl::lblScore_Right, 1); }
    void ScoreLeftDown() override { step("ScoreLeftDown", ctl::lblScore_Left, -1); }
    void ScoreRightDown() override { step("ScoreRightDown", ctl::lblScore_Right, -1); }
    void CycleCardLeft() override { record_("CycleCardLeft"); }
    void CycleCardRight() override { record_("CycleCardRight"); }
    void NextWeapon() override { record_("NextWeapon"); }
    void setWeapon(int weapon) override { record_("SetWeapon " + std::to_string(weapon)); }
    void FlipSides() override { record_("FlipSides"); }

private:
    void step(const char* call, const char* label, int by) {
        record_(call);
        ui::Control& c = m_.board(label);
        c.setCaption(QString::number(c.caption().toInt() + by));
    }
    tarko::TarkoMain& m_;
    std::function<void(const std::string&)> record_;
};

// A started Tarko2 playing one game, its bout control recorded from the start-up on, with the
// clock and score stand-ins in place; well after the start-up, the box present.
class TarkoEngineRig : public TouchRigOf<TarkoProgramRig> {
public:
    explicit TarkoEngineRig(const GameBytes& game = kTarkoBytes, uint32_t startTick = 1000)
        : TouchRigOf(Bout::RecordedFromStart, startTick) {
        Roles& roles = rig.program->roles();
        roles.clock = &clock;
        roles.scores = &scores;
        m().Bout.Weapon = game.game;
    }

    // Starts the clock with `ms` left on it.
    void startClock(int32_t ms = 180000) {
        m().Clock.RemainingMs = m().Clock.RemainingAtStart = ms;
        clock.StartStopClock();
        calls.clear();
    }
    void setScores(int left, int right) {
        board(ctl::lblScore_Left).setCaption(QString::number(left));
        board(ctl::lblScore_Right).setCaption(QString::number(right));
    }
    std::string shownScores() {
        return (board(ctl::lblScore_Left).caption() + QLatin1Char(':') + board(ctl::lblScore_Right).caption())
            .toStdString();
    }
    // What a check box or option of a loaded dialog shows; setting it runs its click handler.
    void tick(ui::Form* form, const char* name, bool on) { form->ctl(name).setValue(on ? 1 : 0); }

    ClockStandIn clock{m(), [this](const std::string& c) { calls.push_back(c); }};
    ScoreStandIn scores{m(), [this](const std::string& c) { calls.push_back(c); }};
};

}  // namespace qor::test
