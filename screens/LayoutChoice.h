// The rules by which the layout chooser picks one scoreboard layout for the screen: the band
// table, the tablet table, the stored choice "RezDefault.qor" and the screen metrics.
#pragma once

#include "screens/layouts/Layout.h"

#include <QString>

#include <optional>
#include <span>

namespace qor::choice {

// The layout of the band table for a size in pixels; every size has one.
const layouts::LayoutDef& bandLayout(int width, int height);
// The layout of the tablet table for a size in pixels; nullptr for a size outside its rows.
const layouts::LayoutDef* tabletLayout(int width, int height);

// A choice as the manual dialog names it and the stored choice holds it: the width, a lower-case
// "x" and the height in decimal digits, with a capital "T" in front for a tablet layout.
struct ChoiceText {
    bool tablet = false;
    int width = 0, height = 0;
};
// The choice a text names; nothing for an empty text or one that is not of that form (no "x",
// an empty or non-numeric part, a size of 0 or of more than five digits).
std::optional<ChoiceText> parseChoiceText(const QString& text);

// The stored choice's file, in the working directory.
inline constexpr const char* kRezDefaultFile = "RezDefault.qor";
// The choice text stored in the file: its first item; empty when the file is missing, empty or
// unreadable.
QString readStoredChoice(const QString& path);
// Stores a choice text (replacing the file whole); false when it cannot be written.
bool writeStoredChoice(const QString& path, const QString& text);
// Deletes the stored choice; a missing file is no error.
void deleteStoredChoice(const QString& path);

// What the chooser decides from.
struct ChooserState {
    bool ManualChoiceMade = false;
    bool TabletLayout = false;
    int LayoutWidth = 0, LayoutHeight = 0;
};

// Applies a stored choice text. A text that names no layout (not of the choice form, or a tablet
// size outside the tablet table) is ignored and leaves the state as it was, so the choice made
// before it stands (the automatic one without a manual choice). Returns whether it applied.
bool applyStoredChoice(ChooserState& state, const QString& text);

// The layout for the state: the tablet table when a choice was made and it is a tablet choice,
// the band table otherwise (and for a tablet size outside the tablet table).
const layouts::LayoutDef& pickLayout(const ChooserState& state);

// A size button of the manual layout dialog: its name, caption, column (0 "Normal", 1 "Wide",
// 2 tablet) and row, and the size it sets; a tablet button makes a tablet choice.
struct ManualButton {
    const char* name;
    const char* caption;
    int column;
    int row;
    int width, height;
};
// qor2's fifteen buttons: the normal and wide sizes first, then the four tablet sizes.
std::span<const ManualButton> manualButtons();
// The eleven normal and wide sizes alone.
std::span<const ManualButton> normalAndWideButtons();

// Which layouts a program's chooser picks from, and how; qor2's by default.
struct LayoutCatalog {
    // The layout for the chooser's state.
    const layouts::LayoutDef& (*pick)(const ChooserState& state) = pickLayout;
    // The replay bar that goes with a layout.
    const layouts::LayoutDef* (*replayBarFor)(const layouts::LayoutDef& layout) = layouts::replayBarFor;
    // A stored choice ("RezDefault.qor") takes part; the manual dialog then offers to keep the
    // choice made in it.
    bool storedChoice = true;
    // The manual dialog's size buttons.
    std::span<const ManualButton> manualButtons = choice::manualButtons();
};

// Twips per pixel for a number of dots per inch, rounded with halves to even; 15 when unknown.
int twipsPerPixel(double dotsPerInch);

// The factor by which a layout is shown larger on a screen larger than the largest layout: the
// largest that keeps the layout's proportions and fits the screen (2 for the 1920 x 1080 layout
// on 3840 x 2160); 1 on every screen that the layouts are made for.
double fillFactor(const layouts::LayoutDef& layout, int screenWidth, int screenHeight);

// The factor by which a window is shown larger on a screen larger than the largest layout before
// any layout is chosen: the largest layout's fill factor there (2 on 3840 x 2160), 1 on every
// screen that the layouts are made for.
double largeScreenFactor(int screenWidth, int screenHeight);

}  // namespace qor::choice
