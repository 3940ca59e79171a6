#include "apps/qor2/Qor2Program.h"

namespace qor {

Qor2Program::Qor2Program(platform::Platform& platform)
    : plat_(platform),
      main_(platform, roles_),
      bout_(boutParts()),
      screens_(screenParts()),
      devices_(deviceParts()),
      links_(linkParts()),
      net_(netParts()) {
    Roles& r = roles_;
    // bout/
    r.input = &bout_;
    r.clock = &bout_;
    r.scores = &bout_;
    r.periods = &bout_;
    r.boutState = &bout_;
    r.boutDialogs = &bout_;
    // screens/
    r.screen = &screens_;
    r.splash = &screens_;
    r.about = &screens_;
    r.help = &screens_;
    r.confirm = &screens_;
    // devices/
    r.system = &devices_;
    r.mixer = &devices_;
    r.sounds = &devices_;
    r.devices = &devices_;
    r.settingsDialogs = &devices_;
    // links/
    r.eventLog = &links_;
    r.replay = &links_;
    r.packets = &links_;
    r.videoReplay = &links_;
    links_.forwardNetwork(&net_, &net_);
    // engine/
    r.lights = &main_;
    r.parameters = &main_;
    r.program = &main_;
}

Qor2Program::~Qor2Program() {
    // The windows go before the program state they point into.
    main_.Windows.ScoreboardForm = nullptr;
    main_.Windows.frmTimeDefaults = main_.Windows.frmSoundGamePad = main_.Windows.frmQORRemote = nullptr;
}

BoutParts Qor2Program::boutParts() {
    QorMain& m = main_;
    return {.plat = plat_,
            .board = m.board,
            .timers = m.timerService(),
            .roles = roles_,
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

ScreenParts Qor2Program::screenParts() {
    QorMain& m = main_;
    return {.plat = plat_,
            .board = m.board,
            .roles = roles_,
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

DeviceParts Qor2Program::deviceParts() {
    QorMain& m = main_;
    return {.plat = plat_,
            .board = m.board,
            .box = m.box(),
            .roles = roles_,
            .Windows = m.Windows,
            .Devices = m.Devices,
            .Dialogs = m.Dialogs,
            .Caption = m.Caption,
            .Links = m.Links,
            .timers = m.timerService(),
            .Lights = m.Lights,
            .Modes = m.Modes,
            .Clock = m.Clock,
            .Input = m.Input,
            .Program = m.Program,
            .Paths = m.Paths};
}

LinkParts Qor2Program::linkParts() {
    QorMain& m = main_;
    return {.plat = plat_,
            .clock = m.timerService(),
            .box = m.box(),
            .roles = roles_,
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

NetParts Qor2Program::netParts() {
    QorMain& m = main_;
    return {.plat = plat_,
            .roles = roles_,
            .box = m.box().state(),
            .milliseconds = [&m] { return m.GetMilliseconds(); },
            .board = m.board,
            .Windows = m.Windows,
            .Bout = m.Bout,
            .Clock = m.Clock,
            .Modes = m.Modes,
            .Lights = m.Lights,
            .Devices = m.Devices,
            .Links = m.Links,
            .Paths = m.Paths,
            .Screen = m.Screen};
}

int Qor2Program::run() {
    main_.Main();
    return 0;
}

void Qor2Program::quit() {
    main_.QuitProgram();
    main_.end();
}

}  // namespace qor
