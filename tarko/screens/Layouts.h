// Tarko2's eleven scoreboard layouts and their replay bars. Each layout is qor2's normal layout of
// the same size with Tarko2's control set applied (the differences are a table in Layouts.cpp),
// so it has the same window size and the same places for every control the two share. The replay
// bars are qor2's, one per layout size.
#pragma once

#include "screens/layouts/ControlSet.h"
#include "screens/layouts/Layout.h"
#include "screens/LayoutChoice.h"

#include <span>
#include <string_view>

namespace qor::tarko {

// The eleven layouts, from QOR640x480 to QOR1920x1080.
std::span<const layouts::LayoutDef* const> scoreboardLayouts();
// A layout by name; nullptr when Tarko2 has none of that name (the tablet layouts included).
const layouts::LayoutDef* findLayout(std::string_view name);
// The eleven replay bars, each the one of the layout at the same place in scoreboardLayouts().
std::span<const layouts::LayoutDef* const> replayBars();
// The replay bar that goes with a layout: the one of its size.
const layouts::LayoutDef* replayBarFor(const layouts::LayoutDef& layout);

// The layout for a screen of width x height pixels, by the band table, which Tarko2 shares with
// qor2: every size has one, and each of the eleven sizes gives its own.
const layouts::LayoutDef& bandLayout(int width, int height);

// What Tarko2's layout chooser picks from: the band table's layout for the measured or manually
// chosen size, never a stored choice.
choice::LayoutCatalog catalog();

// Tarko2's control set against qor2's layouts.
const layouts::ControlSet& controlSet();

}  // namespace qor::tarko
