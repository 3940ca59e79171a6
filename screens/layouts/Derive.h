// Layouts derived from others: the generator makes every layout from the master by scaling it to
// the layout's window, with some controls placed anew first; the program scales the chosen layout
// up to fill a screen larger than any layout.
#pragma once

#include "screens/layouts/Layout.h"

#include <span>
#include <string>
#include <vector>

namespace qor::layouts {

// A control placed anew, in the units of the layout it is derived from and in its container's
// coordinates (the window's for a control outside any frame).
struct Place {
    const char* name = nullptr;
    int x = 0, y = 0, w = 0, h = 0;
};

// A design caption that differs from the one derived from.
struct Caption {
    const char* name = nullptr;
    const char* caption = nullptr;
};

// Fonts never get smaller than this, however small the layout.
constexpr double kMinFontPoints = 6.0;

// A layout built at run time or by the generator. Names and captions point at static texts.
class OwnedLayout {
public:
    OwnedLayout() = default;
    OwnedLayout(const OwnedLayout& other);
    OwnedLayout& operator=(const OwnedLayout& other);

    // The layout as data; valid while this object lives and is not changed.
    const LayoutDef& def() const { return def_; }

    std::string name;
    std::string replayBar;
    std::vector<ControlDef> controls;
    LayoutDef settings;  // everything but the names and the controls
    // Brings def() in line after the fields above were changed.
    void seal();

private:
    LayoutDef def_;
};

// The layout `from` scaled to a window of width x height pixels, after the controls of `places`
// were moved or resized. A control outside any frame scales with the window; a control inside a
// frame scales with its frame. Each edge is rounded to a whole pixel, so controls that touch keep
// touching. A font scales with its control's smaller scale (width or height), rounded to a
// quarter point and never below kMinFontPoints; a shape's border width scales likewise.
//
// A frame with a caption keeps its controls below the band its caption and top border take: the
// band (from the frame's top to its highest control) scales with the frame but is never less than
// `captionBand` pixels, and where it would be, the controls share out the rest of the frame's
// height in their proportions. 0 lets the band scale as everything else does.
OwnedLayout derive(const LayoutDef& from, std::span<const Place> places, int width, int height, int captionBand = 0);

// The layout scaled up (or down) by one factor in both directions: the window and every control,
// font and border alike; its scale is multiplied by the factor.
OwnedLayout scaled(const LayoutDef& layout, double factor);

}  // namespace qor::layouts
