// How every dialog places itself over the scoreboard: the screens do it, by the one placement
// that the bout dialogs, the about box, the help pages and the confirm dialog use too.
#include "engine/QorMain.h"

namespace qor {

void QorMain::placeDialog(ui::Form& dialog, std::string_view focusControl) {
    roles_.screen->placeDialog(dialog, focusControl);
}

}  // namespace qor
