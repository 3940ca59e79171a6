// The scoreboard window as the engine and the subsystems reach it: its controls by name, and the
// scores, which live as the captions of the two score labels.
#pragma once

#include "engine/Controls.h"
#include "engine/Parts.h"
#include "platform/Forms.h"

#include <string_view>

namespace qor {

// The program's rule for the self-start acknowledgement blink: whether it blinks the two "+"
// buttons in a weapon (game).
using AckBlinkRule = bool (*)(int weapon);

// The self-start acknowledgement blink starts: its timer on (the scoreboard's blink flashes the two
// "+" buttons).
inline void startAckBlink(ui::Form& scoreboard) { scoreboard.ctl(ctl::TimerAckTch).setEnabled(true); }

// The self-start acknowledgement blink stops: its timer off, and the two "+" buttons it paints
// back in their face colour.
inline void stopAckBlink(ui::Form& scoreboard) {
    scoreboard.ctl(ctl::TimerAckTch).setEnabled(false);
    scoreboard.ctl(ctl::cmdScore_Left_Up).setBackColor(ui::kButtonFace);
    scoreboard.ctl(ctl::cmdScore_Right_Up).setBackColor(ui::kButtonFace);
}

class Board {
public:
    // The program's acknowledgement blink rule comes with it (FrameSteps::ackBlinks).
    Board(WindowsState& windows, AckBlinkRule ackBlinks) : windows_(&windows), ackBlinks_(ackBlinks) {}

    // The scoreboard's control of that name.
    ui::Control& operator()(std::string_view name) const { return windows_->ScoreboardForm->ctl(name); }
    // The scoreboard window; nullptr until the layout is chosen.
    ui::Form* form() const { return windows_->ScoreboardForm; }
    // The score shown on a score label, as a number (0 when the caption is not one).
    int scoreLeft() const { return score(ctl::lblScore_Left); }
    int scoreRight() const { return score(ctl::lblScore_Right); }
    // Whether the acknowledgement blink blinks in a weapon (game), by the program's rule.
    bool ackBlinks(int weapon) const { return ackBlinks_(weapon); }
    // Starts the acknowledgement blink in a weapon (game) whose rule lets it blink; in any other
    // the timer is left as it is.
    void startAckBlink(int weapon) const {
        if (ackBlinks(weapon)) qor::startAckBlink(*windows_->ScoreboardForm);
    }
    // Stops the acknowledgement blink (see qor::stopAckBlink).
    void stopAckBlink() const { qor::stopAckBlink(*windows_->ScoreboardForm); }
    // The blink as self-start shows it at start-up in a weapon (game): running where the rule lets
    // it blink, stopped in any other (ticking the self-start box from the defaults may have started
    // it before the defaults' weapon was chosen).
    void showAckBlinkFor(int weapon) const {
        if (ackBlinks(weapon))
            qor::startAckBlink(*windows_->ScoreboardForm);
        else
            stopAckBlink();
    }

private:
    int score(std::string_view label) const {
        bool ok = false;
        const int v = (*this)(label).caption().trimmed().toInt(&ok);
        return ok ? v : 0;
    }

    WindowsState* windows_;
    AckBlinkRule ackBlinks_;
};

}  // namespace qor
