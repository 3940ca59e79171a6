/*
 * Builds, from one ProgramCore and the roles table, the bundle of program state each of the four
 * shared subsystems (bout, screens, devices, links) is constructed with. It then points the role
 * slots at the objects that play them, and clears the window pointers at shutdown. Each builder
 * names only the ProgramCore members its subsystem uses. The timer service and the box come from
 * calls on the core rather than from plain members.
 */
#include "apps/ProgramParts.h"

namespace qor {

BoutParts boutParts(ProgramCore& m, const Roles& roles) {
    // Designated initializers must follow the declaration order of BoutParts' members, so a member
    // added to the struct goes here in the same place; any member left out takes its default.
    return {.plat = m.plat,
            .board = m.board,
            .timers = m.timerService(),
            .roles = roles,
            .Windows = m.Windows,
            .Bout = m.Bout,
            .Clock = m.Clock,
            .Modes = m.Modes,
            .Lights = m.Lights,
            .TimeBase = m.TimeBase,
            .Undo = m.Undo,
            .Dialogs = m.Dialogs,
            .Program = m.Program,
            .Paths = m.Paths,
            .Input = m.Input,
            .Devices = m.Devices,
            .Pictures = m.Pictures,
            .Timers = m.Timers,
            .Links = m.Links,
            .Caption = m.Caption,
            .Params = m.Params,
            .Screen = m.Screen};
}

ScreenParts screenParts(ProgramCore& m, const Roles& roles) {
    return {.plat = m.plat,
            .board = m.board,
            .roles = roles,
            .box = m.box(),
            .Windows = m.Windows,
            .Screen = m.Screen,
            .Pictures = m.Pictures,
            .Dialogs = m.Dialogs,
            .Caption = m.Caption,
            .Bout = m.Bout,
            .Clock = m.Clock,
            .Modes = m.Modes,
            .Lights = m.Lights,
            .Undo = m.Undo,
            .Devices = m.Devices,
            .Paths = m.Paths,
            .Program = m.Program,
            .Params = m.Params,
            .Input = m.Input};
}

DeviceParts deviceParts(ProgramCore& m, const Roles& roles) {
    return {.plat = m.plat,
            .board = m.board,
            .box = m.box(),
            .roles = roles,
            .Windows = m.Windows,
            .Devices = m.Devices,
            .Dialogs = m.Dialogs,
            .Caption = m.Caption,
            .Links = m.Links,
            .Bout = m.Bout,
            .timers = m.timerService(),
            .Lights = m.Lights,
            .Modes = m.Modes,
            .Clock = m.Clock,
            .Input = m.Input,
            .Program = m.Program,
            .Paths = m.Paths};
}

LinkParts linkParts(ProgramCore& m, const Roles& roles) {
    // Here the timer service fills the field named clock, not timers as in the bout and device
    // parts.
    return {.plat = m.plat,
            .clock = m.timerService(),
            .box = m.box(),
            .roles = roles,
            .board = m.board,
            .Windows = m.Windows,
            .Bout = m.Bout,
            .Clock = m.Clock,
            .Modes = m.Modes,
            .Lights = m.Lights,
            .TimeBase = m.TimeBase,
            .Dialogs = m.Dialogs,
            .Program = m.Program,
            .Links = m.Links,
            .Params = m.Params,
            .Paths = m.Paths,
            .Pictures = m.Pictures,
            .Input = m.Input};
}

// Each subsystem object takes several slots, one per role it plays; slots not named here keep the
// value they had.
void fillRoles(Roles& r, ProgramCore& engine, ParameterOps& parameters, BoutControl& bout, Screens& screens,
               Peripherals& devices, Links& links) {
    // bout/
    r.input = &bout;
    r.clock = &bout;
    r.scores = &bout;
    r.periods = &bout;
    r.boutState = &bout;
    r.boutDialogs = &bout;
    // screens/
    r.screen = &screens;
    r.splash = &screens;
    r.about = &screens;
    r.help = &screens;
    r.confirm = &screens;
    // devices/
    r.system = &devices;
    r.mixer = &devices;
    r.sounds = &devices;
    r.devices = &devices;
    r.settingsDialogs = &devices;
    // links/
    r.eventLog = &links;
    r.replay = &links;
    r.packets = &links;
    r.videoReplay = &links;
    // engine/
    r.lights = &engine;
    // The parameters come in apart from the engine, so a caller may pass its engine in both
    // places, as both programs here do.
    r.parameters = &parameters;
    r.program = &engine;
}

void forgetWindows(ProgramCore& m) {
    m.Windows.ScoreboardForm = nullptr;
    // The chained assignment clears three forms at once; windows not named here are left as they
    // are.
    m.Windows.frmTimeDefaults = m.Windows.frmSoundGamePad = m.Windows.frmQORRemote = nullptr;
}

}  // namespace qor
