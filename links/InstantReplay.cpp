/*
 * Ties an event log, its scoreboard painter, the replay engine, the replay bar and the CSV export
 * to the program's parts. A RecordKit supplies the record type. The default kit logs qor2's
 * EventRecord, read through readBoard plus the sabre faults and the non-combativity time and
 * state. BoardRecordKit logs a plain BoardRecord. InstantReplay builds the engine and the CSV
 * writer on the kit's log and answers their questions from the parts, while the event-log calls
 * pass straight to the kit's log. The replay bar is loaded or built just before each replay runs
 * and is kept afterwards.
 */
#include "links/InstantReplay.h"

#include "engine/Controls.h"
#include "screens/Scoreboard.h"
#include "screens/layouts/Layout.h"

#include <QFileInfo>
#include <QMessageBox>

namespace qor {

// ---- the records -------------------------------------------------------------------------------

const QPixmap& lightPicture(const PicturesState& p, LightPicture which) {
    switch (which) {
    case LightPicture::TchLt: return p.PicTchLt;
    case LightPicture::TchRt: return p.PicTchRt;
    case LightPicture::NoTchLt: return p.PicNoTchLt;
    case LightPicture::NoTchRt: return p.PicNoTchRt;
    case LightPicture::OffTgt: return p.PicOffTgt;
    case LightPicture::NoOffTgt: return p.PicNoOffTgt;
    case LightPicture::FlickOnTgt: return p.PicFlickOnTgt;
    case LightPicture::FlickOffTgt: return p.PicFlickOffTgt;
    case LightPicture::NoFlick: break;
    }
    // NoFlick, and any value outside the enum, falls through to the no-flick picture.
    return p.PicNoFlick;
}

// TimeMs and the six captions are left to the log, which adds them after readBout.
void readBoard(const LinkParts& parts, BoardRecord& r) {
    r.ClockHalted = parts.Clock.ClockHalted;
    r.Samples = int32_t(parts.TimeBase.SampleClock);
    const LightsState& l = parts.Lights;
    r.LeftValid = l.LeftValidLit;
    r.LeftOffTarget = l.LeftOffTargetLit;
    r.RightOffTarget = l.RightOffTargetLit;
    r.RightValid = l.RightValidLit;
    r.LeftBlocking = l.LeftBlockingLit;
    r.RightBlocking = l.RightBlockingLit;
    r.DisarmedShown = parts.Modes.ScoringDisarmedShown;
    r.CardLeft = parts.Bout.CardLeft;
    r.CardRight = parts.Bout.CardRight;
    // Priority -1 sets only PriorityLeft, 1 only PriorityRight, and 0 neither.
    r.PriorityRight = parts.Bout.Priority == 1;
    r.PriorityLeft = parts.Bout.Priority == -1;
    r.RemainingMs = parts.Clock.RemainingMs;
    r.Weapon = parts.Bout.Weapon;
}

namespace {

// qor2's record, display and CSV layout, with its replay rules.
class QorRecordKit : public RecordKit, private LiveBout {
public:
    // The log is bound to EventIndex and LastEventSamples inside parts_, so parts_ must be
    // declared before log_, and log_ before display_. This kit is handed over as the live bout
    // before its own construction ends, so nothing may read the bout during construction.
    explicit QorRecordKit(const LinkParts& parts)
        : parts_(parts), log_(*this, parts_.Links.EventIndex, parts_.TimeBase.LastEventSamples), display_(log_, *this) {}

    EventLogBase& log() override { return log_; }
    BoardPainter& painter() override { return display_; }
    const CsvLayout& csvLayout(CsvHost& host) override {
        // Built on the first call with that call's host; later calls return the same layout and
        // ignore their host.
        if (!layout_) layout_ = std::make_unique<QorCsvLayout>(log_, host);
        return *layout_;
    }
    const ReplayRules& rules() override { return rules_; }

private:
    ui::Form* scoreboard() override { return parts_.Windows.ScoreboardForm; }
    const QPixmap& picture(LightPicture which) override { return lightPicture(parts_.Pictures, which); }
    void readBout(EventRecord& r) override {
        readBoard(parts_, r);
        r.LeftFault = parts_.Lights.LeftFaultLit;
        r.RightFault = parts_.Lights.RightFaultLit;
        r.NonCombatMs = parts_.Clock.NonCombatMs;
        // The bar state is narrowed to the record's 16-bit field; its values are 0 to 2.
        r.NonCombatState = int16_t(parts_.Clock.NonCombatState);
    }
    bool teamMode() override { return parts_.Bout.TeamMode; }
    int numPeriods() override { return parts_.Bout.NumPeriods; }
    int nonCombatWidth() override { return parts_.Lights.NonCombatWidth; }

    LinkParts parts_;
    EventLog log_;
    EventDisplay display_;
    std::unique_ptr<QorCsvLayout> layout_;
    ReplayRules rules_;
};

}  // namespace

// The same member order is needed here: parts_, then log_ bound into it, then the painter on log_.
BoardRecordKit::BoardRecordKit(const LinkParts& parts, PaintStyle style, std::unique_ptr<CsvLayout> layout,
                               ReplayRules rules)
    : parts_(parts),
      log_(*this, parts_.Links.EventIndex, parts_.TimeBase.LastEventSamples),
      painter_(log_, *this, std::move(style)),
      layout_(std::move(layout)),
      rules_(rules) {}

// ---- the replay and the export ------------------------------------------------------------------

InstantReplay::InstantReplay(const LinkParts& parts) : InstantReplay(parts, std::make_unique<QorRecordKit>(parts)) {}

// kit_ must be set before engine_ and csv_, which take its log and painter. This object serves
// them as host, as the box and input pollers, and as the CSV host.
InstantReplay::InstantReplay(const LinkParts& parts, std::unique_ptr<RecordKit> kit)
    : parts_(parts),
      kit_(std::move(kit)),
      engine_(kit_->log(), kit_->painter(), *this, *this, *this, *parts_.plat.pump),
      csv_(kit_->log(), kit_->csvLayout(*this), *this, *parts_.plat.calendar) {
    // Reports one line per painted entry when report is set. For example, entry 12 with only the
    // left valid light lit and the clock halted gives "replay shows 12 lights 1000 halted 1". The
    // flags run left valid, left off-target, right off-target, right valid.
    engine_.onPaint = [this](int32_t entry) {
        if (!report) return;
        const BoardRecord& r = events().boardEntry(entry);
        auto flag = [](bool on) { return on ? '1' : '0'; };
        report("replay shows " + std::to_string(entry) + " lights " + flag(r.LeftValid) + flag(r.LeftOffTarget) +
               flag(r.RightOffTarget) + flag(r.RightValid) + " halted " + flag(r.ClockHalted));
    };
}

InstantReplay::~InstantReplay() {
    // The bar built here goes with this object; the program must not reach it afterwards.
    if (ownBar_ && parts_.Windows.ReplayForm == ownBar_.get()) parts_.Windows.ReplayForm = nullptr;
    // The QPointer turns null once the box closes and deletes itself, so this deletes only a box
    // still open.
    delete csvMessage_.data();
}

// ---- the event log ------------------------------------------------------------------------------

void InstantReplay::RecordEvent(int32_t timeMs, int32_t& index) { events().RecordEvent(timeMs, index); }

// Event 1 of the restarted log carries the program clock's time of the restart.
int32_t InstantReplay::restartEventLog() { return events().restart(GetMilliseconds()); }

void InstantReplay::returnEventLog(int32_t index) { events().returnTo(index); }

// ---- the CSV export -----------------------------------------------------------------------------

bool InstantReplay::dataDumpTicked() {
    ui::Form* dialog = parts_.Windows.frmSoundGamePad;
    const ui::Control* box = dialog ? dialog->find(ctl::chkDataDump) : nullptr;
    // Either a missing dialog or a missing checkbox reads as unticked, and only the value 1 counts
    // as ticked.
    return box && box->value() == 1;
}

WeaponTiming InstantReplay::timing() {
    // Read afresh on each call, so the export uses the settings in force when it writes.
    const ParamsState& p = parts_.Params;
    return {.FoilHitDur = p.FoilHitDur,
            .FoilBlockTime = p.FoilBlockTime,
            .EpeeHitDur = p.EpeeHitDur,
            .EpeeBlockTime = p.EpeeBlockTime,
            .SaberDur = p.SaberDur,
            .SaberBlockTime = p.SaberBlockTime,
            .SaberWhipOverFrom = p.SaberWhipOverFrom,
            .SaberWhipOverTill = p.SaberWhipOverTill};
}

void InstantReplay::reportCsvError(const QString& message) {
    say("csv failed " + message.toStdString());
    // One message, not modal: the reset goes on and the bout loop keeps running. A second
    // failure while it is still open only replaces its text.
    if (!csvMessage_) {
        // Once a closed box has deleted itself, the pointer is null again and the next failure
        // builds a new one.
        csvMessage_ = new QMessageBox(QMessageBox::Warning, QStringLiteral("Replay Data"), message, QMessageBox::Ok);
        csvMessage_->setModal(false);
        csvMessage_->setAttribute(Qt::WA_DeleteOnClose);
        csvMessage_->setWindowFlag(Qt::WindowStaysOnTopHint);
        csvMessage_->setAttribute(Qt::WA_ShowWithoutActivating);
    }
    csvMessage_->setText(message);
    csvMessage_->show();
}

void InstantReplay::WriteEventLogCsv() {
    const QString before = csv_.lastFile();
    csv_.WriteEventLogCsv();
    // A write is detected only by a change of file name; when the name is unchanged, nothing is
    // reported.
    if (csv_.lastFile() == before) return;
    lastCsvPath_ = csv_.lastFile();
    say("csv written " + QFileInfo(lastCsvPath_).fileName().toStdString());
}

void InstantReplay::PurgeOldEventLogs() { csv_.PurgeOldEventLogs(); }

// ---- replay -------------------------------------------------------------------------------------

bool InstantReplay::padElementHeld(int element) {
    // Element 0 and any index beyond the pad's element list read as not held.
    return element >= 1 && element < int(parts_.Input.GamePadElements.size()) &&
           parts_.Input.GamePadElements[size_t(element)];
}

void InstantReplay::resumeLive() {
    // With the rule off, the focus-return timer gives the scoreboard its commands back.
    if (!kit_->rules().resetLightsOnLeaving) {
        StartFocusReturn();
        return;
    }
    // The scoreboard takes commands again first: the light reset's automatic points are scored
    // through them, and would be lost while it is inactive.
    parts_.roles.input->UpdateInputEnabled();
    parts_.roles.lights->ResetLights();
}

void InstantReplay::setReplayActive(bool on) {
    parts_.Dialogs.ReplayActive = on;
    // Turning replay off leaves ScoreboardActive as it is.
    if (on) parts_.Dialogs.ScoreboardActive = false;
    say(on ? "replay on" : "replay off");
}

void InstantReplay::loadReplayBar() {
    ui::Form* board = parts_.Windows.ScoreboardForm;
    ui::Form* chosen = parts_.Windows.ReplayForm;
    // A bar the layout chooser loaded is used as it is; one built here follows the scoreboard's layout.
    if (chosen && chosen != ownBar_.get()) {
        // The same chooser bar as last time keeps its existing handlers.
        if (chosen == barForm_) return;
        const layouts::LayoutDef* def = layouts::findReplayBar(chosen->formName());
        // A bar whose name is not among the replay-bar layouts gets no parked halt options.
        bar_ = std::make_unique<ReplayBar>(*chosen, def && def->haltOptionsPark, engine_, host());
        barForm_ = chosen;
        // bar_ has already been replaced, so no handler still refers to the built bar when it is
        // destroyed.
        ownBar_.reset();
        return;
    }
    // A built bar is kept as long as the scoreboard form is the same; a new scoreboard gets a new
    // bar.
    if (ownBar_ && barBoard_ == board) return;
    // The bar the layout chooser named for the layout shown (scaled with it on a screen larger
    // than any layout); else the bar of the scoreboard's layout by its name.
    const layouts::LayoutDef* def = parts_.roles.screen ? parts_.roles.screen->replayBarLayout() : nullptr;
    if (!def) {
        const layouts::LayoutDef* layout = board ? layouts::findLayout(board->formName()) : nullptr;
        // With no scoreboard, or an unknown layout name, the bar of the 1920x1080 layout is used.
        if (!layout) layout = layouts::findLayout("QOR1920x1080");
        def = layout ? layouts::replayBarFor(*layout) : nullptr;
    }
    // With no bar definition found, the current bar, if any, stays in use.
    if (!def) return;
    // The old handlers go before the form they refer to is replaced.
    bar_.reset();
    ownBar_ = buildLayoutForm(*def);
    bar_ = std::make_unique<ReplayBar>(*ownBar_, def->haltOptionsPark, engine_, host());
    barForm_ = ownBar_.get();
    barBoard_ = board;
    // Published so replayBar() and replayBarForm() find it; the destructor withdraws it again.
    parts_.Windows.ReplayForm = ownBar_.get();
}

void InstantReplay::showReplayBar() {
    // With no bar loaded, replay runs without one.
    if (!bar_) return;
    bar_->form().show();
    // Shown without taking the activation: the activation's placing and pause are done here.
    bar_->activate();
}

void InstantReplay::RunReplay() {
    // A call during a running replay is ignored.
    if (engine_.active()) return;
    // The bar must be in place before the engine starts, since the engine looks for it through
    // replayBar().
    loadReplayBar();
    engine_.RunReplay();
}

void InstantReplay::ReplayKey(int vk, bool backspace) { engine_.ReplayKey(vk, backspace); }

void InstantReplay::ReplayPadButton(int element) { engine_.ReplayPadButton(element); }

}  // namespace qor
