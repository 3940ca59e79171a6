// The program object of Tarko2: its engine (the three games) and the subsystems it shares with
// qor2, each built with Tarko2's rules, wired together. Tarko2 has no network: nothing plays the
// network's roles, so packets and video-replay messages go nowhere.
#pragma once

#include "bout/BoutControl.h"
#include "devices/Peripherals.h"
#include "links/Links.h"
#include "screens/Screens.h"
#include "tarko/engine/TarkoMain.h"

namespace qor::tarko {

class TarkoProgram {
public:
    explicit TarkoProgram(platform::Platform& platform);
    ~TarkoProgram();
    TarkoProgram(const TarkoProgram&) = delete;
    TarkoProgram& operator=(const TarkoProgram&) = delete;

    // Runs the program until it quits; the exit code of the process.
    int run();
    // Quits as the Quit button does; when a running clock refuses the quit, the program ends all
    // the same (scripts and tests that are over).
    void quit();

    TarkoMain& main() { return main_; }
    BoutControl& bout() { return bout_; }
    Screens& screens() { return screens_; }
    Peripherals& devices() { return devices_; }
    Links& links() { return links_; }
    // Who plays which role; tests put recorders into it.
    Roles& roles() { return roles_; }

private:
    Roles roles_;
    TarkoMain main_;
    BoutControl bout_;
    Screens screens_;
    Peripherals devices_;
    Links links_;
};

}  // namespace qor::tarko
