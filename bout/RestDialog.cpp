/*
 * Builds and runs the three count-down dialogs from one layout, with a per-kind spec row giving
 * the form name, caption, length and count font size. Activation starts a fresh count, or keeps a
 * running one, marks the kind open on the host and starts the one-second timer. Each tick advances
 * secondsGone_, repaints the count and sends the seconds left; the tick that reaches the length
 * cancels and then calls the time-expired sound. cancel resets the count and hands scoring and
 * focus back to the host, while stopAndHide does only the dialog's own part.
 */
#include "bout/RestDialog.h"
#include "engine/Controls.h"

#include <QKeyEvent>

#include <algorithm>

namespace qor {

namespace {

constexpr int kBlue = 0xFF0000;
constexpr int kSecondMs = 1000;
constexpr int kSpace = 32;

struct KindSpec {
    const char* name;
    const char* caption;
    int length;        // seconds
    double countSize;  // points of the count's font
};

// Indexed by the enum's value, so the rows must stay in RestKind's order: OneMinute, ThreeMinutes,
// TenMinutes.
const KindSpec& spec(RestKind kind) {
    static const KindSpec kSpecs[] = {
        {ctl::frmRestPeriod, "Rest Period", 60, 120},
        {ctl::frm3Mins, "3 Minute Timer", 180, 96},
        {ctl::frm10Mins, "10 Minute Timer", 600, 96},
    };
    return kSpecs[int(kind)];
}

}  // namespace

QString restText(RestKind kind, int secondsLeft) {
    // A negative count shows as zero. For example, the one-minute rest shows 5 as "05", and the
    // three-minute timer shows 125 as "2:05".
    const int r = std::max(secondsLeft, 0);
    if (kind == RestKind::OneMinute) return QStringLiteral("%1").arg(r, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(r / 60).arg(r % 60, 2, 10, QLatin1Char('0'));
}

RestDialog::RestDialog(RestKind kind, RestDialogHost& host, int tpp)
    : Dialog(spec(kind).name), kind_(kind), host_(host) {
    ui::Form& f = *form_;
    dialogs::makeDialogWindow(f, QString::fromLatin1(spec(kind).caption), 5400, 5055, tpp);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    f.setFont(font);

    ui::Control& title = dialogs::put(f.addLabel(ctl::Label1), "Rest Period", {240, 120, 4935, 735}, tpp);
    title.setFont({"Times New Roman", 36, true, false});
    title.setAlignment(Qt::AlignCenter);
    ui::Control& count = dialogs::put(f.addLabel(ctl::lblSecondsGoneBy), nullptr, {240, 1080, 4935, 2475}, tpp);
    count.setForeColor(kBlue);
    count.setFont({"Arial", spec(kind).countSize, true, false});
    count.setAlignment(Qt::AlignCenter);
    ui::Control& cancelButton = dialogs::put(f.addButton(ctl::cmdCancelRest), "Cancel Rest", {240, 3900, 4935, 675}, tpp);
    cancelButton.setFont({"Times New Roman", 12, false, false});
    // A new dialog shows its full length before it is first opened.
    showCount(length());

    f.addTimer(ctl::Timer1, kSecondMs, false).onTick = [this] { secondStep(); };
    cancelButton.onClick = [this] { cancel(); };
    f.onActivate = [this] { activate(); };
    // The space bar cancels; every other key is discarded and leaves the pending presses alone.
    f.onKey = [this](QKeyEvent& e) {
        if (dialogs::keyChar(e) == kSpace) cancel();
    };
}

RestDialog::~RestDialog() = default;

int RestDialog::length() const {
    return spec(kind_).length;
}

void RestDialog::showCount(int secondsLeft) {
    ctl(ctl::lblSecondsGoneBy).setCaption(restText(kind_, secondsLeft));
}

void RestDialog::activate() {
    const QPoint at = dialogs::fitOverBoard(*form_, host_.placement());
    // A fresh opening starts the count; activated again while it counts, it keeps its count.
    if (!host_.isOpen(kind_)) {
        int headStart = 0;
        // A rest that follows a period ended by time starts as late as the expiry's re-arm
        // delay, so that it ends a minute after the expiry.
        if (kind_ == RestKind::OneMinute && host_.expiryTimerFired()) headStart = std::clamp(host_.timeExpDelay(), 0, 59);
        secondsGone_ = headStart;
        showCount(length() - secondsGone_);
    }
    // Cleared on every one-minute activation, so a later fresh opening starts from zero unless the
    // expiry fires again.
    if (kind_ == RestKind::OneMinute) host_.clearExpiryTimerFired();
    host_.setOpen(kind_, true);
    host_.deactivateScoreboard();
    dialogs::showOnTop(*form_, at, ctl(ctl::cmdCancelRest));
    host_.pointerOnDefault(ctl(ctl::cmdCancelRest));
    ui::Control& timer = ctl(ctl::Timer1);
    if (!timer.enabled()) timer.setEnabled(true);
}

void RestDialog::secondStep() {
    ++secondsGone_;
    const int left = length() - secondsGone_;
    showCount(left);
    host_.sendRestPacket(left);
    // On the last tick the packet sends 0, and cancel sends 0 once more before the sound.
    if (secondsGone_ >= length()) {
        cancel();
        host_.playTimeExpired();
    }
}

// Unlike cancel, this leaves the open flag, scoring, focus and packets to the caller.
void RestDialog::stopAndHide() {
    ctl(ctl::Timer1).setEnabled(false);
    secondsGone_ = 0;
    showCount(length());
    form_->hide();
}

void RestDialog::cancel() {
    // The timer stops first so that no tick can count on after the reset.
    ctl(ctl::Timer1).setEnabled(false);
    secondsGone_ = 0;
    showCount(length());
    host_.rearmScoring();
    host_.setOpen(kind_, false);
    host_.flushKeyStates();
    host_.startFocusReturn();
    host_.sendRestPacket(0);
    form_->hide();
    host_.parkFocus();
}

}  // namespace qor
