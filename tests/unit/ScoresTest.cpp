// Scores, cards, the weapon and the side flip: what each changes, what it plays, records and sends,
// and which undo flags it clears.
#include "engine/Controls.h"
#include "tests/support/BoutRig.h"

#include <gtest/gtest.h>

#include <functional>

namespace qor::test {
namespace {

namespace vk = platform::vk;

// Adds helpers that arm and read the three undo flags and strip event indexes from the recorded
// calls, so each test can compare them as plain strings.
class Scores : public StartedBout {
protected:
    // Sets all three undo flags so a test can see which of them the operation under test clears.
    void armUndo() { m().Undo.ResetAllUndoArmed = m().Undo.ResetTimeUndoArmed = m().Undo.TeamUndoArmed = true; }
    // Encodes the flags as three letters, A for reset-all, T for reset-time and R for team, with
    // "-" for each clear one; "A-R" means only the reset-time flag was cleared.
    std::string undo() {
        return std::string(m().Undo.ResetAllUndoArmed ? "A" : "-") + (m().Undo.ResetTimeUndoArmed ? "T" : "-") +
               (m().Undo.TeamUndoArmed ? "R" : "-");
    }
    // The recorded calls without the event indexes.
    std::vector<std::string> calls() {
        std::vector<std::string> out;
        // rfind at position 0 matches only at the start, so any call beginning with "event"
        // collapses to "event". Expectations then do not depend on how many events were recorded
        // before.
        for (const auto& c : rig.calls) out.push_back(c.rfind("event", 0) == 0 ? "event" : c);
        return out;
    }
};

using Calls = std::vector<std::string>;

// Table-driven: each case gives the exact ordered calls and the undo string the operation must
// leave behind.
TEST_F(Scores, EachOperationPlaysRecordsSendsAndClearsItsUndoFlags) {
    struct Case {
        const char* name;
        std::function<void(BoutControl&)> op;
        Calls calls;
        const char* undoAfter;
    };
    // Raises, cards and the flip leave "---", lowerings leave every flag armed, and the weapon
    // change clears only the reset-time flag.
    const Case cases[] = {
        {"left up", [](BoutControl& b) { b.ScoreLeftUp(); }, {"sound 5", "event", "packet 2 5", "replay 3"}, "---"},
        {"right up", [](BoutControl& b) { b.ScoreRightUp(); }, {"sound 6", "event", "packet 2 6", "replay 3"}, "---"},
        {"left down", [](BoutControl& b) { b.ScoreLeftDown(); }, {"sound 7", "event", "packet 2 7", "replay 3"}, "ATR"},
        {"right down", [](BoutControl& b) { b.ScoreRightDown(); }, {"sound 7", "event", "packet 2 7", "replay 3"}, "ATR"},
        {"left card", [](BoutControl& b) { b.CycleCardLeft(); }, {"event", "packet 2 255", "replay 3"}, "---"},
        {"right card", [](BoutControl& b) { b.CycleCardRight(); }, {"event", "packet 2 255", "replay 3"}, "---"},
        // The weapon change resets the lights, which stops the hit sounds, records and sends too.
        {"weapon", [](BoutControl& b) { b.NextWeapon(); },
         {"sound 8", "stop 1", "stop 2", "event", "repeater", "packet 3 254", "packet 2 8", "replay 4", "event"}, "A-R"},
        {"flip", [](BoutControl& b) { b.FlipSides(); }, {"event", "packet 2 255"}, "---"},
    };
    // Each pass resets both scores to 7 so raises and lowerings have room, then rearms the flags
    // and clears the records, so no case sees the previous case's effects.
    for (const Case& c : cases) {
        ctl(ctl::lblScore_Left).setCaption(QStringLiteral("7"));
        ctl(ctl::lblScore_Right).setCaption(QStringLiteral("7"));
        armUndo();
        rig.clearRecords();
        c.op(rig.bout());
        // Streaming the case name labels a failure with the operation that caused it.
        EXPECT_EQ(calls(), c.calls) << c.name;
        EXPECT_EQ(undo(), c.undoAfter) << c.name;
    }
}

TEST_F(Scores, ScoresRunFromZeroTo99) {
    ctl(ctl::lblScore_Left).setCaption(QStringLiteral("98"));
    rig.bout().ScoreLeftUp();
    EXPECT_EQ(rig.caption(ctl::lblScore_Left), QStringLiteral("99"));

    // At 99 a raise changes, plays, records and sends nothing, but still clears the undo flags.
    armUndo();
    // Cleared after arming, so any call from the refused raise would show up here.
    rig.clearRecords();
    rig.bout().ScoreLeftUp();
    EXPECT_EQ(rig.caption(ctl::lblScore_Left), QStringLiteral("99"));
    EXPECT_TRUE(rig.calls.empty());
    EXPECT_EQ(undo(), "---");

    // At 0 a lowering does nothing at all.
    armUndo();
    // The right score was not touched in this test and reads 0, so this lowering is refused.
    rig.bout().ScoreRightDown();
    EXPECT_EQ(rig.caption(ctl::lblScore_Right), QStringLiteral("0"));
    EXPECT_TRUE(rig.calls.empty());
    // Unlike the refused raise, the refused lowering leaves all three flags armed.
    EXPECT_EQ(undo(), "ATR");
}

TEST_F(Scores, AScoreCaptionThatIsNotANumberReadsAsZero) {
    // Neither "x7" nor an empty caption is a number, so both read as zero and the lowerings are
    // refused; the left caption keeps its text.
    ctl(ctl::lblScore_Left).setCaption(QStringLiteral("x7"));
    ctl(ctl::lblScore_Right).setCaption(QString());
    rig.bout().ScoreLeftDown();
    rig.bout().ScoreRightDown();
    EXPECT_EQ(rig.caption(ctl::lblScore_Left), QStringLiteral("x7"));
    EXPECT_TRUE(rig.calls.empty());
    rig.bout().ScoreLeftUp();
    rig.bout().ScoreRightUp();
    // From zero, each raise gives 1, so the score reads 1-1.
    EXPECT_EQ(rig.score(), "1-1");
}

TEST_F(Scores, WithTheClockRunningOnlyTheScoresRefuse) {
    m().Clock.ClockHalted = false;
    rig.bout().ScoreLeftUp();
    rig.bout().ScoreRightUp();
    // The caption is set directly to 2, so a score still at 2 shows the lowering was refused
    // rather than applied.
    ctl(ctl::lblScore_Left).setCaption(QStringLiteral("2"));
    rig.bout().ScoreLeftDown();
    EXPECT_EQ(rig.score(), "2-0");
    EXPECT_TRUE(rig.calls.empty());

    // With the clock running, the card, flip and weapon still act. The left card moves to the
    // right with the flip, 2-0 becomes 0-2, and the weapon steps from foil to epee.
    rig.bout().CycleCardLeft();
    rig.bout().FlipSides();
    rig.bout().NextWeapon();
    EXPECT_EQ(m().Bout.CardRight, 1);
    EXPECT_EQ(rig.score(), "0-2");
    EXPECT_EQ(m().Bout.Weapon, weapon::Epee);
}

TEST_F(Scores, NothingActsWhileADialogHasTheInput) {
    m().Dialogs.HelpOpen = true;
    // The help flag takes effect through UpdateInputEnabled, which runs here before the operations
    // are tried.
    rig.bout().UpdateInputEnabled();
    // Member-function pointers let one loop try every operation in turn.
    for (auto op : {&BoutControl::ScoreLeftUp, &BoutControl::ScoreRightDown, &BoutControl::CycleCardLeft,
                    &BoutControl::CycleCardRight, &BoutControl::NextWeapon, &BoutControl::FlipSides})
        (rig.bout().*op)();
    EXPECT_EQ(rig.score(), "0-0");
    EXPECT_EQ(m().Bout.CardLeft, 0);
    EXPECT_EQ(m().Bout.Weapon, weapon::Foil);
    EXPECT_TRUE(rig.calls.empty());
}

TEST_F(Scores, AScoreReachingTheRelayTargetStartsTheNextBoutBeforeItIsRecorded) {
    m().Bout.TeamMode = true;
    m().Bout.TeamBout = 3;
    // 14 raised to 15 reaches bout 3's target, so the relay moves on to bout 4.
    ctl("lblScore_Left").setCaption(QStringLiteral("14"));
    // The relay's own step runs before the raise records and sends.
    rig.program->links().trace = [this](const std::string& c) {
        rig.calls.push_back(c + (m().Bout.TeamBout == 4 ? " after" : " before"));
    };
    m().Undo.TeamUndoArmed = true;
    rig.bout().ScoreLeftUp();
    EXPECT_EQ(m().Bout.TeamBout, 4);
    const Calls packets = rig.callsOf("packet");
    ASSERT_FALSE(packets.empty());
    EXPECT_EQ(packets.back(), "packet 2 5 after");
    // Every packet carries " after", so none was sent before the relay step, and the last one is
    // the raise's own "packet 2 5".
    for (const auto& p : packets) EXPECT_NE(p.find(" after"), std::string::npos) << p;
    EXPECT_FALSE(m().Undo.TeamUndoArmed);
    // The team dialog is closed and input is recomputed so the next raises are not refused.
    rig.bout().hideTeamDialog();
    m().Dialogs.TeamOpen = false;
    rig.bout().UpdateInputEnabled();

    // No automatic end in bout 9, nor on a score that is not the bout's target.
    for (auto [bout, score] : {std::pair{9, "44"}, std::pair{4, "15"}}) {
        rig.clearRecords();
        m().Bout.TeamBout = bout;
        ctl(ctl::lblScore_Right).setCaption(QString::fromLatin1(score));
        rig.bout().ScoreRightUp();
        EXPECT_EQ(m().Bout.TeamBout, bout);
    }
}

TEST_F(Scores, CardsCycleNoneYellowRedNoneAndTheSettersLandOnTheWantedCard) {
    std::vector<int> frames;
    // Four cycles from no card give yellow, red, off, yellow, so CardLeft ends at 1, the yellow
    // card.
    for (int i = 0; i < 4; ++i) {
        rig.bout().CycleCardLeft();
        frames.push_back(ctl(ctl::shpCard_Left).borderColor());
    }
    EXPECT_EQ(frames, (std::vector<int>{colour::Yellow, colour::Red, colour::Off, colour::Yellow}));
    EXPECT_EQ(m().Bout.CardLeft, 1);

    rig.bout().setCardRight(2);
    EXPECT_EQ(m().Bout.CardRight, 2);
    EXPECT_EQ(ctl(ctl::shpCard_Right).borderColor(), colour::Red);
    rig.clearRecords();
    // Setting the card back to 0 records the same three calls as a cycle does.
    rig.bout().setCardRight(0);
    EXPECT_EQ(m().Bout.CardRight, 0);
    EXPECT_EQ(ctl(ctl::shpCard_Right).borderColor(), colour::Off);
    EXPECT_EQ(calls(), (Calls{"event", "packet 2 255", "replay 3"}));
}

TEST_F(Scores, TheWeaponCyclesFoilEpeeSabreAndShowsItsPicture) {
    // The pictures are listed in the order the weapons take after each step from foil: epee,
    // sabre, foil.
    const char* pictures[] = {ctl::imgEpee, ctl::imgSaber, ctl::imgFoil};
    for (int i = 0; i < 3; ++i) {
        rig.bout().NextWeapon();
        // The check ties foil, epee and sabre to 0, 1 and 2, starting from foil.
        EXPECT_EQ(m().Bout.Weapon, (i + 1) % 3);
        // Equal cache keys mean the button shows the same pixmap as that weapon's picture control.
        EXPECT_EQ(ctl(ctl::cmdWeapon_Select).picture().cacheKey(), ctl(pictures[i]).picture().cacheKey());
    }
    // AutoMute is set first so the test can show that setWeapon clears it.
    m().Modes.AutoMute = true;
    rig.bout().setWeapon(weapon::Sabre);
    EXPECT_EQ(m().Bout.Weapon, weapon::Sabre);
    EXPECT_FALSE(m().Modes.AutoMute);
    // A weapon out of range comes back into the cycle.
    m().Bout.Weapon = -5;
    rig.bout().NextWeapon();
    EXPECT_EQ(m().Bout.Weapon, weapon::Sabre);
}

TEST_F(Scores, SettingTheWeaponOrACardWhileADialogIsOpenLeavesTheValueInUse) {
    rig.bout().setWeapon(weapon::Sabre);
    rig.bout().setCardLeft(1);
    m().Dialogs.RestPeriodOpen = true;
    rig.bout().UpdateInputEnabled();
    rig.clearRecords();
    // Neither of the other weapons replaces sabre while the rest-period dialog holds the input.
    for (int w : {weapon::Foil, weapon::Epee}) {
        rig.bout().setWeapon(w);
        EXPECT_EQ(m().Bout.Weapon, weapon::Sabre);
    }
    rig.bout().setCardLeft(0);
    rig.bout().setCardRight(2);
    EXPECT_EQ(m().Bout.CardLeft, 1);
    // The right card stays at 0, and no calls are recorded because nothing was applied.
    EXPECT_EQ(m().Bout.CardRight, 0);
    EXPECT_TRUE(calls().empty());
}

TEST_F(Scores, SabreTicksBreakHalfwayAndLeavingSabreUnticksItUnlessTheOperatorTickedIt) {
    ui::Control& breakAt = ctl(ctl::chkBreakAt);
    rig.bout().setWeapon(weapon::Sabre);
    EXPECT_EQ(breakAt.value(), 1);
    rig.bout().NextWeapon();  // foil
    EXPECT_EQ(breakAt.value(), 0);

    // The operator's own tick survives a round trip through sabre.
    breakAt.setValue(1);
    rig.bout().setWeapon(weapon::Sabre);
    rig.bout().setWeapon(weapon::Epee);
    EXPECT_EQ(breakAt.value(), 1);
}

TEST_F(Scores, AWeaponChangeClearsTheContactMarksAndRestoresSuspendedBigLights) {
    for (const char* mark : {ctl::shpRtBell, ctl::shpLtBell, ctl::shpRtStrip, ctl::shpLtStrip})
        ctl(mark).setVisible(true);
    // Big lights are off but marked suspended with a restore due. The weapon change turns them
    // back on and clears both marks.
    m().Lights.BigLights = false;
    m().Lights.BigLightsSuspended = m().Lights.BigLightsRestoreDue = true;
    rig.bout().NextWeapon();
    for (const char* mark : {ctl::shpRtBell, ctl::shpLtBell, ctl::shpRtStrip, ctl::shpLtStrip})
        EXPECT_FALSE(ctl(mark).visible());
    EXPECT_TRUE(m().Lights.BigLights);
    EXPECT_FALSE(m().Lights.BigLightsSuspended);
    EXPECT_FALSE(m().Lights.BigLightsRestoreDue);
}

TEST_F(Scores, WithSelfStartTheWeaponSwitchesTheAcknowledgeBlink) {
    m().Modes.SelfStart = true;
    ui::Control& blink = ctl(ctl::TimerAckTch);
    rig.bout().NextWeapon();  // epee: no blink, plain buttons
    EXPECT_FALSE(blink.enabled());
    // With epee under self-start, the right raise button keeps the plain button face.
    EXPECT_EQ(ctl(ctl::cmdScore_Right_Up).backColor(), ui::kButtonFace);
    rig.bout().NextWeapon();  // sabre
    EXPECT_TRUE(blink.enabled());
}

TEST_F(Scores, FlippingSwapsScoresCardsAndPriorityAndTwoFlipsRestoreEverything) {
    ctl(ctl::lblScore_Left).setCaption(QStringLiteral("12"));
    ctl(ctl::lblScore_Right).setCaption(QStringLiteral("7"));
    rig.bout().setCardLeft(2);
    // Left priority is -1. The flip should turn it into 1 and move the blue label to the right.
    m().Bout.Priority = -1;
    // Starts true, so only the trace hook can make it false.
    bool flagInPacket = true;
    rig.program->links().trace = [&](const std::string& c) {
        // Captures SidesFlipped at the moment the flip's own packet is recorded.
        if (c == "packet 2 255") flagInPacket = m().Bout.SidesFlipped;
    };

    rig.bout().FlipSides();
    EXPECT_EQ(rig.score(), "7-12");
    EXPECT_EQ(m().Bout.CardLeft, 0);
    EXPECT_EQ(m().Bout.CardRight, 2);
    EXPECT_EQ(ctl(ctl::shpCard_Right).borderColor(), colour::Red);
    EXPECT_EQ(ctl(ctl::shpCard_Left).borderColor(), colour::Off);
    EXPECT_EQ(m().Bout.Priority, 1);
    EXPECT_EQ(ctl(ctl::lblPriority_Right).backColor(), colour::Blue);
    EXPECT_EQ(ctl(ctl::lblPriority_Left).foreColor(), colour::Black);
    // The left priority label ends with black text on black.
    EXPECT_EQ(ctl(ctl::lblPriority_Left).backColor(), colour::Black);
    EXPECT_TRUE(m().Bout.SidesFlipped);
    EXPECT_FALSE(flagInPacket) << "the flip's own packet must carry the sides as they were";

    rig.bout().FlipSides();
    EXPECT_EQ(rig.score(), "12-7");
    EXPECT_EQ(m().Bout.CardLeft, 2);
    EXPECT_EQ(m().Bout.Priority, -1);
    EXPECT_EQ(ctl(ctl::lblPriority_Left).backColor(), colour::Blue);
    EXPECT_FALSE(m().Bout.SidesFlipped);

    // Zero priority stays zero through a flip, and both labels' text goes off.
    m().Bout.Priority = 0;
    rig.bout().FlipSides();
    EXPECT_EQ(m().Bout.Priority, 0);
    EXPECT_EQ(ctl(ctl::lblPriority_Left).foreColor(), colour::Off);
    EXPECT_EQ(ctl(ctl::lblPriority_Right).foreColor(), colour::Off);
}

TEST_F(Scores, ABoutFromTheKeyboard) {
    // Trace: two Lefts and a Right give 2-1. The comma gives the left a yellow card and the two
    // periods give the right a red one. W selects epee, and 5 flips, giving 1-2 with cards 2 and
    // 1. The last Left makes it 2-2.
    for (int key : {vk::Left, vk::Left, vk::Right, vk::OemComma, vk::OemPeriod, vk::OemPeriod, int('W'), int('5'), vk::Left})
        rig.key(key);
    EXPECT_EQ(rig.score(), "2-2");
    EXPECT_EQ(m().Bout.CardLeft, 2);
    EXPECT_EQ(m().Bout.CardRight, 1);
    EXPECT_EQ(m().Bout.Weapon, weapon::Epee);
    EXPECT_TRUE(m().Bout.SidesFlipped);

    // A minus point through the Backspace modifier, then a plus point once it has lapsed.
    rig.key(vk::Back);
    // Backspace turns this Right into a lowering, so 2-2 becomes 2-1.
    rig.key(vk::Right);
    EXPECT_EQ(rig.score(), "2-1");
    rig.key(vk::Back);
    // After 2000 ms the modifier has lapsed, so the next Right raises again.
    rig.idle(2000);
    rig.key(vk::Right);
    EXPECT_EQ(rig.score(), "2-2");
    // Sounds in order: three raises (5, 5, 6), the weapon (8), the last left raise (5), the
    // lowering (7) and the final right raise (6).
    EXPECT_EQ(rig.callsOf("sound"), (Calls{"sound 5", "sound 5", "sound 6", "sound 8", "sound 5", "sound 7",
                                           "sound 6"}));
}

}  // namespace
}  // namespace qor::test
