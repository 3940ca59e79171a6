// The event log, its display on the scoreboard, the instant replay with its bar and the CSV export,
// put together on the program's own state. It plays the roles of the event log and the replay.
//
// The log's EventIndex and LastEventSamples are the program's variables (m.Links.EventIndex,
// m.TimeBase.LastEventSamples): the bout's resets, snapshot and undo may set EventIndex directly
// and the log follows. The replay bar of the scoreboard's layout is built the first time replay
// runs (or taken from m.Windows.ReplayForm when the layout chooser has loaded one) and is then
// kept hidden between replays, so its captions and buttons persist.
//
// What differs between the programs comes in one RecordKit: the program's record with its log,
// how the scoreboard shows a record, how the CSV writes one, and what replay does differently.
// qor2's is the default; BoardRecordKit serves a program whose record is BoardRecord.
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

// What replay does differently in a program.
struct ReplayRules {
    // Leaving replay: the scoreboard's input state is recomputed at once and the lights are then
    // reset as the reset timer does, so a touch still lit scores as in live play; otherwise
    // (qor2) the focus-return timer gives the scoreboard its commands back after its interval.
    bool resetLightsOnLeaving = false;
};

// A program's record: its log, its display and its CSV layout, and its replay rules.
class RecordKit {
public:
    virtual ~RecordKit() = default;
    virtual EventLogBase& log() = 0;
    virtual BoardPainter& painter() = 0;
    virtual const CsvLayout& csvLayout(CsvHost& host) = 0;
    virtual const ReplayRules& rules() = 0;
};

// The light picture the program's parts hold.
const QPixmap& lightPicture(const PicturesState& pictures, LightPicture which);
// The fields every record holds, but TimeMs and the captions, from the program's parts.
void readBoard(const LinkParts& parts, BoardRecord& record);

// The kit of a program whose record is BoardRecord: its style of painting, its CSV layout and
// its replay rules are the program's.
class BoardRecordKit : public RecordKit, private LiveRecord<BoardRecord> {
public:
    BoardRecordKit(const LinkParts& parts, PaintStyle style, std::unique_ptr<CsvLayout> layout, ReplayRules rules);

    EventLogBase& log() override { return log_; }
    BoardPainter& painter() override { return painter_; }
    const CsvLayout& csvLayout(CsvHost&) override { return *layout_; }
    const ReplayRules& rules() override { return rules_; }

private:
    ui::Form* scoreboard() override { return parts_.Windows.ScoreboardForm; }
    const QPixmap& picture(LightPicture which) override { return lightPicture(parts_.Pictures, which); }
    void readBout(BoardRecord& record) override { readBoard(parts_, record); }

    LinkParts parts_;
    BasicEventLog<BoardRecord> log_;
    BoardPainter painter_;
    std::unique_ptr<CsvLayout> layout_;
    ReplayRules rules_;
};

class InstantReplay : private ReplayHost, private BoxPoll, private InputPoll, private CsvHost {
public:
    // qor2's record.
    explicit InstantReplay(const LinkParts& parts);
    // A program's own record.
    InstantReplay(const LinkParts& parts, std::unique_ptr<RecordKit> kit);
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

    // The program's log, whatever its record.
    EventLogBase& events() { return kit_->log(); }
    // The log as the program's record type has it (qor2's by default); std::bad_cast for another.
    template <class Log = EventLog>
    Log& log() {
        return dynamic_cast<Log&>(kit_->log());
    }
    BoardPainter& display() { return kit_->painter(); }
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
    // ReplayHost
    int32_t GetMilliseconds() override { return parts_.clock.GetMilliseconds(); }
    bool scoreboardActive() override { return parts_.Dialogs.ScoreboardActive; }
    bool clockHalted() override { return parts_.Clock.ClockHalted; }
    bool selfStart() override { return parts_.Modes.SelfStart; }
    bool padElementHeld(int element) override;
    void setReplayActive(bool on) override;
    void ToggleHelp(int page) override { parts_.roles.help->ToggleHelp(page); }
    void StartFocusReturn() override { parts_.roles.settingsDialogs->startFocusReturn(); }
    void resumeLive() override;
    bool ackBlinks() override { return parts_.board.ackBlinks(parts_.Bout.Weapon); }
    void parkBoardFocus() override { parts_.roles.screen->ParkFocus(); }
    ui::Form* scoreboard() override { return parts_.Windows.ScoreboardForm; }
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
    std::unique_ptr<RecordKit> kit_;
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
