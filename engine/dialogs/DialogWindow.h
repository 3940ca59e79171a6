// What every dialog of both programs (bout, settings, device and screen dialogs) shares as
// windows: sizes given in twips, a fixed frame without window buttons, the place over the
// scoreboard, shown on top with the focus on one of their buttons, and captions that turn bold
// while a button has the focus.
#pragma once

#include "engine/Parts.h"
#include "engine/Roles.h"
#include "platform/Forms.h"
#include "platform/Platform.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <memory>
#include <string>

namespace qor::dialogs {

// The screen metrics a dialog places itself by: the size in pixels from which the layout was
// chosen, the screen's twips per pixel, where the scoreboard window is, and the desktop's work
// area (pixels).
struct Placement {
    int layoutWidth = 0, layoutHeight = 0;
    int twipsPerPixelX = 15, twipsPerPixelY = 15;
    QRect board;
    // No dialog leaves it; while it is empty, a dialog is placed without regard to it.
    QRect workArea;
    // The factor by which the scoreboard is shown larger than its layout (on a screen larger than
    // any layout): the dialogs are shown that much larger with it.
    double boardScale = 1.0;
    // The whole screen, where a dialog that the window system centres is centred; empty when not
    // known.
    QRect screen = QRect();
};

// Where the scoreboard stands, the layout it shows and the work area (from `screens`, when given):
// what a dialog is placed by.
Placement placementOf(const ScreenState& screen, const ui::Form* board, ScreenOps* screens);

// The top left corner of a dialog of `size` pixels over the scoreboard: centred on the layout's
// area; where it would hang below the layout, at the scoreboard's top instead; then moved as
// little as it takes to lie inside the work area.
QPoint placeOverBoard(const Placement& p, QSize size);

// Every dialog and help page is placed by this: shown as much larger as the scoreboard is, but
// smaller where that window would be larger than the work area (as designed again once it fits),
// and given its place over the scoreboard.
QPoint fitOverBoard(ui::Form& dialog, const Placement& p);

// A dialog that the window system centres on the screen (the manual layout dialog, the
// diagnostics view): shown at `scale` times its designed size, smaller where that is larger than
// the work area, centred on `screen`, then moved inside the work area. Moves it there and returns
// the place.
QPoint fitCentred(ui::Form& dialog, const QRect& screen, const QRect& workArea, double scale = 1.0);

// Shows a dialog's window and every control in it at `scale` times their designed size (fonts
// alike, never below 6 points; what the style draws at a fixed size grows with it, see
// ui::Form::setScale); 1 shows it as designed. The design is what the dialog had before its first
// scaling.
void scaleDialog(ui::Form& dialog, double scale);
// The scale a dialog is shown at now.
double dialogScale(const ui::Form& dialog);

// A length in twips as pixels.
int pixels(int twips, int twipsPerPixel);

// Makes `form` a dialog window of `width` x `height` twips: fixed single border, its caption and
// no window buttons, kept above the other windows.
void makeDialogWindow(ui::Form& form, const QString& caption, int width, int height, int twipsPerPixel);

// A control's place in twips.
struct Twips {
    int left, top, width, height;
};

// Puts a control at its place and gives it its caption (none when null); returns it.
ui::Control& put(ui::Control& c, const char* caption, Twips at, int twipsPerPixel);

// Brings a shown dialog to the front at `at` and gives `focus` the keyboard focus (which makes the
// dialog the window that receives the keys).
void showOnTop(ui::Form& form, QPoint at, ui::Control& focus);

// The control's caption turns bold while it holds the focus and regular otherwise.
void boldWhileFocused(ui::Control& button);

// Enter and Return click whichever of the dialog's buttons has the keyboard focus, as a focused
// command button takes them on the system the dialogs were designed for. The buttons the dialog
// has when this is called.
void enterClicksFocusedButton(ui::Form& form);

// Puts the mouse pointer on the centre of a shown control: its screen rectangle's left plus half
// its width, its top plus half its height, halves truncated.
void pointerOnCentre(platform::Keyboard& keyboard, ui::Control& control);

// A key event's character code (32 for the space bar), 0 when it has none.
int keyChar(const QKeyEvent& e);

// A bout dialog: its window, loaded hidden, shown not modal.
class Dialog {
public:
    explicit Dialog(const std::string& name) : form_(std::make_unique<ui::Form>(name)) {}
    virtual ~Dialog() = default;
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    ui::Form& form() { return *form_; }
    // Shows the dialog; one already shown comes to the front and takes the keyboard back. What
    // it does as it activates is its own.
    void show();
    // Hides it; its open flag and its timers are left as they are.
    void hide() { form_->hide(); }
    bool visible() const { return form_->isVisible(); }

protected:
    ui::Control& ctl(std::string_view name) { return form_->ctl(name); }

    std::unique_ptr<ui::Form> form_;
};

}  // namespace qor::dialogs
