#include "tests/support/ProgramFixture.h"

#include <QDir>

namespace qor::test {

ProgramRig::ProgramRig() {
    app();
    QDir(dir_.path()).mkpath(QStringLiteral("data/sounds"));
    QDir(dir_.path()).mkpath(QStringLiteral("data/graphics"));
    fake.osInfo.folder = dir_.path().toStdString();
    program = std::make_unique<Qor2Program>(fake.platform());
    // The layout is chosen for the rig's screen, and a stored choice lives in the rig's folder.
    program->screens().setDisplay(display);
    program->screens().setStoredChoicePath(dir_.filePath(QStringLiteral("RezDefault.qor")));
}

ProgramRig::~ProgramRig() {
    program.reset();
    recording_.reset();
}

RecordingBout& ProgramRig::recordBout() {
    recording_ = std::make_unique<RecordingBout>(program->main());
    RecordingBout* r = recording_.get();
    Roles& roles = program->roles();
    roles.input = r;
    roles.clock = r;
    roles.scores = r;
    roles.periods = r;
    roles.boutState = r;
    roles.boutDialogs = r;
    return *recording_;
}

void ProgramRig::start() { program->main().startup(); }

}  // namespace qor::test
