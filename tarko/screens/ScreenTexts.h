// Tarko2's about box, confirm dialog and help pages: its texts, the actions its confirm dialog
// offers (the switch starts qor2 from Tarko2's own folder) and the pointer on each dialog's
// default button.
#pragma once

#include "screens/ScreenProfile.h"

namespace qor::tarko {

ScreenProfile screenProfile();

// The about box's description of the three games: four paragraphs, an empty line between two.
QString aboutDescription();

}  // namespace qor::tarko
