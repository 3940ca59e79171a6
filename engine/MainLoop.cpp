// Start-up, the bout loop, the scoring tick and the quit.
#include "engine/QorMain.h"

namespace qor {

QorMain::QorMain(platform::Platform& platform)
    : plat(platform),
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

int QorMain::scoreLeft() {
    bool ok = false;
    const int v = board("lblScore_Left").caption().trimmed().toInt(&ok);
    return ok ? v : 0;
}

int QorMain::scoreRight() {
    bool ok = false;
    const int v = board("lblScore_Right").caption().trimmed().toInt(&ok);
    return ok ? v : 0;
}

void QorMain::recordEvent() { links->RecordEvent(GetMilliseconds(), Links.EventIndex); }

void QorMain::Main() {
    Startup();
    while (!Program.Ended) BoutLoopPass();
}

void QorMain::RequestClose() {
    if (Program.StartupDone)
        QuitProgram();
    else
        Program.CloseRequested = true;
}

void QorMain::Startup() {
    // The clock starts here. A machine that has run for more than a day has its clock rebased by
    // the second reading; taking both now puts every later time stamp on the rebased clock.
    GetMilliseconds();
    GetMilliseconds();

    // 1-3: pointer, start-up flags, the system's name.
    showPointer();
    Program.NetworkStarted = false;
    Program.FirstPass = true;
    Program.OSName = devices->GetOSName(Program.OSMajorVersion);

    // 4: the display set-up and the choice of the scoreboard layout.
    screens->ChooseLayout();
    if (Program.Ended) return;

    // 5-7: the settings dialogs loaded hidden, then the machine's start state.
    box_.clearPacketSeq();
    devices->LoadSettingsDialogs();
    InitializeMachine();
    if (Program.Ended) return;

    // 8: "Use Last Settings" brings back the bout of the status file.
    if (Windows.frmTimeDefaults && Windows.frmTimeDefaults->ctl("optLastSettings").value()) bout->RestoreBoutSnapshot();

    // 9-14: resend timers, screen saver off, input target, entry 0 of the event log, focus.
    links->EnableReplayResend();
    plat.screenSaver->setActive(false);
    bout->UpdateInputEnabled();
    int32_t entry = 0;
    links->RecordEvent(GetMilliseconds(), entry);
    showPointer();
    if (Windows.ScoreboardForm) {
        Windows.ScoreboardForm->activateWindow();
        screens->ParkFocus();
    }
    Program.StartupDone = true;
    if (Program.CloseRequested) QuitProgram();
}

void QorMain::BoutLoopPass() {
    // 1: the start of a period, relay bout or priority minute.
    if (!Bout.BoutOver) {
        if (!Bout.TeamMode) {
            bout->UpdatePeriods();
        } else if (!Bout.InPriorityTime && (Bout.ShowTeamRounds || Program.FirstPass)) {
            bout->ShowTeamDialog();
        }
        if (!Program.FirstPass) bout->ResetTime();
        recordEvent();
        devices->UpdateRepeater();
        links->SendClientPacket(packet::State, packet::NoSound);
        links->SendClientPacket(packet::Lights, packet::NoSound);
        links->SendClientPacket(packet::Clock, packet::NoSound);
    }

    // 2.
    Program.FirstPass = false;
    hidePointer();

    // 3: poll until the time has run out.
    PollingLoop();
    if (Program.Ended) return;

    // 4-6: the next period, the priority minute, or the end of the bout.
    const bool tie = board("lblScore_Left").caption() == board("lblScore_Right").caption();
    if (Bout.CurrentPeriod <= Bout.NumPeriods && !(Bout.TeamMode && Bout.TeamBout == 9)) return;
    if (tie && !Bout.InPriorityTime) {
        Bout.InPriorityTime = true;
        if (!Bout.TeamMode) Bout.CurrentPeriod = Bout.NumPeriods;
        bout->ChoosePriority();
        if (Program.Ended) return;
        links->SendClientPacket(packet::State, packet::NoSound);
        links->SendReplayMessage(replay::Score);
        return;
    }
    Bout.BoutOver = true;
}

void QorMain::PollingLoop() {
    do {
        plat.pump->processEvents();
        if (Program.Ended) return;
        bout->PollInputs();
        if (Program.Ended) return;
        ScoringTick();
    } while (!Clock.TimeExpired && !Program.Ended);
}

void QorMain::ScoringTick() {
    if (Program.Ended) return;
    box_.PollInterface();
    if (Program.Ended) return;
    if (!box_.disabled()) AnalyseSamples();
    bout->ClockTick();
}

void QorMain::waitProcessingEvents(int32_t ms) {
    // Measured by differences of the clock, so a rebase of the clock inside the wait cannot stall it.
    int32_t waited = 0;
    int32_t last = GetMilliseconds();
    while (waited <= ms) {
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
    if (!Clock.ClockHalted || Program.Quitting) return;
    Program.Quitting = true;

    bout->SaveStatusFile();
    links->CloseNetwork();
    Links.RemoteSocket = -1;
    screens->ShowQuitIcon();
    devices->PlaySound(sound::Exit);
    Lights.LeftOffTargetLit = Lights.RightOffTargetLit = Lights.RightValidLit = Lights.LeftValidLit = false;
    Lights.LeftFaultLit = Lights.RightFaultLit = false;
    devices->UpdateRepeater();

    waitProcessingEvents(1500);

    bout->FlushKeyStates();
    plat.screenSaver->setActive(true);
    devices->CleanUp();
    box_.CloseHidDevice();

    // The windows go in this order: scoreboard, bout dialogs, settings dialogs, the rest.
    screens->UnloadWindows();
    bout->UnloadDialogs();
    devices->UnloadDialogs();
    devices->CloseMixer();
    devices->CloseUSBDevices();
    Program.Ended = true;
}

}  // namespace qor
