/*
 * Asks the X server itself, over Qt's own Xlib connection, whether Shift, Control or Alt is held,
 * so the answer does not depend on which window has the keyboard.
 */
#include "platform/linux/X11Keys.h"

#include "platform/Platform.h"

#include <QGuiApplication>

// The X headers come last: their macros clash with Qt's names.
#include <X11/Xlib.h>

namespace qor::platform {

void* applicationX11Display() {
    auto* app = qGuiApp;
    // There is no GUI application yet, or Qt is not running on X11: nullptr.
    if (!app) return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

std::optional<bool> x11KeyDown(void* display, int code) {
    int modifier = 0;
    switch (code) {
    case vk::Shift: modifier = ShiftMapIndex; break;
    case vk::Control: modifier = ControlMapIndex; break;
    case vk::Menu: modifier = Mod1MapIndex; break;
    // Other codes return nothing before the display is touched.
    default: return std::nullopt;
    }
    auto* d = static_cast<Display*>(display);
    if (!d) return std::nullopt;
    char keys[32] = {};
    // The keymap is 32 bytes with one bit per keycode from 0 to 255, so keycode 50 is bit 2 of
    // byte 6.
    XQueryKeymap(d, keys);
    XModifierKeymap* map = XGetModifierMapping(d);
    if (!map) return std::nullopt;
    bool down = false;
    for (int i = 0; i < map->max_keypermod; ++i) {
        // Each modifier has a row of max_keypermod keycodes, and 0 marks an empty slot. Any key of
        // the row held counts as down.
        const unsigned key = map->modifiermap[modifier * map->max_keypermod + i];
        if (key != 0 && (keys[key / 8] >> (key % 8)) & 1) down = true;
    }
    XFreeModifiermap(map);
    return down;
}

}  // namespace qor::platform
