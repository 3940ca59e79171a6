// The keyboard's state as the X server has it, whichever window has the keyboard (or none of ours).
#pragma once

#include <optional>

namespace qor::platform {

// The X display of the running application (Qt's own connection); nullptr on another platform.
void* applicationX11Display();

// Whether the key of a virtual-key code is down now, as the X server says: Shift, Control and Menu
// (Alt) by the keys that serve as that modifier. Nothing for other keys or without a display.
std::optional<bool> x11KeyDown(void* display, int vk);

}  // namespace qor::platform
