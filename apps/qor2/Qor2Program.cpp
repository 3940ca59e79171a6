#include "apps/qor2/Qor2Program.h"

namespace qor {

Qor2Program::Qor2Program(platform::Platform& platform)
    : main_(platform), bout_(main_), screens_(main_), devices_(main_), links_(main_) {
    main_.bout = &bout_;
    main_.screens = &screens_;
    main_.devices = &devices_;
    main_.links = &links_;
}

Qor2Program::~Qor2Program() {
    // The windows go before the program state they point into.
    main_.Windows.ScoreboardForm = nullptr;
    main_.Windows.frmTimeDefaults = main_.Windows.frmSoundGamePad = main_.Windows.frmQORRemote = nullptr;
}

int Qor2Program::run() {
    main_.Main();
    return 0;
}

}  // namespace qor
