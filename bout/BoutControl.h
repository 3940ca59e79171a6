// Bout control and input: key polling and the command table, the bout clock, scores, cards,
// periods, Reset All and the status file, priority, team relay and rest periods.
#pragma once

#include "bout/BoutParts.h"
#include "engine/input/ChordTable.h"
#include "bout/Clock.h"
#include "engine/input/KeyPoller.h"

#include <string>
#include <string_view>
#include <vector>

namespace qor {

// Bout control plays the roles of input, the bout clock, scores and periods; until the status
// file and the bout dialogs take their roles over, it records their calls.
class BoutControl : public InputOps,
                    public ClockOps,
                    public ScoreOps,
                    public PeriodOps,
                    public BoutStateOps,
                    public BoutDialogOps {
public:
    explicit BoutControl(const BoutParts& parts);
    ~BoutControl() override;

    void PollInputs() override;
    int32_t inputIdleMs() override;
    void SendKey(int vk, bool down) override;
    void FlushKeyStates() override;
    void UpdateInputEnabled() override;
    void LoadChordCodeTables() override;
    void HandleGamePadButton(int element) override;
    // The virtual key that a sorted chord stands for by the chord table in use (0 for none);
    // a result of Backspace is also injected, so that a later turn arms the modifier.
    int LookupChordCode(const int16_t* keys, int count, bool backspace);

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
    // Set a card (0 none, 1 yellow, 2 red) or the weapon through their cycles, so that the change
    // is shown, recorded and sent as a key press would; only while the scoreboard is active.
    void setCardLeft(int card);
    void setCardRight(int card);
    void setWeapon(int weapon) override;
    // Paints the two priority labels from Priority: the side with priority black on blue, the
    // other one black on black; without priority both dark grey.
    void showPriority();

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
    void showTeamDialog() override;
    bool teamDialogVisible() override;
    void hideTeamDialog() override;
    void ShowRestPeriod() override;
    void showThreeMinsTimer() override;
    void showTenMinsTimer() override;
    void loadPriorityDialog() override;
    bool priorityDialogShown() override;
    void hidePriorityDialog() override;
    void cancelRestDialogs() override;
    void unloadDialogs() override;
    ui::Form* dialogForm(std::string_view name) override;

    const ChordTable& srCodes() const { return SRCodes; }
    const ChordTable& rrCodes() const { return RRCodes; }

    // Operations still to be built, in the order they were called.
    std::vector<std::string> pendingCalls;

private:
    void pending(const char* operation) { pendingCalls.emplace_back(operation); }
    // While a dialog has the input: the keys that act anyway.
    void dialogKey(int vk);
    void scoreUp(bool left);
    void scoreDown(bool left);
    void cycleCard(int& card, const char* shape);
    void clearUndo();

    BoutParts m_;

    // Input: the chord poller and the two chord tables (scoreboard and replay).
    KeyPoller poller_;
    ChordTable SRCodes;
    ChordTable RRCodes;

    // Set when a change to sabre ticked "Break Halfway" by itself, so that leaving sabre unticks it.
    bool BreakAtForced = false;

    // The bout clock.
    BoutClock clock_{m_};
};

}  // namespace qor
