// The weapon parameters and start-up defaults dialog (frmTimeDefaults).
//
// It holds a program's parameters and its start-up defaults as combo boxes, check boxes and
// options; its buttons apply them ("Done"), save them to the program's defaults file, reset the
// parameters to their factory values, open the rest timers and the remote dialog, scan for game
// pads again and switch the scoring box off ("Interface Disabled"). The values themselves, their
// validation and the defaults file are the engine's (the parameters role); the dialog runs those
// operations.
//
// What differs between the programs is data: the groups and their rows (a SettingsDialogTable),
// the strip number where a program has one (it moves the network server to that strip's ports at
// once), the diagnostics button, whether "Done" keeps the game in play and whether opening the
// dialog puts the mouse pointer on "Done".
//
// Loaded hidden at start-up, shown by the scoreboard's settings button while the clock is halted,
// hidden again by "Done" and by every button that closes it.
#pragma once

#include "platform/Forms.h"

#include <memory>
#include <span>

namespace qor {

struct DeviceParts;

namespace devices {

// One row of a group, top to bottom.
enum class RowKind {
    Parameter,   // an editable list with its label at the left
    Choice,      // a list-only combo with its label
    Check,       // a check box across the group, ticked when `state` is 1
    Option,      // an option button across the group, selected when `state` is 1
    Button,      // a button across the group
    ButtonPair,  // two buttons side by side: `control` and `control2`
    Strip,       // the strip number: an editable list "1" to "64" with its label, showing "1"
    FrameBegin,  // a frame inside the group around the rows up to the next FrameEnd
    FrameEnd,
};

struct DialogRow {
    RowKind kind;
    const char* control = nullptr;
    const char* caption = nullptr;
    int state = 0;
    const char* control2 = nullptr;
    const char* caption2 = nullptr;
};

// A frame of rows; groups of column 0 stack at the left, those of column 1 at the right.
struct DialogGroup {
    const char* frame;
    const char* caption;
    int column;
    std::span<const DialogRow> rows;
};

// A game whose picture "Done" puts back on the scoreboard's weapon button.
struct GamePicture {
    int game;
    const char* picture;
};

struct SettingsDialogTable {
    std::span<const DialogGroup> groups;
    // The button that puts the parameters back to their factory values (ResetToFIETiming).
    const char* resetButton;
    // "Display Diagnostics" under the dialog's buttons.
    bool diagnosticsButton = false;
    // Opening the dialog puts the mouse pointer on the centre of "Done", and Enter clicks the
    // focused button ("Done" as the dialog opens).
    bool pointerOnDone = false;
    // "Done" gives the game in play back after the apply, and the picture of the games listed
    // here back to the weapon button.
    bool keepsGame = false;
    std::span<const GamePicture> gamePictures = {};
};

// qor2's dialog: the weapon timings, the program parameters, the start-up defaults with the strip
// number, and "Display Diagnostics".
const SettingsDialogTable& qorSettingsDialog();

}  // namespace devices

// Builds the dialog described by `table`, hidden, with its controls in their first state and its
// handlers wired to the program through `parts`. Both must outlive the dialog.
std::unique_ptr<ui::Form> makeTimingDialog(const DeviceParts& parts, const devices::SettingsDialogTable& table);

}  // namespace qor
