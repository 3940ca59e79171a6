// Start-up, the bout loop, the scoring tick and the quit.
#include "engine/QorMain.h"

#include "engine/Controls.h"

namespace qor {

QorMain::QorMain(platform::Platform& platform, const Roles& roles)
    : plat(platform),
      roles_(roles),
      timerService_(*platform.clock, {TimeBase.PreviousTick, TimeBase.ElapsedMs}),
      box_(*platform.hidBox, timerService_, *platform.pump) {
    registerTimers();
    wireBox();
}

void QorMain::showPointer() {
    plat.keyboard->showCursor(true);
}

void QorMain::hidePointer() {
    // Every pass lowers the count once; while the bout is over a pass comes every polling turn.
    // The count stops at "hidden" so that it never runs away.
    int count = plat.keyboard->showCursor(false);
    if (count < -1) plat.keyboard->showCursor(true);
}

void QorMain::recordEvent() { roles_.eventLog->RecordEvent(GetMilliseconds(), Links.EventIndex); }

void QorMain::Main() {
    startup();
    while (!Program.Ended) boutLoopPass();
}

void QorMain::terminateSignal() {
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

void QorMain::startup() {
    // The clock starts here. A machine that has run for more than a day has its clock rebased by
    // the second reading; taking both now puts every later time stamp on the rebased clock.
    GetMilliseconds();
    GetMilliseconds();

    // 1-3: pointer, start-up flags, the system's name.
    showPointer();
    Program.NetworkStarted = false;
    Program.FirstPass = true;
    Program.OSName = roles_.system->GetOSName(Program.OSMajorVersion);

    // 4: the display set-up and the choice of the scoreboard layout.
    roles_.screen->chooseLayout();
    if (Program.Ended) return;

    // 5-7: the settings dialogs loaded hidden, then the machine's start state.
    box_.clearPacketSeq();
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
    int32_t entry = 0;
    roles_.eventLog->RecordEvent(GetMilliseconds(), entry);
    showPointer();
    if (Windows.ScoreboardForm) {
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

void QorMain::boutLoopPass() {
    // 1: the start of a period, relay bout or priority minute.
    if (!Bout.BoutOver) {
        if (!Bout.TeamMode) {
            roles_.periods->UpdatePeriods();
        } else if (!Bout.InPriorityTime && (Bout.ShowTeamRounds || Program.FirstPass)) {
            roles_.boutDialogs->showTeamDialog();
        }
        if (!Program.FirstPass) roles_.clock->ResetTime();
        recordEvent();
        roles_.devices->UpdateRepeater();
        roles_.packets->SendClientPacket(packet::State, packet::NoSound);
        roles_.packets->SendClientPacket(packet::Lights, packet::NoSound);
        roles_.packets->SendClientPacket(packet::Clock, packet::NoSound);
    }

    // 2.
    Program.FirstPass = false;
    hidePointer();

    // 3: poll until the time has run out.
    pollingLoop();
    if (Program.Ended) return;

    // 4-6: the next period, the priority minute, or the end of the bout.
    const bool tie = board(ctl::lblScore_Left).caption() == board(ctl::lblScore_Right).caption();
    if (Bout.CurrentPeriod <= Bout.NumPeriods && !(Bout.TeamMode && Bout.TeamBout == 9)) return;
    if (tie && !Bout.InPriorityTime) {
        Bout.InPriorityTime = true;
        if (!Bout.TeamMode) Bout.CurrentPeriod = Bout.NumPeriods;
        roles_.boutDialogs->ChoosePriority();
        if (Program.Ended) return;
        roles_.packets->SendClientPacket(packet::State, packet::NoSound);
        roles_.videoReplay->SendReplayMessage(replay::Score);
        return;
    }
    Bout.BoutOver = true;
}

void QorMain::pollingLoop() {
    do {
        plat.pump->processEvents();
        if (Program.Ended) return;
        roles_.input->PollInputs();
        if (Program.Ended) return;
        ScoringTick();
    } while (!Clock.TimeExpired && !Program.Ended);
}

void QorMain::ScoringTick() {
    if (Program.Ended) return;
    box_.PollInterface();
    if (Program.Ended) return;
    if (!box_.disabled()) AnalyseSamples();
    roles_.clock->ClockTick();
    // A terminate signal that came while the clock ran quits once it has halted.
    if (Program.QuitWhenHalted && Clock.ClockHalted) QuitProgram();
}

void QorMain::waitProcessingEvents(int32_t ms) {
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

void QorMain::QuitProgram() {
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

}  // namespace qor
