/*
 * Builds qor2's program object the way Tarko2's is built, without game rules, plus a network
 * subsystem whose parts come from netParts and which is hooked into the links after the roles are
 * filled.
 */
#include "apps/qor2/Qor2Program.h"

#include "apps/ProgramParts.h"

namespace qor {

Qor2Program::Qor2Program(platform::Platform& platform)
    : plat_(platform),
      main_(platform, roles_),
      bout_(boutParts(main_, roles_)),
      screens_(screenParts(main_, roles_)),
      devices_(deviceParts(main_, roles_), devices::qorSettingsDialog()),
      links_(linkParts(main_, roles_)),
      net_(netParts()) {
    fillRoles(roles_, main_, main_, bout_, screens_, devices_, links_);
    links_.forwardNetwork(&net_, &net_);
}

Qor2Program::~Qor2Program() { forgetWindows(main_); }

// Called in the initializer list for net_, the last member, so main_ and plat_ are already built;
// the milliseconds lambda holds a reference to main_.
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
