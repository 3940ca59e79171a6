// The clock step of Tarko2: the one-shot timers, the end of a "Tarko!" bout at its points, the
// time left on the box's sample clock, the end of the time (a tied "Tarko!" bout runs on at 0:00
// until a score breaks the tie) and the clock's digits.
#include "tarko/engine/TarkoMain.h"

#include "engine/ClockText.h"
#include "engine/Controls.h"

namespace qor::tarko {

void TarkoMain::ClockTick() {
    ServiceTimers();
    if (Program.Ended) return;

    // "Tarko!" ends when a score equals the points to win or to lose (a score that jumps past
    // them does not end it), whether the clock runs or not.
    if (Bout.Weapon == game::GameTarko && !Bout.BoutOver) {
        const int left = board.scoreLeft(), right = board.scoreRight();
        const int win = Games.TarkoPts2Win, lose = Games.TarkoPts2Lose;
        if (left == win || left == lose || right == win || right == lose) {
            disarmAtEnd();
            Bout.BoutOver = true;
            roles_.sounds->PlaySound(slot::TimeExpired);
            roles_.clock->haltAtEnd();
            recordEvent();
        }
    }
    if (Clock.ClockHalted) return;

    Clock.RemainingMs = Clock.RemainingAtStart - (int32_t(TimeBase.SampleClock / 2) - Clock.ClockStartStamp);
    if (Clock.RemainingMs < 1) Clock.RemainingMs = 0;
    Clock.TimeExpired = SetTimeExpired(Clock.RemainingMs);

    if (Clock.TimeExpired) {
        disarmAtEnd();
        roles_.sounds->PlaySound(slot::TimeExpired);
        Clock.RemainingMs = 0;
        // Halted whatever dialog is open, so that the end of the time acts once.
        roles_.clock->haltAtEnd();
        recordEvent();
        if (Bout.TeamMode) {
            if (Bout.TeamBout < 9) roles_.boutDialogs->NextTeamBout();
        } else {
            ++Bout.CurrentPeriod;
        }
    }

    // The digits: minutes and seconds down to one second, then tenths, then 0:00 at the end.
    const int32_t whole = Clock.RemainingMs / 1000;
    Clock.ClockMinutes = whole / 60;
    Clock.ClockSeconds = whole % 60;
    // Minutes of ten and more show whole, as everywhere the clock is shown.
    const QString minutes = minutesText(Clock.ClockMinutes);
    if (board(ctl::lblMins).caption() != minutes) board(ctl::lblMins).setCaption(minutes);
    const QString seconds = twoDigits(Clock.ClockSeconds);
    if (seconds == board(ctl::lblSecs).caption()) return;
    if (Clock.ClockSeconds != 0 || Clock.ClockMinutes != 0 || Clock.TimeExpired) {
        board(ctl::lblSecs).setCaption(seconds);
        board(ctl::lblColon).setCaption(QStringLiteral(":"));
        recordEvent();
        return;
    }
    const QString tenths = QString::number((Clock.RemainingMs / 100) % 10);
    if (tenths != board(ctl::lblSecs).caption()) {
        board(ctl::lblColon).setCaption(QStringLiteral("."));
        board(ctl::lblSecs).setCaption(tenths);
        recordEvent();
    }
}

bool TarkoMain::SetTimeExpired(int32_t remainingMs) {
    if (remainingMs >= 1) {
        Clock.TimeExpired = false;
        return false;
    }
    // A "Tarko!" bout tied at the end of its last period runs on at 0:00.
    if (Bout.Weapon == game::GameTarko && Bout.CurrentPeriod == Bout.NumPeriods &&
        board(ctl::lblScore_Right).caption() == board(ctl::lblScore_Left).caption())
        return Clock.TimeExpired;
    Clock.TimeExpired = true;
    return true;
}

}  // namespace qor::tarko
