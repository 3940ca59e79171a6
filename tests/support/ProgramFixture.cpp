#include "tests/support/ProgramFixture.h"

#include <QDir>

namespace qor::test {

ProgramRig::ProgramRig() {
    app();
    QDir(dir_.path()).mkpath(QStringLiteral("data/sounds"));
    QDir(dir_.path()).mkpath(QStringLiteral("data/graphics"));
    fake.osInfo.folder = dir_.path().toStdString();
    program = std::make_unique<Qor2Program>(fake.platform());
}

ProgramRig::~ProgramRig() {
    program.reset();
}

void ProgramRig::start() {
    program->main().Startup();
}

}  // namespace qor::test
