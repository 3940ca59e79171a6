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
void BoutControl::ShowTeamDialog() { pending("ShowTeamDialog"); }
bool BoutControl::TeamDialogVisible() { return false; }
void BoutControl::HideTeamDialog() { pending("HideTeamDialog"); }
void BoutControl::ShowRestPeriod() { pending("ShowRestPeriod"); }
void BoutControl::ShowThreeMinsTimer() { pending("ShowThreeMinsTimer"); }
void BoutControl::ShowTenMinsTimer() { pending("ShowTenMinsTimer"); }
void BoutControl::LoadPriorityDialog() {}
bool BoutControl::PriorityDialogShown() { return false; }
void BoutControl::HidePriorityDialog() { pending("HidePriorityDialog"); }
void BoutControl::CancelRestDialogs() { pending("CancelRestDialogs"); }
void BoutControl::UnloadDialogs() {}

}  // namespace qor
