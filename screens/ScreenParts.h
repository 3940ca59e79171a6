// What the screens read and write of the program, and whom they call. The program object hands
// it over when it builds them.
#pragma once

#include "engine/Board.h"
#include "engine/Parts.h"
#include "engine/Roles.h"
#include "engine/box/BoxReader.h"
#include "platform/Platform.h"

namespace qor {

struct ScreenParts {
    platform::Platform& plat;
    Board board;
    const Roles& roles;
    // The scoring box's counters, shown and cleared by the about box.
    BoxReader& box;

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
    // What the start-up loaded, for the about box's diagnostics text.
    const PathsState& Paths;
    const ProgramState& Program;
    const ParamsState& Params;
    const InputState& Input;
};

}  // namespace qor
