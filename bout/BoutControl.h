// Bout control and input: key polling and the command table, the bout clock, scores, cards,
// periods, Reset All and the status file, priority, team relay and rest periods.
#pragma once

#include "bout/Clock.h"
#include "engine/QorMain.h"

#include <string>
#include <vector>

namespace qor {

class BoutControl : public BoutOps {
public:
    explicit BoutControl(QorMain& m);
    ~BoutControl() override;

    void PollInputs() override;
    void SendKey(int vk, bool down) override;
    void FlushKeyStates() override;
    void UpdateInputEnabled() override;
    void LoadChordCodeTables() override;
    void HandleGamePadButton(int element) override;

    void HandleScoreboardKey(int vk, bool backspace) override;
    void ToggleMute() override;
    void ToggleSelfStart() override;

    void ClockTick() override;
    void StartStopClock() override;
    void ResetTime() override;
    void UndoResetTime() override;
    void AddClockMinute() override;
    void AddClockSecond() override;
    void AddClockTenSeconds() override;

    void ScoreLeftUp() override;
    void ScoreRightUp() override;
    void ScoreLeftDown() override;
    void ScoreRightDown() override;
    void CycleCardLeft() override;
    void CycleCardRight() override;
    void NextWeapon() override;
    void FlipSides() override;

    void UpdatePeriods() override;
    void AdvancePeriod() override;

    void ResetAll() override;
    void TakeBoutSnapshot() override;
    void RestoreBoutSnapshot() override;
    void SaveStatusFile() override;
    void LoadStatusFile() override;
    void RestoreFactoryDefaults() override;

    void ChoosePriority() override;
    void ApplyTeamMode() override;
    void NextTeamBout() override;
    void ResetTeamMatch() override;
    void ShowTeamDialog() override;
    bool TeamDialogVisible() override;
    void HideTeamDialog() override;
    void ShowRestPeriod() override;
    void LoadPriorityDialog() override;
    void UnloadDialogs() override;

    // Operations still to be built, in the order they were called.
    std::vector<std::string> pendingCalls;

private:
    void pending(const char* operation) { pendingCalls.emplace_back(operation); }

    QorMain& m_;
    BoutClock clock_{m_};
};

}  // namespace qor
