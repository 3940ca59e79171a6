// The program object of qor2: the bout state every subsystem shares, and the scoring engine's
// operations (start-up, main loop and quit, the scoring box, sample analysis, touches, lights,
// timers, timing parameters).
//
// One object per program run; tests build a fresh one for every case. The subsystems above the
// engine are handed the parts of this state they use (never the whole object) and reach each
// other, and the engine, through the roles of Roles.h; the program object wires them.
#pragma once

#include "engine/Parts.h"
#include "engine/box/BoxReader.h"
#include "engine/timers/TimerService.h"
#include "engine/Board.h"
#include "engine/Roles.h"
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

class QorMain : public LightOps, public ParameterOps, public ProgramOps {
public:
    // The roles are the program object's table; it fills them before Main.
    QorMain(platform::Platform& platform, const Roles& roles);
    QorMain(const QorMain&) = delete;
    QorMain& operator=(const QorMain&) = delete;

    platform::Platform& plat;

    // ---- start-up, main loop and quit --------------------------------------------------------
    // Runs the start-up and then the bout loop until the program quits.
    void Main();
    // The start-up alone, up to the bout loop (tests drive the loop themselves).
    void startup();
    // The system's terminate signal (logout, shutdown, Ctrl+C). The bout goes to the status file
    // at once, whatever the clock, and the program quits as soon as the quit may act (the clock
    // halted); a second signal quits at once. During the start-up the close waits for its end, so
    // that the bout the status file holds is restored before anything overwrites the file.
    void terminateSignal();
    // One step of the scoring engine: one box poll, the sample analysis, the clock step.
    void ScoringTick() override;
    // The orderly way out; does nothing while the clock runs.
    void QuitProgram() override;
    // One pass of the bout loop (public for tests, which drive the loop pass by pass).
    void boutLoopPass();
    // Polls until the period's time has expired; returns early when the program has ended.
    void pollingLoop();
    void InitializeMachine() override;
    // Reads the defaults file into the weapon parameters dialog.
    void readDefaultsFile();

    // ---- millisecond clock and one-shot timers -----------------------------------------------
    int32_t GetMilliseconds() { return timerService_.GetMilliseconds(); }
    void ServiceTimers() { timerService_.ServiceTimers(); }
    TimerService& timerService() { return timerService_; }

    // ---- light reset, lights, touches --------------------------------------------------------
    void ResetLights() override;
    void ToggleBigLights() override;
    void ToggleInfoDisplay() override;
    void ArrangeLights();
    void LoadLightImages();
    void AnalyseSamples();
    void ShowFlickIndicator(int index, int32_t value, int32_t colour);

    // ---- scoring box -------------------------------------------------------------------------
    BoxReader& box() { return box_; }
    // Moves SampleClock on by a number of samples that passed unanalysed (lost reports,
    // "Interface Disabled"); past the limit it wraps as it does at an analysed sample.
    void advanceSampleClock(int64_t samples);
    // The wrap of the sample clock once it is past 1,999,999,999: back by 2,000,000,000, and every
    // stamp taken on it back by as much. Both the sample analysis and advanceSampleClock use it.
    void wrapSampleClock();

    // ---- timing parameters and defaults file -------------------------------------------------
    void ResetToFIETiming() override;
    void SaveWeaponTimingDefaults() override;
    void SaveProgramParameterDefaults() override;
    void SaveStartUpDefaults() override;
    void WriteDefaultsFile() override;
    void ApplyTimingParameters() override;
    void CheckTimingStandard() override;
    // Sets the scoreboard window's caption from the product, release, rules and strip texts.
    void setWindowCaption();

    // ---- helpers -----------------------------------------------------------------------------
    void placeDialog(ui::Form& dialog, std::string_view focusControl) override;
    void recordEvent() override;
    // Moves the display count of the mouse pointer; it never falls below "hidden".
    void showPointer();
    void hidePointer();
    // Called after every analysed sample when set (the bout driver attributes each change to its
    // sample with it); empty in the programs.
    std::function<void()> sampleObserver;
    // The program has ended: every loop returns.
    bool ended() const { return Program.Ended; }
    // Ends the program where it stands (the quit's last step; scripts and tests that stop a
    // program whose running clock refuses the quit).
    void end() { Program.Ended = true; }

    // ==== program state, in named parts ======================================================
    WindowsState Windows;
    BoutState Bout;
    ClockState Clock;
    ModesState Modes;
    LightsState Lights;
    TimeBaseState TimeBase;
    UndoState Undo;
    DialogsState Dialogs;
    ProgramState Program;
    LinksState Links;
    DevicesState Devices;
    PathsState Paths;
    CaptionState Caption;
    ParamsState Params;
    ScreenState Screen;
    PicturesState Pictures;
    TimersState Timers;
    GesturesState Gestures;
    InputState Input;
    TouchState Touch;

    // The scoreboard's controls by name: board("lblScore_Left").
    Board board{Windows};

    // Clears the touch-timing state of the touch registration.
    void resetTouchTiming();

    // ==== sample analysis, touch registration, flick indicators, blocking lamps =================
    // Turns one contact run per fencer into lights; called once per sample by AnalyseSamples.
    void RegisterTouches(int weapon, int32_t leftRun, int32_t rightRun, int32_t leftExtra, int32_t rightExtra);
    // Lights the blocking lamps from the held-contact runs, then runs the held-contact gestures.
    void CheckHeldContacts(int32_t leftBlockRun, int32_t rightBlockRun, int32_t rightBellRun, int32_t leftBellRun);
    // The light-state word that the repeaters and the video-replay link follow.
    int LightStateWord() const;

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
    // Registers the engine's timers with their actions, and the stamps the daily rebase moves.
    void registerTimers();
    // The box reader's hooks: the about button's colour, the process priority, the sample clock,
    // the idle wait.
    void wireBox();
    // How long a polling turn that no box paced may wait for window events (see wireBox).
    int32_t idleWaitMs(int32_t now);
    // Sets the program's own process from High back to Normal.
    void lowerPriority();
    // Puts one item of the defaults file into its control; false when the control refuses it.
    bool putDefaultValue(int item, const QString& value);
    // The quit's wait: window events keep being processed for the given time.
    void waitProcessingEvents(int32_t ms);

    const Roles& roles_;
    // The shared services, built after the parts they keep time for.
    TimerService timerService_;
    BoxReader box_;
};

}  // namespace qor
