// Tarko2's command keys: each key acts under its own condition (the clock halted, outside team
// mode) and the procedure's own; the keys of qor2 alone and the Backspace layer's other keys do
// nothing; every key ends with the key states flushed.
#include "engine/Controls.h"
#include "tests/support/TarkoRig.h"

#include <gtest/gtest.h>

#include <sstream>

namespace qor::test {
namespace {

namespace vk = platform::vk;
using keys::fkey;

// Everything a key could change, as one text.
std::string observe(TarkoRig& r) {
    tarko::TarkoMain& m = r.m();
    std::ostringstream s;
    s << r.score() << " cards " << m.Bout.CardLeft << m.Bout.CardRight << " game " << m.Bout.Weapon << " periods "
      << m.Bout.NumPeriods << '/' << m.Bout.CurrentPeriod << " team " << m.Bout.TeamMode << m.Bout.TeamBout
      << " mute " << m.Modes.HitSoundOn << " self " << m.Modes.SelfStart << " lights " << m.Lights.BigLights
      << m.Lights.InfoDisplay << " volume " << r.ctl(ctl::sldSound_Volume).value() << " boxes "
      << r.ctl(ctl::chkOffTargetSounds).value() << r.ctl(ctl::chkAuto_Score_Epee).value() << " clock "
      << m.Clock.ClockHalted << ' ' << m.Clock.RemainingMs << ' ' << r.caption(ctl::lblMins).toStdString()
      << " confirm " << m.Dialogs.ConfirmType << ' '
      << (r.program->screens().confirmDialog() && r.program->screens().confirmDialog()->visible()) << " rests "
      << m.Dialogs.RestPeriodOpen << m.Dialogs.ThreeMinsOpen << m.Dialogs.TenMinsOpen << " help "
      << m.Dialogs.HelpOpen << " pointer " << r.fake.keyboard.cursorX << ',' << r.fake.keyboard.cursorY;
    return s.str();
}

struct KeyCase {
    int key;
    // Whether the key changes the bout: halted outside team mode, halted in team mode, running
    // outside team mode, running in team mode.
    bool haltedIndividual, haltedTeam, runningIndividual, runningTeam;
};

// A bout in which every key has something to change: scores and cards differ, the time is not a
// full period, two periods in Zelvan.
void prepare(TarkoRig& r, bool halted, bool team) {
    tarko::TarkoMain& m = r.m();
    r.setScores(3, 1);
    m.Bout.CardLeft = 1;
    m.Bout.Weapon = game::GameZelvan;
    r.ctl(ctl::optPeriods2).setValue(1);
    m.Bout.NumPeriods = 2;
    if (team) r.ctl(ctl::chkNoPeriods).setValue(1);
    m.Bout.TeamBout = team ? 2 : 1;
    m.Clock.RemainingMs = m.Clock.RemainingAtStart = 95000;
    m.Clock.ClockMinutes = 1;
    m.Clock.ClockSeconds = 35;
    r.ctl(ctl::sldSound_Volume).setValue(5);
    r.fake.keyboard.cursorX = r.fake.keyboard.cursorY = 0;
    m.Clock.ClockHalted = halted;
    m.Undo.ResetAllUndoArmed = m.Undo.ResetTimeUndoArmed = m.Undo.TeamUndoArmed = false;
}

TEST(TarkoKeys, EachKeyActsUnderItsCondition) {
    const KeyCase cases[] = {
        {'Q', true, true, true, true},
        {vk::Return, true, true, true, true},
        {'U', true, true, true, true},
        {vk::Left, true, true, true, true},
        {vk::Right, true, true, true, true},
        {'W', true, true, false, false},
        {vk::OemComma, true, true, true, true},
        {vk::OemPeriod, true, true, true, true},
        {vk::Up, true, true, true, true},
        {vk::Down, true, true, true, true},
        {vk::VolumeUp, true, true, true, true},
        {vk::VolumeDown, true, true, true, true},
        // The help page opens only while the clock is halted (its own condition).
        {vk::Oem2, true, true, false, false},
        {'E', true, false, true, false},
        {'0', true, true, false, false},
        {'1', true, false, true, false},
        {'3', true, false, true, false},
        {'5', true, true, true, true},
        {'G', true, true, false, false},
        {'F', true, true, true, true},
        {'C', true, true, true, true},
        // The clock is set by hand only while it is halted (the procedures' own condition).
        {'M', true, true, false, false},
        {'S', true, true, false, false},
        {'D', true, true, false, false},
        {'T', true, true, false, false},
        {'X', true, true, false, false},
        {fkey(2), true, true, false, false},
        {fkey(3), true, true, false, false},
        {fkey(4), true, true, true, true},
        {fkey(5), true, true, true, true},
        {fkey(9), true, true, false, false},
        {fkey(10), true, true, false, false},
        {fkey(11), true, true, true, true},
        {fkey(12), true, true, true, true},
    };
    for (const KeyCase& c : cases) {
        const bool expected[4] = {c.haltedIndividual, c.haltedTeam, c.runningIndividual, c.runningTeam};
        for (int state = 0; state < 4; ++state) {
            const bool halted = state < 2, team = state % 2 == 1;
            TarkoRig r;
            prepare(r, halted, team);
            r.fake.keyboard.press('A');
            const std::string before = observe(r);
            r.key(c.key);
            EXPECT_EQ(observe(r) != before, expected[state])
                << "key " << c.key << (halted ? " halted" : " running") << (team ? " in team mode" : "") << "\n"
                << before << "\n"
                << observe(r);
            EXPECT_EQ(r.fake.keyboard.asyncKeyState('A') & 1, 0) << "key " << c.key << " left a press pending";
        }
    }
}

TEST(TarkoKeys, KeysOfQor2AloneAndOtherBackspaceKeysDoNothing) {
    struct Case {
        int key;
        bool backspace;
    };
    const Case cases[] = {
        {fkey(1), false}, {fkey(6), false}, {fkey(7), false}, {vk::End, false},  {'P', false},
        {'J', false},     {'V', false},     {'4', false},     {'6', false},      {'A', false},
        // With Backspace only Left and Right act.
        {fkey(11), true}, {fkey(12), true}, {'Q', true},      {vk::Return, true}, {'W', true},
        {vk::Up, true},   {'G', true},      {'5', true},
    };
    for (const Case& c : cases) {
        for (bool halted : {true, false}) {
            TarkoRig r;
            prepare(r, halted, false);
            r.fake.keyboard.press('B');
            const std::string before = observe(r);
            r.calls.clear();
            r.key(c.key, c.backspace);
            EXPECT_EQ(observe(r), before) << "key " << c.key << (c.backspace ? " with Backspace" : "");
            EXPECT_TRUE(r.calls.empty()) << "key " << c.key << " made " << r.calls.front();
            EXPECT_EQ(r.fake.keyboard.asyncKeyState('B') & 1, 0) << "key " << c.key << " left a press pending";
        }
    }
}

TEST(TarkoKeys, BackspaceLowersTheScoresAlsoWhileTheClockRuns) {
    for (bool halted : {true, false}) {
        TarkoRig r;
        prepare(r, halted, false);
        r.key(vk::Left, true);
        r.key(vk::Right, true);
        EXPECT_EQ(r.score(), "2-0");
        r.key(vk::Right, true);
        EXPECT_EQ(r.score(), "2--1");
    }
}

TEST(TarkoKeys, PeriodKeysSelectTheOptionOfTheirCount) {
    TarkoRig r;
    tarko::TarkoMain& m = r.m();
    m.Bout.Weapon = game::GameMorvex;
    // E runs 1, 2, 3, 1.
    for (int expected : {2, 3, 1, 2}) {
        r.key('E');
        EXPECT_EQ(m.Bout.NumPeriods, expected);
        EXPECT_EQ(r.ctl(expected == 1 ? ctl::optPeriods1 : expected == 2 ? ctl::optPeriods2 : ctl::optPeriods3).value(), 1);
    }
    r.key('3');
    EXPECT_EQ(m.Bout.NumPeriods, 3);
    // Periods still to come are cyan, the one that runs white.
    EXPECT_EQ(r.ctl(ctl::optPeriods1).foreColor(), colour::White);
    EXPECT_EQ(r.ctl(ctl::optPeriods3).foreColor(), 0xFFFF00);
}

TEST(TarkoKeys, ConfirmKeysShowTheTextsOfTheKeyJustPressed) {
    TarkoRig r;
    r.key('X');
    EXPECT_EQ(r.m().Dialogs.ConfirmType, confirm::Quit);
    r.key(fkey(9));
    EXPECT_EQ(r.m().Dialogs.ConfirmType, confirm::SwitchProgram);
    r.key('X');
    EXPECT_EQ(r.m().Dialogs.ConfirmType, confirm::Quit);
}

TEST(TarkoKeys, VolumeStaysWithinItsRangeAndReachesEverySlot) {
    TarkoRig r;
    r.ctl(ctl::sldSound_Volume).setValue(10);
    auto& volumes = r.program->devices().volumes;
    volumes.fill(-1);
    r.key(vk::VolumeUp);
    EXPECT_EQ(r.ctl(ctl::sldSound_Volume).value(), 10);
    // Applied again to each of the twelve slots, though it did not change.
    for (size_t slot = 0; slot < volumes.size(); ++slot)
        EXPECT_EQ(volumes[slot], slot < size_t(tarko::slot::Count) ? 10 : -1) << "slot " << slot;
    r.ctl(ctl::sldSound_Volume).setValue(0);
    r.key(vk::VolumeDown);
    EXPECT_EQ(r.ctl(ctl::sldSound_Volume).value(), 0);
}

TEST(TarkoKeys, UMovesThePointerBetweenTheTwoPlusButtons) {
    TarkoRig r;
    const QRect window = r.board().frameGeometry();
    int leftX = 0, leftY = 0, rightX = 0, rightY = 0;
    keys::centreOf(r.ctl(ctl::cmdScore_Left_Up), leftX, leftY);
    keys::centreOf(r.ctl(ctl::cmdScore_Right_Up), rightX, rightY);
    r.fake.keyboard.cursorX = window.left();
    r.key('U');
    EXPECT_EQ(r.fake.keyboard.cursorX, rightX);
    EXPECT_EQ(r.fake.keyboard.cursorY, rightY);
    r.key('U');
    EXPECT_EQ(r.fake.keyboard.cursorX, leftX);
    // Exactly on the middle column counts as the right half.
    r.fake.keyboard.cursorX = window.left() + window.width() / 2;
    r.key('U');
    EXPECT_EQ(r.fake.keyboard.cursorX, leftX);
}

}  // namespace
}  // namespace qor::test
