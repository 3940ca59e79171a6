// Tarko2's settings dialog frmTimeDefaults, as data for the settings dialog both programs share:
// the fourteen parameters of the three games and the program, the start-up defaults, "Reset
// Defaults", no strip number and no diagnostics. "Done" keeps the game in play, and opening the
// dialog puts the mouse pointer on "Done".
#pragma once

#include "devices/TimingDialog.h"

namespace qor::tarko {

const devices::SettingsDialogTable& settingsDialog();

}  // namespace qor::tarko
