// What differs in bout control between the programs that share it: values, tables and the few
// steps a program does its own way. qor2's rules are the defaults.
#pragma once

#include "bout/KeyTable.h"
#include "bout/StatusFile.h"
#include "engine/Constants.h"
#include "engine/Controls.h"
#include "engine/SettingsFiles.h"

#include <functional>
#include <vector>

namespace qor {

class Board;
class BoutControl;
struct BoutParts;

// The sound slots bout control plays and stops.
struct BoutSounds {
    int clockOn = sound::ClockOn;
    int clockOff = sound::ClockOff;
    int scoreLeft = sound::ScoreLeft;
    int scoreRight = sound::ScoreRight;
    int scoreDecrement = sound::ScoreDecrement;
    // The end of a period's time and of a rest.
    int timeExpired = sound::TimeExpired;
    // Stopped when the hit sounds are muted.
    std::vector<int> muted{sound::LeftHit, sound::RightHit};
};

// The scoreboard controls that one program's layouts have and the other's lack: bout control
// touches them only where the layouts have them.
struct BoardExtras {
    // The non-combativity bar shpNonCombat and the period-advance button cmdNonCombat.
    bool nonCombat = true;
    // The relay bout on the scoreboard, lblRound.
    bool roundLabel = true;
    // The automatic weapon switch chkAuto_Weapon.
    bool autoWeapon = true;
};

// qor2's priority display: the side with priority black on blue, the other black on black,
// both dark grey without priority.
void paintPriorityBacks(const Board& board, int priority);

// A check box and the value a step gives it.
struct BoxSetting {
    const char* name;
    int value;
};

// What the bout snapshot holds, where the status file lies and what the factory reset sets.
struct SnapshotRules {
    SnapshotLayout layout = qorSnapshotLayout();
    // The status file in the data folder.
    const char* statusFile = "status.qor";
    // The settings files the factory reset deletes.
    SettingsFiles settingsFiles = qorSettingsFiles();
    // The boxes the factory reset sets: in the start-up defaults dialog; on the scoreboard, before
    // the automatic weapon switch (where the scoreboard has one) and automatic epee scoring; in
    // the sound dialog, after auto mute.
    std::vector<BoxSetting> factoryDefaults{
        {ctl::chkSelfStartDefault, 0}, {ctl::chkAutoWeaponDefault, 1}, {ctl::chkAutoEpeeDefault, 1}};
    std::vector<BoxSetting> factoryBoard;
    std::vector<BoxSetting> factorySound{{ctl::chkLPT, 0}, {ctl::chkDataDump, 0}};
    // A snapshot with both priority flags set gives the left side priority (else the right).
    bool bothPrioritiesGiveLeft = false;
    // The factory bout's weapon (game) and relay bout.
    int factoryWeapon = weapon::Foil;
    int32_t factoryTeamBout = 0;
};

// Where a weapon (game) change comes from: the operator's choice (a key, a button, the automatic
// switch, the network remote), or the restore of a saved bout, which brings back that bout as it
// was and leaves alone what the operator's own changes set or remember.
enum class WeaponChange { Chosen, Restored };

struct BoutRules {
    // The program's own step of bout control, given bout control and its parts.
    using Step = std::function<void(BoutControl& b, BoutParts& m)>;
    using WeaponStep = std::function<void(BoutControl& b, BoutParts& m, WeaponChange how)>;

    // The program's own clock step; without it the shared bout clock's.
    std::function<void()> clockStep;
    // The command table.
    keys::Table keys = keys::qorTable();
    BoutSounds sounds;
    BoardExtras board;
    SnapshotRules snapshot;

    // ---- scores and sides ---------------------------------------------------------------------
    // The lowest score a lowering reaches.
    int lowestScore = 0;
    // The scores change only while the clock is halted.
    bool scoresOnlyWhenHalted = true;
    // A flip of the sides takes the priority to the other side too.
    bool flipCarriesPriority = true;
    // Paints Priority (-1 left, 0 none, 1 right) on the two priority labels.
    void (*paintPriority)(const Board& board, int priority) = paintPriorityBacks;

    // ---- the clock --------------------------------------------------------------------------
    // The digits a halt shows below the time a running clock shows to the tenth; empty: the
    // seconds and hundredths of the last ten seconds.
    std::function<void(BoutParts& m)> haltedDigits;
    // The manual clock setting keeps whole seconds only (and shows minutes and seconds), and it
    // opens an ended bout again.
    bool clockSetWholeSeconds = false;
    bool clockSetReopensBout = true;
    // Reset All calls off a light reset that is still to come.
    bool resetAllCancelsLightReset = true;

    // ---- the scoreboard's input ---------------------------------------------------------------
    // The scoreboard takes commands again only after this wait (ms, no window events processed),
    // and then with the mouse pointer on the centre of the start button.
    int inputEnabledWaitMs = 0;
    bool pointerOnStart = false;
    // The bout dialogs put the mouse pointer on the centre of their default button as they show.
    bool dialogsPointerOnDefault = false;

    // ---- priority, periods and the relay ------------------------------------------------------
    // A priority choice can be left without a side (it ends when its dialog closes, and the dialog
    // has a cancel button); otherwise it waits for a side.
    bool priorityChoiceCancels = true;
    // In team mode the period display shows one period, all options dark.
    bool teamShowsOnePeriod = false;
    // The undo of a relay reset or advance keeps the priority in force when the relay it
    // restores had none.
    bool relayUndoKeepsPriority = false;

    // ---- the program's own operations; empty: qor2's ----------------------------------------
    WeaponStep nextWeapon;
    Step applyTeamMode;
};

}  // namespace qor
