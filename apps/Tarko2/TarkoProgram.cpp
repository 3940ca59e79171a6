#include "apps/Tarko2/TarkoProgram.h"

#include "apps/ProgramParts.h"
#include "tarko/bout/TarkoBout.h"

namespace qor::tarko {

TarkoProgram::TarkoProgram(platform::Platform& platform)
    : main_(platform, roles_),
      bout_(boutParts(main_, roles_), boutRules(main_)),
      screens_(screenParts(main_, roles_)),
      devices_(deviceParts(main_, roles_)),
      links_(linkParts(main_, roles_)) {
    fillRoles(roles_, bout_, screens_, devices_, links_);
    // engine/
    roles_.lights = &main_;
    roles_.parameters = &main_;
    roles_.program = &main_;
}

TarkoProgram::~TarkoProgram() {
    // The windows go before the program state they point into.
    main_.Windows.ScoreboardForm = nullptr;
    main_.Windows.frmTimeDefaults = main_.Windows.frmSoundGamePad = main_.Windows.frmQORRemote = nullptr;
}

int TarkoProgram::run() {
    main_.Main();
    return 0;
}

void TarkoProgram::quit() {
    main_.QuitProgram();
    main_.end();
}

}  // namespace qor::tarko
