// Scores, penalty cards, the weapon and the sides of the strip.
#include "bout/BoutControl.h"

#include "engine/Controls.h"

#include <utility>

namespace qor {

namespace {

constexpr int kHighestScore = 99;

int cardColour(int card) {
    switch (card) {
    case 1: return colour::Yellow;
    case 2: return colour::Red;
    default: return colour::Off;
    }
}

}  // namespace

void BoutControl::clearUndo() {
    m_.Undo.ResetAllUndoArmed = m_.Undo.ResetTimeUndoArmed = m_.Undo.TeamUndoArmed = false;
}

// The scores live as the captions of the two score labels; a caption that is not a number reads
// as 0.
void BoutControl::scoreUp(bool left) {
    if (!m_.Dialogs.ScoreboardActive || (rules_.scoresOnlyWhenHalted && !m_.Clock.ClockHalted)) return;
    const int score = left ? m_.board.scoreLeft() : m_.board.scoreRight();
    if (score < kHighestScore) {
        const int raised = score + 1;
        const int slot = left ? rules_.sounds.scoreLeft : rules_.sounds.scoreRight;
        m_.board(left ? ctl::lblScore_Left : ctl::lblScore_Right).setCaption(QString::number(raised));
        m_.roles.sounds->PlaySound(slot);
        // A side that reaches the target of this relay bout (5, 10, ... 40) ends it; bout 9
        // has no such end.
        if (m_.Bout.TeamMode && m_.Bout.TeamBout != 9 && raised == 5 * m_.Bout.TeamBout) {
            m_.Undo.TeamUndoArmed = false;
            NextTeamBout();
        }
        m_.roles.program->recordEvent();
        m_.roles.packets->SendClientPacket(packet::State, slot);
        m_.roles.videoReplay->SendReplayMessage(replay::Score);
    }
    // Also at 99, and after a relay bout change: the next "Next Bout" moves on rather than undoing.
    clearUndo();
}

void BoutControl::scoreDown(bool left) {
    if (!m_.Dialogs.ScoreboardActive || (rules_.scoresOnlyWhenHalted && !m_.Clock.ClockHalted)) return;
    const int score = left ? m_.board.scoreLeft() : m_.board.scoreRight();
    if (score <= rules_.lowestScore) return;
    m_.board(left ? ctl::lblScore_Left : ctl::lblScore_Right).setCaption(QString::number(score - 1));
    m_.roles.sounds->PlaySound(rules_.sounds.scoreDecrement);
    m_.roles.program->recordEvent();
    m_.roles.packets->SendClientPacket(packet::State, rules_.sounds.scoreDecrement);
    m_.roles.videoReplay->SendReplayMessage(replay::Score);
    // A correction leaves every undo armed.
}

void BoutControl::ScoreLeftUp() { scoreUp(true); }
void BoutControl::ScoreRightUp() { scoreUp(false); }
void BoutControl::ScoreLeftDown() { scoreDown(true); }
void BoutControl::ScoreRightDown() { scoreDown(false); }

void BoutControl::cycleCard(int& card, const char* shape) {
    if (!m_.Dialogs.ScoreboardActive) return;
    // None, yellow, red, none.
    card = card >= 0 && card < 2 ? card + 1 : 0;
    paintCard(card, shape);
}

void BoutControl::paintCard(int card, const char* shape) {
    m_.board(shape).setBorderColor(cardColour(card));
    m_.roles.program->recordEvent();
    m_.roles.packets->SendClientPacket(packet::State, packet::NoSound);
    m_.roles.videoReplay->SendReplayMessage(replay::Score);
    clearUndo();
}

void BoutControl::showCard(bool left, int card) {
    (left ? m_.Bout.CardLeft : m_.Bout.CardRight) = card;
    paintCard(card, left ? ctl::shpCard_Left : ctl::shpCard_Right);
}

void BoutControl::CycleCardLeft() { cycleCard(m_.Bout.CardLeft, ctl::shpCard_Left); }
void BoutControl::CycleCardRight() { cycleCard(m_.Bout.CardRight, ctl::shpCard_Right); }

// The setters step the value back by one and run the cycle, which brings it to the wanted value.
// A cycle that does not act (a dialog has the scoreboard) leaves the value in use.
void BoutControl::setCardLeft(int card) {
    const int inUse = m_.Bout.CardLeft;
    m_.Bout.CardLeft = card - 1;
    CycleCardLeft();
    if (m_.Bout.CardLeft == card - 1) m_.Bout.CardLeft = inUse;
}

void BoutControl::setCardRight(int card) {
    const int inUse = m_.Bout.CardRight;
    m_.Bout.CardRight = card - 1;
    CycleCardRight();
    if (m_.Bout.CardRight == card - 1) m_.Bout.CardRight = inUse;
}

void BoutControl::setWeapon(int weapon) { weaponTo(weapon, WeaponChange::Chosen); }

void BoutControl::restoreWeapon(int weapon) { weaponTo(weapon, WeaponChange::Restored); }

void BoutControl::weaponTo(int weapon, WeaponChange how) {
    const int inUse = m_.Bout.Weapon;
    m_.Bout.Weapon = weapon - 1;
    nextWeapon(how);
    if (m_.Bout.Weapon == weapon - 1) m_.Bout.Weapon = inUse;
}

void BoutControl::NextWeapon() { nextWeapon(WeaponChange::Chosen); }

// qor2's weapon change is the same whoever asks for it.
void BoutControl::nextWeapon(WeaponChange how) {
    if (rules_.nextWeapon) {
        rules_.nextWeapon(*this, m_, how);
        return;
    }
    UpdateInputEnabled();
    if (!m_.Dialogs.ScoreboardActive) return;
    for (const char* mark : {ctl::shpRtBell, ctl::shpLtBell, ctl::shpRtStrip, ctl::shpLtStrip})
        m_.board(mark).setVisible(false);

    // Foil, epee, sabre, foil.
    ++m_.Bout.Weapon;
    if (m_.Bout.Weapon > weapon::Sabre) m_.Bout.Weapon = weapon::Foil;
    if (m_.Bout.Weapon < weapon::Foil) m_.Bout.Weapon = weapon::Sabre;
    m_.Modes.AutoMute = false;
    m_.Undo.ResetTimeUndoArmed = false;
    m_.roles.sounds->PlaySound(sound::AutoWeapon);

    ui::Control& button = m_.board(ctl::cmdWeapon_Select);
    ui::Control& breakAt = m_.board(ctl::chkBreakAt);
    switch (m_.Bout.Weapon) {
    case weapon::Foil:
        button.setPicture(m_.board(ctl::imgFoil).picture());
        if (m_.Modes.SelfStart) m_.board.startAckBlink(m_.Bout.Weapon);
        break;
    case weapon::Epee:
        button.setPicture(m_.board(ctl::imgEpee).picture());
        if (m_.Modes.SelfStart) m_.board.stopAckBlink();
        break;
    default:
        button.setPicture(m_.board(ctl::imgSaber).picture());
        if (m_.Modes.SelfStart) m_.board.startAckBlink(m_.Bout.Weapon);
        // Sabre breaks halfway; remember whether that was the operator's choice.
        BreakAtForced = breakAt.value() == 0;
        breakAt.setValue(1);
        break;
    }
    if (m_.Bout.Weapon != weapon::Sabre && BreakAtForced) {
        breakAt.setValue(0);
        BreakAtForced = false;
    }

    m_.roles.lights->ResetLights();
    if (m_.Lights.BigLightsSuspended) {
        m_.roles.lights->ToggleBigLights();
        m_.Lights.BigLightsSuspended = false;
        m_.Lights.BigLightsRestoreDue = false;
    }
    m_.roles.packets->SendClientPacket(packet::State, sound::AutoWeapon);
    m_.roles.videoReplay->SendReplayMessage(replay::Info);
    m_.roles.program->recordEvent();
}

void paintPriorityBacks(const Board& board, int priority) {
    ui::Control& left = board(ctl::lblPriority_Left);
    ui::Control& right = board(ctl::lblPriority_Right);
    const int leftBack = priority == -1 ? colour::Blue : colour::Black;
    const int rightBack = priority == 1 ? colour::Blue : colour::Black;
    const int fore = priority == 0 ? colour::Off : colour::Black;
    left.setBackColor(leftBack);
    left.setForeColor(fore);
    right.setBackColor(rightBack);
    right.setForeColor(fore);
}

void BoutControl::showPriority() { rules_.paintPriority(m_.board, m_.Bout.Priority); }

void BoutControl::FlipSides() {
    if (!m_.Dialogs.ScoreboardActive) return;
    ui::Control& left = m_.board(ctl::lblScore_Left);
    ui::Control& right = m_.board(ctl::lblScore_Right);
    const QString leftScore = left.caption();
    left.setCaption(right.caption());
    right.setCaption(leftScore);

    std::swap(m_.Bout.CardLeft, m_.Bout.CardRight);
    m_.board(ctl::shpCard_Right).setBorderColor(cardColour(m_.Bout.CardRight));
    m_.board(ctl::shpCard_Left).setBorderColor(cardColour(m_.Bout.CardLeft));

    if (rules_.flipCarriesPriority) {
        if (m_.Bout.Priority == -1 || m_.Bout.Priority == 1) m_.Bout.Priority = -m_.Bout.Priority;
        showPriority();
    }

    m_.roles.program->recordEvent();
    m_.roles.packets->SendClientPacket(packet::State, packet::NoSound);
    clearUndo();
    // After the packet: the flip's own state packet still carries the previous sides.
    m_.Bout.SidesFlipped = !m_.Bout.SidesFlipped;
}

}  // namespace qor
