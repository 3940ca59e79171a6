/*
 * Shared window handling for the bout dialogs. It converts twips to pixels (15 per pixel when the
 * metric is not positive) and centres a dialog over the scoreboard within 16-bit coordinates. It
 * shows, raises and focuses the dialog, makes focused buttons bold through an event filter, and
 * moves the pointer onto a control. placementOf takes a snapshot of the screen metrics and the
 * board frame, which placeOverBoard then uses. Dialog owns its form and reuses it across shows.
 */
#include "bout/DialogWindow.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include <cmath>
#include <cstdint>

namespace qor::dialogs {

namespace {

// The window system's coordinates are 16-bit: a place is rounded (halves to even) and kept there.
int toCoordinate(double v) {
    // Example: 2.5 becomes 2 and 40000.4 becomes 32767.
    const double r = std::nearbyint(v);
    if (r < INT16_MIN) return INT16_MIN;
    if (r > INT16_MAX) return INT16_MAX;
    return int(r);
}

// Parented to the widget, so it is destroyed with it. It returns false, so focus events still
// reach the widget.
class BoldFocus : public QObject {
public:
    explicit BoldFocus(QWidget* w) : QObject(w) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
            auto* w = static_cast<QWidget*>(watched);
            QFont f = w->font();
            f.setBold(e->type() == QEvent::FocusIn);
            w->setFont(f);
        }
        return false;
    }
};

}  // namespace

// With no board the rectangle stays empty, so dialogs centre on the layout from the origin.
Placement placementOf(const ScreenState& screen, const ui::Form* board) {
    Placement p;
    p.layoutWidth = screen.LayoutWidth;
    p.layoutHeight = screen.LayoutHeight;
    p.twipsPerPixelX = screen.TwipsPerPixelX;
    p.twipsPerPixelY = screen.TwipsPerPixelY;
    if (board) p.board = board->frameGeometry();
    return p;
}

// Example: a 1024x768 layout, a 400x300 dialog and a board at (10,20) give (322,254). When the
// board's top plus the dialog height exceeds the layout height, y becomes the board's top.
QPoint placeOverBoard(const Placement& p, QSize size) {
    const int x = toCoordinate((p.layoutWidth - size.width()) / 2.0 + p.board.left());
    int y = toCoordinate((p.layoutHeight - size.height()) / 2.0 + p.board.top());
    if (toCoordinate(double(p.layoutHeight) - p.board.top() - size.height()) < 0) y = p.board.top();
    return {x, y};
}

// 1500 twips at 15 per pixel gives 100; 22 twips gives 1.47, which rounds to 1.
int pixels(int twips, int twipsPerPixel) {
    return int(std::lround(double(twips) / (twipsPerPixel > 0 ? twipsPerPixel : 15)));
}

void makeDialogWindow(ui::Form& form, const QString& caption, int width, int height, int twipsPerPixel) {
    form.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    form.setCaption(caption);
    form.setFixedSize(pixels(width, twipsPerPixel), pixels(height, twipsPerPixel));
}

ui::Control& put(ui::Control& c, const char* caption, Twips at, int twipsPerPixel) {
    c.move(pixels(at.left, twipsPerPixel), pixels(at.top, twipsPerPixel), pixels(at.width, twipsPerPixel),
           pixels(at.height, twipsPerPixel));
    if (caption) c.setCaption(QString::fromLatin1(caption));
    return c;
}

void showOnTop(ui::Form& form, QPoint at, ui::Control& focus) {
    // Moves only when the position differs.
    if (form.pos() != at) form.move(at);
    form.show();
    form.raise();
    form.activateWindow();
    focus.setFocus();
}

void boldWhileFocused(ui::Control& button) {
    if (QWidget* w = button.widget()) new BoldFocus(w);
}

void pointerOnCentre(platform::Keyboard& keyboard, ui::Control& control) {
    QWidget* w = control.widget();
    if (!w) return;
    const QPoint topLeft = w->mapToGlobal(QPoint(0, 0));
    keyboard.setCursorPos(topLeft.x() + w->width() / 2, topLeft.y() + w->height() / 2);
}

// A hidden form is shown; a visible one is raised and reactivated instead.
void Dialog::show() {
    if (!form_->isVisible()) {
        form_->show();
        return;
    }
    form_->raise();
    form_->activateWindow();
}

int keyChar(const QKeyEvent& e) {
    const QString t = e.text();
    // Text of exactly one UTF-16 unit gives its code; empty or longer text gives 0.
    return t.size() == 1 ? t.at(0).unicode() : 0;
}

}  // namespace qor::dialogs
