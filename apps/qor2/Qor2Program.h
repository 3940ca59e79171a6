// The program object of qor2: the engine's state and every subsystem, wired together.
#pragma once

#include "bout/BoutControl.h"
#include "devices/Peripherals.h"
#include "engine/QorMain.h"
#include "links/Links.h"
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

    QorMain& main() { return main_; }
    BoutControl& bout() { return bout_; }
    Screens& screens() { return screens_; }
    Peripherals& devices() { return devices_; }
    Links& links() { return links_; }

private:
    QorMain main_;
    BoutControl bout_;
    Screens screens_;
    Peripherals devices_;
    Links links_;
};

}  // namespace qor
