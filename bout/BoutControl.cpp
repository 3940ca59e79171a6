/*
 * Forwards the clock, Reset All, snapshot and status-file commands, and the priority, team-relay
 * and rest-period commands, to the parts that BoutControl owns: the bout clock, the reset part,
 * the dialogs and the relay. Only the clock tick makes a choice of its own. Each other method here
 * is a single call to one of these parts.
 */
#include "bout/BoutControl.h"

#include <utility>

namespace qor {

// m_ and rules_ are set here, before clock_, dialogs_, reset_ and relay_ are built from them. This
// works only because the header declares m_ and rules_ first, so those fields must keep their
// order.
BoutControl::BoutControl(const BoutParts& parts, BoutRules rules) : m_(parts), rules_(std::move(rules)) {}
BoutControl::~BoutControl() = default;

// ---- clock --------------------------------------------------------------------------------

void BoutControl::ClockTick() {
    // When the rules carry their own clock step, it replaces the bout clock's tick entirely, and
    // clock_ is not ticked on that turn.
    if (rules_.clockStep)
        rules_.clockStep();
    else
        clock_.ClockTick();
}
void BoutControl::StartStopClock() { clock_.StartStopClock(); }
void BoutControl::ResetTime() { clock_.ResetTime(); }
void BoutControl::UndoResetTime() { clock_.UndoResetTime(); }
void BoutControl::AddClockMinute() { clock_.AddClockMinute(); }
void BoutControl::AddClockSecond() { clock_.AddClockSecond(); }
void BoutControl::AddClockTenSeconds() { clock_.AddClockTenSeconds(); }

// ---- Reset All, snapshot, status file, factory reset ----------------------------------------

void BoutControl::ResetAll() { reset_.ResetAll(); }
void BoutControl::TakeBoutSnapshot() { reset_.TakeBoutSnapshot(); }
void BoutControl::RestoreBoutSnapshot() { reset_.RestoreBoutSnapshot(); }
void BoutControl::SaveStatusFile() { reset_.SaveStatusFile(); }
void BoutControl::LoadStatusFile() { reset_.LoadStatusFile(); }
void BoutControl::RestoreFactoryDefaults() { reset_.RestoreFactoryDefaults(); }

// ---- priority, relay, rest periods ----------------------------------------------------------

void BoutControl::ChoosePriority() { dialogs_.ChoosePriority(); }
// Showing and hiding the priority, team and rest dialogs goes to dialogs_, while the team bout
// changes go to relay_.
void BoutControl::loadPriorityDialog() { dialogs_.loadPriorityDialog(); }
bool BoutControl::priorityDialogShown() { return dialogs_.priorityDialogShown(); }
void BoutControl::hidePriorityDialog() { dialogs_.hidePriorityDialog(); }
void BoutControl::ApplyTeamMode() { relay_.ApplyTeamMode(); }
void BoutControl::NextTeamBout() { relay_.NextTeamBout(); }
void BoutControl::ResetTeamMatch() { relay_.ResetTeamMatch(); }
void BoutControl::showTeamDialog() { dialogs_.showTeamDialog(); }
bool BoutControl::teamDialogVisible() { return dialogs_.teamDialogVisible(); }
void BoutControl::hideTeamDialog() { dialogs_.hideTeamDialog(); }
void BoutControl::ShowRestPeriod() { dialogs_.ShowRestPeriod(); }
void BoutControl::showThreeMinsTimer() { dialogs_.showThreeMinsTimer(); }
void BoutControl::showTenMinsTimer() { dialogs_.showTenMinsTimer(); }
void BoutControl::cancelRestDialogs() { dialogs_.cancelRestDialogs(); }
void BoutControl::unloadDialogs() { dialogs_.unloadDialogs(); }
ui::Form* BoutControl::dialogForm(std::string_view name) { return dialogs_.form(name); }

}  // namespace qor
