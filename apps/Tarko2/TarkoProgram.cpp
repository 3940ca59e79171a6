/*
 * Builds Tarko2's program object. Each shared subsystem is made from its parts plus Tarko2's rules
 * or dialog. The roles are filled after that, and then the screens get Tarko2's profiles, layouts
 * and board rules.
 */
#include "apps/Tarko2/TarkoProgram.h"

#include "apps/ProgramParts.h"
#include "platform/Files.h"
#include "tarko/bout/TarkoBout.h"
#include "tarko/devices/SettingsDialog.h"
#include "tarko/links/EventRecords.h"
#include "tarko/devices/DeviceProfile.h"
#include "tarko/screens/GamePictures.h"
#include "tarko/screens/Layouts.h"
#include "tarko/screens/ScreenTexts.h"

namespace qor::tarko {

// Members initialize in declaration order (roles_, main_, then the subsystems), not in this list's
// order, so main_ exists before any *Parts call reads it.
TarkoProgram::TarkoProgram(platform::Platform& platform)
    : main_(platform, roles_),
      bout_(boutParts(main_, roles_), boutRules(main_)),
      screens_(screenParts(main_, roles_)),
      devices_(deviceParts(main_, roles_), settingsDialog()),
      links_(linkParts(main_, roles_), recordKit(linkParts(main_, roles_), main_.Games)) {
    fillRoles(roles_, main_, main_, bout_, screens_, devices_, links_);
    devices_.useProfile(deviceProfile());
    screens_.setLayoutCatalog(catalog());
    BoardRules board;
    board.resetAllAdvancesAlways = false;
    board.periodOptionsPark = false;
    board.priorityLabelsChoose = false;
    screens_.setBoardRules(board);
    screens_.setProfile(screenProfile());
    // The game button's three pictures, from the graphics folder of the program's own.
    screens_.boardBuilt = [&platform](ui::Form& form) {
        const QString folder = files::withSeparator(QString::fromStdString(platform.osInfo->programFolder()));
        loadGamePictures(form, folder + QStringLiteral("data/graphics/"));
    };
}

TarkoProgram::~TarkoProgram() { forgetWindows(main_); }

int TarkoProgram::run() {
    main_.Main();
    return 0;
}

void TarkoProgram::quit() {
    main_.QuitProgram();
    main_.end();
}

}  // namespace qor::tarko
