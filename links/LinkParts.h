// What the links read and write of the program. The program object hands it over when it builds
// them.
#pragma once

#include "engine/Board.h"
#include "engine/Parts.h"
#include "engine/Roles.h"
#include "engine/box/BoxReader.h"
#include "engine/timers/TimerService.h"
#include "platform/Platform.h"

namespace qor {

struct LinkParts {
    platform::Platform& plat;
    // The program's millisecond clock.
    MilliClock& clock;
    // The scoring box, which replay polls without analysing what it reports.
    BoxReader& box;
    const Roles& roles;
    // The scoreboard, with the program's acknowledgement blink rule.
    Board board;

    WindowsState& Windows;
    BoutState& Bout;
    ClockState& Clock;
    ModesState& Modes;
    LightsState& Lights;
    TimeBaseState& TimeBase;
    DialogsState& Dialogs;
    ProgramState& Program;
    LinksState& Links;
    ParamsState& Params;
    PathsState& Paths;
    PicturesState& Pictures;
    InputState& Input;
};

}  // namespace qor
