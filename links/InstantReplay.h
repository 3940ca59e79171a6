// The event log, its display on the scoreboard, the instant replay with its bar and the CSV export,
// put together on the program's own state. It plays the roles of the event log and the replay.
//
// The log's EventIndex and LastEventSamples are the program's variables (m.Links.EventIndex,
// m.TimeBase.LastEventSamples): the bout's resets, snapshot and undo may set EventIndex directly
// and the log follows. The replay bar of the scoreboard's layout is built the first time replay
// runs (or taken from m.Windows.ReplayForm when the layout chooser has loaded one) and is then
// kept hidden between replays, so its captions and buttons persist.
#pragma once

#include "links/EventCsv.h"
#include "links/EventDisplay.h"
#include "links/EventLog.h"
#include "links/LinkParts.h"
#include "links/Replay.h"
#include "links/ReplayBar.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <string>

class QMessageBox;

namespace qor {

class InstantReplay : private LiveBout,
                      private ReplayHost,
                      private BoxPoll,
                      private InputPoll,
                      private CsvHost {
public:
    explicit InstantReplay(const LinkParts& parts);
    ~InstantReplay() override;
    InstantReplay(const InstantReplay&) = delete;
    InstantReplay& operator=(const InstantReplay&) = delete;

    // ---- the event log's role --------------------------------------------------------------
    void RecordEvent(int32_t timeMs, int32_t& index);
    void WriteEventLogCsv();
    void PurgeOldEventLogs();
    // Reset All and the reset of a team match: the log restarts with the state shown now as
    // event 1. Gives back the EventIndex in force before, which the undo of the reset returns to.
    int32_t restartEventLog();
    void returnEventLog(int32_t index);

    // ---- the replay's role -----------------------------------------------------------------
    void RunReplay();
    void ReplayKey(int vk, bool backspace);
    void ReplayPadButton(int element);

    EventLog& log() { return log_; }
    ReplayEngine& engine() { return engine_; }
    EventCsv& csv() { return csv_; }
    // The replay bar in use (nullptr before the first replay).
    ui::Form* replayBarForm() { return parts_.Windows.ReplayForm; }

    // What replay and the export do, for the bout driver and the tests ("replay on", "replay
    // shows 12", "replay off", "csv written <file>", "csv failed <message>"); empty by default.
    std::function<void(const std::string&)> report;
    // The full path of the latest CSV file written (empty before one is written).
    QString lastCsvPath() const { return lastCsvPath_; }

private:
    // LiveBout
    ui::Form* scoreboard() override { return parts_.Windows.ScoreboardForm; }
    void readBout(EventRecord& record) override;
    const QPixmap& picture(LightPicture which) override;
    bool teamMode() override { return parts_.Bout.TeamMode; }
    int numPeriods() override { return parts_.Bout.NumPeriods; }
    int nonCombatWidth() override { return parts_.Lights.NonCombatWidth; }

    // ReplayHost
    int32_t GetMilliseconds() override { return parts_.clock.GetMilliseconds(); }
    bool scoreboardActive() override { return parts_.Dialogs.ScoreboardActive; }
    bool clockHalted() override { return parts_.Clock.ClockHalted; }
    bool selfStart() override { return parts_.Modes.SelfStart; }
    int weapon() override { return parts_.Bout.Weapon; }
    bool padElementHeld(int element) override;
    void setReplayActive(bool on) override;
    void ToggleHelp(int page) override { parts_.roles.help->ToggleHelp(page); }
    void StartFocusReturn() override { parts_.roles.settingsDialogs->startFocusReturn(); }
    void parkBoardFocus() override { parts_.roles.screen->ParkFocus(); }
    ui::Form* replayBar() override { return parts_.Windows.ReplayForm; }
    void showReplayBar() override;
    bool ended() override { return parts_.Program.Ended; }

    // BoxPoll
    void PollInterface() override { parts_.box.PollInterface(); }
    // InputPoll
    void PollInputs() override { parts_.roles.input->PollInputs(); }
    void FlushKeyStates() override { parts_.roles.input->FlushKeyStates(); }
    void SendKey(int vk) override { parts_.roles.input->SendKey(vk, true); }

    // CsvHost
    bool dataDumpTicked() override;
    WeaponTiming timing() override;
    QString programFolder() override { return parts_.Paths.ProgramPath; }
    void reportCsvError(const QString& message) override;

    ReplayHost& host() { return *this; }
    // Builds the bar of the scoreboard's layout, or connects the one the layout chooser loaded.
    void loadReplayBar();
    void say(const std::string& line) {
        if (report) report(line);
    }

    LinkParts parts_;
    EventLog log_;
    EventDisplay display_;
    ReplayEngine engine_;
    EventCsv csv_;
    // The bar built here (when the layout chooser has loaded none), its handlers, and the
    // scoreboard it was made for.
    std::unique_ptr<ui::Form> ownBar_;
    std::unique_ptr<ReplayBar> bar_;
    ui::Form* barForm_ = nullptr;
    ui::Form* barBoard_ = nullptr;
    QPointer<QMessageBox> csvMessage_;
    QString lastCsvPath_;
};

}  // namespace qor
