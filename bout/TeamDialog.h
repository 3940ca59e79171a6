// The relay dialog frmTeam ("Team Round"): the bout number and the pair of fencers of the current
// relay bout, the relay order to pick a bout from, "Previous" and "Next", and the choice to show
// the dialog only at bout 1.
#pragma once

#include "engine/dialogs/DialogWindow.h"
#include "platform/Forms.h"

#include <array>
#include <memory>

namespace qor {

// The pairs of the nine relay bouts, bout 1 first: one fencer of each team (1 to 3 and 4 to 6).
inline constexpr std::array<const char*, 9> kRelayOrder = {"3-6", "5-1", "2-4", "6-1", "3-4",
                                                           "5-2", "1-4", "6-2", "3-5"};

// The pair of a relay bout; empty outside 1 to 9.
QString relayPair(int bout);

// What the relay dialog reads and changes of the bout.
struct TeamDialogHost {
    virtual ~TeamDialogHost() = default;
    virtual int teamBout() = 0;
    virtual void setTeamBout(int bout) = 0;         // TeamBout alone
    virtual void showRoundOnBoard(int bout) = 0;    // the scoreboard's lblRound
    virtual void setShowTeamRounds(bool show) = 0;
    virtual void setTeamOpen(bool open) = 0;
    virtual void deactivateScoreboard() = 0;
    virtual void flushKeyStates() = 0;
    virtual void parkFocus() = 0;                   // the scoreboard's cmdNothing
    virtual void startFocusReturn() = 0;            // the 500 ms focus-return timer
    virtual dialogs::Placement placement() = 0;
    // The dialog's default button has just taken the focus: the program may put the pointer on it.
    virtual void pointerOnDefault(ui::Control& /*button*/) {}
};

class TeamDialog : public dialogs::Dialog {
public:
    TeamDialog(TeamDialogHost& host, int twipsPerPixel);
    ~TeamDialog() override;

    // Both bout numbers, the pair and the list selection follow TeamBout.
    void showBout();

    // The handlers, as the controls run them.
    void next();
    void previous();
    void okay();

private:
    void activate();

    TeamDialogHost& host_;
};

}  // namespace qor
