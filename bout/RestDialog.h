// The three count-down dialogs: the one-minute rest between periods (frmRestPeriod, "Rest
// Period") and the 3- and 10-minute timers (frm3Mins, frm10Mins). Each counts down once a second
// in a large label, sends the time left to the networked displays, rings the "Time Expired" bell
// at zero and closes; "Cancel Rest" or the space bar closes it early.
#pragma once

#include "engine/dialogs/DialogWindow.h"
#include "platform/Forms.h"

#include <memory>

namespace qor {

enum class RestKind { OneMinute, ThreeMinutes, TenMinutes };

// What a rest dialog reads and changes of the bout.
struct RestDialogHost {
    virtual ~RestDialogHost() = default;
    // RestPeriodOpen, ThreeMinsOpen and TenMinsOpen.
    virtual bool isOpen(RestKind kind) = 0;
    virtual void setOpen(RestKind kind, bool open) = 0;
    virtual void deactivateScoreboard() = 0;
    // The expiry timer's fired flag, and the expiry's re-arm delay in seconds.
    virtual bool expiryTimerFired() = 0;
    virtual void clearExpiryTimerFired() = 0;
    virtual int timeExpDelay() = 0;
    virtual void rearmScoring() = 0;                     // ScoringDisarmed cleared, its caption hidden
    virtual void flushKeyStates() = 0;
    virtual void startFocusReturn() = 0;                 // the 500 ms focus-return timer
    virtual void sendRestPacket(int secondsLeft) = 0;    // client packet 7
    virtual void playTimeExpired() = 0;                  // sound slot 9
    virtual void parkFocus() = 0;                        // the scoreboard's cmdNothing
    virtual dialogs::Placement placement() = 0;
    // The dialog's default button has just taken the focus: the program may put the pointer on it.
    virtual void pointerOnDefault(ui::Control& /*button*/) {}
};

class RestDialog : public dialogs::Dialog {
public:
    RestDialog(RestKind kind, RestDialogHost& host, int twipsPerPixel);
    ~RestDialog() override;

    RestKind kind() const { return kind_; }
    // The length in seconds, and the seconds counted since the count began (0 while closed).
    int length() const;
    int secondsGone() const { return secondsGone_; }
    // The seconds left while the dialog counts, shown as it shows them.
    int secondsLeft() const { return length() - secondsGone_; }

    // The handlers, as the timer and the button run them.
    void secondStep();
    void cancel();
    // The dialog's own part of a cancel made from outside (the self-start's restart): the count
    // stops and shows the full length again, and the dialog hides.
    void stopAndHide();

private:
    void activate();
    void showCount(int secondsLeft);

    RestKind kind_;
    RestDialogHost& host_;
    int secondsGone_ = 0;
};

// The count as a dialog of this kind shows it: two digits of seconds for the one-minute rest,
// minutes and two digits of seconds for the others.
QString restText(RestKind kind, int secondsLeft);

}  // namespace qor
