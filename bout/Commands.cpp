// The scoreboard's keyboard command table: qor2's rows, the commands every table's rows run, and
// the commands that live nowhere else (mute, self-start).
#include "bout/BoutControl.h"

#include "engine/Controls.h"

#include <QWidget>

#include <algorithm>

namespace qor {

namespace keys {

namespace {

namespace vk = platform::vk;

// Any count other than 2 or 3 maps to the one-period option.
const char* periodOption(int periods) {
    switch (periods) {
    case 2: return ctl::optPeriods2;
    case 3: return ctl::optPeriods3;
    default: return ctl::optPeriods1;
    }
}

// Selecting the option runs its own handler when the selection changes; the count is redrawn
// in any case.
void setPeriodCount(BoutControl& b, BoutParts& m, int periods) {
    m.Bout.NumPeriods = periods;
    m.board(periodOption(periods)).setValue(1);
    b.UpdatePeriods();
}

// ConfirmType is recorded before the dialog is shown.
void showConfirm(BoutParts& m, int action) {
    m.Dialogs.ConfirmType = action;
    m.roles.confirm->showConfirm(action);
}

// Clamped to 0..10: a slider at 10 plus 1 stays at 10. The level is applied to each sound slot,
// and to none when SoundCount is 0.
void stepVolume(BoutParts& m, int step) {
    ui::Control& slider = m.board(ctl::sldSound_Volume);
    const int level = std::clamp(slider.value() + step, 0, 10);
    for (int slot = 0; slot < m.Devices.SoundCount; ++slot) m.roles.sounds->SetVolumeLevel(slot, level);
    // A changed position applies the level once more through the slider's own handler.
    slider.setValue(level);
}

// A rest dialog takes the scoreboard's commands while it is open; one that did not open (or
// closed at once) gives them back at once instead of leaving every key dead.
void openRestDialog(BoutControl& b, BoutParts& m, void (BoutControl::*show)(), bool DialogsState::*open) {
    m.Dialogs.ScoreboardActive = false;
    (b.*show)();
    // The open flag is picked by member pointer; if it is still false after show, input is
    // re-enabled at once.
    if (!(m.Dialogs.*open)) b.UpdateInputEnabled();
}

// ---- qor2's own rows ------------------------------------------------------------------------

void advancePeriod(BoutControl& b, BoutParts&) { b.AdvancePeriod(); }

// Hiding also clears TeamOpen, flushes keys, parks the focus and starts the focus return; showing
// is left to showTeamDialog.
void toggleTeamDialog(BoutControl& b, BoutParts& m) {
    if (b.teamDialogVisible()) {
        b.hideTeamDialog();
        m.Dialogs.TeamOpen = false;
        b.FlushKeyStates();
        m.roles.screen->ParkFocus();
        m.roles.settingsDialogs->startFocusReturn();
    } else {
        b.showTeamDialog();
    }
}

void toggleBreakAt(BoutControl&, BoutParts& m) { toggleBox(m.board(ctl::chkBreakAt)); }

// Wraps past the last period: 3 of 3 gives 1, and 1 of 3 gives 2.
void nextPeriod(BoutControl& b, BoutParts& m) {
    m.Bout.CurrentPeriod = m.Bout.CurrentPeriod + 1 > m.Bout.NumPeriods ? 1 : m.Bout.CurrentPeriod + 1;
    b.UpdatePeriods();
}

void choosePriority(BoutControl& b, BoutParts&) { b.ChoosePriority(); }
void toggleDiagnostics(BoutControl&, BoutParts& m) { m.roles.about->toggleDiagnostics(); }
void toggleAutoWeapon(BoutControl&, BoutParts& m) { toggleBox(m.board(ctl::chkAuto_Weapon)); }
void confirmDisplaySwitch(BoutControl&, BoutParts& m) { showConfirm(m, confirm::SwitchDisplay); }

// The net-remote box is toggled only when that form exists; the remote dialog is shown either way.
void toggleNetRemote(BoutControl&, BoutParts& m) {
    if (m.Windows.frmQORRemote) toggleBox(m.Windows.frmQORRemote->ctl(ctl::chkNetRemote));
    m.roles.settingsDialogs->showRemoteDialog();
}

// With the Backspace modifier armed.
constexpr Command kBackspaceLayer[] = {
    {vk::Left, When::Any, scoreLeftDown},
    {vk::Right, When::Any, scoreRightDown},
};

// find takes the first row with a key. The When column gates rows: Halted rows need a halted clock
// and Individual rows need individual mode. '5' and 'F' run the same command.
constexpr Command kPlainLayer[] = {
    {vk::Return, When::Any, startStopClock},
    {vk::End, When::Halted, advancePeriod},
    {vk::Left, When::Any, scoreLeftUp},
    {vk::Up, When::Any, toggleBigLights},
    {vk::Right, When::Any, scoreRightUp},
    {vk::Down, When::Any, toggleInfoDisplay},
    {'0', When::Halted, switchTeamMode},
    {'1', When::Individual, onePeriod},
    {'2', When::Individual, twoPeriods},
    {'3', When::Individual, threePeriods},
    {'4', When::Any, toggleTeamDialog},
    {'5', When::Any, flipSides},
    {'6', When::Any, toggleBreakAt},
    {'C', When::Any, toggleSelfStart},
    {'D', When::Any, addClockTenSeconds},
    {'E', When::Individual, nextPeriodCount},
    {'F', When::Any, flipSides},
    {'G', When::Halted, nextBoutOrResetAll},
    {'J', When::Halted, nextPeriod},
    {'M', When::Any, addClockMinute},
    {'P', When::Halted, choosePriority},
    {'Q', When::Any, toggleMute},
    {'R', When::Any, runReplay},
    {'S', When::Any, addClockSecond},
    {'T', When::Halted, resetTeamOrTime},
    {'U', When::Any, jumpPointer},
    {'V', When::Any, toggleDiagnostics},
    {'W', When::Halted, nextWeapon},
    {'X', When::Halted, confirmQuit},
    {fkey(2), When::Halted, oneMinuteRest},
    {fkey(3), When::Halted, threeMinuteRest},
    {fkey(4), When::Any, toggleAutoWeapon},
    {fkey(5), When::Any, toggleAutoScore},
    {fkey(6), When::Halted, confirmDisplaySwitch},
    {fkey(7), When::Halted, toggleNetRemote},
    {fkey(9), When::Halted, confirmProgramSwitch},
    {fkey(10), When::Halted, tenMinuteRest},
    {fkey(11), When::Any, scoreLeftDown},
    {fkey(12), When::Any, scoreRightDown},
    {vk::VolumeDown, When::Any, volumeDown},
    {vk::VolumeUp, When::Any, volumeUp},
    {vk::OemComma, When::Any, cycleCardLeft},
    {vk::OemPeriod, When::Any, cycleCardRight},
    {vk::Oem2, When::Any, keyboardHelp},
};

}  // namespace

// The backspace layer is first and the plain layer second; HandleScoreboardKey picks between them
// by its flag.
Table qorTable() { return {kBackspaceLayer, kPlainLayer}; }

// A linear scan returning the first match, or null when the key has no row.
const Command* find(std::span<const Command> layer, int key) {
    for (const Command& c : layer)
        if (c.key == key) return &c;
    return nullptr;
}

// ---- the commands of every table ------------------------------------------------------------

void startStopClock(BoutControl& b, BoutParts&) { b.StartStopClock(); }
void addClockMinute(BoutControl& b, BoutParts&) { b.AddClockMinute(); }
void addClockSecond(BoutControl& b, BoutParts&) { b.AddClockSecond(); }
void addClockTenSeconds(BoutControl& b, BoutParts&) { b.AddClockTenSeconds(); }

void resetTeamOrTime(BoutControl& b, BoutParts& m) {
    if (m.Bout.TeamMode)
        b.ResetTeamMatch();
    else
        b.ResetTime();
}

void nextBoutOrResetAll(BoutControl& b, BoutParts& m) {
    if (m.Bout.TeamMode)
        b.NextTeamBout();
    else
        b.ResetAll();
}

void scoreLeftUp(BoutControl& b, BoutParts&) { b.ScoreLeftUp(); }
void scoreRightUp(BoutControl& b, BoutParts&) { b.ScoreRightUp(); }
void scoreLeftDown(BoutControl& b, BoutParts&) { b.ScoreLeftDown(); }
void scoreRightDown(BoutControl& b, BoutParts&) { b.ScoreRightDown(); }
void cycleCardLeft(BoutControl& b, BoutParts&) { b.CycleCardLeft(); }
void cycleCardRight(BoutControl& b, BoutParts&) { b.CycleCardRight(); }
void nextWeapon(BoutControl& b, BoutParts&) { b.NextWeapon(); }
void flipSides(BoutControl& b, BoutParts&) { b.FlipSides(); }

void onePeriod(BoutControl& b, BoutParts& m) { setPeriodCount(b, m, 1); }
void twoPeriods(BoutControl& b, BoutParts& m) { setPeriodCount(b, m, 2); }
void threePeriods(BoutControl& b, BoutParts& m) { setPeriodCount(b, m, 3); }

// Cycles 1 to 2 to 3 and back to 1; a count of 0 or above 3 also goes to 1.
void nextPeriodCount(BoutControl& b, BoutParts& m) {
    setPeriodCount(b, m, m.Bout.NumPeriods >= 1 && m.Bout.NumPeriods < 3 ? m.Bout.NumPeriods + 1 : 1);
}

void switchTeamMode(BoutControl&, BoutParts& m) {
    // Writes 1 in individual mode and 0 in team mode.
    m.board(ctl::chkNoPeriods).setValue(m.Bout.TeamMode ? 0 : 1);
    m.roles.screen->ParkFocus();
}

void toggleBigLights(BoutControl&, BoutParts& m) { m.roles.lights->ToggleBigLights(); }
void toggleInfoDisplay(BoutControl&, BoutParts& m) { m.roles.lights->ToggleInfoDisplay(); }
void toggleMute(BoutControl& b, BoutParts&) { b.ToggleMute(); }
void toggleSelfStart(BoutControl& b, BoutParts&) { b.ToggleSelfStart(); }
void toggleAutoScore(BoutControl&, BoutParts& m) { toggleBox(m.board(ctl::chkAuto_Score_Epee)); }
void volumeUp(BoutControl&, BoutParts& m) { stepVolume(m, +1); }
void volumeDown(BoutControl&, BoutParts& m) { stepVolume(m, -1); }

// Jumps to the button on the opposite half. Example: window left 100 and width 800 give middle
// 500, so a pointer at x 300 goes to the right-up button. With no scoreboard form, nothing
// happens.
void jumpPointer(BoutControl&, BoutParts& m) {
    if (!m.Windows.ScoreboardForm) return;
    const QRect window = m.Windows.ScoreboardForm->frameGeometry();
    int x = 0, y = 0;
    m.plat.keyboard->cursorPos(x, y);
    const int middle = window.left() + window.width() / 2;
    int toX = 0, toY = 0;
    centreOf(m.board(x < middle ? ctl::cmdScore_Right_Up : ctl::cmdScore_Left_Up), toX, toY);
    m.plat.keyboard->setCursorPos(toX, toY);
}

void runReplay(BoutControl&, BoutParts& m) { m.roles.replay->RunReplay(); }
void keyboardHelp(BoutControl&, BoutParts& m) { m.roles.help->ToggleHelp(2); }
void confirmQuit(BoutControl&, BoutParts& m) { showConfirm(m, confirm::Quit); }
void confirmProgramSwitch(BoutControl&, BoutParts& m) { showConfirm(m, confirm::SwitchProgram); }

// F2, F3 and F10 each open their rest dialog through openRestDialog with its own open flag.
void oneMinuteRest(BoutControl& b, BoutParts& m) {
    openRestDialog(b, m, &BoutControl::ShowRestPeriod, &DialogsState::RestPeriodOpen);
}
void threeMinuteRest(BoutControl& b, BoutParts& m) {
    openRestDialog(b, m, &BoutControl::showThreeMinsTimer, &DialogsState::ThreeMinsOpen);
}
void tenMinuteRest(BoutControl& b, BoutParts& m) {
    openRestDialog(b, m, &BoutControl::showTenMinsTimer, &DialogsState::TenMinsOpen);
}

// Any value other than 1 becomes 1; 1 becomes 0.
void toggleBox(ui::Control& box) { box.setValue(box.value() == 1 ? 0 : 1); }

// A control without a widget gives an empty rectangle, so centreOf yields (0, 0).
QRect screenRect(ui::Control& c) {
    QWidget* w = c.widget();
    if (!w) return {};
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// Halves are truncated: a width of 75 gives a centre at left + 37.
void centreOf(ui::Control& c, int& x, int& y) {
    const QRect r = screenRect(c);
    x = r.left() + r.width() / 2;
    y = r.top() + r.height() / 2;
}

}  // namespace keys

// Presses are flushed even when no row matched or the row was not allowed, e.g. 'J' while the
// clock runs.
void BoutControl::HandleScoreboardKey(int key, bool backspace) {
    const keys::Table& table = rules_.keys;
    if (const keys::Command* c = keys::find(backspace ? table.backspace : table.plain, key)) {
        const bool allowed = c->when == keys::When::Any || (c->when == keys::When::Halted && m_.Clock.ClockHalted) ||
                             (c->when == keys::When::Individual && !m_.Bout.TeamMode);
        if (allowed) c->action(*this, m_);
    }
    // Presses that piled up while the command ran are discarded.
    FlushKeyStates();
}

// HitSoundOn picks the branch. Muting stops each slot in the rules' muted list and sends
// SoundsStopped; unmuting unmutes the mixer speaker and sends NoSound. The flag is read back from
// the box at the end.
void BoutControl::ToggleMute() {
    // Setting the box runs its click handler, which comes back here while HitSoundOn still holds
    // the old value: that call takes the same branch, so one toggle sends two state packets.
    ui::Control& box = m_.board(ctl::chkMute);
    int cue = packet::NoSound;
    if (m_.Modes.HitSoundOn) {
        box.setValue(0);
        m_.board(ctl::imgSpeaker).setPicture(m_.Pictures.PicMutedSpeaker);
        for (int slot : rules_.sounds.muted) m_.roles.sounds->StopSound(slot);
        cue = packet::SoundsStopped;
    } else {
        box.setValue(1);
        m_.roles.mixer->SetSpeakerMute(0);
        m_.board(ctl::imgSpeaker).setPicture(m_.Pictures.PicSpeaker);
    }
    m_.roles.packets->SendClientPacket(packet::State, cue);
    m_.Modes.HitSoundOn = box.value() == 1;
}

// The flag is read back from the box. When halted, self-start turns the colon blue and starts the
// acknowledge blink; turning it off makes the colon white and stops the blink.
void BoutControl::ToggleSelfStart() {
    // As with the mute, the box's click handler re-enters; the nested call finds the box already
    // at its new value, so one press toggles once.
    ui::Control& box = m_.board(ctl::chkSelf_Start);
    box.setValue(m_.Modes.SelfStart ? 0 : 1);
    m_.Modes.SelfStart = box.value() == 1;
    // While the clock runs, its start and halt colour the colon.
    if (!m_.Clock.ClockHalted) return;
    if (m_.Modes.SelfStart) {
        m_.board(ctl::lblColon).setForeColor(colour::Blue);
        m_.board.startAckBlink(m_.Bout.Weapon);
    } else {
        m_.board(ctl::lblColon).setForeColor(colour::White);
        m_.board.stopAckBlink();
    }
}

}  // namespace qor
