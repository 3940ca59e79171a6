// How every dialog places itself over the scoreboard.
#include "engine/QorMain.h"

#include <cmath>

namespace qor {

void QorMain::placeDialog(ui::Form& dialog, std::string_view focusControl) {
    int x = 0, y = 0;
    if (Windows.ScoreboardForm) {
        const QRect board = Windows.ScoreboardForm->frameGeometry();
        const int w = dialog.frameGeometry().width(), h = dialog.frameGeometry().height();
        x = int(std::nearbyint((Screen.LayoutWidth - w) / 2.0 + board.left()));
        y = int(std::nearbyint((Screen.LayoutHeight - h) / 2.0 + board.top()));
        if (Screen.LayoutHeight - board.top() - h < 0) y = board.top();
    }
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    dialog.move(x, y);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    if (!focusControl.empty()) dialog.ctl(focusControl).setFocus();
}

}  // namespace qor
