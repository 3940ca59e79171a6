// The weapon parameters and start-up defaults dialog (frmTimeDefaults).
//
// It holds the weapon timings, the program parameters and the start-up defaults as combo boxes,
// check boxes and options; its buttons apply them ("Done"), save them to "defaults.qor", reset
// the weapon timing to the FIE values, open the rest timers, the remote dialog and the
// diagnostics view, scan for game pads again and switch the scoring box off ("Interface
// Disabled"). The strip number moves the network server to that strip's ports at once. The values
// themselves, their validation and the defaults file are the engine's (the parameters role); the
// dialog runs those operations.
//
// Loaded hidden at start-up, shown by the scoreboard's settings button while the clock is halted,
// hidden again by "Done" and by every button that closes it.
#pragma once

#include "platform/Forms.h"

#include <memory>

namespace qor {

struct DeviceParts;

// Builds the dialog, hidden, with its controls in their first state and its handlers wired to
// the program through `parts`, which must outlive the dialog.
std::unique_ptr<ui::Form> makeTimingDialog(const DeviceParts& parts);

}  // namespace qor
