#include "bout/BoutControl.h"

namespace qor {

BoutControl::BoutControl(const BoutParts& parts) : m_(parts) {}
BoutControl::~BoutControl() = default;

// ---- clock --------------------------------------------------------------------------------

void BoutControl::ClockTick() { clock_.ClockTick(); }
void BoutControl::StartStopClock() { clock_.StartStopClock(); }
void BoutControl::ResetTime() { clock_.ResetTime(); }
void BoutControl::UndoResetTime() { clock_.UndoResetTime(); }
void BoutControl::AddClockMinute() { clock_.AddClockMinute(); }
void BoutControl::AddClockSecond() { clock_.AddClockSecond(); }
void BoutControl::AddClockTenSeconds() { clock_.AddClockTenSeconds(); }

// ---- still to be built ----------------------------------------------------------------------

ui::Form* BoutControl::dialogForm(std::string_view) { return nullptr; }
void BoutControl::ResetAll() { pending("ResetAll"); }
void BoutControl::TakeBoutSnapshot() { pending("TakeBoutSnapshot"); }
void BoutControl::RestoreBoutSnapshot() { pending("RestoreBoutSnapshot"); }
void BoutControl::SaveStatusFile() { pending("SaveStatusFile"); }
void BoutControl::LoadStatusFile() { pending("LoadStatusFile"); }
void BoutControl::RestoreFactoryDefaults() { pending("RestoreFactoryDefaults"); }
void BoutControl::ChoosePriority() { pending("ChoosePriority"); }
void BoutControl::ApplyTeamMode() { pending("ApplyTeamMode"); }
void BoutControl::NextTeamBout() { pending("NextTeamBout"); }
void BoutControl::ResetTeamMatch() { pending("ResetTeamMatch"); }
void BoutControl::showTeamDialog() { pending("ShowTeamDialog"); }
bool BoutControl::teamDialogVisible() { return false; }
void BoutControl::hideTeamDialog() { pending("HideTeamDialog"); }
void BoutControl::ShowRestPeriod() { pending("ShowRestPeriod"); }
void BoutControl::showThreeMinsTimer() { pending("ShowThreeMinsTimer"); }
void BoutControl::showTenMinsTimer() { pending("ShowTenMinsTimer"); }
void BoutControl::loadPriorityDialog() {}
bool BoutControl::priorityDialogShown() { return false; }
void BoutControl::hidePriorityDialog() { pending("HidePriorityDialog"); }
void BoutControl::cancelRestDialogs() { pending("CancelRestDialogs"); }
void BoutControl::unloadDialogs() {}

}  // namespace qor
