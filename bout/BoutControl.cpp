#include "bout/BoutControl.h"

namespace qor {

BoutControl::BoutControl(QorMain& m) : m_(m) {}
BoutControl::~BoutControl() = default;

// ---- clock --------------------------------------------------------------------------------

void BoutControl::ClockTick() { clock_.ClockTick(); }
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
void BoutControl::LoadPriorityDialog() { dialogs_.LoadPriorityDialog(); }
bool BoutControl::PriorityDialogShown() { return dialogs_.PriorityDialogShown(); }
void BoutControl::HidePriorityDialog() { dialogs_.HidePriorityDialog(); }
void BoutControl::ApplyTeamMode() { relay_.ApplyTeamMode(); }
void BoutControl::NextTeamBout() { relay_.NextTeamBout(); }
void BoutControl::ResetTeamMatch() { relay_.ResetTeamMatch(); }
void BoutControl::ShowTeamDialog() { dialogs_.ShowTeamDialog(); }
bool BoutControl::TeamDialogVisible() { return dialogs_.TeamDialogVisible(); }
void BoutControl::HideTeamDialog() { dialogs_.HideTeamDialog(); }
void BoutControl::ShowRestPeriod() { dialogs_.ShowRestPeriod(); }
void BoutControl::ShowThreeMinsTimer() { dialogs_.ShowThreeMinsTimer(); }
void BoutControl::ShowTenMinsTimer() { dialogs_.ShowTenMinsTimer(); }
void BoutControl::CancelRestDialogs() { dialogs_.CancelRestDialogs(); }
void BoutControl::UnloadDialogs() { dialogs_.UnloadDialogs(); }

}  // namespace qor
