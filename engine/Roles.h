// The roles the parts of qor2 play for each other: small interfaces, one per role, and the table
// of who plays which role. A subsystem calls another only through these; it never includes
// another's concrete class. The program object (apps/qor2/Qor2Program) fills the table once; a
// new subsystem takes over a role by being put into its slot there, and tests put recorders in.
#pragma once

#include "engine/Constants.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qor {

namespace ui {
class Form;
}
namespace layouts {
struct LayoutDef;
}

// ==== bout control (bout/) =====================================================================

// Input polling, chords, synthetic keys, the command table's entry and its two toggles.
struct InputOps {
    virtual ~InputOps() = default;
    virtual void PollInputs() = 0;
    virtual void SendKey(int vk, bool down) = 0;
    virtual void FlushKeyStates() = 0;
    virtual void UpdateInputEnabled() = 0;
    virtual void LoadChordCodeTables() = 0;
    virtual void HandleGamePadButton(int element) = 0;
    virtual void HandleScoreboardKey(int vk, bool backspace) = 0;
    virtual void ToggleMute() = 0;
    virtual void ToggleSelfStart() = 0;
    // Milliseconds the inputs can go unpolled after the latest poll: until a gathered key chord
    // falls due, or -1 when nothing waits (key presses wake the loop by themselves). 0 when
    // something must be read every turn.
    virtual int32_t inputIdleMs() { return 0; }
};

// The bout clock. ClockTick serves the engine's one-shot timers first, then runs the clock.
struct ClockOps {
    virtual ~ClockOps() = default;
    virtual void ClockTick() = 0;
    virtual void StartStopClock() = 0;
    virtual void ResetTime() = 0;
    virtual void UndoResetTime() = 0;
    virtual void AddClockMinute() = 0;
    virtual void AddClockSecond() = 0;
    virtual void AddClockTenSeconds() = 0;
    // Halts a running clock as the start button does, also while a dialog has the scoreboard's
    // commands: the end of the time acts exactly once, whatever is open.
    virtual void haltAtEnd() {}
};

// Scores, cards, weapon and sides.
struct ScoreOps {
    virtual ~ScoreOps() = default;
    virtual void ScoreLeftUp() = 0;
    virtual void ScoreRightUp() = 0;
    virtual void ScoreLeftDown() = 0;
    virtual void ScoreRightDown() = 0;
    virtual void CycleCardLeft() = 0;
    virtual void CycleCardRight() = 0;
    virtual void NextWeapon() = 0;
    // The weapon change landing on `weapon` in one step, with all the effects of NextWeapon; while
    // the scoreboard is inactive it does nothing and the weapon in use stays.
    virtual void setWeapon(int weapon) = 0;
    virtual void FlipSides() = 0;
};

// The periods of an individual bout.
struct PeriodOps {
    virtual ~PeriodOps() = default;
    virtual void UpdatePeriods() = 0;
    virtual void AdvancePeriod() = 0;
};

// Reset All, the bout snapshot, the status file and the factory reset.
struct BoutStateOps {
    virtual ~BoutStateOps() = default;
    virtual void ResetAll() = 0;
    virtual void TakeBoutSnapshot() = 0;
    virtual void RestoreBoutSnapshot() = 0;
    virtual void SaveStatusFile() = 0;
    virtual void LoadStatusFile() = 0;
    virtual void RestoreFactoryDefaults() = 0;
};

// The bout dialogs: priority, team relay and rest periods.
struct BoutDialogOps {
    virtual ~BoutDialogOps() = default;
    virtual void ChoosePriority() = 0;
    virtual void ApplyTeamMode() = 0;
    virtual void NextTeamBout() = 0;
    virtual void ResetTeamMatch() = 0;
    virtual void showTeamDialog() = 0;
    virtual bool teamDialogVisible() = 0;
    virtual void hideTeamDialog() = 0;
    virtual void ShowRestPeriod() = 0;
    // The three-minute and ten-minute rest timers.
    virtual void showThreeMinsTimer() = 0;
    virtual void showTenMinsTimer() = 0;
    // Loads the priority dialog hidden (the layout chooser does it at start-up).
    virtual void loadPriorityDialog() = 0;
    // Whether the priority dialog is on screen (a choice waits without it until scoring is armed).
    virtual bool priorityDialogShown() = 0;
    // Hides the priority dialog; the caller clears PriorityOpen (the choice is left without a side).
    virtual void hidePriorityDialog() = 0;
    // The dialogs' part of cancelling every open rest countdown: their timers stop, their counts
    // show the full length again and they are hidden. The caller re-arms scoring and clears the
    // open flags.
    virtual void cancelRestDialogs() = 0;
    // Hides and unloads the bout dialogs at the quit.
    virtual void unloadDialogs() = 0;
    // A loaded bout dialog by its name (frmTeam, frmRestPeriod, frm3Mins, frm10Mins,
    // frmPriority); nullptr while it is not loaded.
    virtual ui::Form* dialogForm(std::string_view name) = 0;
};

// ==== screens and dialogs (screens/) ===========================================================

// The layout choice and the scoreboard window.
struct ScreenOps {
    virtual ~ScreenOps() = default;
    // Loads the manual layout dialog hidden, then runs the layout chooser's load step: the display
    // set-up, the pictures and screen metrics, and the chosen scoreboard layout shown.
    virtual void chooseLayout() = 0;
    // Gives the keyboard focus to the scoreboard's hidden cmdNothing.
    virtual void ParkFocus() = 0;
    virtual void GetWorkAreaTwips(int& left, int& top, int& width, int& height) = 0;
    // The size in pixels of the screen the layout was chosen for (its top left corner is 0,0);
    // both 0 when it is not known.
    virtual void screenSize(int& width, int& height) { width = height = 0; }
    // The icon window shown while the program says goodbye.
    virtual void showQuitIcon() = 0;
    // Hides and releases the windows of this subsystem at the quit.
    virtual void unloadWindows() = 0;
    // The replay bar that goes with the chosen layout (replay loads it when it first needs it);
    // nullptr before the choice.
    virtual const layouts::LayoutDef* replayBarLayout() { return nullptr; }
    // Shows a dialog topmost over the scoreboard, centred on the layout's area and inside the
    // desktop's work area (smaller where it is larger), with the focus on the named control.
    virtual void placeDialog(ui::Form& dialog, std::string_view focusControl) = 0;
};

// The splash shrinking on the backdrop during the first initialisation.
struct SplashOps {
    virtual ~SplashOps() = default;
    virtual void startSplash() = 0;
    virtual bool splashRunning() = 0;
    virtual void endSplash() = 0;
};

// The about box and the diagnostics view.
struct AboutOps {
    virtual ~AboutOps() = default;
    virtual void ShowAboutStats() = 0;
    // Shows a new average poll period (in the box reader's unit) on the about box, with the
    // label's back colour flipped at every new average.
    virtual void showAveragePollTime(int32_t average, int backColour) = 0;
    virtual bool diagnosticsVisible() = 0;
    // Paints the diagnostics view's lines for one pair of sample bytes.
    virtual void showDiagnosticSample(uint8_t left, uint8_t right) = 0;
    virtual void RaiseDiagnosticLabels() = 0;
    virtual void toggleDiagnostics() = 0;
};

// The help pages.
struct HelpOps {
    virtual ~HelpOps() = default;
    virtual void ToggleHelp(int page) = 0;
};

// The confirm dialog.
struct ConfirmOps {
    virtual ~ConfirmOps() = default;
    // Stores the action and shows the confirm dialog.
    virtual void showConfirm(int confirmType) = 0;
};

// ==== peripherals, sound and settings (devices/) ===============================================

// The machine: its name and the program's own process priority.
struct SystemOps {
    virtual ~SystemOps() = default;
    virtual std::string GetOSName(int& majorVersion) = 0;
    virtual int CountProcesses(const std::string& name) = 0;
    virtual int GetProcessPriority() = 0;
    virtual int SetProcessPriority(int priorityClass) = 0;
    virtual std::string PriorityClassName(int priorityClass) = 0;
};

// The sound card's mixer.
struct MixerOps {
    virtual ~MixerOps() = default;
    virtual bool OpenMixer(int mixer) = 0;
    virtual void SetSpeakerMute(int value) = 0;
    virtual void CloseMixer() = 0;
};

// The sounds.
struct SoundOps {
    virtual ~SoundOps() = default;
    // Plays and stops the loaded sound of a slot (0 to 12); a slot with no loaded sound is silent.
    virtual void PlaySound(int slot) = 0;
    virtual void StopSound(int slot) = 0;
    virtual void SetVolumeLevel(int slot, int level) = 0;
    // Loads a sound file of the sounds folder into a slot's buffer; false when it cannot be loaded.
    virtual bool LoadSound(int slot, const std::string& file) = 0;
};

// Repeaters, remote receivers and game pads.
struct DeviceOps {
    virtual ~DeviceOps() = default;
    virtual void UpdateRepeater() = 0;
    virtual void CleanUp() = 0;
    virtual void ScanUSBDevices() = 0;
    virtual void ScanCommPorts() = 0;
    virtual void CloseUSBDevices() = 0;
    virtual void PollUSBRemotes() = 0;
    virtual void PollCommRemote() = 0;
    virtual void MapAssignableKey(int key) = 0;
    // Binds every attached game controller again (the weapon parameters dialog's "Scan for
    // GamePad").
    virtual void rescanGamePads() = 0;
};

// The settings dialogs and the remote dialog.
struct SettingsDialogOps {
    virtual ~SettingsDialogOps() = default;
    // Loads the two settings dialogs hidden.
    virtual void loadSettingsDialogs() = 0;
    // Shows the sound and repeater dialog, or the weapon parameters dialog.
    virtual void showSoundDialog() = 0;
    virtual void showTimingDialog() = 0;
    // Loads the remote dialog hidden (its load reads the remote file); a loaded dialog stays as it is.
    virtual void loadRemoteDialog() = 0;
    // Shows the remote configuration dialog, not modal.
    virtual void showRemoteDialog() = 0;
    // Starts the program-wide 500 ms focus-return timer.
    virtual void startFocusReturn() = 0;
    virtual void unloadDialogs() = 0;
    // Fills the sound dialog's lists from the sounds folder, reads "sounds.qor" there and loads
    // every slot's sound; the default volume it set (on the dialog and the scoreboard's slider).
    virtual int LoadSoundSettings(const std::string& soundsPath) = 0;
};

// ==== replay, event log and network links (links/) =============================================

// The event log.
struct EventLogOps {
    virtual ~EventLogOps() = default;
    // Records the live scoreboard state at `index` (see the event log) and may change it in place.
    virtual void RecordEvent(int32_t timeMs, int32_t& index) = 0;
    // Writes the bout's log as a CSV file when "Write Out Replay Data" is ticked (Reset All, before
    // the log restarts). A file that cannot be written is reported; the caller goes on.
    virtual void WriteEventLogCsv() = 0;
    // Deletes the CSV files of other days (start-up and factory reset).
    virtual void PurgeOldEventLogs() = 0;
    // Reset All and the reset of a team match: EventIndex goes to 0 and the state shown now is
    // recorded, so the new bout's log starts with it as event 1. Gives back the EventIndex in
    // force before, which the undo of the reset hands to returnEventLog.
    virtual int32_t restartEventLog() = 0;
    // The undo of a reset: the log of the bout before it is in force again up to `index`.
    virtual void returnEventLog(int32_t index) = 0;
};

// The instant replay.
struct ReplayOps {
    virtual ~ReplayOps() = default;
    virtual void RunReplay() = 0;
    virtual void ReplayKey(int vk, bool backspace) = 0;
    virtual void ReplayPadButton(int element) = 0;
};

// The networked displays and the network remote.
struct PacketOps {
    virtual ~PacketOps() = default;
    virtual void SendClientPacket(int type, int value) = 0;
    virtual void ProcessRemoteCommands() = 0;
    // The network sockets: the client array and the video-replay array are loaded and given their
    // ports; closed at the quit; moved to a new strip's ports.
    virtual void loadSocketArrays() = 0;
    virtual void closeNetwork() = 0;
    virtual void applyStripPorts(int strip) = 0;
};

// The video-replay link.
struct VideoReplayOps {
    virtual ~VideoReplayOps() = default;
    virtual void SendReplayMessage(int kind) = 0;
    // Starts the two resend timers of the video-replay link.
    virtual void enableReplayResend() = 0;
};

// ==== the scoring engine (engine/), for the subsystems above it =================================

// The light reset and the light display.
struct LightOps {
    virtual ~LightOps() = default;
    virtual void ResetLights() = 0;
    virtual void ToggleBigLights() = 0;
    virtual void ToggleInfoDisplay() = 0;
};

// The weapon timing parameters and the defaults file.
struct ParameterOps {
    virtual ~ParameterOps() = default;
    virtual void ApplyTimingParameters() = 0;
    virtual void ResetToFIETiming() = 0;
    virtual void SaveWeaponTimingDefaults() = 0;
    virtual void SaveProgramParameterDefaults() = 0;
    virtual void SaveStartUpDefaults() = 0;
    virtual void WriteDefaultsFile() = 0;
    virtual void CheckTimingStandard() = 0;
};

// The program as a whole.
struct ProgramOps {
    virtual ~ProgramOps() = default;
    // The orderly way out; does nothing while the clock runs.
    virtual void QuitProgram() = 0;
    // One step of the scoring engine (box poll, sample analysis, clock), for loops that wait
    // without stopping the bout.
    virtual void ScoringTick() = 0;
    // The machine's start state (the factory reset runs it again).
    virtual void InitializeMachine() = 0;
    // RecordEvent at the current time into EventIndex.
    virtual void recordEvent() = 0;
    // The end of the time, or of a bout that ends at its score: ":" between the clock's digits,
    // "Scoring Disarmed" shown and scoring disarmed until the expiry delay has run.
    virtual void disarmAtEnd() = 0;
    // Shows a dialog topmost over the scoreboard, with the focus on the named control (the
    // screens place it).
    virtual void placeDialog(ui::Form& dialog, std::string_view focusControl) = 0;
};

// Who plays which role; filled by the program object before the program runs.
struct Roles {
    // bout/
    InputOps* input = nullptr;
    ClockOps* clock = nullptr;
    ScoreOps* scores = nullptr;
    PeriodOps* periods = nullptr;
    BoutStateOps* boutState = nullptr;
    BoutDialogOps* boutDialogs = nullptr;
    // screens/
    ScreenOps* screen = nullptr;
    SplashOps* splash = nullptr;
    AboutOps* about = nullptr;
    HelpOps* help = nullptr;
    ConfirmOps* confirm = nullptr;
    // devices/
    SystemOps* system = nullptr;
    MixerOps* mixer = nullptr;
    SoundOps* sounds = nullptr;
    DeviceOps* devices = nullptr;
    SettingsDialogOps* settingsDialogs = nullptr;
    // links/
    EventLogOps* eventLog = nullptr;
    ReplayOps* replay = nullptr;
    PacketOps* packets = nullptr;
    VideoReplayOps* videoReplay = nullptr;
    // engine/
    LightOps* lights = nullptr;
    ParameterOps* parameters = nullptr;
    ProgramOps* program = nullptr;
};

}  // namespace qor
