// What the bout dialogs (priority, relay order, rest timers) share as windows: sizes given in
// twips, a fixed frame without window buttons, the place over the scoreboard, shown on top with
// the focus on one of their buttons, and captions that turn bold while a button has the focus.
#pragma once

#include "engine/Parts.h"
#include "platform/Forms.h"
#include "platform/Platform.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <memory>
#include <string>

namespace qor::dialogs {

// The screen metrics a dialog places itself by: the size in pixels from which the layout was
// chosen, the screen's twips per pixel, and where the scoreboard window is (pixels).
struct Placement {
    int layoutWidth = 0, layoutHeight = 0;
    int twipsPerPixelX = 15, twipsPerPixelY = 15;
    QRect board;
};

// Where the scoreboard stands and the layout it shows: what a dialog is placed by.
Placement placementOf(const ScreenState& screen, const ui::Form* board);

// The top left corner of a dialog of `size` pixels over the scoreboard: centred on the layout's
// area; where it would hang below the layout, at the scoreboard's top instead.
QPoint placeOverBoard(const Placement& p, QSize size);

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
