// Bout operations that only record that they were called, for tests of the parts that call them
// (the scoreboard's handlers, the main loop). The clock step still serves the engine's timers.
#pragma once

#include "engine/ProgramCore.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace qor::test {

// Stands in for all six bout roles at once. Most operations append their name, plus any integer
// argument, to `calls` and do nothing else. Polling, key flushing, the clock tick and the dialog
// queries are not recorded.
class RecordingBout : public InputOps,
                      public ClockOps,
                      public ScoreOps,
                      public PeriodOps,
                      public BoutStateOps,
                      public BoutDialogOps {
public:
    explicit RecordingBout(ProgramCore& m) : m_(m) {}

    // In call order, one entry per call. For example, `setWeapon(1)` adds "SetWeapon 1".
    std::vector<std::string> calls;
    bool called(const std::string& op) const { return std::find(calls.begin(), calls.end(), op) != calls.end(); }
    // Counts exact matches only, so "SetWeapon" does not count "SetWeapon 1".
    int count(const std::string& op) const { return int(std::count(calls.begin(), calls.end(), op)); }
    // Returned as they stand by `teamDialogVisible()` and `priorityDialogShown()`. Tests set them
    // to choose the answer.
    bool teamDialogUp = false;
    bool priorityDialogUp = false;
    // Also told of every recorded call, so that a test can interleave them with other recorders.
    std::function<void(const std::string&)> trace;

    void PollInputs() override {}
    // Recorded, and also passed on to the fake keyboard, so the key state still changes.
    void SendKey(int vk, bool down) override {
        add("SendKey " + std::to_string(vk));
        m_.plat.keyboard->sendKey(vk, down);
    }
    // Not recorded; the fake keyboard's state is still flushed.
    void FlushKeyStates() override { m_.plat.keyboard->flush(); }
    void UpdateInputEnabled() override { add("UpdateInputEnabled"); }
    void LoadChordCodeTables() override { add("LoadChordCodeTables"); }
    void HandleGamePadButton(int e) override { add("HandleGamePadButton " + std::to_string(e)); }
    void HandleScoreboardKey(int vk, bool) override { add("HandleScoreboardKey " + std::to_string(vk)); }
    void ToggleMute() override { add("ToggleMute"); }
    void ToggleSelfStart() override { add("ToggleSelfStart"); }
    // Not recorded, so calls are not flooded by every tick. It still services the core's timers,
    // so code that waits on them goes on running.
    void ClockTick() override { m_.ServiceTimers(); }
    void StartStopClock() override { add("StartStopClock"); }
    void haltAtEnd() override { add("haltAtEnd"); }
    void ResetTime() override { add("ResetTime"); }
    void UndoResetTime() override { add("UndoResetTime"); }
    void AddClockMinute() override { add("AddClockMinute"); }
    void AddClockSecond() override { add("AddClockSecond"); }
    void AddClockTenSeconds() override { add("AddClockTenSeconds"); }
    void ScoreLeftUp() override { add("ScoreLeftUp"); }
    void ScoreRightUp() override { add("ScoreRightUp"); }
    void ScoreLeftDown() override { add("ScoreLeftDown"); }
    void ScoreRightDown() override { add("ScoreRightDown"); }
    void CycleCardLeft() override { add("CycleCardLeft"); }
    void CycleCardRight() override { add("CycleCardRight"); }
    void NextWeapon() override { add("NextWeapon"); }
    // Recorded under a capitalised name. The same is true of the dialog operations below, so tests
    // must look for "SetWeapon", "ShowTeamDialog" and so on.
    void setWeapon(int weapon) override { add("SetWeapon " + std::to_string(weapon)); }
    void FlipSides() override { add("FlipSides"); }
    void UpdatePeriods() override { add("UpdatePeriods"); }
    void AdvancePeriod() override { add("AdvancePeriod"); }
    void ResetAll() override { add("ResetAll"); }
    void TakeBoutSnapshot() override { add("TakeBoutSnapshot"); }
    void RestoreBoutSnapshot() override { add("RestoreBoutSnapshot"); }
    void SaveStatusFile() override { add("SaveStatusFile"); }
    void LoadStatusFile() override { add("LoadStatusFile"); }
    void RestoreFactoryDefaults() override { add("RestoreFactoryDefaults"); }
    void ChoosePriority() override { add("ChoosePriority"); }
    void ApplyTeamMode() override { add("ApplyTeamMode"); }
    void NextTeamBout() override { add("NextTeamBout"); }
    void ResetTeamMatch() override { add("ResetTeamMatch"); }
    void showTeamDialog() override { add("ShowTeamDialog"); }
    bool teamDialogVisible() override { return teamDialogUp; }
    void hideTeamDialog() override { add("HideTeamDialog"); }
    void ShowRestPeriod() override { add("ShowRestPeriod"); }
    void showThreeMinsTimer() override { add("ShowThreeMinsTimer"); }
    void showTenMinsTimer() override { add("ShowTenMinsTimer"); }
    // Neither recorded nor acted on.
    void loadPriorityDialog() override {}
    bool priorityDialogShown() override { return priorityDialogUp; }
    void hidePriorityDialog() override { add("HidePriorityDialog"); }
    void cancelRestDialogs() override { add("CancelRestDialogs"); }
    void unloadDialogs() override { add("UnloadDialogs"); }
    // No dialog form exists here, whatever the name, so callers get nullptr.
    ui::Form* dialogForm(std::string_view) override { return nullptr; }

private:
    // `trace` sees each call before it is stored, and is skipped when empty.
    void add(std::string call) {
        if (trace) trace(call);
        calls.push_back(std::move(call));
    }
    // The core must outlive this recorder.
    ProgramCore& m_;
};

}  // namespace qor::test
