// The state of qor2's program object in named parts. Each part keeps the variables of one area
// under their own names, one level down: `m.Clock.RemainingMs`, `m.Lights.LeftValidLit`.
// A subsystem is handed the parts it reads and writes, never the whole program object.
#pragma once

#include "engine/Constants.h"
#include "engine/timers/OneShotTimer.h"

#include <QPixmap>
#include <QString>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qor {

namespace ui {
class Form;
}

// Windows reached by name (set when the windows are loaded).
struct WindowsState {
    ui::Form* ScoreboardForm = nullptr;
    ui::Form* frmTimeDefaults = nullptr;
    ui::Form* frmSoundGamePad = nullptr;
    ui::Form* frmQORRemote = nullptr;
    // The replay bar of the chosen layout's size; nullptr until replay loads it.
    ui::Form* ReplayForm = nullptr;
};

// The bout: weapon, cards, periods, priority and the team relay. The scores are the captions of
// the two score labels.
struct BoutState {
    int Weapon = weapon::Foil;
    int CardLeft = 0, CardRight = 0;
    int NumPeriods = 1;
    int CurrentPeriod = 1;
    int Priority = 0;
    bool InPriorityTime = false;
    bool BoutOver = false;
    bool TeamMode = false;
    int TeamBout = 0;
    bool ShowTeamRounds = true;
    int LastBreakScore = 0;
    // Toggled by every side flip; the networked displays read it from the state packet.
    bool SidesFlipped = false;
};

// The bout clock.
struct ClockState {
    bool ClockHalted = true;
    int32_t RemainingMs = 180000;
    int32_t RemainingAtStart = 180000;
    int32_t RemainingAtLastTouch = 180000;
    int32_t ClockStartStamp = 0;
    bool TimeExpired = false;
    int ClockMinutes = 3;
    int ClockSeconds = 0;
    int PeriodLength = 180;
    int CurrentPeriodLength = 180;
    // Non-combativity: fencing time since the last touch, and the bar's colour (0 grey, 1 yellow, 2 red).
    int32_t NonCombatMs = 0;
    int NonCombatState = 0;
};

// Modes mirrored from the scoreboard's check boxes, and the scoring's armed state.
struct ModesState {
    bool SelfStart = false;
    bool SelfStartArmed = false;
    bool AutoWeapon = true;
    bool AutoEpee = true;
    bool HitSoundOn = true;
    bool AutoMute = false;
    bool ScoringDisarmed = false;
    bool ScoringDisarmedShown = false;
    bool AckPending = false;
};

// The lights, their display and the light geometry of the shown layout (in its pixels).
struct LightsState {
    bool LeftValidLit = false, RightValidLit = false;
    bool LeftOffTargetLit = false, RightOffTargetLit = false;
    bool LeftFaultLit = false, RightFaultLit = false;
    bool LeftBlockingLit = false, RightBlockingLit = false;
    bool AnyLightLit = false;
    bool BigLights = true;
    bool BigLightsSuspended = false;
    bool BigLightsRestoreDue = false;
    bool InfoDisplay = true;
    int LightHeightOn = 0, BlockingTopOn = 0, LightHeightOff = 0, BlockingTopOff = 0;
    int NonCombatWidth = 0;
};

// The time bases: the box's sample clock and the state of the millisecond clock.
struct TimeBaseState {
    uint32_t SampleClock = 1999990000u;
    int32_t LastEventSamples = -1;
    // GetMilliseconds: the tick count of the previous reading and the clock's value.
    uint32_t PreviousTick = 0;
    int32_t ElapsedMs = 0;
};

// Undo of Reset All, Reset Time and the relay.
struct UndoState {
    bool ResetAllUndoArmed = false;
    bool ResetTimeUndoArmed = false;
    bool TeamUndoArmed = false;
    int32_t UndoRemainingMs = 180000;
    int32_t UndoRemainingAtStart = 180000;
    int TeamUndoBout = 0;
};

// Dialog open flags and the scoreboard's input state.
struct DialogsState {
    bool ScoreboardActive = false;
    bool BoardHasFocus = false;
    bool ReplayActive = false, HelpOpen = false, TimeDefaultsOpen = false, SoundGamePadOpen = false;
    bool AboutOpen = false, PriorityOpen = false, RestPeriodOpen = false, ThreeMinsOpen = false;
    bool TenMinsOpen = false, TeamOpen = false, RemoteConfigOpen = false, ConfirmOpen = false;
    bool ReplayExit = true;
    int ConfirmType = confirm::Quit;
};

// Start-up and quit, and the machine the program runs on.
struct ProgramState {
    bool FirstPass = true;
    bool NetworkStarted = false;
    bool Quitting = false;
    bool Ended = false;
    bool StartupDone = false;
    bool CloseRequested = false;
    // The system's terminate signals so far; a first one quits once the clock is halted, a second
    // one at once.
    int TerminateSignals = 0;
    bool QuitWhenHalted = false;
    bool QuitAtOnce = false;
    std::string OSName;
    int OSMajorVersion = 0;
    int32_t StartTimeMs = 0;
    // The priority class in force after the box was opened.
    int BoxPriorityClass = 0;
    std::string BoxPriorityName;
};

// Event log and links.
struct LinksState {
    int32_t EventIndex = 1;
    int RemoteSocket = -1;
    int MaxConnections = 50;
    std::array<int32_t, 3> ReplaySendTimes{};
    QString ReplayUDPPort = QStringLiteral("50101");
    QString ReplayTCPPort = QStringLiteral("50102");
};

// Peripherals and sounds.
struct DevicesState {
    int LptPort = 888;
    int SoundCount = sound::Count;
    bool SoundsFileFound = false;
    bool SameTouchSound = true;
    std::array<QString, sound::Count> SoundFiles;
    int NetRemoteAllowed = 0;
};

// Folders.
struct PathsState {
    QString ProgramPath;
    QString ParentPath;
    QString DataPath;
    QString SoundsPath;
    QString GraphicsPath;
};

// The parts of the window caption, and the strip in force.
struct CaptionState {
    QString ProductName = QStringLiteral("Qorvane");
    QString ReleaseLabel;
    QString RulesStandardText = QStringLiteral("T2016 FIE Timing Rules");
    QString RulesNonStandardText = QStringLiteral("Non-Standard Timing Rules");
    QString StripText = QStringLiteral("# 1");
    int StripNumber = 1;  // the strip in force: 1 to 64
};

// Timing parameters (ms unless named otherwise) and the defaults file.
struct ParamsState {
    int FoilHitDur = 14, FoilBlockTime = 301, EpeeHitDur = 5, EpeeBlockTime = 45, SaberDur = 1;
    int SaberBlockTime = 171, SaberWhipOverFrom = 4, SaberWhipOverTill = 15;
    int TimeExpDelay = 5;     // s
    float ResetDelay = 3.0f;  // s
    int AutoWeaponDelay = 8;  // s
    bool DefaultsFound = false;
    bool StandardTiming = true;
    std::array<QString, 26> DefaultValues;
};

// Screen metrics of the chosen layout.
struct ScreenState {
    int TwipsPerPixelX = 15, TwipsPerPixelY = 15;
    int LayoutWidth = 0, LayoutHeight = 0;
};

// The shared pictures: the lights, the flick indicators and the speaker.
struct PicturesState {
    QPixmap PicTchLt, PicTchRt, PicNoTchLt, PicNoTchRt, PicOffTgt, PicNoOffTgt;
    QPixmap PicFlickOnTgt, PicFlickOffTgt, PicNoFlick, PicSpeaker, PicMutedSpeaker;
};

// The scoring engine's one-shot timers, in the order they are served. Each program registers those
// it has.
struct TimersState {
    OneShotTimer ResetTimer;
    OneShotTimer RearmTimer;
    OneShotTimer ExpiryTimer;
    std::array<OneShotTimer, 4> FlickTimers;
    std::array<OneShotTimer, 2> BlockingTimers;  // 0 left, 1 right
    std::array<OneShotTimer, 2> FaultTimers;     // 0 left, 1 right: qor2's blade-contact faults
    std::array<OneShotTimer, 2> OffTargetTimers; // 0 left, 1 right: Tarko2's weapons switched off
    StartSequenceTimer StartSequence;
};

// Gesture time stamps of the self-start.
struct GesturesState {
    int32_t LeftPressMs = 0, RightPressMs = 0, LeftReleaseMs = 0, RightReleaseMs = 0;
    int32_t LeftPrevPressMs = 0, RightPrevPressMs = 0;
    int32_t BladeCrossStart = 0;
    int32_t BladeCrossMs = 0;
};

// Input: the chord tables, the game pads and the remote receivers.
struct InputState {
    // The two chord tables' files were present at their last load (the about box shows them).
    bool SRCodesLoaded = false;
    bool RRCodesLoaded = false;
    // Pressed state of every game-controller element, 1 to 56 (index 0 unused).
    std::array<bool, 57> GamePadElements{};
    // Remote-control receivers found by the device scan.
    int USBRemotes = 0;
};

// ---- sample analysis and touch registration: state kept between samples -------------------
// The lines one sample byte reports for each fencer: which lines the fencer's B line touches.
struct SampleLines {
    bool LS = false, LLA = false, LLC = false, LRA = false, LRC = false, LX = false;  // left byte
    bool RS = false, RLA = false, RLC = false, RRA = false, RRC = false, RX = false;  // right byte
};

// Bits of a sample byte.
namespace line {
constexpr uint8_t Strip = 1, LeftA = 2, LeftC = 4, RightA = 8, RightC = 16, Blocking = 32;
}

// The state of the per-sample analysis. Runs are counted in samples (two per millisecond).
struct SignalState {
    // The current sample, decoded, and the valid conditions of the weapon in use.
    SampleLines Lines;
    bool LV = false, RV = false;
    bool LeftOnRightGuard = false, RightOnLeftGuard = false;

    // Foil contact runs, with the gaps they bridge and the balance of valid over off-target samples.
    bool LeftActive = false, RightActive = false, LeftInGap = false, RightInGap = false;
    int32_t LeftGapLen = 0, RightGapLen = 0;
    int32_t LeftBalance = 0, RightBalance = 0;

    // Contact runs of each weapon; only the weapon in use counts, the others stay 0.
    int32_t LeftFoilRun = 0, RightFoilRun = 0, LeftEpeeRun = 0, RightEpeeRun = 0;
    int32_t LeftSaberRun = 0, RightSaberRun = 0;

    // Held contacts: blocking, and a point pressed on the opponent's guard.
    int32_t LeftBlockRun = 0, RightBlockRun = 0, RightBellRun = 0, LeftBellRun = 0;

    // Sabre: the whip-over window after the blades meet, and the blade-open (fault) runs.
    bool PrevBladeContact = false, WhipWindowOpen = false;
    int32_t ContactBreaks = 0;
    int32_t LeftBladeOpenRun = 0, RightBladeOpenRun = 0;

    int32_t LastLightBits = 0;
    int LastLeftSample = 0, LastRightSample = 0;
    bool LeftHoldDone = false, RightHoldDone = false;

    // Automatic weapon detection: consecutive samples in which both fencers' wiring points to
    // another weapon, and the weapon (foil or sabre) that leaving epee goes back to.
    int32_t AutoWeaponRun = 0;
    int ReturnWeapon = weapon::Foil;

    // Self-start gestures: the taps of a valid contact, and the latches that make each held
    // gesture act once per contact.
    bool LeftTapValid = false, RightTapValid = false, LeftTapPrev = false, RightTapPrev = false;
    bool LeftTapRise = false, RightTapRise = false;
    int32_t LeftTapCount = 0, RightTapCount = 0;
    bool HeldScoreDone = false, RightBellDone = false, LeftBellDone = false;
};

// Sample analysis and touch registration.
struct TouchState {
    SignalState Signal;
    bool WhipOverBlocked = false;   // a sabre touch now is a whip-over and is not registered
    int32_t BladeContactStart = 0;  // SampleClock when the current blade contact began
    int RepeaterLightState = 0;     // light-state word at the last repeater comparison
    // Touch timing of the current phrase, in samples; all 0 after the lights reset.
    int32_t FirstTouchSample = 0, SecondTouchSample = 0, TouchGapSamples = 0;
    bool TouchWhileHalted = false;       // the phrase's first light came while the clock was halted
    bool EpeeTouchWhileRunning = false;  // the epee phrase's first light came while the clock ran
};

}  // namespace qor
