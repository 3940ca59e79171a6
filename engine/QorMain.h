// The program object of qor2: the bout state every subsystem shares, and the scoring engine's
// operations (start-up, main loop and quit, the scoring box, sample analysis, touches, lights,
// timers, timing parameters).
//
// One object per program run; tests build a fresh one for every case. The subsystems above the
// engine reach this state directly and are reached through the interfaces of Services.h.
#pragma once

#include "engine/Services.h"
#include "platform/Forms.h"
#include "platform/Platform.h"

#include <QPixmap>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qor {

// A software one-shot timer of the scoring engine, served once per scoring tick.
struct OneShotTimer {
    bool Expired = false;     // ran out; cleared when it starts again
    int32_t Duration = 0;     // ms
    bool Armed = false;       // wanted to run; cleared when it runs out
    bool Started = false;     // deadline fixed, running
    int32_t Deadline = 0;     // ms on the GetMilliseconds clock

    // Wanted to run: the next service starts it. Restarting a running timer also clears Started.
    void arm() { Armed = true; }
    void restart() { Armed = true; Started = false; }
    // Runs out at the next service, whatever its deadline.
    void force() { Started = true; Expired = true; Armed = false; }
    void stop() { Armed = false; Started = false; }
};

// The self-start sequence: the "Ready" sound after ReadyDelay, then an injected Enter.
struct StartSequenceTimer {
    bool Expired = false;
    int32_t Duration = 0;
    int32_t ReadyDelay = 0;
    bool Armed = false;
    bool Started = false;
    int32_t Deadline = 0;
    int32_t ReadyDeadline = 0;
    bool ReadyPlayed = false;
};

// Weapons.
namespace weapon {
constexpr int Foil = 0, Epee = 1, Sabre = 2;
}

// The confirm dialog's actions.
namespace confirm {
constexpr int Quit = 0, PowerOff = 1, SwitchProgram = 2, SwitchDisplay = 3;
}

// Colours the engine writes (blue-green-red).
namespace colour {
constexpr int Black = 0, Red = 0xFF, Green = 0xFF00, Yellow = 0xFFFF, Blue = 0xFF0000, White = 0xFFFFFF;
constexpr int Off = 0x404040, BlockingOff = 0x4040;
}  // namespace colour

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

class QorMain {
public:
    QorMain(platform::Platform& platform);
    QorMain(const QorMain&) = delete;
    QorMain& operator=(const QorMain&) = delete;

    // Wiring, done once by the program object before Main.
    platform::Platform& plat;
    BoutOps* bout = nullptr;
    ScreenOps* screens = nullptr;
    PeripheralOps* devices = nullptr;
    LinkOps* links = nullptr;

    // ---- start-up, main loop and quit --------------------------------------------------------
    // Runs the start-up and then the bout loop until the program quits.
    void Main();
    // The start-up alone, up to the bout loop (tests drive the loop themselves).
    void Startup();
    // A request from outside to close the program (the system's terminate signal): acted on as
    // the scoreboard's close request once the start-up is done.
    void RequestClose();
    // One step of the scoring engine: one box poll, the sample analysis, the clock step.
    void ScoringTick();
    // The orderly way out; does nothing while the clock runs.
    void QuitProgram();
    // One pass of the bout loop (public for tests, which drive the loop pass by pass).
    void BoutLoopPass();
    // Polls until the period's time has expired; returns early when the program has ended.
    void PollingLoop();
    void InitializeMachine();
    // Reads the defaults file into the weapon parameters dialog.
    void ReadDefaultsFile();

    // ---- millisecond clock and one-shot timers -----------------------------------------------
    int32_t GetMilliseconds();
    void ServiceTimers();

    // ---- light reset, lights, touches --------------------------------------------------------
    void ResetLights();
    void ToggleBigLights();
    void ToggleInfoDisplay();
    void ArrangeLights();
    void LoadLightImages();
    void AnalyseSamples();
    void ShowFlickIndicator(int index, int32_t value, int32_t colour);

    // ---- scoring box -------------------------------------------------------------------------
    // One poll of the interface: at most one report of the box (waiting for it up to 1280 ms),
    // the lost-report accounting, the watchdog and the box-state colour of cmdAbout.
    // True when a report was read and unpacked.
    bool PollInterface();
    // Searches and opens the box when it is absent (a failed search is repeated at most every
    // 500 ms); reads one report when it is (then) open. The result of the read, if there was one.
    std::optional<platform::HidBox::Read> PollHidBox(int32_t now);
    bool OpenScoringBox();
    // Reads one report with the bounded wait and unpacks it, or drops the box.
    platform::HidBox::Read ReadHidReport();
    // Fills PreviousSeq, PacketSeq and the two sample lists from one report; returns its id.
    int UnpackHidReport(const std::vector<uint8_t>& report);
    void CloseHidDevice();
    // Counts one poll into the 600-poll window of the average poll period.
    void AverageReportInterval(int32_t now);
    // Moves SampleClock on by a number of samples; past 2,000,000,000 it wraps as the sample
    // analysis wraps it, taking the running clock's start stamp with it.
    void AdvanceSampleClock(int64_t samples);

    // ---- timing parameters and defaults file -------------------------------------------------
    void ResetToFIETiming();
    void SaveWeaponTimingDefaults();
    void SaveProgramParameterDefaults();
    void SaveStartUpDefaults();
    void WriteDefaultsFile();
    void ApplyTimingParameters();
    void CheckTimingStandard();
    // Sets the scoreboard window's caption from the product, release, rules and strip texts.
    void SetWindowCaption();
    // The strip number of a text: a whole number from 1 to 64; false for anything else.
    static bool ParseStripNumber(const QString& text, int& strip);
    // The leading decimal number of a parameter text, as the parameter lists are read.
    static double ParameterValue(const QString& text);

    // ---- helpers -----------------------------------------------------------------------------
    // The scoreboard's control of that name.
    ui::Control& board(std::string_view name) { return ScoreboardForm->ctl(name); }
    // Shows a dialog topmost over the scoreboard, centred on the layout's area, with the focus on
    // the named control.
    void placeDialog(ui::Form& dialog, std::string_view focusControl);
    // RecordEvent at the current time into EventIndex.
    void recordEvent();
    // The score shown on a score label, as a number (0 when the caption is not one).
    int scoreLeft();
    int scoreRight();
    // Moves the display count of the mouse pointer; it never falls below "hidden".
    void showPointer();
    void hidePointer();
    // Called after every analysed sample when set (the bout driver attributes each change to its
    // sample with it); empty in the programs.
    std::function<void()> SampleObserver;
    // The program has ended: every loop returns.
    bool ended() const { return Ended; }

    // ==== program state =======================================================================
    // Windows reached by name (set when the windows are loaded).
    ui::Form* ScoreboardForm = nullptr;
    ui::Form* frmTimeDefaults = nullptr;
    ui::Form* frmSoundGamePad = nullptr;
    ui::Form* frmQORRemote = nullptr;

    // Bout state.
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
    int LastBreakScore = 0;
    // Non-combativity: fencing time since the last touch, and the bar's colour (0 grey, 1 yellow, 2 red).
    int32_t NonCombatMs = 0;
    int NonCombatState = 0;

    // Modes mirrored from the scoreboard's check boxes.
    bool SelfStart = false;
    bool SelfStartArmed = false;
    bool AutoWeapon = true;
    bool AutoEpee = true;
    bool HitSoundOn = true;
    bool AutoMute = false;
    bool ScoringDisarmed = false;
    bool ScoringDisarmedShown = false;
    bool AckPending = false;

    // Lights.
    bool LeftValidLit = false, RightValidLit = false;
    bool LeftOffTargetLit = false, RightOffTargetLit = false;
    bool LeftFaultLit = false, RightFaultLit = false;
    bool LeftBlockingLit = false, RightBlockingLit = false;
    bool AnyLightLit = false;
    bool BigLights = true;
    bool BigLightsSuspended = false;
    bool BigLightsRestoreDue = false;
    bool InfoDisplay = true;
    // Light geometry of the shown layout, in its pixels.
    int LightHeightOn = 0, BlockingTopOn = 0, LightHeightOff = 0, BlockingTopOff = 0;
    int NonCombatWidth = 0;

    // Time bases.
    uint32_t SampleClock = 1999990000u;
    int32_t LastEventSamples = -1;
    uint32_t PreviousTick = 0;
    int32_t ElapsedMs = 0;

    // Undo.
    bool ResetAllUndoArmed = false;
    bool ResetTimeUndoArmed = false;
    bool TeamUndoArmed = false;
    int32_t UndoRemainingMs = 180000;
    int32_t UndoRemainingAtStart = 180000;
    int TeamUndoBout = 0;

    // Dialog open flags and the scoreboard's input state.
    bool ScoreboardActive = false;
    bool BoardHasFocus = false;
    bool ReplayActive = false, HelpOpen = false, TimeDefaultsOpen = false, SoundGamePadOpen = false;
    bool AboutOpen = false, PriorityOpen = false, RestPeriodOpen = false, ThreeMinsOpen = false;
    bool TenMinsOpen = false, TeamOpen = false, RemoteConfigOpen = false, ConfirmOpen = false;
    bool ReplayExit = true;
    int ConfirmType = confirm::Quit;

    // Start-up and quit.
    bool FirstPass = true;
    bool NetworkStarted = false;
    bool Quitting = false;
    bool Ended = false;
    bool StartupDone = false;
    bool CloseRequested = false;
    std::string OSName;
    int OSMajorVersion = 0;
    int32_t StartTimeMs = 0;

    // Event log and links.
    int32_t EventIndex = 1;
    int PacketSeq = 0;
    int RemoteSocket = -1;
    int MaxConnections = 50;
    std::array<int32_t, 3> ReplaySendTimes{};
    QString ReplayUDPPort = QStringLiteral("50101");
    QString ReplayTCPPort = QStringLiteral("50102");

    // Scoring box.
    bool BoxPresent = false;
    int PreviousSeq = 256;
    int BuffersRequested = 128;
    int32_t LostReportEvents = 0;
    int32_t LostReports = 0;
    int32_t FailedPolls = 0;
    int32_t ReportWait = 1280;
    int32_t LastPollTime = 0;
    int32_t ReportWindowStart = 0;
    int SamplesPerReport = 0;
    std::vector<uint8_t> LeftSamples;
    std::vector<uint8_t> RightSamples;
    int InputReportByteLength = 0;
    int PacketStatus = 0;                 // byte 2 of the latest report, kept and not used
    int32_t HidBuffersGranted = 0;
    int32_t AveragePollTime = 0;          // hundredths of a millisecond
    int ReportWindowCount = 0;
    bool ReportWindowShade = false;
    int BoxPriorityClass = 0;             // the priority class in force after the box was opened
    std::string BoxPriorityName;
    int32_t LastSearchTime = 0;           // the last search for the box, and whether it failed
    bool LastSearchFailed = false;
    std::vector<uint8_t> ReportBuffer;

    // Peripherals and sounds.
    int LptPort = 888;
    int SoundCount = sound::Count;
    bool SoundsFileFound = false;
    bool SameTouchSound = true;
    std::array<QString, sound::Count> SoundFiles;
    int NetRemoteAllowed = 0;

    // Folders.
    QString ProgramPath;
    QString ParentPath;
    QString DataPath;
    QString SoundsPath;
    QString GraphicsPath;

    // Window caption parts.
    QString ProductName = QStringLiteral("Qorvane");
    QString ReleaseLabel;
    QString RulesStandardText = QStringLiteral("T2016 FIE Timing Rules");
    QString RulesNonStandardText = QStringLiteral("Non-Standard Timing Rules");
    QString StripText = QStringLiteral("# 1");
    int StripNumber = 1;  // the strip in force: 1 to 64

    // Timing parameters (ms unless named otherwise).
    int FoilHitDur = 14, FoilBlockTime = 301, EpeeHitDur = 5, EpeeBlockTime = 45, SaberDur = 1;
    int SaberBlockTime = 171, SaberWhipOverFrom = 4, SaberWhipOverTill = 15;
    int TimeExpDelay = 5;          // s
    float ResetDelay = 3.0f;       // s
    int AutoWeaponDelay = 8;       // s
    bool DefaultsFound = false;
    bool StandardTiming = true;
    std::array<QString, 26> DefaultValues;

    // Screen metrics of the chosen layout.
    int TwipsPerPixelX = 15, TwipsPerPixelY = 15;
    int LayoutWidth = 0, LayoutHeight = 0;

    // The shared pictures: the lights, the flick indicators and the speaker.
    QPixmap PicTchLt, PicTchRt, PicNoTchLt, PicNoTchRt, PicOffTgt, PicNoOffTgt;
    QPixmap PicFlickOnTgt, PicFlickOffTgt, PicNoFlick, PicSpeaker, PicMutedSpeaker;

    // One-shot timers, in the order they are served.
    OneShotTimer ResetTimer;
    OneShotTimer RearmTimer;
    OneShotTimer ExpiryTimer;
    std::array<OneShotTimer, 4> FlickTimers;
    std::array<OneShotTimer, 2> BlockingTimers;  // 0 left, 1 right
    std::array<OneShotTimer, 2> FaultTimers;     // 0 left, 1 right
    StartSequenceTimer StartSequence;

    // Gesture time stamps (self-start).
    int32_t LeftPressMs = 0, RightPressMs = 0, LeftReleaseMs = 0, RightReleaseMs = 0;
    int32_t LeftPrevPressMs = 0, RightPrevPressMs = 0;
    int32_t BladeCrossStart = 0;
    int32_t BladeCrossMs = 0;

    // Clears the touch-timing state of the touch registration.
    void resetTouchTiming();

    // ---- input, scores, sides and periods (bout control) -------------------------------------
    // The replay bar of the chosen layout's size; nullptr until replay loads it.
    ui::Form* ReplayForm = nullptr;
    // The two chord tables' files were present at their last load (the about box shows them).
    bool SRCodesLoaded = false;
    bool RRCodesLoaded = false;
    // Pressed state of every game-controller element, 1 to 56 (index 0 unused).
    std::array<bool, 57> GamePadElements{};
    // Remote-control receivers found by the device scan.
    int USBRemotes = 0;
    // Toggled by every side flip; the networked displays read it from the state packet.
    bool SidesFlipped = false;

    // ==== sample analysis, touch registration, flick indicators, blocking lamps =================
    // Turns one contact run per fencer into lights; called once per sample by AnalyseSamples.
    void RegisterTouches(int weapon, int32_t leftRun, int32_t rightRun, int32_t leftExtra, int32_t rightExtra);
    // Lights the blocking lamps from the held-contact runs, then runs the held-contact gestures.
    void CheckHeldContacts(int32_t leftBlockRun, int32_t rightBlockRun, int32_t rightBellRun, int32_t leftBellRun);
    // The light-state word that the repeaters and the video-replay link follow.
    int LightStateWord() const;

    SignalState Signal;
    bool WhipOverBlocked = false;        // a sabre touch now is a whip-over and is not registered
    int32_t BladeContactStart = 0;       // SampleClock when the current blade contact began
    int RepeaterLightState = 0;          // light-state word at the last repeater comparison
    // Touch timing of the current phrase, in samples; all 0 after the lights reset.
    int32_t FirstTouchSample = 0, SecondTouchSample = 0, TouchGapSamples = 0;
    bool TouchWhileHalted = false;       // the phrase's first light came while the clock was halted
    bool EpeeTouchWhileRunning = false;  // the epee phrase's first light came while the clock ran

private:
    void analyseSample(uint8_t left, uint8_t right, bool previousBladeContact);
    void foilRunUpdate(bool hit, bool& active, bool& inGap, int32_t& gapLen, int32_t& balance, int32_t& run);
    void whipOverWindow(bool previousBladeContact);
    void foilShortContact(int side, int32_t run, int32_t balance);
    void epeeRun(int side, bool valid, int32_t& run, bool& holdDone);
    // Every light picture shows its "off" picture.
    void showLightsOff();
    void endOfBatch();
    void setContactMarks(bool leftStrip, bool leftBell, bool rightStrip, bool rightBell);
    void registerSide(int side, int weapon, int32_t run, int32_t extra, bool anyLightLit);
    void firstLight(int side, int weapon, bool offTarget);
    void secondLight(int side, int weapon, bool offTarget, int32_t extra);
    void setTouchLight(int side, bool offTarget);
    void playHit(int side, int weapon, bool secondLight);
    void bladeContactFaults(int32_t leftExtra, int32_t rightExtra);
    bool dialogTicked(ui::Form* form, std::string_view name);

    // Steps of automatic weapon detection and self-start that the analysis calls per sample.
    void selfStartCrossedBlades();  // arming by crossed blades
    void selfStartAcknowledge();    // arming by an acknowledging touch, after the weapon's decoding
    void detectWeapon();            // automatic weapon switching, while AutoWeapon is set
    // Held-contact latches, before the blocking lamps; held-contact score gestures after them.
    void resetGestureLatches(int32_t leftBlockRun, int32_t rightBlockRun, int32_t rightBellRun, int32_t leftBellRun);
    void heldContactGestures(int32_t leftBlockRun, int32_t rightBlockRun, int32_t rightBellRun, int32_t leftBellRun);
    void tapGestures();             // tap gestures
    void selfStartFollowUps();      // what an armed restart does to open dialogs
    void holdGestures();            // held valid contact, before the registration

    // The four contact marks, reached once per scoreboard (they are written on every sample).
    ui::Form* marksForm_ = nullptr;
    std::array<ui::Control*, 4> marks_{};

    // ---- automatic weapon detection and self-start (helpers of the steps above) --------------
    // Arms the automatic restart: blue clock digits and the start sequence, `extraMs` longer
    // than the least.
    void armSelfStart(int32_t extraMs);
    // The "Ready" delay and the length of the start sequence: the reset delay, then Enter a
    // random 0 to 2 s plus `extraMs` after it.
    void setStartSequenceTimes(int32_t extraMs);
    // One side's tap: counts it, takes a point back at the second and runs Reset All at the third.
    void countTap(int side, int32_t now);
    // What an armed restart does to an open rest dialog and to an open priority choice.
    void cancelRestForRestart();
    void drawPriorityForRestart();

private:
    void readSoundsFile(int& volume);
    void setAboutColour(int bgr);
    // Sets the program's own process from High back to Normal.
    void lowerPriority();
    // Puts one item of the defaults file into its control; false when the control refuses it.
    bool putDefaultValue(int item, const QString& value);
    // The quit's wait: window events keep being processed for the given time.
    void waitProcessingEvents(int32_t ms);
};

}  // namespace qor
