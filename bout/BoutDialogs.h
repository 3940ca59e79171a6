// The bout's dialogs as the program uses them: the priority choice with its waiting loop, the
// relay dialog and the three rest timers. The dialogs are loaded when first used (the priority
// dialog by the layout chooser at start-up) and stay loaded, hidden when closed.
#pragma once

#include "bout/PriorityDialog.h"
#include "bout/RestDialog.h"
#include "bout/TeamDialog.h"
#include "bout/BoutParts.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>

namespace qor {

class BoutControl;

class BoutDialogs : private PriorityDialogHost, private TeamDialogHost, private RestDialogHost {
public:
    BoutDialogs(const BoutParts& m, BoutControl& bout);
    ~BoutDialogs() override;

    // ---- priority ------------------------------------------------------------------------------
    void loadPriorityDialog();
    // Runs the choice until the dialog publishes a side or is left with W; the bout goes on
    // meanwhile (the box is read, the clock runs, timers fire).
    void ChoosePriority();
    bool priorityDialogShown();
    void hidePriorityDialog();

    // ---- relay dialog --------------------------------------------------------------------------
    void showTeamDialog();
    bool teamDialogVisible();
    void hideTeamDialog();
    // "Do not show this after round one." ticked when the dialog is to show at bout 1 only; its
    // click handler sets ShowTeamRounds.
    void setShowRoundsBox(bool showTeamRounds);
    // The relay bout shown on the scoreboard and, while it is up, on the dialog.
    void showTeamBout();

    // ---- rest timers ---------------------------------------------------------------------------
    void ShowRestPeriod();
    void showThreeMinsTimer();
    void showTenMinsTimer();
    // Reset All hides the one-minute rest (it acts only while no rest is open).
    void hideRestPeriod();
    void cancelRestDialogs();
    // The seconds left of the rest dialogs that count, the one-minute rest first; nothing while
    // none counts.
    std::optional<int> restSecondsLeft();

    // A loaded bout dialog by its name; nullptr while it is not loaded.
    ui::Form* form(std::string_view name);
    void unloadDialogs();

private:
    PriorityDialog& priority();
    TeamDialog& team();
    RestDialog& rest(RestKind kind);
    bool& openFlag(RestKind kind);

    // What the dialogs do to the bout.
    int weapon() override;
    void setPriority(int side) override;
    void setPriorityOpen(bool open) override;
    void deactivateScoreboard() override;
    void rearmScoring() override;
    void clearInPriorityTime() override;
    void showPriority() override;
    void sendStatePacket() override;
    void sendScoreMessage() override;
    void updateInputEnabled() override;
    void pollInputs() override;
    void flushKeyStates() override;
    void nextWeapon() override;
    double random() override;
    int teamBout() override;
    void setTeamBout(int bout) override;
    void showRoundOnBoard(int bout) override;
    void setShowTeamRounds(bool show) override;
    void setTeamOpen(bool open) override;
    void parkFocus() override;
    void startFocusReturn() override;
    dialogs::Placement placement() override;
    bool isOpen(RestKind kind) override;
    void setOpen(RestKind kind, bool open) override;
    bool expiryTimerFired() override;
    void clearExpiryTimerFired() override;
    int timeExpDelay() override;
    void sendRestPacket(int secondsLeft) override;
    void playTimeExpired() override;
    void pointerOnDefault(ui::Control& button) override;

    BoutParts m_;
    BoutControl& b_;
    std::unique_ptr<PriorityDialog> priority_;
    std::unique_ptr<TeamDialog> team_;
    std::array<std::unique_ptr<RestDialog>, 3> rests_;
};

}  // namespace qor
