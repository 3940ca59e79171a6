#include "bout/BoutControl.h"

namespace qor {

BoutControl::BoutControl(QorMain& m) : m_(m) {}
BoutControl::~BoutControl() = default;

// ---- input ----------------------------------------------------------------------------------

void BoutControl::SendKey(int vk, bool down) {
    m_.plat.keyboard->sendKey(vk, down);
}

void BoutControl::FlushKeyStates() {
    m_.plat.keyboard->flush();
}

void BoutControl::UpdateInputEnabled() {
    const bool anyOpen = m_.ReplayActive || m_.HelpOpen || m_.PriorityOpen || m_.RestPeriodOpen || m_.ThreeMinsOpen ||
                         m_.TenMinsOpen || m_.TeamOpen || m_.ConfirmOpen || m_.AboutOpen || m_.TimeDefaultsOpen ||
                         m_.SoundGamePadOpen || m_.RemoteConfigOpen;
    m_.ScoreboardActive = !anyOpen;
    if (m_.ScoreboardActive && m_.screens) m_.screens->ParkFocus();
}

// ---- clock --------------------------------------------------------------------------------

void BoutControl::ClockTick() { clock_.ClockTick(); }
void BoutControl::StartStopClock() { clock_.StartStopClock(); }
void BoutControl::ResetTime() { clock_.ResetTime(); }
void BoutControl::UndoResetTime() { clock_.UndoResetTime(); }
void BoutControl::AddClockMinute() { clock_.AddClockMinute(); }
void BoutControl::AddClockSecond() { clock_.AddClockSecond(); }
void BoutControl::AddClockTenSeconds() { clock_.AddClockTenSeconds(); }

// ---- still to be built ----------------------------------------------------------------------

void BoutControl::PollInputs() {}
void BoutControl::LoadChordCodeTables() { pending("LoadChordCodeTables"); }
void BoutControl::HandleGamePadButton(int) { pending("HandleGamePadButton"); }
void BoutControl::HandleScoreboardKey(int, bool) { pending("HandleScoreboardKey"); }
void BoutControl::ToggleMute() { pending("ToggleMute"); }
void BoutControl::ToggleSelfStart() { pending("ToggleSelfStart"); }
void BoutControl::ScoreLeftUp() { pending("ScoreLeftUp"); }
void BoutControl::ScoreRightUp() { pending("ScoreRightUp"); }
void BoutControl::ScoreLeftDown() { pending("ScoreLeftDown"); }
void BoutControl::ScoreRightDown() { pending("ScoreRightDown"); }
void BoutControl::CycleCardLeft() { pending("CycleCardLeft"); }
void BoutControl::CycleCardRight() { pending("CycleCardRight"); }
void BoutControl::NextWeapon() { pending("NextWeapon"); }
void BoutControl::FlipSides() { pending("FlipSides"); }
void BoutControl::UpdatePeriods() { pending("UpdatePeriods"); }
void BoutControl::AdvancePeriod() { pending("AdvancePeriod"); }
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
void BoutControl::LoadPriorityDialog() {}
void BoutControl::UnloadDialogs() {}

}  // namespace qor
