// Input polling: the keys of one polling turn, the chord tables, synthetic keys, the game pads,
// and whether the scoreboard takes commands.
#include "bout/BoutControl.h"

#include "engine/Controls.h"
#include "platform/Files.h"

namespace qor {

namespace vk = platform::vk;

void BoutControl::SendKey(int vk, bool down) {
    m_.plat.keyboard->sendKey(vk, down);
}

void BoutControl::FlushKeyStates() {
    m_.plat.keyboard->flush();
}

void BoutControl::waitMilliseconds(int32_t ms) {
    // Measured by differences of the millisecond clock, so a step back of the clock cannot
    // stretch the wait; a few turns at most, so a clock that stands still cannot hold it either.
    int32_t last = m_.timers.GetMilliseconds();
    int32_t waited = 0;
    for (int turn = 0; waited < ms && turn < 8; ++turn) {
        m_.plat.clock->sleep(ms - waited);
        const int32_t now = m_.timers.GetMilliseconds();
        if (now > last) waited += now - last;
        last = now;
    }
}

void BoutControl::UpdateInputEnabled() {
    if (rules_.inputEnabledWaitMs > 0) waitMilliseconds(rules_.inputEnabledWaitMs);
    const bool anyOpen = m_.Dialogs.ReplayActive || m_.Dialogs.HelpOpen || m_.Dialogs.PriorityOpen ||
                         m_.Dialogs.RestPeriodOpen || m_.Dialogs.ThreeMinsOpen || m_.Dialogs.TenMinsOpen ||
                         m_.Dialogs.TeamOpen || m_.Dialogs.ConfirmOpen || m_.Dialogs.AboutOpen ||
                         m_.Dialogs.TimeDefaultsOpen || m_.Dialogs.SoundGamePadOpen || m_.Dialogs.RemoteConfigOpen;
    m_.Dialogs.ScoreboardActive = !anyOpen;
    if (m_.Dialogs.ScoreboardActive && m_.roles.screen) m_.roles.screen->ParkFocus();
    if (m_.Dialogs.ScoreboardActive && rules_.pointerOnStart && m_.Windows.ScoreboardForm) {
        int x = 0, y = 0;
        keys::centreOf(m_.board(ctl::cmdStart_Clock), x, y);
        m_.plat.keyboard->setCursorPos(x, y);
    }
}

void BoutControl::LoadChordCodeTables() {
    // A table counts as loaded only when its file gave at least one entry. A missing, empty,
    // garbled or oversized file (or a folder of that name) clears the flag, and chords then act
    // by their lowest key, as without the file: a bad table never disables the keys.
    auto load = [this](ChordTable& table, bool& loaded, const char* name) {
        const QString path = files::findInFolder(m_.Paths.DataPath, QString::fromLatin1(name));
        loaded = !path.isEmpty() && table.load(path);
    };
    load(SRCodes, m_.Input.SRCodesLoaded, "SRCodes.qor");
    load(RRCodes, m_.Input.RRCodesLoaded, "RRCodes.qor");
}

int BoutControl::LookupChordCode(const int16_t* keys, int count, bool) {
    const bool replay = m_.Dialogs.ReplayActive;
    if (!(replay ? m_.Input.RRCodesLoaded : m_.Input.SRCodesLoaded)) return keys[0];
    const int result = (replay ? RRCodes : SRCodes).lookup(chordText(keys, count));
    if (result == vk::Back) SendKey(vk::Back, true);
    return result;
}

void BoutControl::PollInputs() {
    if (m_.Input.USBRemotes > 0) {
        if (m_.Program.OSName == "Win98")
            m_.roles.devices->PollCommRemote();
        else
            m_.roles.devices->PollUSBRemotes();
    }

    KeyPoller::Chord chord;
    if (!poller_.turn(*m_.plat.keyboard, m_.timers.GetMilliseconds(), chord)) return;
    const int result = LookupChordCode(chord.keys.data(), chord.count, poller_.backspaceArmed());
    // Any chord closes the confirm dialog, unless Enter confirms it in the same turn.
    if (chord.turnKey != vk::Return && m_.Dialogs.ConfirmOpen) SendKey(vk::Escape, true);
    // A chord that stands for Backspace arms the modifier when its injected key is read back.
    if (result == vk::Back) return;

    const bool backspace = poller_.backspaceArmed();
    if (m_.Dialogs.ScoreboardActive) {
        HandleScoreboardKey(result, backspace);
        if (m_.Dialogs.ScoreboardActive) m_.roles.screen->ParkFocus();
    } else if (m_.Dialogs.ReplayActive) {
        m_.roles.replay->ReplayKey(result, backspace);
        if (!m_.Dialogs.HelpOpen && m_.Windows.ReplayForm) m_.Windows.ReplayForm->ctl(ctl::cmdNothing).setFocus();
    } else {
        dialogKey(result);
    }
    poller_.clearBackspace();
}

int32_t BoutControl::inputIdleMs() {
    // The remote receivers are read at every turn.
    if (m_.Input.USBRemotes > 0) return 0;
    return poller_.msUntilDue();
}

void BoutControl::dialogKey(int key) {
    if (key == 'Q') {
        ToggleMute();
        // Muting took the focus; each open dialog gets it back on its own button.
        struct Focus {
            bool DialogsState::*open;
            const char* dialog;
            const char* button;
        };
        static constexpr Focus kFocus[] = {
            {&DialogsState::TeamOpen, ctl::frmTeam, ctl::cmdOkay},
            {&DialogsState::RestPeriodOpen, ctl::frmRestPeriod, ctl::cmdCancelRest},
            {&DialogsState::ThreeMinsOpen, ctl::frm3Mins, ctl::cmdCancelRest},
            {&DialogsState::TenMinsOpen, ctl::frm10Mins, ctl::cmdCancelRest},
            {&DialogsState::PriorityOpen, ctl::frmPriority, ctl::cmdRandom_priority},
        };
        for (const Focus& f : kFocus) {
            if (!(m_.Dialogs.*f.open)) continue;
            if (ui::Form* dialog = m_.roles.boutDialogs->dialogForm(f.dialog)) dialog->ctl(f.button).setFocus();
        }
    } else if (key == vk::Oem2) {
        m_.roles.help->ToggleHelp(1);
    }
}

void BoutControl::HandleGamePadButton(int element) {
    auto key = [this](int code) { SendKey(code, true); };
    // Element 9 held selects the second layer.
    if (!m_.Input.GamePadElements[9]) {
        switch (element) {
        case 1: key('E'); break;
        case 2: key(vk::Return); break;
        case 3: key('Q'); break;
        case 4: key('C'); break;
        case 5: key(vk::Left); break;
        case 6: key(vk::Right); break;
        case 7: key(vk::Back); key(vk::Left); break;
        case 8: key(vk::Back); key(vk::Right); break;
        case 10:
            if (m_.Clock.ClockHalted) key('R');
            break;
        default: break;
        }
        return;
    }
    switch (element) {
    case 1: key(vk::OemComma); break;
    case 2: key('T'); break;
    case 3: key(vk::OemPeriod); break;
    case 4: key('F'); break;
    case 5:
    case 6:
    case 7:
    case 8: m_.roles.help->ToggleHelp(8); break;
    case 10: key('G'); break;
    case 33: case 34: key('W'); break;
    case 35: key(vk::Up); break;
    case 36: key(vk::Down); break;
    default: break;
    }
}

}  // namespace qor
