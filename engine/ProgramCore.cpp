// The frame every program runs in: start-up, the bout loop, the scoring tick and the quit.
#include "engine/ProgramCore.h"

#include "engine/Controls.h"
#include "platform/Files.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qor {

namespace {

constexpr int kAverageShade = 0xE0E0E0;
// The longest a polling turn at rest waits for window events.
constexpr int32_t kRestWaitMs = 50;

int statusColour(BoxStatus status) {
    switch (status) {
    case BoxStatus::Present: return colour::Green;
    case BoxStatus::LostReports: return colour::Blue;
    case BoxStatus::Disabled: return colour::Black;
    case BoxStatus::Absent: break;
    }
    return colour::Red;
}

}  // namespace


ProgramCore::ProgramCore(platform::Platform& platform, const Roles& roles, FrameSteps steps)
    : plat(platform),
      board(Windows, steps.ackBlinks),
      roles_(roles),
      timerService_(*platform.clock, {TimeBase.PreviousTick, TimeBase.ElapsedMs}),
      box_(*platform.hidBox, timerService_, *platform.pump),
      steps_(std::move(steps)) {
    wireBox();
}

void ProgramCore::showPointer() {
    plat.keyboard->showCursor(true);
}

void ProgramCore::hidePointer() {
    // Every pass lowers the count once; while the bout is over a pass comes every polling turn.
    // The count stops at "hidden" so that it never runs away.
    int count = plat.keyboard->showCursor(false);
    if (count < -1) plat.keyboard->showCursor(true);
}

void ProgramCore::recordEvent() { roles_.eventLog->RecordEvent(GetMilliseconds(), Links.EventIndex); }

void ProgramCore::Main() {
    startup();
    while (!Program.Ended) boutLoopPass();
}

void ProgramCore::terminateSignal() {
    const bool again = ++Program.TerminateSignals > 1;
    if (!Program.StartupDone) {
        // The status file still holds the last bout; a second signal ends the program without
        // touching it.
        if (again)
            end();
        else
            Program.CloseRequested = true;
        return;
    }
    if (again) Program.QuitAtOnce = true;
    // A quit under way has saved the bout; a second signal only cuts its goodbye short.
    if (Program.Quitting) return;
    roles_.boutState->SaveStatusFile();
    Program.QuitWhenHalted = true;
    if (Clock.ClockHalted || Program.QuitAtOnce) QuitProgram();
}

void ProgramCore::startup() {
    // The clock starts here. A machine that has run for more than a day has its clock rebased by
    // the second reading; taking both now puts every later time stamp on the rebased clock.
    GetMilliseconds();
    GetMilliseconds();

    // 1-3: pointer, start-up flags, the system's name.
    if (steps_.pointerDisplayCount) showPointer();
    Program.NetworkStarted = false;
    Program.FirstPass = true;
    Program.OSName = roles_.system->GetOSName(Program.OSMajorVersion);

    // 4: the display set-up and the choice of the scoreboard layout.
    roles_.screen->chooseLayout();
    if (Program.Ended) return;

    // 5-7: the settings dialogs loaded hidden, then the machine's start state.
    box_.setPacketSeq(steps_.firstPacketSeq);
    roles_.settingsDialogs->loadSettingsDialogs();
    InitializeMachine();
    if (Program.Ended) return;

    // 8: "Use Last Settings" brings back the bout of the status file.
    if (Windows.frmTimeDefaults && Windows.frmTimeDefaults->ctl(ctl::optLastSettings).value())
        roles_.boutState->RestoreBoutSnapshot();

    // 9-14: resend timers, screen saver off, input target, entry 0 of the event log, focus.
    roles_.videoReplay->enableReplayResend();
    plat.screenSaver->setActive(false);
    roles_.input->UpdateInputEnabled();
    if (steps_.liveStateAtStart) {
        int32_t entry = 0;
        roles_.eventLog->RecordEvent(GetMilliseconds(), entry);
    }
    if (steps_.pointerDisplayCount) showPointer();
    if (steps_.liveStateAtStart && Windows.ScoreboardForm) {
        Windows.ScoreboardForm->activateWindow();
        roles_.screen->ParkFocus();
    }
    // A second terminate signal during the start-up ended the program, the status file untouched.
    if (Program.Ended) return;
    Program.StartupDone = true;
    if (Program.CloseRequested) {
        Program.QuitWhenHalted = true;
        QuitProgram();
    }
}

void ProgramCore::boutLoopPass() {
    // 1: the start of a period, relay bout or priority minute.
    if (!Bout.BoutOver) {
        if (!Bout.TeamMode) {
            roles_.periods->UpdatePeriods();
        } else if (!Bout.InPriorityTime && (Bout.ShowTeamRounds || Program.FirstPass)) {
            roles_.boutDialogs->showTeamDialog();
        }
        if (!Program.FirstPass) roles_.clock->ResetTime();
        recordEvent();
        if (!steps_.repeaterEveryPass) roles_.devices->UpdateRepeater();
        roles_.packets->SendClientPacket(packet::State, packet::NoSound);
        roles_.packets->SendClientPacket(packet::Lights, packet::NoSound);
        roles_.packets->SendClientPacket(packet::Clock, packet::NoSound);
    }
    if (steps_.repeaterEveryPass) roles_.devices->UpdateRepeater();

    // 2.
    Program.FirstPass = false;
    if (steps_.pointerDisplayCount) hidePointer();

    // 3: poll until the time has run out.
    pollingLoop();
    if (Program.Ended) return;

    // 4-6: the next period, the priority minute, or the end of the bout.
    const bool tie = board(ctl::lblScore_Left).caption() == board(ctl::lblScore_Right).caption();
    if (Bout.CurrentPeriod <= Bout.NumPeriods && !(Bout.TeamMode && Bout.TeamBout == 9)) return;
    if (tie && !Bout.InPriorityTime) {
        Bout.InPriorityTime = true;
        if (!Bout.TeamMode) Bout.CurrentPeriod = Bout.NumPeriods;
        if (!steps_.tieChoosesPriority || steps_.tieChoosesPriority()) roles_.boutDialogs->ChoosePriority();
        if (Program.Ended) return;
        roles_.packets->SendClientPacket(packet::State, packet::NoSound);
        roles_.videoReplay->SendReplayMessage(replay::Score);
        return;
    }
    Bout.BoutOver = true;
}

void ProgramCore::pollingLoop() {
    do {
        plat.pump->processEvents();
        if (Program.Ended) return;
        roles_.input->PollInputs();
        if (Program.Ended) return;
        ScoringTick();
    } while (!Clock.TimeExpired && !Program.Ended);
}

void ProgramCore::ScoringTick() {
    if (Program.Ended) return;
    box_.PollInterface();
    if (Program.Ended) return;
    if (!box_.disabled()) AnalyseSamples();
    roles_.clock->ClockTick();
    // A terminate signal that came while the clock ran quits once it has halted.
    if (Program.QuitWhenHalted && Clock.ClockHalted) QuitProgram();
}

void ProgramCore::waitProcessingEvents(int32_t ms) {
    // Measured by differences of the clock, so a rebase of the clock inside the wait cannot stall it.
    int32_t waited = 0;
    int32_t last = GetMilliseconds();
    while (waited <= ms && !Program.QuitAtOnce) {
        plat.pump->waitEvents(1);
        const int32_t now = GetMilliseconds();
        int32_t step = now - last;
        // A rebase moves the clock back by two days; that step is not time that passed.
        if (step < 0) step = 0;
        waited += step;
        last = now;
    }
}

void ProgramCore::QuitProgram() {
    if ((!Clock.ClockHalted && !Program.QuitAtOnce) || Program.Quitting) return;
    Program.Quitting = true;

    roles_.boutState->SaveStatusFile();
    roles_.packets->closeNetwork();
    Links.RemoteSocket = -1;
    roles_.screen->showQuitIcon();
    roles_.sounds->PlaySound(sound::Exit);
    Lights.LeftOffTargetLit = Lights.RightOffTargetLit = Lights.RightValidLit = Lights.LeftValidLit = false;
    Lights.LeftFaultLit = Lights.RightFaultLit = false;
    roles_.devices->UpdateRepeater();

    waitProcessingEvents(1500);

    roles_.input->FlushKeyStates();
    plat.screenSaver->setActive(true);
    roles_.devices->CleanUp();
    box_.CloseHidDevice();

    // The windows go in this order: scoreboard, bout dialogs, settings dialogs, the rest.
    roles_.screen->unloadWindows();
    roles_.boutDialogs->unloadDialogs();
    roles_.settingsDialogs->unloadDialogs();
    roles_.mixer->CloseMixer();
    roles_.devices->CloseUSBDevices();
    end();
}

void ProgramCore::wireBox() {
    BoxReader::Hooks hooks;
    hooks.status = [this](BoxStatus status) {
        if (Windows.ScoreboardForm) board(ctl::cmdAbout).setBackColor(statusColour(status));
    };
    hooks.countsLostReports = [this] { return Dialogs.BoardHasFocus; };
    hooks.samplesElapsed = [this](int64_t samples) { advanceSampleClock(samples); };
    hooks.opened = [this] {
        lowerPriority();
        roles_.system->SetProcessPriority(platform::priority::High);
        Program.BoxPriorityClass = roles_.system->GetProcessPriority();
        Program.BoxPriorityName = roles_.system->PriorityClassName(Program.BoxPriorityClass);
    };
    hooks.missing = [this] { lowerPriority(); };
    if (steps_.pollAverageHundredths) {
        hooks.pollAverage = [this](int32_t average, bool shade) {
            if (roles_.about) roles_.about->showAveragePollTime(average, shade ? ui::kButtonFace : kAverageShade);
        };
    } else {
        box_.setPollTimeUnitsPerMs(1);
        hooks.measuresPolls = [this] { return Dialogs.ScoreboardActive; };
    }
    hooks.idleWait = [this](int32_t now) { return idleWaitMs(now); };
    box_.setHooks(std::move(hooks));
}

int32_t ProgramCore::idleWaitMs(int32_t now) {
    // A running clock is shown to the millisecond, and a dialog or the replay may act on keys
    // of every turn: those turns keep their millisecond.
    if (!Clock.ClockHalted || !Dialogs.ScoreboardActive || Dialogs.ReplayActive) return 1;
    // At rest the loop sleeps on the event queue (keys, clicks, window timers and sockets wake
    // it) until the next one-shot timer or key chord is due, and at most kRestWaitMs.
    int32_t wait = timerService_.msUntilDue(now, kRestWaitMs);
    const int32_t input = roles_.input ? roles_.input->inputIdleMs() : 0;
    if (input >= 0) wait = std::min(wait, input);
    return std::max(wait, 1);
}

void ProgramCore::lowerPriority() {
    // Only the program's own process is ever touched. The process count is taken as the system
    // takes it (window events may run while it is counted), but no other process is changed.
    roles_.system->CountProcesses("explorer.exe");
    if (roles_.system->GetProcessPriority() == platform::priority::High)
        roles_.system->SetProcessPriority(platform::priority::Normal);
}

void ProgramCore::advanceSampleClock(int64_t samples) {
    wrapSampleClock();
    // In steps that stay inside 32 bits; each step past the limit wraps as a sample would.
    while (samples > 0) {
        const int64_t step = std::min<int64_t>(samples, kSampleClockWrap);
        TimeBase.SampleClock = uint32_t(int64_t(TimeBase.SampleClock) + step);
        samples -= step;
        wrapSampleClock();
    }
}

void ProgramCore::applyStartUpPeriodsAndLights(ui::Form& settings) {
    const QString periodsText = settings.ctl(ctl::cboNumberOfPeriods).text();
    for (int n = 1; n <= 3; ++n) {
        if (periodsText != QString::number(n)) continue;
        static constexpr const char* kPeriodOptions[3] = {ctl::optPeriods1, ctl::optPeriods2, ctl::optPeriods3};
        for (int i = 1; i <= 3; ++i) board(kPeriodOptions[i - 1]).setValue(i == n ? 1 : 0);
        Bout.NumPeriods = n;
    }
    roles_.periods->UpdatePeriods();

    Lights.BigLights = settings.ctl(ctl::cboBigLights).text() == QLatin1String("Big");
    Lights.InfoDisplay = settings.ctl(ctl::cboInfoDisplay).text() == QLatin1String("On");
}

void ProgramCore::placeDialog(ui::Form& dialog, std::string_view focusControl) {
    // The screens place it, by the one placement that the bout dialogs, the about box, the help
    // pages and the confirm dialog use too.
    roles_.screen->placeDialog(dialog, focusControl);
}


// ---- steps both programs share ----------------------------------------------------------------

void ProgramCore::restoreBoutAtStart() {
    Undo.UndoRemainingMs = Clock.RemainingMs;
    Undo.UndoRemainingAtStart = Clock.RemainingAtStart;
    Undo.TeamUndoBout = Bout.TeamBout;
    roles_.boutState->TakeBoutSnapshot();
    Undo.ResetAllUndoArmed = Undo.ResetTimeUndoArmed = Undo.TeamUndoArmed = false;
    roles_.boutState->LoadStatusFile();
    Links.EventIndex = 1;
    roles_.input->LoadChordCodeTables();
}

void ProgramCore::scanPeripherals() {
    if (Program.OSName == "Win98")
        roles_.devices->ScanCommPorts();
    else
        roles_.devices->ScanUSBDevices();
}

void ProgramCore::removeStaleTemporaries() {
    if (!Program.FirstPass) return;
    const auto names = [](const std::vector<const char*>& files) {
        QStringList list;
        for (const char* name : files) list << QString::fromLatin1(name);
        return list;
    };
    files::removeStaleTemporaries(Paths.DataPath, names(steps_.settingsFiles.data));
    files::removeStaleTemporaries(Paths.SoundsPath, names(steps_.settingsFiles.sounds));
}

void ProgramCore::showLightsOff() {
    board(ctl::imgTouchLeft).setPicture(Pictures.PicNoTchLt);
    board(ctl::imgTchLtSm).setPicture(Pictures.PicNoTchLt);
    board(ctl::imgOffTgtLtSm).setPicture(Pictures.PicNoOffTgt);
    board(ctl::imgOffTgtRtSm).setPicture(Pictures.PicNoOffTgt);
    board(ctl::imgTouchRight).setPicture(Pictures.PicNoTchRt);
    board(ctl::imgTchRtSm).setPicture(Pictures.PicNoTchRt);
}

void ProgramCore::loadLightsUnlit() {
    LoadLightImages();
    showLightsOff();
}

void ProgramCore::showSelfStartAtStartUp() {
    if (Modes.SelfStart) {
        board(ctl::lblColon).setForeColor(colour::Blue);
        board.showAckBlinkFor(Bout.Weapon);
    } else {
        board(ctl::TimerAckTch).setEnabled(false);
        board(ctl::lblColon).setForeColor(colour::White);
    }
}

void ProgramCore::showHaltedClockAfterReset() {
    if (Modes.SelfStartArmed || !Clock.ClockHalted) return;
    board(ctl::lblMins).setForeColor(colour::White);
    if (Modes.SelfStart) {
        board(ctl::lblColon).setForeColor(colour::Blue);
        board.startAckBlink(Bout.Weapon);
    } else {
        board(ctl::lblColon).setForeColor(colour::White);
    }
    board(ctl::lblSecs).setForeColor(colour::White);
}

void ProgramCore::rearmScoring() {
    if (!Timers.ExpiryTimer.Started) Modes.ScoringDisarmed = false;
    recordEvent();
}

void ProgramCore::disarmAtEnd() {
    board(ctl::lblColon).setCaption(QStringLiteral(":"));
    Modes.ScoringDisarmedShown = true;
    Timers.ExpiryTimer.arm();
    board(ctl::lblScoringDisarmed).setVisible(true);
    board(ctl::lblScoringDisarmed).raise();
    Modes.ScoringDisarmed = true;
}

void ProgramCore::expiryDelayEnds() {
    Modes.AckPending = false;
    Modes.ScoringDisarmed = false;
    board(ctl::lblScoringDisarmed).setVisible(false);
    Modes.ScoringDisarmedShown = false;
    if (!Bout.InPriorityTime && !Bout.BoutOver && !Bout.TeamMode) roles_.boutDialogs->ShowRestPeriod();
    recordEvent();
}

}  // namespace qor
