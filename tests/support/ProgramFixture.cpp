/*
 * Builds one program object on the fake platform in its own temporary folder and runs its start-up
 * on request; recordBout() can swap six of its bout roles for a recorder. Only the two program
 * types instantiated at the end can be used.
 */
#include "tests/support/ProgramFixture.h"

#include <QDir>

namespace qor::test {

template <class Program>
ProgramRigOf<Program>::ProgramRigOf(uint32_t startTick) {
    // The application object must exist before the program builds any widget.
    app();
    QDir(dir_.path()).mkpath(QStringLiteral("data/sounds"));
    QDir(dir_.path()).mkpath(QStringLiteral("data/graphics"));
    fake.osInfo.folder = dir_.path().toStdString();
    fake.clock.set(startTick);
    program = std::make_unique<Program>(fake.platform());
    // The layout is chosen for the rig's screen, and a stored choice lives in the rig's folder.
    program->screens().setDisplay(display);
    program->screens().setStoredChoicePath(dir_.filePath(QStringLiteral("RezDefault.qor")));
}

template <class Program>
ProgramRigOf<Program>::~ProgramRigOf() {
    // The roles point at the recorder, and the recorder holds the program's core, so the program
    // goes first; declaration order alone would destroy `recording_` first.
    program.reset();
    recording_.reset();
}

template <class Program>
RecordingBout& ProgramRigOf<Program>::recordBout() {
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

template <class Program>
void ProgramRigOf<Program>::start() {
    program->main().startup();
}

// The header declares these two as extern, so every other file links against these copies.
template class ProgramRigOf<Qor2Program>;
template class ProgramRigOf<tarko::TarkoProgram>;

}  // namespace qor::test
