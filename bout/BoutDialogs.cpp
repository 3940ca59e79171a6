/*
 * Creates the priority, relay and three rest dialogs when first asked for and keeps them until
 * unloadDialogs, acting as the host through which each dialog reads and changes the bout. The
 * dialogs call back through the private host interfaces into BoutParts state and BoutControl.
 * Which rest dialog counts is decided by the open flags in Dialogs state, not by whether a dialog
 * object exists. ChoosePriority runs its own event loop until the choice ends.
 */
#include "bout/BoutDialogs.h"
#include "engine/Controls.h"

#include "bout/BoutControl.h"

namespace qor {

BoutDialogs::BoutDialogs(const BoutParts& m, BoutControl& bout) : m_(m), b_(bout) {}
BoutDialogs::~BoutDialogs() = default;

PriorityDialog& BoutDialogs::priority() {
    // The cast picks the PriorityDialogHost base among the three private host bases. The cancel
    // rule is read once here, so a loaded dialog keeps the rule it was created with.
    if (!priority_) priority_ = std::make_unique<PriorityDialog>(static_cast<PriorityDialogHost&>(*this), m_.Screen.TwipsPerPixelX,
                                                     b_.rules().priorityChoiceCancels);
    return *priority_;
}

TeamDialog& BoutDialogs::team() {
    if (!team_) team_ = std::make_unique<TeamDialog>(static_cast<TeamDialogHost&>(*this), m_.Screen.TwipsPerPixelX);
    return *team_;
}

RestDialog& BoutDialogs::rest(RestKind kind) {
    // The kind's value indexes rests_. hideRestPeriod and the one-minute-first order of
    // restSecondsLeft take index 0 as the one-minute rest.
    auto& d = rests_[size_t(kind)];
    if (!d) d = std::make_unique<RestDialog>(kind, static_cast<RestDialogHost&>(*this), m_.Screen.TwipsPerPixelX);
    return *d;
}

bool& BoutDialogs::openFlag(RestKind kind) {
    switch (kind) {
    case RestKind::OneMinute: return m_.Dialogs.RestPeriodOpen;
    case RestKind::ThreeMinutes: return m_.Dialogs.ThreeMinsOpen;
    // Any kind other than the first two maps to the ten-minute flag.
    default: return m_.Dialogs.TenMinsOpen;
    }
}

// The first loaded dialog whose form has this name wins; unloaded dialogs are skipped, so a name
// of one that is not loaded gives nullptr.
ui::Form* BoutDialogs::form(std::string_view name) {
    if (priority_ && priority_->form().formName() == name) return &priority_->form();
    if (team_ && team_->form().formName() == name) return &team_->form();
    for (auto& r : rests_)
        if (r && r->form().formName() == name) return &r->form();
    return nullptr;
}

void BoutDialogs::unloadDialogs() {
    // Every loaded dialog is hidden before any is destroyed; null entries are skipped. The five
    // pointers cover all three rest slots.
    for (dialogs::Dialog* d : std::initializer_list<dialogs::Dialog*>{priority_.get(), team_.get(), rests_[0].get(),
                                                                      rests_[1].get(), rests_[2].get()})
        if (d) d->hide();
    priority_.reset();
    team_.reset();
    for (auto& r : rests_) r.reset();
}

// ---- priority -----------------------------------------------------------------------------------

void BoutDialogs::loadPriorityDialog() {
    priority();
}

bool BoutDialogs::priorityDialogShown() {
    return priority_ && priority_->visible();
}

void BoutDialogs::hidePriorityDialog() {
    if (priority_) priority_->hide();
}

void BoutDialogs::ChoosePriority() {
    // Priority starts at 0 so that, under the waiting rule, the loop runs until setPriority
    // publishes a nonzero side. Under the cancelling rule it runs until setPriorityOpen(false).
    m_.Bout.Priority = 0;
    m_.Dialogs.ScoreboardActive = false;
    m_.Dialogs.PriorityOpen = true;
    // While scoring is disarmed (after a time expiry, until the re-arm; after a light reset, for
    // its 100 ms) the choice waits without the dialog. Where the choice cannot be left without a
    // side, it waits for one.
    const bool cancels = b_.rules().priorityChoiceCancels;
    auto waiting = [this, cancels] { return cancels ? m_.Dialogs.PriorityOpen : m_.Bout.Priority == 0; };
    bool shown = false;
    // Each pass processes window events, polls the box and ticks scoring. Ended is checked after
    // each step, so a quit in any of them returns without showing or sending the priority.
    while (waiting() && !m_.Program.Ended) {
        m_.plat.pump->processEvents();
        if (m_.Program.Ended) return;
        b_.PollInputs();
        if (m_.Program.Ended) return;
        m_.roles.program->ScoringTick();
        // The dialog shows once, on the first pass where scoring is armed and the choice still
        // waits. For example, after a time expiry the early passes skip it, and once rearmScoring
        // clears the flag the next pass shows it. If the choice ended meanwhile, it never shows.
        if (!m_.Modes.ScoringDisarmed && !shown && waiting()) {
            priority().show();
            shown = true;
        }
    }
    if (m_.Program.Ended) return;
    b_.showPriority();
    if (b_.rules().board.nonCombat) m_.board(ctl::cmdNonCombat).setEnabled(b_.nonCombatAllowed());
    m_.roles.videoReplay->SendReplayMessage(replay::Score);
}

// ---- relay dialog -------------------------------------------------------------------------------

void BoutDialogs::showTeamDialog() {
    team().show();
}

bool BoutDialogs::teamDialogVisible() {
    return team_ && team_->visible();
}

void BoutDialogs::hideTeamDialog() {
    if (team_) team_->hide();
}

void BoutDialogs::showTeamBout() {
    if (teamDialogVisible())
        team_->showBout();
    else
        showRoundOnBoard(m_.Bout.TeamBout);
}

void BoutDialogs::setShowRoundsBox(bool showTeamRounds) {
    // The box is inverted: showTeamRounds true leaves it at 0, false ticks it (1). Calling team()
    // loads the relay dialog if needed.
    team().form().ctl(ctl::chkShowRounds).setValue(showTeamRounds ? 0 : 1);
}

// ---- rest timers --------------------------------------------------------------------------------

void BoutDialogs::ShowRestPeriod() {
    m_.Dialogs.ScoreboardActive = false;
    rest(RestKind::OneMinute).show();
}

void BoutDialogs::showThreeMinsTimer() {
    m_.Dialogs.ScoreboardActive = false;
    rest(RestKind::ThreeMinutes).show();
}

void BoutDialogs::showTenMinsTimer() {
    m_.Dialogs.ScoreboardActive = false;
    rest(RestKind::TenMinutes).show();
}

void BoutDialogs::hideRestPeriod() {
    if (rests_[0]) rests_[0]->hide();
}

void BoutDialogs::cancelRestDialogs() {
    for (auto& r : rests_)
        if (r && openFlag(r->kind())) r->stopAndHide();
}

std::optional<int> BoutDialogs::restSecondsLeft() {
    // The first open dialog in array order gives the answer, so the one-minute rest wins over the
    // longer ones.
    for (auto& r : rests_)
        if (r && openFlag(r->kind())) return r->secondsLeft();
    return std::nullopt;
}

// ---- what the dialogs do to the bout ------------------------------------------------------------

int BoutDialogs::weapon() { return m_.Bout.Weapon; }
void BoutDialogs::setPriority(int side) { m_.Bout.Priority = side; }
void BoutDialogs::setPriorityOpen(bool open) { m_.Dialogs.PriorityOpen = open; }
void BoutDialogs::deactivateScoreboard() { m_.Dialogs.ScoreboardActive = false; }

// Clearing the flag also lets ChoosePriority's loop show its dialog on its next pass.
void BoutDialogs::rearmScoring() {
    m_.Modes.ScoringDisarmed = false;
    m_.board(ctl::lblScoringDisarmed).setVisible(false);
}

void BoutDialogs::clearInPriorityTime() { m_.Bout.InPriorityTime = false; }
void BoutDialogs::showPriority() { b_.showPriority(); }
void BoutDialogs::sendStatePacket() { m_.roles.packets->SendClientPacket(packet::State, packet::NoSound); }
void BoutDialogs::sendScoreMessage() { m_.roles.videoReplay->SendReplayMessage(replay::Score); }
void BoutDialogs::updateInputEnabled() { b_.UpdateInputEnabled(); }
void BoutDialogs::pollInputs() { b_.PollInputs(); }
void BoutDialogs::flushKeyStates() { b_.FlushKeyStates(); }
void BoutDialogs::nextWeapon() { b_.NextWeapon(); }
double BoutDialogs::random() { return m_.plat.random->next(); }
int BoutDialogs::teamBout() { return m_.Bout.TeamBout; }
void BoutDialogs::setTeamBout(int bout) { m_.Bout.TeamBout = bout; }
void BoutDialogs::showRoundOnBoard(int bout) {
    // Only layouts with the round label get the caption; the bout number is shown as plain digits.
    if (b_.rules().board.roundLabel) m_.board(ctl::lblRound).setCaption(QString::number(bout));
}
void BoutDialogs::setShowTeamRounds(bool show) { m_.Bout.ShowTeamRounds = show; }
void BoutDialogs::setTeamOpen(bool open) { m_.Dialogs.TeamOpen = open; }
void BoutDialogs::parkFocus() { m_.roles.screen->ParkFocus(); }
void BoutDialogs::startFocusReturn() { m_.roles.settingsDialogs->startFocusReturn(); }

dialogs::Placement BoutDialogs::placement() {
    return dialogs::placementOf(m_.Screen, m_.Windows.ScoreboardForm, m_.roles.screen);
}

bool BoutDialogs::isOpen(RestKind kind) { return openFlag(kind); }
void BoutDialogs::setOpen(RestKind kind, bool open) { openFlag(kind) = open; }
bool BoutDialogs::expiryTimerFired() { return m_.Timers.ExpiryTimer.Expired; }
void BoutDialogs::clearExpiryTimerFired() { m_.Timers.ExpiryTimer.Expired = false; }
int BoutDialogs::timeExpDelay() { return m_.Params.TimeExpDelay; }
void BoutDialogs::sendRestPacket(int secondsLeft) { m_.roles.packets->SendClientPacket(packet::Rest, secondsLeft); }
void BoutDialogs::playTimeExpired() { m_.roles.sounds->PlaySound(b_.rules().sounds.timeExpired); }

void BoutDialogs::pointerOnDefault(ui::Control& button) {
    // The pointer moves only under the program's rule.
    if (b_.rules().dialogsPointerOnDefault) dialogs::pointerOnCentre(*m_.plat.keyboard, button);
}

}  // namespace qor
