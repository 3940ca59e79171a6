// Box reports of any content through the scoring engine: the sample bytes of both fencers, in
// reports of any length, with the weapon and the automatic modes chosen by the input, analysed as
// the scoring tick analyses them while the engine's timers run. One program serves every input,
// as one program serves a whole competition day.
#include "Bytes.h"
#include "Check.h"
#include "Program.h"

#include <memory>
#include <vector>

using namespace qor;

namespace {

fuzz::Program* program = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::programArguments(argc, argv);
    fuzz::makeApplication();
    program = new fuzz::Program;
    program->make().main().startup();
    program->program->main().box().setPresent(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Bytes in(data, size);
    fuzz::Program& p = *program;
    QorMain& m = p.program->main();
    const uint8_t setup = in.byte();
    m.Bout.Weapon = setup % 3;
    m.Modes.AutoWeapon = setup & 4;
    m.Modes.SelfStart = setup & 8;
    m.Modes.AutoEpee = setup & 16;
    m.Clock.ClockHalted = setup & 32;
    std::vector<uint8_t> left, right;
    while (!in.empty()) {
        // One report: its sample count, then its pairs.
        const int count = 1 + in.byte() % 32;
        left.clear();
        right.clear();
        for (int i = 0; i < count; ++i) {
            left.push_back(in.byte());
            right.push_back(in.byte());
        }
        m.box().putSamples(left.data(), right.data(), count);
        m.AnalyseSamples();
        p.fake.clock.advance(uint32_t(count + 1) / 2);
        m.ServiceTimers();
        FUZZ_CHECK(!m.ended());
    }
    return 0;
}
