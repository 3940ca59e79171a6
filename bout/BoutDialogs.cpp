#include "bout/BoutDialogs.h"

#include "bout/BoutControl.h"

namespace qor {

BoutDialogs::BoutDialogs(QorMain& m, BoutControl& bout) : m_(m), b_(bout) {}
BoutDialogs::~BoutDialogs() = default;

PriorityDialog& BoutDialogs::priority() {
    if (!priority_) priority_ = std::make_unique<PriorityDialog>(static_cast<PriorityDialogHost&>(*this), m_.Screen.TwipsPerPixelX);
    return *priority_;
}

TeamDialog& BoutDialogs::team() {
    if (!team_) team_ = std::make_unique<TeamDialog>(static_cast<TeamDialogHost&>(*this), m_.Screen.TwipsPerPixelX);
    return *team_;
}

RestDialog& BoutDialogs::rest(RestKind kind) {
    auto& d = rests_[size_t(kind)];
    if (!d) d = std::make_unique<RestDialog>(kind, static_cast<RestDialogHost&>(*this), m_.Screen.TwipsPerPixelX);
    return *d;
}

bool& BoutDialogs::openFlag(RestKind kind) {
    switch (kind) {
    case RestKind::OneMinute: return m_.Dialogs.RestPeriodOpen;
    case RestKind::ThreeMinutes: return m_.Dialogs.ThreeMinsOpen;
    default: return m_.Dialogs.TenMinsOpen;
    }
}

ui::Form* BoutDialogs::form(std::string_view name) {
    if (priority_ && priority_->form().formName() == name) return &priority_->form();
    if (team_ && team_->form().formName() == name) return &team_->form();
    for (auto& r : rests_)
        if (r && r->form().formName() == name) return &r->form();
    return nullptr;
}

void BoutDialogs::UnloadDialogs() {
    for (dialogs::Dialog* d : std::initializer_list<dialogs::Dialog*>{priority_.get(), team_.get(), rests_[0].get(),
                                                                      rests_[1].get(), rests_[2].get()})
        if (d) d->hide();
    priority_.reset();
    team_.reset();
    for (auto& r : rests_) r.reset();
}

// ---- priority -----------------------------------------------------------------------------------

void BoutDialogs::LoadPriorityDialog() {
    priority();
}

bool BoutDialogs::PriorityDialogShown() {
    return priority_ && priority_->visible();
}

void BoutDialogs::HidePriorityDialog() {
    if (priority_) priority_->hide();
}

void BoutDialogs::ChoosePriority() {
    m_.Bout.Priority = 0;
    m_.Dialogs.ScoreboardActive = false;
    m_.Dialogs.PriorityOpen = true;
    // While scoring is disarmed (after a time expiry, until the re-arm; after a light reset, for
    // its 100 ms) the choice waits without the dialog.
    bool shown = false;
    while (m_.Dialogs.PriorityOpen && !m_.ended()) {
        m_.plat.pump->processEvents();
        if (m_.ended()) return;
        b_.PollInputs();
        if (m_.ended()) return;
        m_.ScoringTick();
        if (!m_.Modes.ScoringDisarmed && !shown && m_.Dialogs.PriorityOpen) {
            priority().show();
            shown = true;
        }
    }
    if (m_.ended()) return;
    b_.ShowPriority();
    m_.board("cmdNonCombat").setEnabled(b_.NonCombatAllowed());
    m_.links->SendReplayMessage(replay::Score);
}

// ---- relay dialog -------------------------------------------------------------------------------

void BoutDialogs::ShowTeamDialog() {
    team().show();
}

bool BoutDialogs::TeamDialogVisible() {
    return team_ && team_->visible();
}

void BoutDialogs::HideTeamDialog() {
    if (team_) team_->hide();
}

void BoutDialogs::ShowTeamBout() {
    if (TeamDialogVisible())
        team_->showBout();
    else
        showRoundOnBoard(m_.Bout.TeamBout);
}

void BoutDialogs::SetShowRoundsBox(bool showTeamRounds) {
    team().form().ctl("chkShowRounds").setValue(showTeamRounds ? 0 : 1);
}

// ---- rest timers --------------------------------------------------------------------------------

void BoutDialogs::ShowRestPeriod() {
    m_.Dialogs.ScoreboardActive = false;
    rest(RestKind::OneMinute).show();
}

void BoutDialogs::ShowThreeMinsTimer() {
    m_.Dialogs.ScoreboardActive = false;
    rest(RestKind::ThreeMinutes).show();
}

void BoutDialogs::ShowTenMinsTimer() {
    m_.Dialogs.ScoreboardActive = false;
    rest(RestKind::TenMinutes).show();
}

void BoutDialogs::HideRestPeriod() {
    if (rests_[0]) rests_[0]->hide();
}

void BoutDialogs::CancelRestDialogs() {
    for (auto& r : rests_)
        if (r && openFlag(r->kind())) r->stopAndHide();
}

std::optional<int> BoutDialogs::RestSecondsLeft() {
    for (auto& r : rests_)
        if (r && openFlag(r->kind())) return r->secondsLeft();
    return std::nullopt;
}

// ---- what the dialogs do to the bout ------------------------------------------------------------

int BoutDialogs::weapon() { return m_.Bout.Weapon; }
void BoutDialogs::setPriority(int side) { m_.Bout.Priority = side; }
void BoutDialogs::setPriorityOpen(bool open) { m_.Dialogs.PriorityOpen = open; }
void BoutDialogs::deactivateScoreboard() { m_.Dialogs.ScoreboardActive = false; }

void BoutDialogs::rearmScoring() {
    m_.Modes.ScoringDisarmed = false;
    m_.board("lblScoringDisarmed").setVisible(false);
}

void BoutDialogs::clearInPriorityTime() { m_.Bout.InPriorityTime = false; }
void BoutDialogs::showPriority() { b_.ShowPriority(); }
void BoutDialogs::sendStatePacket() { m_.links->SendClientPacket(packet::State, packet::NoSound); }
void BoutDialogs::sendScoreMessage() { m_.links->SendReplayMessage(replay::Score); }
void BoutDialogs::updateInputEnabled() { b_.UpdateInputEnabled(); }
void BoutDialogs::pollInputs() { b_.PollInputs(); }
void BoutDialogs::flushKeyStates() { b_.FlushKeyStates(); }
void BoutDialogs::nextWeapon() { b_.NextWeapon(); }
double BoutDialogs::random() { return m_.plat.random->next(); }
int BoutDialogs::teamBout() { return m_.Bout.TeamBout; }
void BoutDialogs::setTeamBout(int bout) { m_.Bout.TeamBout = bout; }
void BoutDialogs::showRoundOnBoard(int bout) { m_.board("lblRound").setCaption(QString::number(bout)); }
void BoutDialogs::setShowTeamRounds(bool show) { m_.Bout.ShowTeamRounds = show; }
void BoutDialogs::setTeamOpen(bool open) { m_.Dialogs.TeamOpen = open; }
void BoutDialogs::parkFocus() { m_.screens->ParkFocus(); }
void BoutDialogs::startFocusReturn() { m_.devices->StartFocusReturn(); }

dialogs::Placement BoutDialogs::placement() {
    dialogs::Placement p;
    p.layoutWidth = m_.Screen.LayoutWidth;
    p.layoutHeight = m_.Screen.LayoutHeight;
    p.twipsPerPixelX = m_.Screen.TwipsPerPixelX;
    p.twipsPerPixelY = m_.Screen.TwipsPerPixelY;
    if (m_.Windows.ScoreboardForm) p.board = m_.Windows.ScoreboardForm->frameGeometry();
    return p;
}

bool BoutDialogs::isOpen(RestKind kind) { return openFlag(kind); }
void BoutDialogs::setOpen(RestKind kind, bool open) { openFlag(kind) = open; }
bool BoutDialogs::expiryTimerFired() { return m_.Timers.ExpiryTimer.Expired; }
void BoutDialogs::clearExpiryTimerFired() { m_.Timers.ExpiryTimer.Expired = false; }
int BoutDialogs::timeExpDelay() { return m_.Params.TimeExpDelay; }
void BoutDialogs::sendRestPacket(int secondsLeft) { m_.links->SendClientPacket(packet::Rest, secondsLeft); }
void BoutDialogs::playTimeExpired() { m_.devices->PlaySound(sound::TimeExpired); }

}  // namespace qor
