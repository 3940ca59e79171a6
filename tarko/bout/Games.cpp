// The game change of Tarko2: "Tarko!", "Zelvan", "Morvex", each with its picture on the game
// button, its periods, its relay and its acknowledge blink.
#include "tarko/bout/TarkoBout.h"

#include "bout/BoutControl.h"
#include "engine/Controls.h"

namespace qor::tarko {

void NextWeapon(BoutControl& b, BoutParts& m, GameChoiceState& choice, WeaponChange how) {
    if (!m.Dialogs.ScoreboardActive) return;
    // The operator's change sets the game's periods and suspends or revives the relay; a restored
    // bout keeps its own periods and its mode.
    const bool chosen = how == WeaponChange::Chosen;
    int& game = m.Bout.Weapon;
    ++game;
    m.Modes.AutoMute = false;
    // A game outside the three (only a damaged status file gives one) goes round too.
    if (game > game::GameMorvex) game = game::GameTarko;
    if (game < game::GameTarko) game = game::GameMorvex;
    m.roles.sounds->PlaySound(slot::Intro);

    ui::Control& button = m.board(ctl::cmdWeapon_Select);
    ui::Control& team = m.board(ctl::chkNoPeriods);
    switch (game) {
    case game::GameTarko:
        button.setPicture(m.board(ctl::imgTarko).picture());
        // Tarko! has no relay.
        if (m.Bout.TeamMode) {
            if (chosen) choice.TeamModeSuspended = true;
            b.ApplyTeamMode();
        }
        // One period, its option selected too: the period display reads the count back from the
        // options.
        if (chosen) {
            m.Bout.NumPeriods = 1;
            m.board(ctl::optPeriods1).setValue(1);
        }
        b.UpdatePeriods();
        team.setEnabled(false);
        m.board.stopAckBlink();
        break;
    case game::GameZelvan:
        // The box's click handler switches the relay on again.
        if (chosen && choice.TeamModeSuspended && !m.Bout.TeamMode) team.setValue(1);
        button.setPicture(m.board(ctl::imgZelvan).picture());
        team.setEnabled(true);
        b.UpdatePeriods();
        if (m.Modes.SelfStart) m.board.startAckBlink(game);
        break;
    default:
        button.setPicture(m.board(ctl::imgMorvex).picture());
        team.setEnabled(true);
        b.UpdatePeriods();
        m.board.stopAckBlink();
        break;
    }
    // The undo flags stay as they are.
    m.roles.program->recordEvent();
}

}  // namespace qor::tarko
