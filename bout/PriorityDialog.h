// The priority dialog frmPriority ("Choose Priority"): two pick buttons, a random draw with a
// spinning highlight and, in qor2, a cancel button. It holds the side it would give (PickedSide) and
// publishes it into Priority when it closes, 500 ms after a pick or a cancel and 4 s after a draw.
#pragma once

#include "engine/dialogs/DialogWindow.h"
#include "platform/Forms.h"

#include <memory>

namespace qor {

// What the priority dialog does to the bout, in the order its handlers call it.
struct PriorityDialogHost {
    virtual ~PriorityDialogHost() = default;
    virtual int weapon() = 0;
    virtual void setPriority(int side) = 0;        // Priority: -1 left, 0 none, 1 right
    virtual void setPriorityOpen(bool open) = 0;   // PriorityOpen
    virtual void deactivateScoreboard() = 0;       // ScoreboardActive cleared
    virtual void rearmScoring() = 0;               // ScoringDisarmed cleared, its caption hidden
    virtual void clearInPriorityTime() = 0;
    virtual void showPriority() = 0;               // the two priority labels painted from Priority
    virtual void sendStatePacket() = 0;            // client packet 2, no sound
    virtual void sendScoreMessage() = 0;           // video-replay message 3
    virtual void updateInputEnabled() = 0;
    virtual void pollInputs() = 0;
    virtual void flushKeyStates() = 0;
    virtual void nextWeapon() = 0;
    virtual double random() = 0;                   // uniform in [0, 1)
    // The dialog's default button has just taken the focus: the program may put the pointer on it.
    virtual void pointerOnDefault(ui::Control& /*button*/) {}
    // The screen, its work area and the scoreboard's scale: the dialog is shown as much larger as
    // the scoreboard, centred on the screen. Nothing known: as designed, where it was loaded.
    virtual dialogs::Placement placement() { return {}; }
};

class PriorityDialog : public dialogs::Dialog {
public:
    // Loads the dialog hidden, centred on the screen; without `cancel` it has no cancel button
    // (the choice can then only end with a side). Each activation shows it as much larger as the
    // scoreboard is (smaller where the work area asks for it), centred on the screen.
    PriorityDialog(PriorityDialogHost& host, int twipsPerPixel, bool cancel = true);
    ~PriorityDialog() override;

    int pickedSide() const { return pickedSide_; }

    // The handlers, as the controls and timers run them.
    void pickLeft() { pick(-1); }
    void pickRight() { pick(1); }
    void randomDraw();
    void spinStep();
    void closeAndPublish();
    void cancel();

private:
    void activate();
    void pick(int side);
    void showBorders(int side);
    void onKey(QKeyEvent& e);

    PriorityDialogHost& host_;
    int pickedSide_ = 0;
};

}  // namespace qor
