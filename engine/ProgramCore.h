// What every program of the apparatus is made of, and the frame it runs in.
//
// The bout state in named parts, the shared services (the millisecond clock with the one-shot
// timers, the scoring box reader), the scoreboard reached by name, and the frame: the start-up in
// its fixed order, the bout loop with its polling loop, the scoring tick, the quit and the
// terminate signal. A program object (qor2's QorMain, Tarko2's TarkoMain) derives from it: it
// gives its own sample analysis and initialisation, and says in FrameSteps the few steps of the
// frame in which it differs.
#pragma once

#include "engine/Board.h"
#include "engine/Parts.h"
#include "engine/Roles.h"
#include "engine/SettingsFiles.h"
#include "engine/box/BoxReader.h"
#include "engine/timers/TimerService.h"
#include "platform/Forms.h"
#include "platform/Platform.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace qor {

// The steps of the frame, and of the engine's shared steps, that differ between the programs.
struct FrameSteps {
    // The mouse pointer's display count is raised at start-up and lowered before each polling
    // loop (qor2); otherwise it is left alone.
    bool pointerDisplayCount = true;
    // The live state goes into entry 0 of the event log before the bout loop, and the scoreboard
    // window is activated with the focus parked.
    bool liveStateAtStart = true;
    // The repeaters are updated on every pass of the bout loop (also once the bout is over),
    // after the pass's event; otherwise only on the passes that start a period.
    bool repeaterEveryPass = false;
    // The sequence byte the box reader starts from: 256 counts no lost reports before the first
    // report.
    int firstPacketSeq = 0;
    // A tie at the end of the last period leads to the priority choice; when this says no, the
    // priority minute starts without it.
    std::function<bool()> tieChoosesPriority;
    // The lights take the height the information display leaves them, and the blocking bars move
    // with it; otherwise the light display only shows and hides.
    bool lightGeometry = true;
    // The average poll period is taken in hundredths of a millisecond over every poll, and each
    // new average repaints the about box's label with its shade flipped. Otherwise it is taken
    // in whole milliseconds only while the scoreboard is active (the window starts anew at every
    // poll while it is not), and the about box reads it when it opens.
    bool pollAverageHundredths = true;
    // The program's settings files, whose temporaries left by saves cut short the start-up
    // removes.
    SettingsFiles settingsFiles = qorSettingsFiles();
    // A flick indicator's timer clears it only while "EIDs Auto Reset" is ticked (otherwise the
    // light reset does); when this says no, the timer always clears it.
    bool flickTimersNeedAutoReset = true;
    // The weapons (games) in which a held blocking contact lights its lamp.
    bool (*blockingLamps)(int weapon) = [](int w) { return w != weapon::Epee; };
    // A blocking lamp that lights or goes out sends the lights packet.
    bool blockingLampPackets = true;
    // The weapons (games) in which the self-start acknowledgement blinks the "+" buttons. Every
    // part of the program asks it through the board (Board::startAckBlink).
    AckBlinkRule ackBlinks = [](int w) { return w != weapon::Epee; };
};

class ProgramCore : public ProgramOps, public LightOps {
public:
    // The roles are the program object's table; it fills them before Main.
    ProgramCore(platform::Platform& platform, const Roles& roles, FrameSteps steps);
    ProgramCore(const ProgramCore&) = delete;
    ProgramCore& operator=(const ProgramCore&) = delete;
    ~ProgramCore() override = default;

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

    // ---- millisecond clock and one-shot timers -----------------------------------------------
    int32_t GetMilliseconds() { return timerService_.GetMilliseconds(); }
    void ServiceTimers() { timerService_.ServiceTimers(); }
    TimerService& timerService() { return timerService_; }

    // ---- scoring box -------------------------------------------------------------------------
    BoxReader& box() { return box_; }
    // The sample clock counts up to kSampleClockLimit; past it, it goes back by kSampleClockWrap.
    static constexpr int64_t kSampleClockWrap = 2000000000;
    static constexpr uint32_t kSampleClockLimit = 1999999999u;
    // Moves SampleClock on by a number of samples that passed unanalysed (lost reports,
    // "Interface Disabled"); past the limit it wraps as it does at an analysed sample.
    void advanceSampleClock(int64_t samples);

    // ---- the light display -------------------------------------------------------------------
    void ToggleBigLights() override;
    void ToggleInfoDisplay() override;
    // Shows the big or the small lights, and the information display or not.
    void ArrangeLights();
    // The nine light pictures from the graphics folder; a file that cannot be loaded leaves its
    // picture as it was.
    void LoadLightImages();

    // ---- the flick indicators and the blocking lamps -----------------------------------------
    // Shows `value` ms on flick indicator `index` (0 left valid, 1 left off-target, 2 right
    // off-target, 3 right valid) with its picture and arms its timer, whose running keeps the
    // value from being replaced; with a colour, the value is written in it. Any other index
    // changes nothing. An event is recorded either way.
    void ShowFlickIndicator(int index, int32_t value, std::optional<int32_t> colour = std::nullopt);

    // ---- helpers -----------------------------------------------------------------------------
    // The start-up defaults every program takes from its settings dialog, on the first pass: the
    // number of periods ("1" to "3" selects that option on the scoreboard, any other text changes
    // nothing) with the period display redrawn, the big lights and the information display.
    void applyStartUpPeriodsAndLights(ui::Form& settings);
    void placeDialog(ui::Form& dialog, std::string_view focusControl) override;
    void recordEvent() override;
    void disarmAtEnd() override;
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
    InputState Input;

    // The scoreboard's controls by name: board("lblScore_Left").
    Board board;

protected:
    // The program's own sample analysis: every sample of the latest report.
    virtual void AnalyseSamples() = 0;
    // The wrap of the sample clock once it is past its limit, with every stamp the program keeps
    // on it; the sample analysis and advanceSampleClock use it.
    virtual void wrapSampleClock() = 0;

    // The quit's wait: window events keep being processed for the given time.
    void waitProcessingEvents(int32_t ms);

    // Steps both programs' start-ups and timers share.
    // The undo state and the snapshot of the bout as it starts, the status file, an empty event
    // log and the chord tables.
    void restoreBoutAtStart();
    // The COM ports where the system calls itself "Win98", the USB devices elsewhere.
    void scanPeripherals();
    // A save cut short (the program killed, the power lost) leaves its hidden temporary file
    // beside the settings file: at start-up (the first run only, once the folders are set) those
    // of every settings file of the program are removed.
    void removeStaleTemporaries();
    // Every light picture of the scoreboard shows its unlit state.
    void showLightsOff();
    // The light pictures loaded from the graphics folder, and every light showing its unlit one
    // from the start.
    void loadLightsUnlit();
    // The self-start display at start-up, once the defaults are read: with self-start the colon
    // blue and the acknowledgement blink where the weapon (game) has it, stopped elsewhere; without,
    // the colon white and no blink.
    void showSelfStartAtStartUp();
    // A light reset's halted clock, unless a self-start is armed: the digits white, the colon blue
    // with the acknowledgement blink under self-start, white without.
    void showHaltedClockAfterReset();
    // The re-arm after a light reset: scoring comes back unless the expiry delay still runs.
    void rearmScoring();
    // The end of the expiry delay: scoring re-armed, the disarmed label hidden, and the rest period
    // offered unless the bout is over, in priority or a relay.
    void expiryDelayEnds();
    // Flick indicator `index` shows nothing: no picture, no value.
    void clearFlickIndicator(int index);
    // Registers the timers of the four flick indicators and of the two blocking lamps, in that
    // order, with what each does when it runs out.
    void addIndicatorTimers();
    // Lights the blocking lamp of a side whose blocking contact has lasted past 50 ms, unless the
    // lamp's timer still runs (a held contact lights it again once the timer has run out).
    void lightBlockingLamps(int32_t leftRun, int32_t rightRun);

    const Roles& roles_;
    // The shared services, built after the parts they keep time for.
    TimerService timerService_;
    BoxReader box_;

private:
    // The box reader's hooks: the about button's colour, the process priority, the sample clock,
    // the idle wait.
    void wireBox();
    // How long a polling turn that no box paced may wait for window events (see wireBox).
    int32_t idleWaitMs(int32_t now);
    // Sets the program's own process from High back to Normal.
    void lowerPriority();

    FrameSteps steps_;
};

}  // namespace qor
