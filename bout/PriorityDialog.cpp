#include "bout/PriorityDialog.h"
#include "engine/Controls.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace qor {

namespace {

constexpr int kMarked = 0xFF0000;    // blue: the side the dialog holds
constexpr int kUnmarked = 0xC0C0C0;  // light grey
constexpr int kSpinMs = 100;
constexpr int kPickCloseMs = 500;
constexpr int kDrawCloseMs = 4000;
constexpr int kEpee = 1;

}  // namespace

PriorityDialog::PriorityDialog(PriorityDialogHost& host, int tpp, bool withCancel)
    : Dialog(ctl::frmPriority), host_(host) {
    ui::Form& f = *form_;
    dialogs::makeDialogWindow(f, QStringLiteral("Choose Priority"), 4065, 2985, tpp);
    f.setBackColor(0xE0E0E0);

    // The borders first, so that the buttons they frame lie above them.
    for (auto [name, left] : {std::pair{ctl::shpLeftBorder, 300}, std::pair{ctl::shpRightBorder, 2160}}) {
        ui::Control& border = dialogs::put(f.addShape(name, false, false), nullptr, {left, 300, 1695, 855}, tpp);
        border.setValue(4);
        border.setBorderColor(kUnmarked);
    }
    const ui::FontSpec pickFont{"Courier New", 14.25, false, true};
    ui::Control& left = dialogs::put(f.addButton(ctl::cmdPickLeft), "Priority Left", {360, 360, 1575, 735}, tpp);
    ui::Control& right = dialogs::put(f.addButton(ctl::cmdPickRight), "Priority Right", {2220, 360, 1575, 735}, tpp);
    ui::Control& random =
        dialogs::put(f.addButton(ctl::cmdRandom_priority), "Randomly Choose Priority", {240, 1380, 3675, 795}, tpp);
    for (ui::Control* b : {&left, &right, &random}) {
        b->setFont(pickFont);
        dialogs::boldWhileFocused(*b);
    }
    if (withCancel) {
        ui::Control& cancel = dialogs::put(f.addButton(ctl::cmdCancel), "Cancel Priority", {240, 2400, 3735, 375}, tpp);
        cancel.setFont({"Courier New", 12, false, true});
        cancel.onClick = [this] { this->cancel(); };
    } else {
        // The dialog ends below the random draw.
        f.setFixedSize(f.width(), dialogs::pixels(2985 - 600, tpp));
    }

    f.addTimer(ctl::Timer1, kSpinMs, false).onTick = [this] { spinStep(); };
    f.addTimer(ctl::Timer2, kDrawCloseMs, false).onTick = [this] { closeAndPublish(); };
    left.onClick = [this] { pickLeft(); };
    right.onClick = [this] { pickRight(); };
    random.onClick = [this] { randomDraw(); };
    f.onActivate = [this] { activate(); };
    f.onKey = [this](QKeyEvent& e) { onKey(e); };

    // The window system's place for it: the centre of the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = f.frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        f.move(r.topLeft());
    }
}

PriorityDialog::~PriorityDialog() = default;

void PriorityDialog::showBorders(int side) {
    ctl(ctl::shpLeftBorder).setBorderColor(side == -1 ? kMarked : kUnmarked);
    ctl(ctl::shpRightBorder).setBorderColor(side == 1 ? kMarked : kUnmarked);
}

void PriorityDialog::activate() {
    // It stays where the window system puts it, in the centre of the screen, above the other
    // windows.
    const dialogs::Placement p = host_.placement();
    const QPoint at = dialogs::fitCentred(*form_, p.screen, p.workArea, p.boardScale);
    host_.setPriorityOpen(true);
    host_.deactivateScoreboard();
    // Activated again while a draw spins or a pick waits to close (after another window had the
    // keyboard), it keeps the side it holds: the choice already made is the one published.
    if (!ctl(ctl::Timer2).enabled()) {
        host_.setPriority(0);
        pickedSide_ = 0;
        showBorders(0);
    }
    dialogs::showOnTop(*form_, at, ctl(ctl::cmdRandom_priority));
    host_.pointerOnDefault(ctl(ctl::cmdRandom_priority));
}

void PriorityDialog::pick(int side) {
    ctl(ctl::Timer1).setEnabled(false);
    pickedSide_ = side;
    showBorders(side);
    ui::Control& close = ctl(ctl::Timer2);
    close.setInterval(kPickCloseMs);
    close.setEnabled(true);
}

void PriorityDialog::randomDraw() {
    ui::Control& close = ctl(ctl::Timer2);
    close.setInterval(kDrawCloseMs);
    pickedSide_ = int(2 * host_.random()) == 0 ? -1 : 1;
    // The borders follow from the first spin step on.
    close.setEnabled(true);
    ctl(ctl::Timer1).setEnabled(true);
}

void PriorityDialog::spinStep() {
    pickedSide_ = pickedSide_ == -1 ? 1 : -1;
    showBorders(pickedSide_);
}

void PriorityDialog::closeAndPublish() {
    ctl(ctl::Timer2).setEnabled(false);
    ctl(ctl::Timer1).setEnabled(false);
    host_.setPriority(pickedSide_);
    host_.rearmScoring();
    form_->hide();
    host_.setPriorityOpen(false);
    host_.showPriority();
    host_.sendStatePacket();
    host_.updateInputEnabled();
    host_.pollInputs();
    host_.flushKeyStates();
}

void PriorityDialog::cancel() {
    form_->hide();
    ctl(ctl::Timer1).setEnabled(false);
    pickedSide_ = 0;
    host_.setPriority(0);
    host_.clearInPriorityTime();
    showBorders(0);
    ui::Control& close = ctl(ctl::Timer2);
    close.setInterval(kPickCloseMs);
    close.setEnabled(true);
    host_.sendScoreMessage();
}

void PriorityDialog::onKey(QKeyEvent& e) {
    if (e.key() == Qt::Key_W && host_.weapon() == kEpee) {
        // W in epee leaves the choice without a side and moves on to sabre.
        host_.setPriorityOpen(false);
        form_->hide();
        host_.updateInputEnabled();
        host_.nextWeapon();
    } else if (e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter || e.key() == Qt::Key_Space) {
        // The button with the focus takes Enter and the space bar as a click; Enter with no
        // button focused goes to the default button, the random draw. The self-start's restart
        // injects Enter for a draw.
        ui::Control* target = nullptr;
        for (const char* name : {ctl::cmdPickLeft, ctl::cmdPickRight, ctl::cmdRandom_priority, ctl::cmdCancel})
            if (ui::Control* button = form_->find(name); button && button->hasFocus()) target = button;
        if (!target && e.key() != Qt::Key_Space) target = &ctl(ctl::cmdRandom_priority);
        if (target && target->onClick) target->onClick();
    }
    // Every key is then discarded, with the presses pending at the poller.
    host_.flushKeyStates();
}

}  // namespace qor
