// What bout control reads and writes of the program, and whom it calls: the parts of the program
// state it uses, the scoreboard, the millisecond clock and the roles of the others. The program
// object hands it over when it builds bout control.
#pragma once

#include "engine/Board.h"
#include "engine/Parts.h"
#include "engine/Roles.h"
#include "engine/timers/TimerService.h"
#include "platform/Platform.h"

namespace qor {

struct BoutParts {
    platform::Platform& plat;
    Board board;
    TimerService& timers;
    const Roles& roles;

    WindowsState& Windows;
    BoutState& Bout;
    ClockState& Clock;
    ModesState& Modes;
    LightsState& Lights;
    TimeBaseState& TimeBase;
    UndoState& Undo;
    DialogsState& Dialogs;
    ProgramState& Program;
    PathsState& Paths;
    InputState& Input;
    DevicesState& Devices;
    PicturesState& Pictures;
    TimersState& Timers;
    LinksState& Links;
    CaptionState& Caption;
    ParamsState& Params;
    ScreenState& Screen;
};

}  // namespace qor
