// Virtual-key numbers and the window system's keys: the mapping both ways, and the delivery of a
// synthesised key to the focused window.
#pragma once

#include "platform/Platform.h"

class QKeyEvent;

namespace qor::platform {

// Maps a Qt key event to the virtual-key number of the keyboard table; 0 when it has none.
int virtualKeyOf(const QKeyEvent& event);
// The Qt key delivered to the focused window for a synthesised virtual key; 0 when none.
int qtKeyOf(int vk);
// Posts a synthesised key to the focused window (or the active one), as the system delivers a
// typed key; a key without a Qt equivalent goes nowhere.
void deliverToFocusedWindow(int vk, bool down);

}  // namespace qor::platform
