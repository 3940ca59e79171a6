// Scoreboard layouts and replay bars as data: the window's size and, for every control, its kind,
// place, size, font and design state. One form class builds any layout from this; the handlers are
// written once.
//
// The master layout QOR1920x1080 and the master replay bar Replay1920x1080 are written by hand;
// every other layout and bar is derived from them by tools/MakeLayouts (see Arrange.h) and
// committed as generated files. Rows are written with designated initialisers, so a row reads by
// its field names.
#pragma once

#include "platform/Forms.h"

#include <span>
#include <string_view>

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
    const char* name = nullptr;
    ui::Kind kind = ui::Kind::None;
    const char* container = nullptr;  // the frame it sits in, or nullptr for the window
    int x = 0, y = 0, w = 0, h = 0;   // pixels, relative to the container
    const char* caption = nullptr;
    int fore = kNoColour;             // blue-green-red
    int back = kNoColour;
    ui::FontSpec font = {};
    unsigned flags = 0;
    const char* tip = nullptr;
    int value = 0;  // shapes: border width; sliders: maximum; timers: interval in ms
};

struct LayoutDef {
    const char* name = nullptr;       // e.g. "QOR1920x1080", "Replay1024x768"
    const char* replayBar = nullptr;  // scoreboard layouts: the replay bar that goes with it
    int width = 0, height = 0;        // the window's inside, pixels
    int screenWidth = 0, screenHeight = 0;  // the screen size it is made for
    std::span<const ControlDef> controls;
    bool tablet = false;           // one of the four tablet layouts
    int back = 0;                  // the window's background colour
    // Replay bars: the window sees key events before its controls (key preview).
    bool keyPreview = false;
    // Replay bars: a click on optHaltAdv or optHaltStop parks the focus.
    bool haltOptionsPark = false;
    // The factor by which the layout is shown larger than designed (a layout scaled up to fill a
    // screen larger than any layout): what is drawn at a fixed size, the indicators of check
    // boxes and options and the buttons' pictures, grows by it too.
    double scale = 1.0;
};

// The fifteen scoreboard layouts, the eleven normal ones first.
std::span<const LayoutDef* const> allLayouts();
// The twelve replay bars.
std::span<const LayoutDef* const> allReplayBars();
// A scoreboard layout by name; nullptr when there is none.
const LayoutDef* findLayout(std::string_view name);
// A replay bar by name; nullptr when there is none.
const LayoutDef* findReplayBar(std::string_view name);
// The replay bar paired with a scoreboard layout.
const LayoutDef* replayBarFor(const LayoutDef& layout);
// The control of that name in a layout; nullptr when it has none.
const ControlDef* findControl(const LayoutDef& layout, std::string_view name);

}  // namespace qor::layouts
