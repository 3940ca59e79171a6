// Start-up, the bout loop, the scoring tick and the quit.
#include "engine/QorMain.h"

namespace qor {

QorMain::QorMain(platform::Platform& platform) : plat(platform) {}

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

void QorMain::recordEvent() {
    links->RecordEvent(GetMilliseconds(), EventIndex);
}

void QorMain::Main() {
    Startup();
    while (!Ended) BoutLoopPass();
}

void QorMain::RequestClose() {
    if (StartupDone)
        QuitProgram();
    else
        CloseRequested = true;
}

void QorMain::Startup() {
    // The clock starts here. A machine that has run for more than a day has its clock rebased by
    // the second reading; taking both now puts every later time stamp on the rebased clock.
    GetMilliseconds();
    GetMilliseconds();

    // 1-3: pointer, start-up flags, the system's name.
    showPointer();
    NetworkStarted = false;
    FirstPass = true;
    OSName = devices->GetOSName(OSMajorVersion);

    // 4: the display set-up and the choice of the scoreboard layout.
    screens->ChooseLayout();
    if (Ended) return;

    // 5-7: the settings dialogs loaded hidden, then the machine's start state.
    PacketSeq = 0;
    devices->LoadSettingsDialogs();
    InitializeMachine();
    if (Ended) return;

    // 8: "Use Last Settings" brings back the bout of the status file.
    if (frmTimeDefaults && frmTimeDefaults->ctl("optLastSettings").value()) bout->RestoreBoutSnapshot();

    // 9-14: resend timers, screen saver off, input target, entry 0 of the event log, focus.
    links->EnableReplayResend();
    plat.screenSaver->setActive(false);
    bout->UpdateInputEnabled();
    int32_t entry = 0;
    links->RecordEvent(GetMilliseconds(), entry);
    showPointer();
    if (ScoreboardForm) {
        ScoreboardForm->activateWindow();
        screens->ParkFocus();
    }
    StartupDone = true;
    if (CloseRequested) QuitProgram();
}

void QorMain::BoutLoopPass() {
    // 1: the start of a period, relay bout or priority minute.
    if (!BoutOver) {
        if (!TeamMode) {
            bout->UpdatePeriods();
        } else if (!InPriorityTime && (ShowTeamRounds || FirstPass)) {
            bout->ShowTeamDialog();
        }
        if (!FirstPass) bout->ResetTime();
        recordEvent();
        devices->UpdateRepeater();
        links->SendClientPacket(packet::State, packet::NoSound);
        links->SendClientPacket(packet::Lights, packet::NoSound);
        links->SendClientPacket(packet::Clock, packet::NoSound);
    }

    // 2.
    FirstPass = false;
    hidePointer();

    // 3: poll until the time has run out.
    PollingLoop();
    if (Ended) return;

    // 4-6: the next period, the priority minute, or the end of the bout.
    const bool tie = board("lblScore_Left").caption() == board("lblScore_Right").caption();
    if (CurrentPeriod <= NumPeriods && !(TeamMode && TeamBout == 9)) return;
    if (tie && !InPriorityTime) {
        InPriorityTime = true;
        if (!TeamMode) CurrentPeriod = NumPeriods;
        bout->ChoosePriority();
        if (Ended) return;
        links->SendClientPacket(packet::State, packet::NoSound);
        links->SendReplayMessage(replay::Score);
        return;
    }
    BoutOver = true;
}

void QorMain::PollingLoop() {
    do {
        plat.pump->processEvents();
        if (Ended) return;
        bout->PollInputs();
        if (Ended) return;
        ScoringTick();
    } while (!TimeExpired && !Ended);
}

void QorMain::ScoringTick() {
    if (Ended) return;
    PollInterface();
    if (Ended) return;
    if (!(frmTimeDefaults && frmTimeDefaults->ctl("chkNoBox").value())) AnalyseSamples();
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
    if (!ClockHalted || Quitting) return;
    Quitting = true;

    bout->SaveStatusFile();
    links->CloseNetwork();
    RemoteSocket = -1;
    screens->ShowQuitIcon();
    devices->PlaySound(sound::Exit);
    LeftOffTargetLit = RightOffTargetLit = RightValidLit = LeftValidLit = false;
    LeftFaultLit = RightFaultLit = false;
    devices->UpdateRepeater();

    waitProcessingEvents(1500);

    bout->FlushKeyStates();
    plat.screenSaver->setActive(true);
    devices->CleanUp();
    CloseHidDevice();

    // The windows go in this order: scoreboard, bout dialogs, settings dialogs, the rest.
    screens->UnloadWindows();
    bout->UnloadDialogs();
    devices->UnloadDialogs();
    devices->CloseMixer();
    devices->CloseUSBDevices();
    Ended = true;
}

}  // namespace qor
