// A whole program object (qor2's or Tarko2's) on the fake platform, in a fresh program folder of
// its own.
#pragma once

#include "apps/Tarko2/TarkoProgram.h"
#include "apps/qor2/Qor2Program.h"
#include "platform/fake/FakePlatform.h"
#include "screens/Display.h"
#include "tests/support/RecordingBout.h"
#include "tests/support/TestApp.h"

#include <QTemporaryDir>

#include <cstdint>
#include <memory>

namespace qor::test {

template <class Program>
class ProgramRigOf {
public:
    // The program is built with the fake system tick count at `startTick`.
    explicit ProgramRigOf(uint32_t startTick = 1000);
    ~ProgramRigOf();

    // Runs the start-up up to the bout loop.
    void start();
    // From now on the bout operations only record that they were called.
    RecordingBout& recordBout();
    // The program folder (with data/, data/sounds/, data/graphics/).
    QString folder() const { return dir_.path() + QLatin1Char('/'); }

    platform::FakePlatform fake;
    // The screen the layout is chosen for: 1920 x 1080 unless a test sets it before start().
    FixedDisplay display;
    std::unique_ptr<Program> program;
    auto& m() { return program->main(); }
    ui::Form& board() { return *program->main().Windows.ScoreboardForm; }

private:
    QTemporaryDir dir_;
    std::unique_ptr<RecordingBout> recording_;
};

using ProgramRig = ProgramRigOf<Qor2Program>;
using TarkoProgramRig = ProgramRigOf<tarko::TarkoProgram>;

extern template class ProgramRigOf<Qor2Program>;
extern template class ProgramRigOf<tarko::TarkoProgram>;

}  // namespace qor::test
