#include "engine/dialogs/DialogWindow.h"

#include <QToolButton>
#include <QEvent>
#include <QKeyEvent>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace qor::dialogs {

namespace {

// The window system's coordinates are 16-bit: a place is rounded (halves to even) and kept there.
int toCoordinate(double v) {
    const double r = std::nearbyint(v);
    if (r < INT16_MIN) return INT16_MIN;
    if (r > INT16_MAX) return INT16_MAX;
    return int(r);
}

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

class EnterClicks : public QObject {
public:
    explicit EnterClicks(QToolButton* b) : QObject(b) { b->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        // A held key clicks once.
        if (!key->isAutoRepeat()) static_cast<QToolButton*>(watched)->click();
        return true;
    }
};

}  // namespace

Placement placementOf(const ScreenState& screen, const ui::Form* board, ScreenOps* screens) {
    Placement p;
    p.layoutWidth = screen.LayoutWidth;
    p.layoutHeight = screen.LayoutHeight;
    p.twipsPerPixelX = screen.TwipsPerPixelX;
    p.twipsPerPixelY = screen.TwipsPerPixelY;
    if (board) {
        p.board = board->frameGeometry();
        p.boardScale = board->scale();
    }
    if (screens) {
        int left = 0, top = 0, width = 0, height = 0;
        screens->GetWorkAreaTwips(left, top, width, height);
        const int tx = p.twipsPerPixelX > 0 ? p.twipsPerPixelX : 15;
        const int ty = p.twipsPerPixelY > 0 ? p.twipsPerPixelY : 15;
        p.workArea = QRect(left / tx, top / ty, width / tx, height / ty);
        int screenWidth = 0, screenHeight = 0;
        screens->screenSize(screenWidth, screenHeight);
        p.screen = QRect(0, 0, screenWidth, screenHeight);
    }
    return p;
}

namespace {

// The place nearest to `at` at which a window of `size` lies inside `area` (its top left corner
// where it is larger).
QPoint keptInside(QPoint at, QSize size, const QRect& area) {
    if (area.isEmpty()) return at;
    const int x = std::max(area.left(), std::min(at.x(), area.left() + area.width() - size.width()));
    const int y = std::max(area.top(), std::min(at.y(), area.top() + area.height() - size.height()));
    return {x, y};
}

// Shows the dialog at `wanted` times its designed size, smaller when its window (frame included)
// would be larger than `area`, and as wanted once it fits.
void fitInto(ui::Form& dialog, const QRect& area, double wanted) {
    if (area.isEmpty()) return scaleDialog(dialog, wanted);
    const double scale = dialogScale(dialog);
    const QSize frameExtra = dialog.frameGeometry().size() - dialog.size();
    const double designWidth = dialog.width() / scale, designHeight = dialog.height() / scale;
    double fit = wanted;
    if (designWidth > 0) fit = std::min(fit, (area.width() - frameExtra.width()) / designWidth);
    if (designHeight > 0) fit = std::min(fit, (area.height() - frameExtra.height()) / designHeight);
    // Whole pixels: a size rounded up could still stick out by one.
    if (fit < wanted) fit = std::floor(fit * 1000.0) / 1000.0;
    scaleDialog(dialog, std::max(fit, 0.1));
}

constexpr const char* kDesignGeometry = "qorDesignGeometry";
constexpr const char* kDesignFont = "qorDesignFont";
constexpr double kMinFontPoints = 6.0;

// The widgets that scale with a dialog: its controls, and what else it placed on the window
// itself (a frame drawn over the page, say). The parts a control's widget is made of follow it.
std::vector<QWidget*> scaledWidgets(ui::Form& dialog) {
    std::vector<QWidget*> out;
    for (ui::Control* c : dialog.controls())
        if (QWidget* w = c->widget()) out.push_back(w);
    for (QObject* o : dialog.children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow() && std::find(out.begin(), out.end(), w) == out.end()) out.push_back(w);
    }
    return out;
}

// A length of the design at a scale; both edges of a box are rounded, so neighbours keep touching.
int scaled(int v, double k) {
    return int(std::lround(v * k));
}

QRect scaledBox(const QRect& r, double k) {
    const int x = scaled(r.x(), k), y = scaled(r.y(), k);
    return {x, y, scaled(r.x() + r.width(), k) - x, scaled(r.y() + r.height(), k) - y};
}

// The design of a widget, recorded the first time it is scaled (from what it shows at the scale
// in force, for one made after the dialog was scaled).
void recordDesign(QWidget& w, double current) {
    if (w.property(kDesignGeometry).isValid()) return;
    // A window's place is its own affair: only its size scales.
    const QRect g = w.isWindow() ? QRect(QPoint(0, 0), w.size()) : w.geometry();
    w.setProperty(kDesignGeometry, scaledBox(g, 1.0 / current));
    const QFont f = w.font();
    // Points as they are; a size in pixels as a negative number.
    const double size = f.pointSizeF() > 0 ? f.pointSizeF() / current : -(f.pixelSize() / current);
    w.setProperty(kDesignFont, size);
}

void applyDesign(QWidget& w, double k, bool window) {
    const QRect design = w.property(kDesignGeometry).toRect();
    if (window)
        w.setFixedSize(scaledBox(design, k).size());
    else
        w.setGeometry(scaledBox(design, k));
    const double size = w.property(kDesignFont).toDouble();
    QFont f = w.font();
    if (size > 0)
        f.setPointSizeF(std::max(size * k, std::min(size, kMinFontPoints)));
    else if (size < 0)
        f.setPixelSize(std::max(1, scaled(int(-size), k)));
    w.setFont(f);
}

}  // namespace

double dialogScale(const ui::Form& dialog) {
    return dialog.scale() > 0 ? dialog.scale() : 1.0;
}

void scaleDialog(ui::Form& dialog, double scale) {
    const double current = dialogScale(dialog);
    if (scale == current) return;
    const std::vector<QWidget*> widgets = scaledWidgets(dialog);
    recordDesign(dialog, current);
    for (QWidget* w : widgets) recordDesign(*w, current);
    applyDesign(dialog, scale, true);
    for (QWidget* w : widgets) applyDesign(*w, scale, false);
    dialog.setScale(scale);
}

QPoint placeOverBoard(const Placement& p, QSize size) {
    const int x = toCoordinate((p.layoutWidth - size.width()) / 2.0 + p.board.left());
    int y = toCoordinate((p.layoutHeight - size.height()) / 2.0 + p.board.top());
    if (toCoordinate(double(p.layoutHeight) - p.board.top() - size.height()) < 0) y = p.board.top();
    return keptInside({x, y}, size, p.workArea);
}

QPoint fitOverBoard(ui::Form& dialog, const Placement& p) {
    fitInto(dialog, p.workArea, p.boardScale > 0 ? p.boardScale : 1.0);
    return placeOverBoard(p, dialog.frameGeometry().size());
}

QPoint fitCentred(ui::Form& dialog, const QRect& screen, const QRect& workArea, double scale) {
    fitInto(dialog, workArea, scale > 0 ? scale : 1.0);
    const QSize frame = dialog.frameGeometry().size();
    QPoint at = dialog.pos();
    if (!screen.isEmpty())
        at = {screen.left() + (screen.width() - frame.width()) / 2, screen.top() + (screen.height() - frame.height()) / 2};
    at = keptInside(at, frame, workArea);
    if (dialog.pos() != at) dialog.move(at);
    return at;
}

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
    if (form.pos() != at) form.move(at);
    form.show();
    form.raise();
    form.activateWindow();
    focus.setFocus();
}

void boldWhileFocused(ui::Control& button) {
    if (QWidget* w = button.widget()) new BoldFocus(w);
}

void enterClicksFocusedButton(ui::Form& form) {
    // The command buttons are tool buttons; check boxes and options take no Enter.
    for (QToolButton* b : form.findChildren<QToolButton*>()) new EnterClicks(b);
}

void pointerOnCentre(platform::Keyboard& keyboard, ui::Control& control) {
    QWidget* w = control.widget();
    if (!w) return;
    const QPoint topLeft = w->mapToGlobal(QPoint(0, 0));
    keyboard.setCursorPos(topLeft.x() + w->width() / 2, topLeft.y() + w->height() / 2);
}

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
    return t.size() == 1 ? t.at(0).unicode() : 0;
}

}  // namespace qor::dialogs
