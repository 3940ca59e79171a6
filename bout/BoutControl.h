// Bout control and input: key polling and the command table, the bout clock, scores, cards,
// periods, Reset All and the status file, priority, team relay and rest periods.
#pragma once

#include "bout/BoutDialogs.h"
#include "bout/BoutParts.h"
#include "bout/BoutRules.h"
#include "bout/BoutReset.h"
#include "bout/Clock.h"
#include "bout/TeamRelay.h"
#include "engine/input/ChordTable.h"
#include "engine/input/KeyPoller.h"

#include <string>
#include <string_view>
#include <vector>

namespace qor {

// Bout control plays the roles of input, the bout clock, scores, periods, the bout state (Reset
// All, the snapshot, the status file) and the bout dialogs.
class BoutControl : public InputOps,
                    public ClockOps,
                    public ScoreOps,
                    public PeriodOps,
                    public BoutStateOps,
                    public BoutDialogOps {
public:
    explicit BoutControl(const BoutParts& parts, BoutRules rules = {});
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
    void haltAtEnd() override { clock_.haltAtEnd(); }
    // The halted time back to a full period, as when team mode comes on in a priority minute.
    void restoreFullPeriod() { clock_.fullPeriod(); }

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
    // Sets a card whether or not the scoreboard takes commands, and shows, records and sends it
    // as a card change does (the relay clears and restores cards so).
    void showCard(bool left, int card);
    void setWeapon(int weapon) override;
    // The weapon (game) of a restored bout, landed on as setWeapon does, but as the restore's and
    // not the operator's change (WeaponChange::Restored).
    void restoreWeapon(int weapon);
    // Paints the two priority labels from Priority: the side with priority black on blue, the
    // other one black on black; without priority both dark grey.
    void showPriority();
    // Whether the period advance ("No Combat") can be used: with two or three periods only while
    // no side has priority; never in a one-period bout; in the relay except at bout 9 with a side
    // given.
    bool nonCombatAllowed() const;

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

    // What this program does its own way.
    const BoutRules& rules() const { return rules_; }

    // The bout dialogs, Reset All with the snapshot, and the relay.
    BoutDialogs& dialogs() { return dialogs_; }
    BoutReset& reset() { return reset_; }
    TeamRelay& relay() { return relay_; }

private:
    // Lets `ms` milliseconds pass on the millisecond clock, processing no window events.
    void waitMilliseconds(int32_t ms);
    // While a dialog has the input: the keys that act anyway.
    void dialogKey(int vk);
    void scoreUp(bool left);
    void scoreDown(bool left);
    void cycleCard(int& card, const char* shape);
    void nextWeapon(WeaponChange how);
    void weaponTo(int weapon, WeaponChange how);
    void paintCard(int card, const char* shape);
    void clearUndo();

    BoutParts m_;
    BoutRules rules_;

    // Input: the chord poller and the two chord tables (scoreboard and replay).
    KeyPoller poller_;
    ChordTable SRCodes;
    ChordTable RRCodes;

    // Set when a change to sabre ticked "Break Halfway" by itself, so that leaving sabre unticks it.
    bool BreakAtForced = false;

    // The bout clock.
    BoutClock clock_{m_, rules_};

    BoutDialogs dialogs_{m_, *this};
    BoutReset reset_{m_, *this, dialogs_};
    TeamRelay relay_{m_, *this, dialogs_};
};

}  // namespace qor
