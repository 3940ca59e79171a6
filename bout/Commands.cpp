// The scoreboard's keyboard command table, and the commands that live nowhere else: mute,
// self-start, the pointer jump, the volume keys, the period-count keys and the check-box toggles.
#include "bout/BoutControl.h"

#include "engine/Controls.h"

#include <QWidget>

#include <algorithm>
#include <span>

namespace qor {

namespace {

namespace vk = platform::vk;

// When a row acts.
enum class When {
    Any,         // whenever the scoreboard is active
    Halted,      // only while the clock is halted
    Individual,  // only outside team mode
};

using Action = void (*)(BoutControl& b, BoutParts& m);

// The code of function key Fn.
constexpr int fkey(int n) {
    return vk::F1 + n - 1;
}

struct Command {
    int key;
    When when;
    Action action;
};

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

// Changing a box's value runs its click handler, which does the work.
void toggleBox(ui::Control& box) {
    box.setValue(box.value() == 1 ? 0 : 1);
}

void showConfirm(BoutParts& m, int action) {
    m.Dialogs.ConfirmType = action;
    m.roles.confirm->showConfirm(action);
}

void stepVolume(BoutParts& m, int step) {
    ui::Control& slider = m.board(ctl::sldSound_Volume);
    const int level = std::clamp(slider.value() + step, 0, 10);
    for (int slot = 0; slot < m.Devices.SoundCount; ++slot) m.roles.sounds->SetVolumeLevel(slot, level);
    // A changed position applies the level once more through the slider's own handler.
    slider.setValue(level);
}

QRect screenRect(ui::Control& c) {
    QWidget* w = c.widget();
    if (!w) return {};
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// The pointer goes to the "+" button of the other half of the scoreboard, so that repeated
// presses alternate between the two.
void jumpPointer(BoutParts& m) {
    if (!m.Windows.ScoreboardForm) return;
    const QRect window = m.Windows.ScoreboardForm->frameGeometry();
    int x = 0, y = 0;
    m.plat.keyboard->cursorPos(x, y);
    const int middle = window.left() + window.width() / 2;
    const QRect target = screenRect(m.board(x < middle ? ctl::cmdScore_Right_Up : ctl::cmdScore_Left_Up));
    m.plat.keyboard->setCursorPos(target.left() + target.width() / 2, target.top() + target.height() / 2);
}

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

// A rest dialog takes the scoreboard's commands while it is open; one that did not open (or
// closed at once) gives them back at once instead of leaving every key dead.
void openRestDialog(BoutControl& b, BoutParts& m, void (BoutControl::*show)(), bool DialogsState::*open) {
    m.Dialogs.ScoreboardActive = false;
    (b.*show)();
    if (!(m.Dialogs.*open)) b.UpdateInputEnabled();
}

// With the Backspace modifier armed.
constexpr Command kBackspaceLayer[] = {
    {vk::Left, When::Any, [](BoutControl& b, BoutParts&) { b.ScoreLeftDown(); }},
    {vk::Right, When::Any, [](BoutControl& b, BoutParts&) { b.ScoreRightDown(); }},
};

constexpr Command kPlainLayer[] = {
    {vk::Return, When::Any, [](BoutControl& b, BoutParts&) { b.StartStopClock(); }},
    {vk::End, When::Halted, [](BoutControl& b, BoutParts&) { b.AdvancePeriod(); }},
    {vk::Left, When::Any, [](BoutControl& b, BoutParts&) { b.ScoreLeftUp(); }},
    {vk::Up, When::Any, [](BoutControl&, BoutParts& m) { m.roles.lights->ToggleBigLights(); }},
    {vk::Right, When::Any, [](BoutControl& b, BoutParts&) { b.ScoreRightUp(); }},
    {vk::Down, When::Any, [](BoutControl&, BoutParts& m) { m.roles.lights->ToggleInfoDisplay(); }},
    {'0', When::Halted,
     [](BoutControl&, BoutParts& m) {
         // Set from the mode rather than from the box, so the key always switches the mode.
         m.board(ctl::chkNoPeriods).setValue(m.Bout.TeamMode ? 0 : 1);
         m.roles.screen->ParkFocus();
     }},
    {'1', When::Individual, [](BoutControl& b, BoutParts& m) { setPeriodCount(b, m, 1); }},
    {'2', When::Individual, [](BoutControl& b, BoutParts& m) { setPeriodCount(b, m, 2); }},
    {'3', When::Individual, [](BoutControl& b, BoutParts& m) { setPeriodCount(b, m, 3); }},
    {'4', When::Any, toggleTeamDialog},
    {'5', When::Any, [](BoutControl& b, BoutParts&) { b.FlipSides(); }},
    {'6', When::Any, [](BoutControl&, BoutParts& m) { toggleBox(m.board(ctl::chkBreakAt)); }},
    {'C', When::Any, [](BoutControl& b, BoutParts&) { b.ToggleSelfStart(); }},
    {'D', When::Any, [](BoutControl& b, BoutParts&) { b.AddClockTenSeconds(); }},
    {'E', When::Individual,
     [](BoutControl& b, BoutParts& m) {
         setPeriodCount(b, m, m.Bout.NumPeriods >= 1 && m.Bout.NumPeriods < 3 ? m.Bout.NumPeriods + 1 : 1);
     }},
    {'F', When::Any, [](BoutControl& b, BoutParts&) { b.FlipSides(); }},
    {'G', When::Halted,
     [](BoutControl& b, BoutParts& m) {
         if (m.Bout.TeamMode)
             b.NextTeamBout();
         else
             b.ResetAll();
     }},
    {'J', When::Halted,
     [](BoutControl& b, BoutParts& m) {
         m.Bout.CurrentPeriod = m.Bout.CurrentPeriod + 1 > m.Bout.NumPeriods ? 1 : m.Bout.CurrentPeriod + 1;
         b.UpdatePeriods();
     }},
    {'M', When::Any, [](BoutControl& b, BoutParts&) { b.AddClockMinute(); }},
    {'P', When::Halted, [](BoutControl& b, BoutParts&) { b.ChoosePriority(); }},
    {'Q', When::Any, [](BoutControl& b, BoutParts&) { b.ToggleMute(); }},
    {'R', When::Any, [](BoutControl&, BoutParts& m) { m.roles.replay->RunReplay(); }},
    {'S', When::Any, [](BoutControl& b, BoutParts&) { b.AddClockSecond(); }},
    {'T', When::Halted,
     [](BoutControl& b, BoutParts& m) {
         if (m.Bout.TeamMode)
             b.ResetTeamMatch();
         else
             b.ResetTime();
     }},
    {'U', When::Any, [](BoutControl&, BoutParts& m) { jumpPointer(m); }},
    {'V', When::Any, [](BoutControl&, BoutParts& m) { m.roles.about->toggleDiagnostics(); }},
    {'W', When::Halted, [](BoutControl& b, BoutParts&) { b.NextWeapon(); }},
    {'X', When::Halted, [](BoutControl&, BoutParts& m) { showConfirm(m, confirm::Quit); }},
    {fkey(2), When::Halted,
     [](BoutControl& b, BoutParts& m) { openRestDialog(b, m, &BoutControl::ShowRestPeriod, &DialogsState::RestPeriodOpen); }},
    {fkey(3), When::Halted,
     [](BoutControl& b, BoutParts& m) {
         openRestDialog(b, m, &BoutControl::showThreeMinsTimer, &DialogsState::ThreeMinsOpen);
     }},
    {fkey(4), When::Any, [](BoutControl&, BoutParts& m) { toggleBox(m.board(ctl::chkAuto_Weapon)); }},
    {fkey(5), When::Any, [](BoutControl&, BoutParts& m) { toggleBox(m.board(ctl::chkAuto_Score_Epee)); }},
    {fkey(6), When::Halted, [](BoutControl&, BoutParts& m) { showConfirm(m, confirm::SwitchDisplay); }},
    {fkey(7), When::Halted,
     [](BoutControl&, BoutParts& m) {
         if (m.Windows.frmQORRemote) toggleBox(m.Windows.frmQORRemote->ctl(ctl::chkNetRemote));
         m.roles.settingsDialogs->showRemoteDialog();
     }},
    {fkey(9), When::Halted, [](BoutControl&, BoutParts& m) { showConfirm(m, confirm::SwitchProgram); }},
    {fkey(10), When::Halted,
     [](BoutControl& b, BoutParts& m) {
         openRestDialog(b, m, &BoutControl::showTenMinsTimer, &DialogsState::TenMinsOpen);
     }},
    {fkey(11), When::Any, [](BoutControl& b, BoutParts&) { b.ScoreLeftDown(); }},
    {fkey(12), When::Any, [](BoutControl& b, BoutParts&) { b.ScoreRightDown(); }},
    {vk::VolumeDown, When::Any, [](BoutControl&, BoutParts& m) { stepVolume(m, -1); }},
    {vk::VolumeUp, When::Any, [](BoutControl&, BoutParts& m) { stepVolume(m, +1); }},
    {vk::OemComma, When::Any, [](BoutControl& b, BoutParts&) { b.CycleCardLeft(); }},
    {vk::OemPeriod, When::Any, [](BoutControl& b, BoutParts&) { b.CycleCardRight(); }},
    {vk::Oem2, When::Any, [](BoutControl&, BoutParts& m) { m.roles.help->ToggleHelp(2); }},
};

const Command* findCommand(std::span<const Command> layer, int key) {
    for (const Command& c : layer)
        if (c.key == key) return &c;
    return nullptr;
}

}  // namespace

void BoutControl::HandleScoreboardKey(int key, bool backspace) {
    const std::span<const Command> layer = backspace ? std::span<const Command>(kBackspaceLayer)
                                                     : std::span<const Command>(kPlainLayer);
    if (const Command* c = findCommand(layer, key)) {
        const bool allowed = c->when == When::Any || (c->when == When::Halted && m_.Clock.ClockHalted) ||
                             (c->when == When::Individual && !m_.Bout.TeamMode);
        if (allowed) c->action(*this, m_);
    }
    // Presses that piled up while the command ran are discarded.
    FlushKeyStates();
}

void BoutControl::ToggleMute() {
    // Setting the box runs its click handler, which comes back here while HitSoundOn still holds
    // the old value: that call takes the same branch, so one toggle sends two state packets.
    ui::Control& box = m_.board(ctl::chkMute);
    int cue = packet::NoSound;
    if (m_.Modes.HitSoundOn) {
        box.setValue(0);
        m_.board(ctl::imgSpeaker).setPicture(m_.Pictures.PicMutedSpeaker);
        m_.roles.sounds->StopSound(sound::LeftHit);
        m_.roles.sounds->StopSound(sound::RightHit);
        cue = packet::SoundsStopped;
    } else {
        box.setValue(1);
        m_.roles.mixer->SetSpeakerMute(0);
        m_.board(ctl::imgSpeaker).setPicture(m_.Pictures.PicSpeaker);
    }
    m_.roles.packets->SendClientPacket(packet::State, cue);
    m_.Modes.HitSoundOn = box.value() == 1;
}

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
        if (m_.Bout.Weapon != weapon::Epee) m_.board(ctl::TimerAckTch).setEnabled(true);
    } else {
        m_.board(ctl::lblColon).setForeColor(colour::White);
        m_.board(ctl::TimerAckTch).setEnabled(false);
        m_.board(ctl::cmdScore_Left_Up).setBackColor(ui::kButtonFace);
        m_.board(ctl::cmdScore_Right_Up).setBackColor(ui::kButtonFace);
    }
}

}  // namespace qor
