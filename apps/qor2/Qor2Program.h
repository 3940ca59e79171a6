// The program object of qor2: the engine's state and every subsystem, wired together.
//
// Each subsystem is built with the parts of the program state it uses and the table of roles;
// the table says who plays which role. A new subsystem object is a member here, built from its
// own parts (see the *Parts functions), and takes over its roles in the constructor.
#pragma once

#include "bout/BoutControl.h"
#include "devices/Peripherals.h"
#include "engine/QorMain.h"
#include "links/Links.h"
#include "links/NetLinks.h"
#include "screens/Screens.h"

namespace qor {

class Qor2Program {
public:
    explicit Qor2Program(platform::Platform& platform);
    ~Qor2Program();
    Qor2Program(const Qor2Program&) = delete;
    Qor2Program& operator=(const Qor2Program&) = delete;

    // Runs the program until it quits; the exit code of the process.
    int run();
    // Quits as the Quit button does; when a running clock refuses the quit, the program ends all
    // the same (scripts and tests that are over).
    void quit();

    QorMain& main() { return main_; }
    BoutControl& bout() { return bout_; }
    Screens& screens() { return screens_; }
    Peripherals& devices() { return devices_; }
    Links& links() { return links_; }
    NetLinks& network() { return net_; }
    // Who plays which role; tests put recorders into it.
    Roles& roles() { return roles_; }

private:
    NetParts netParts();

    platform::Platform& plat_;
    Roles roles_;
    QorMain main_;
    BoutControl bout_;
    Screens screens_;
    Peripherals devices_;
    Links links_;
    NetLinks net_;
};

}  // namespace qor
