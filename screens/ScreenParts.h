// What the screens read and write of the program, and whom they call. The program object hands
// it over when it builds them.
#pragma once

#include "engine/Board.h"
#include "engine/Parts.h"
#include "engine/Roles.h"
#include "platform/Platform.h"

namespace qor {

struct ScreenParts {
    Board board;
    const Roles& roles;

    WindowsState& Windows;
    ScreenState& Screen;
    PicturesState& Pictures;
    DialogsState& Dialogs;
    CaptionState& Caption;
    BoutState& Bout;
    ClockState& Clock;
    ModesState& Modes;
    LightsState& Lights;
    UndoState& Undo;
    DevicesState& Devices;
};

}  // namespace qor
