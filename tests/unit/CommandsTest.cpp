// The scoreboard's command table: which key does what, under which condition, and the commands
// that live in the table itself (mute, self-start, pointer jump, volume, period and box keys).
#include "engine/Controls.h"
#include "tests/support/BoutRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace qor::test {
namespace {

namespace vk = platform::vk;

// fkey(1) is F1, fkey(12) is F12; this relies on vk::F1..F12 being consecutive codes.
constexpr int fkey(int n) {
    return vk::F1 + n - 1;
}

class Commands : public StartedBout {
protected:
    // The false flag selects the normal key layer; true selects the backspace layer, which the
    // point-removal test uses.
    void command(int key) { rig.bout().HandleScoreboardKey(key, false); }

    // Everything a command could change, as one text.
    std::string snapshot() {
        // The pending bout and screen calls, the rig's calls, a set of bout and dialog fields, two
        // check boxes and the focused widget are joined into one string with no separators. The
        // string is only ever compared for equality, so any change a key makes shows up as a
        // different text.
        std::ostringstream s;
        for (const auto& c : rig.program->bout().pendingCalls) s << c << ';';
        for (const auto& c : rig.program->screens().pendingCalls) s << c << ';';
        for (const auto& c : rig.calls) s << c << ';';
        s << m().Bout.Weapon << m().Dialogs.ConfirmType << m().Bout.CurrentPeriod << m().Bout.NumPeriods
          << m().Dialogs.ScoreboardActive;
        s << ctl(ctl::chkNoPeriods).value() << m().Windows.frmQORRemote->ctl(ctl::chkNetRemote).value();
        QWidget* focus = rig.board().focusWidget();
        // "-" stands for no focused widget, so losing focus still counts as a change.
        s << (focus ? focus->objectName().toStdString() : std::string("-"));
        return s.str();
    }
};

TEST_F(Commands, KeysThatNeedAHaltedClockDoNothingWhileItRuns) {
    const int keys[] = {'W', 'X', 'P', 'J', 'T', 'G', vk::End, fkey(2), fkey(3),
                        fkey(6), fkey(7), fkey(9), fkey(10), '0'};
    m().Bout.NumPeriods = 2;
    for (int key : keys) {
        for (bool halted : {false, true}) {
            // Each run starts from the same ground: the records are cleared, input enabling is
            // recomputed and the focus is on the start button. Only then is the halted flag set,
            // so the two runs of a key differ in that flag alone.
            rig.clearRecords();
            rig.bout().UpdateInputEnabled();
            ctl(ctl::cmdStart_Clock).setFocus();
            m().Clock.ClockHalted = halted;
            const std::string before = snapshot();
            command(key);
            if (halted)
                EXPECT_NE(snapshot(), before) << "key " << key << " did nothing while halted";
            else
                EXPECT_EQ(snapshot(), before) << "key " << key << " acted while the clock runs";
        }
    }
}

TEST_F(Commands, EachKeyReachesItsOperation) {
    struct Case {
        int key;
        bool team;
        const char* call;
    };
    // G depends on the mode: ResetAll for an individual bout, NextTeamBout in team mode.
    const Case cases[] = {
        {'G', false, "ResetAll"},               {'G', true, "NextTeamBout"},
        {'T', true, "ResetTeamMatch"},
        {'P', false, "ChoosePriority"},         {fkey(2), false, "ShowRestPeriod"},
        {fkey(3), false, "ShowThreeMinsTimer"}, {fkey(10), false, "ShowTenMinsTimer"},
        {'V', false, "ToggleDiagnostics"},      {vk::Oem2, false, "ToggleHelp 2"},
        {'X', false, "ShowConfirm 0"},          {fkey(6), false, "ShowConfirm 3"},
        {fkey(9), false, "ShowConfirm 2"},      {'4', false, "ShowTeamDialog"},
        {'0', false, "ApplyTeamMode"},          {'R', false, "RunReplay"},
        {fkey(7), false, "ShowRemoteDialog"},
    };
    // Replay, once open, is left at the end of its first turn.
    rig.fake.pump.onProcess = [this] {
        // Without this hook, R would open a replay that never ends. The pump's process hook sets
        // ReplayExit once a replay is active, so the command returns after its first turn.
        if (m().Dialogs.ReplayActive) rig.program->links().replay().engine().ReplayExit = true;
    };
    for (const Case& c : cases) {
        rig.clearRecords();
        m().Bout.TeamMode = c.team;
        m().Clock.ClockHalted = true;
        command(c.key);
        // A call counts whether it was deferred as pending or made at once.
        const bool called = rig.pending(c.call) || !rig.callsOf(c.call).empty();
        EXPECT_TRUE(called) << "key " << c.key << (c.team ? " in team mode" : "") << " did not call " << c.call;
    }
    rig.fake.pump.onProcess = nullptr;
}

TEST_F(Commands, TheClockKeysStartHaltResetAndSetTheClock) {
    // Return starts the clock and a second Return halts it, which the settings below require.
    command(vk::Return);
    EXPECT_FALSE(m().Clock.ClockHalted);
    command(vk::Return);
    ASSERT_TRUE(m().Clock.ClockHalted);
    struct Case {
        int key;
        int32_t change;
    };
    // From a halted clock, M adds 60000 ms, S adds 1000 and D adds 10000.
    for (const Case c : {Case{'M', 60000}, Case{'S', 1000}, Case{'D', 10000}}) {
        const int32_t before = m().Clock.RemainingMs;
        command(c.key);
        EXPECT_EQ(m().Clock.RemainingMs - before, c.change) << "key " << c.key;
    }
    command('T');
    // PeriodLength is in seconds, hence the factor of 1000.
    EXPECT_EQ(m().Clock.RemainingMs, m().Clock.PeriodLength * 1000);
}

TEST_F(Commands, TheConfirmKeysStoreTheActionAndTheRestKeysTakeTheInput) {
    for (auto [key, action] : {std::pair{int('X'), confirm::Quit}, std::pair{fkey(6), confirm::SwitchDisplay},
                               std::pair{fkey(9), confirm::SwitchProgram}}) {
        // -1 is not one of the actions, so a match shows that the key itself stored its action.
        m().Dialogs.ConfirmType = -1;
        command(key);
        EXPECT_EQ(m().Dialogs.ConfirmType, action);
    }
    // A rest key takes the input while its dialog is open, and never without one.
    for (auto [key, open] : {std::pair{fkey(2), &DialogsState::RestPeriodOpen},
                             std::pair{fkey(3), &DialogsState::ThreeMinsOpen},
                             std::pair{fkey(10), &DialogsState::TenMinsOpen}}) {
        // All three rest dialogs are closed and input recomputed, so after the key the scoreboard
        // is inactive exactly when that key's own dialog flag became true.
        m().Dialogs.RestPeriodOpen = m().Dialogs.ThreeMinsOpen = m().Dialogs.TenMinsOpen = false;
        rig.bout().UpdateInputEnabled();
        command(key);
        EXPECT_EQ(m().Dialogs.ScoreboardActive, !(m().Dialogs.*open)) << "key " << key;
    }
}

TEST_F(Commands, AfterEachDialogTheScoreboardTakesKeysAgain) {
    // Each dialog opened as the referee opens it and left by its own button.
    auto clickOn = [](ui::Form* form, const char* control) {
        ASSERT_NE(form, nullptr);
        ui::Control& c = form->ctl(control);
        ASSERT_TRUE(c.onClick);
        c.onClick();
    };
    struct Case {
        const char* what;
        std::function<void()> open;
        bool DialogsState::*openFlag;  // nullptr: the dialog sets none of its own
        std::function<void()> close;
    };
    // Rest dialogs open through the key itself and close through the Cancel button on their own
    // form.
    auto restKey = [this](int key) { return [this, key] { rig.key(key); }; };
    auto cancelRest = [this, clickOn](const char* dialog) {
        return [this, clickOn, dialog] { clickOn(rig.bout().dialogForm(dialog), ctl::cmdCancelRest); };
    };
    const Case cases[] = {
        {"F2", restKey(fkey(2)), &DialogsState::RestPeriodOpen, cancelRest(ctl::frmRestPeriod)},
        {"F3", restKey(fkey(3)), &DialogsState::ThreeMinsOpen, cancelRest(ctl::frm3Mins)},
        {"F10", restKey(fkey(10)), &DialogsState::TenMinsOpen, cancelRest(ctl::frm10Mins)},
        {"timing dialog", [this, clickOn] { clickOn(&rig.board(), ctl::cmdTiming_Config); }, nullptr,
         [this, clickOn] { clickOn(m().Windows.frmTimeDefaults, ctl::cmdDefaultsDone); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        // A case with a flag goes through its close steps only if its dialog opened; the timing
        // dialog sets no flag of its own, so it always does.
        if (!c.openFlag || m().Dialogs.*c.openFlag) {
            EXPECT_FALSE(m().Dialogs.ScoreboardActive);
            c.close();
            // The focus-return timer runs out half a second later.
            ui::Control& focusReturn = m().Windows.frmQORRemote->ctl(ctl::tmrMainApp);
            EXPECT_TRUE(focusReturn.enabled());
            ASSERT_TRUE(focusReturn.onTick);
            focusReturn.onTick();
        }
        EXPECT_TRUE(m().Dialogs.ScoreboardActive);
        const std::string before = rig.score();
        // Left adds a point only if the scoreboard takes keys again, so a changed score is the
        // proof.
        rig.key(vk::Left);
        EXPECT_NE(rig.score(), before);
    }
}

TEST_F(Commands, KeysWithoutARowOnlyDiscardPendingPresses) {
    const std::string before = snapshot();
    // None of these keys has a command in the table, including the raw codes 0 and 255.
    for (int key : {fkey(1), fkey(8), int('A'), 0, 255}) {
        // A fake pending press of Z; after the command, its low "pressed since last asked" bit
        // must be clear.
        rig.fake.keyboard.press('Z');
        command(key);
        EXPECT_FALSE(rig.fake.keyboard.asyncKeyState('Z') & 1) << "key " << key << " left a press pending";
    }
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Commands, TheBackspaceLayerHasOnlyThePointRemovals) {
    ctl(ctl::lblScore_Left).setCaption(QStringLiteral("3"));
    ctl(ctl::lblScore_Right).setCaption(QStringLiteral("3"));
    // In the backspace layer these keys are inert: the score stays 3-3 and no calls are made or
    // queued.
    for (int key : {fkey(11), fkey(12), int('Q'), vk::Return, vk::OemComma}) rig.bout().HandleScoreboardKey(key, true);
    EXPECT_EQ(rig.score(), "3-3");
    EXPECT_TRUE(rig.calls.empty());
    EXPECT_TRUE(rig.program->bout().pendingCalls.empty());
    // Left once and Right twice take points off, so 3-3 becomes 2-1.
    rig.bout().HandleScoreboardKey(vk::Left, true);
    rig.bout().HandleScoreboardKey(vk::Right, true);
    rig.bout().HandleScoreboardKey(vk::Right, true);
    EXPECT_EQ(rig.score(), "2-1");
}

TEST_F(Commands, LightAndDisplayKeysToggleAndTheSideKeysFlip) {
    const bool big = m().Lights.BigLights, info = m().Lights.InfoDisplay;
    // Up toggles BigLights and Down toggles InfoDisplay.
    command(vk::Up);
    command(vk::Down);
    EXPECT_NE(m().Lights.BigLights, big);
    EXPECT_NE(m().Lights.InfoDisplay, info);
    ctl(ctl::lblScore_Left).setCaption(QStringLiteral("4"));
    // Both '5' and 'F' swap the sides: 4-0 becomes 0-4, then 4-0 again.
    command('5');
    EXPECT_EQ(rig.score(), "0-4");
    command('F');
    EXPECT_EQ(rig.score(), "4-0");
}

TEST_F(Commands, PeriodKeysSelectTheCountOutsideTeamModeAndJStepsThePeriod) {
    command('3');
    EXPECT_EQ(m().Bout.NumPeriods, 3);
    EXPECT_EQ(ctl(ctl::optPeriods3).value(), 1);
    EXPECT_EQ(ctl(ctl::optPeriods1).value(), 0);
    // The redraw is checked through the colour of an option that was not selected.
    EXPECT_EQ(ctl(ctl::optPeriods2).foreColor(), 0xFFFF00) << "the periods were not redrawn";

    // E: 3 becomes 1, then 2.
    command('E');
    EXPECT_EQ(m().Bout.NumPeriods, 1);
    EXPECT_EQ(ctl(ctl::optPeriods1).value(), 1);
    command('E');
    EXPECT_EQ(m().Bout.NumPeriods, 2);
    EXPECT_EQ(ctl(ctl::optPeriods2).value(), 1);

    // J: 1, 2, back to 1.
    command('J');
    EXPECT_EQ(m().Bout.CurrentPeriod, 2);
    // The option for the current period turns white as J steps to it.
    EXPECT_EQ(ctl(ctl::optPeriods2).foreColor(), colour::White);
    command('J');
    EXPECT_EQ(m().Bout.CurrentPeriod, 1);

    m().Bout.TeamMode = true;
    // In team mode the count keys are ignored and the count stays at 2, but J still steps the
    // period.
    for (int key : {'1', '3', 'E'}) command(key);
    EXPECT_EQ(m().Bout.NumPeriods, 2);
    EXPECT_EQ(ctl(ctl::optPeriods2).value(), 1);
    command('J');
    EXPECT_EQ(m().Bout.CurrentPeriod, 2);
}

TEST_F(Commands, BoxKeysToggleTheirBoxesAndTheBoxesMirrorTheirModes) {
    const int breakAt = ctl(ctl::chkBreakAt).value();
    // '6' toggles the break-at box.
    command('6');
    EXPECT_NE(ctl(ctl::chkBreakAt).value(), breakAt);

    ASSERT_TRUE(m().Modes.AutoWeapon);
    ASSERT_TRUE(m().Modes.AutoEpee);
    // F4 toggles AutoWeapon and F5 toggles AutoEpee; each check box follows its flag.
    command(fkey(4));
    command(fkey(5));
    EXPECT_FALSE(m().Modes.AutoWeapon);
    EXPECT_FALSE(m().Modes.AutoEpee);
    EXPECT_EQ(ctl(ctl::chkAuto_Weapon).value(), 0);
    command(fkey(4));
    EXPECT_TRUE(m().Modes.AutoWeapon);

    // "0" sets the Team box from the mode, not from the box.
    command('0');
    EXPECT_EQ(ctl(ctl::chkNoPeriods).value(), 1);
    rig.clearRecords();
    command('0');
    EXPECT_EQ(ctl(ctl::chkNoPeriods).value(), 1);
    EXPECT_FALSE(rig.pending("ApplyTeamMode")) << "the box was set from itself";
    m().Bout.TeamMode = true;
    command('0');
    EXPECT_EQ(ctl(ctl::chkNoPeriods).value(), 0);
    EXPECT_TRUE(rig.pending("ApplyTeamMode"));

    // F7 flips the network-remote permission each time.
    ui::Control& net = m().Windows.frmQORRemote->ctl(ctl::chkNetRemote);
    const int allowed = net.value();
    command(fkey(7));
    EXPECT_NE(net.value(), allowed);
    command(fkey(7));
    EXPECT_EQ(net.value(), allowed);
}

TEST_F(Commands, VolumeKeysStepTheLevelWithinZeroToTenForEverySlot) {
    struct Case {
        int start, key, level;
    };
    // The level steps by one and is clamped at 10 and at 0.
    for (const Case c : {Case{5, vk::VolumeUp, 6}, Case{5, vk::VolumeDown, 4}, Case{10, vk::VolumeUp, 10},
                         Case{0, vk::VolumeDown, 0}}) {
        ctl(ctl::sldSound_Volume).setValue(c.start);
        // Every slot is preset to -1, so the check below shows that each slot was written with the
        // new level.
        rig.program->devices().volumes.fill(-1);
        command(c.key);
        EXPECT_EQ(ctl(ctl::sldSound_Volume).value(), c.level);
        for (int slot = 0; slot < sound::Count; ++slot)
            EXPECT_EQ(rig.program->devices().volumes[size_t(slot)], c.level) << "slot " << slot;
    }
}

TEST_F(Commands, UMovesThePointerToThePlusButtonOfTheOtherHalf) {
    auto centre = [this](const char* name) {
        QWidget* w = ctl(name).widget();
        // The control's centre in screen coordinates, the same space as the fake cursor.
        const QPoint p = w->mapToGlobal(QPoint(w->width() / 2, w->height() / 2));
        return std::pair{p.x(), p.y()};
    };
    const QRect window = rig.board().frameGeometry();
    const int middle = window.left() + window.width() / 2;
    struct Case {
        int x;
        const char* target;
    };
    // A cursor left of the window's middle goes to the right "+" button; one at the middle or
    // right of it goes to the left "+" button.
    for (const Case c : {Case{middle - 1, ctl::cmdScore_Right_Up}, Case{middle, ctl::cmdScore_Left_Up},
                         Case{middle + 200, ctl::cmdScore_Left_Up}}) {
        rig.fake.keyboard.cursorX = c.x;
        rig.fake.keyboard.cursorY = 5;
        command('U');
        EXPECT_EQ(std::pair(rig.fake.keyboard.cursorX, rig.fake.keyboard.cursorY), centre(c.target)) << "from x " << c.x;
    }
    // Pressed again, it goes back.
    command('U');
    EXPECT_EQ(std::pair(rig.fake.keyboard.cursorX, rig.fake.keyboard.cursorY), centre(ctl::cmdScore_Right_Up));
}

TEST_F(Commands, QSwitchesTheHitSoundsAndEachSwitchSendsTwoStatePackets) {
    ASSERT_TRUE(m().Modes.HitSoundOn);
    command('Q');
    EXPECT_FALSE(m().Modes.HitSoundOn);
    EXPECT_EQ(ctl(ctl::chkMute).value(), 0);
    EXPECT_EQ(ctl(ctl::imgSpeaker).picture().cacheKey(), m().Pictures.PicMutedSpeaker.cacheKey());
    // Each switch records its set of calls twice: stops and packet 2 254 when muting,
    // SetSpeakerMute and packet 2 255 when unmuting.
    EXPECT_EQ(rig.calls, (std::vector<std::string>{"stop 1", "stop 2", "packet 2 254", "stop 1", "stop 2",
                                                  "packet 2 254"}));
    rig.calls.clear();
    command('Q');
    EXPECT_TRUE(m().Modes.HitSoundOn);
    EXPECT_EQ(ctl(ctl::chkMute).value(), 1);
    EXPECT_EQ(ctl(ctl::imgSpeaker).picture().cacheKey(), m().Pictures.PicSpeaker.cacheKey());
    EXPECT_EQ(rig.calls, (std::vector<std::string>{"SetSpeakerMute 0", "packet 2 255", "SetSpeakerMute 0",
                                                  "packet 2 255"}));

    // A click on the box changes it first and then toggles once, in step with the flag.
    ctl(ctl::chkMute).setValue(0);
    EXPECT_FALSE(m().Modes.HitSoundOn);
}

TEST_F(Commands, CSwitchesSelfStartAndWhileHaltedShowsItOnTheColonAndTheBlink) {
    struct Case {
        bool halted;
        int weapon;
        int colon;   // expected colon colour after switching on
        bool blink;  // the acknowledge blink runs
    };
    // Halted foil turns the colon blue and starts the acknowledge blink; halted épée turns it blue
    // without the blink. While running, the colon stays yellow and nothing blinks.
    for (const Case c : {Case{true, weapon::Foil, colour::Blue, true}, Case{true, weapon::Epee, colour::Blue, false},
                         Case{false, weapon::Foil, colour::Yellow, false}}) {
        // A fresh rig for each case keeps the self-start state from carrying over between cases.
        BoutRig r;
        r.start();
        QorMain& mm = r.m();
        mm.Bout.Weapon = c.weapon;
        mm.Clock.ClockHalted = c.halted;
        // The colon starts yellow, so the running case can show that it was left untouched.
        r.board().ctl(ctl::lblColon).setForeColor(colour::Yellow);
        r.bout().HandleScoreboardKey('C', false);
        EXPECT_TRUE(mm.Modes.SelfStart);
        EXPECT_EQ(r.board().ctl(ctl::chkSelf_Start).value(), 1);
        EXPECT_EQ(r.board().ctl(ctl::lblColon).foreColor(), c.colon);
        EXPECT_EQ(r.board().ctl(ctl::TimerAckTch).enabled(), c.blink);

        // Off again while halted: white colon, no blink, plain "+" buttons.
        mm.Clock.ClockHalted = true;
        // The "+" button starts with the shadow colour, so the face colour afterwards shows that
        // switching off restored it.
        r.board().ctl(ctl::cmdScore_Left_Up).setBackColor(ui::kButtonShadow);
        r.bout().HandleScoreboardKey('C', false);
        EXPECT_FALSE(mm.Modes.SelfStart);
        EXPECT_EQ(r.board().ctl(ctl::chkSelf_Start).value(), 0);
        EXPECT_EQ(r.board().ctl(ctl::lblColon).foreColor(), colour::White);
        EXPECT_FALSE(r.board().ctl(ctl::TimerAckTch).enabled());
        EXPECT_EQ(r.board().ctl(ctl::cmdScore_Left_Up).backColor(), ui::kButtonFace);
    }
}

}  // namespace
}  // namespace qor::test
