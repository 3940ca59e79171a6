// Team mode on and off in Tarko2: the relay of "Zelvan" and "Morvex"; "Tarko!" has none.
#include "tarko/bout/TarkoBout.h"

#include "bout/BoutControl.h"
#include "engine/Controls.h"

namespace qor::tarko {

namespace {

constexpr const char* kPeriodOptions[3] = {ctl::optPeriods1, ctl::optPeriods2, ctl::optPeriods3};

void darkenOptions(BoutParts& m) {
    for (const char* option : kPeriodOptions) m.board(option).setForeColor(colour::Off);
}

void captionResets(BoutParts& m, const char* resetAll, const char* resetTime) {
    m.board(ctl::cmdReset_All).setCaption(QString::fromLatin1(resetAll));
    m.board(ctl::cmdReset_Time).setCaption(QString::fromLatin1(resetTime));
}

}  // namespace

void ApplyTeamMode(BoutControl& b, BoutParts& m) {
    ui::Control& box = m.board(ctl::chkNoPeriods);
    // Unticking runs the box's handler, which comes back here and ends in period mode as well.
    if (m.Bout.Weapon == game::GameTarko) {
        box.setValue(0);
        m.Bout.TeamMode = false;
    }
    m.Bout.TeamMode = box.value() == 1;

    if (!m.Bout.TeamMode) {
        m.Bout.CurrentPeriod = 1;
        b.UpdatePeriods();
        captionResets(m, "Reset All", "Reset Time");
        b.hideTeamDialog();
        m.Dialogs.TeamOpen = false;
        b.FlushKeyStates();
        // The scoreboard takes commands again at once, not after the focus return.
        b.UpdateInputEnabled();
        m.roles.screen->ParkFocus();
        return;
    }

    // From the priority minute back to a full period; the relay bout stays as it was, and the
    // relay dialog waits for the next bout.
    if (m.Bout.InPriorityTime) b.restoreFullPeriod();
    m.board(ctl::optPeriods1).setValue(1);
    darkenOptions(m);
    m.Bout.CurrentPeriod = 0;
    m.Bout.Priority = 0;
    m.Bout.InPriorityTime = m.Bout.BoutOver = false;
    darkenOptions(m);
    b.showPriority();
    captionResets(m, "Next Bout", "Reset Team");
}

}  // namespace qor::tarko
