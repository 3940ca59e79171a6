// Scoreboard layouts as data: the window's size and, for every control, its kind, place, size,
// font and design state. One form class builds any layout from this; the handlers are written once.
#pragma once

#include "platform/Forms.h"

#include <span>

namespace qor::layouts {

// Design-state flags of a control.
enum Flag : unsigned {
    Hidden = 1u << 0,        // not visible at load
    Round = 1u << 1,         // shapes: a circle instead of a rectangle
    Outline = 1u << 2,       // shapes: a border only, no fill
    Stretch = 1u << 3,       // images: the picture fills the control
    Checked = 1u << 4,       // check boxes and options: on at load
    Opaque = 1u << 5,        // labels: the back colour is painted
    AlignLeft = 1u << 6,     // labels: text to the left (the default is centred)
    AlignRight = 1u << 7,    // labels: text to the right
    Disabled = 1u << 8,      // not enabled at load; timers: not running
    Editable = 1u << 9,      // lists: any text may be typed
};

constexpr int kNoColour = -1;

struct ControlDef {
    const char* name;
    ui::Kind kind;
    const char* container;   // the frame it sits in, or nullptr for the window
    int x, y, w, h;          // pixels, relative to the container
    const char* caption = nullptr;
    int fore = kNoColour;    // blue-green-red
    int back = kNoColour;
    ui::FontSpec font = {};
    unsigned flags = 0;
    const char* tip = nullptr;
    int value = 0;           // shapes: border width; sliders: maximum; timers: interval in ms
};

struct LayoutDef {
    const char* name;            // e.g. "QOR1920x1080"
    const char* replayBar;       // the replay bar of its size
    int width, height;           // the window, pixels
    int screenWidth, screenHeight;  // the screen size it is made for
    std::span<const ControlDef> controls;
};

// Every layout that is built in.
std::span<const LayoutDef* const> allLayouts();
const LayoutDef* findLayout(std::string_view name);

}  // namespace qor::layouts
