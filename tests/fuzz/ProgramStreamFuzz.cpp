// A stream of box reports, keys and time through the whole program on the fake platform: the bout
// loop runs as in qor2, and every time it lets window events through, the next step of the input
// happens (samples, raw reports, lost reports, a silent or unplugged box, keys, a jump of the
// clock).
//
// One program serves every input (LongRun.h): when an input is used up the program stays where it
// is (in the bout loop, a dialog, the replay, the priority draw) until the next input takes it on.
// The inputs are thus one long stream, and a finding may need the inputs before it (the corpus
// test runs its inputs in order through one program as well). A program that quits (the quit key
// and its confirmation) gives way to a new one at the next input. The pictures are not drawn (see
// leaveOutPainting).
#include "Bytes.h"
#include "Check.h"
#include "LongRun.h"
#include "Program.h"

#include <vector>

using namespace qor;

namespace {

fuzz::LongRun* longRun = nullptr;
// The input being played while the program runs.
fuzz::Bytes* current = nullptr;

// One step of the input; an input used up waits for the next one.
void step() {
    fuzz::Program& p = longRun->program();
    while (current->empty()) {
        if (!longRun->nextInput()) {
            p.program->main().end();
            return;
        }
    }
    fuzz::Bytes& in = *current;
    platform::FakeHidBox& box = p.box;
    const uint8_t op = in.byte();
    switch (op % 8) {
    case 0: box.queueSamples(in.byte(), in.byte(), 1 + in.byte() % 64); break;
    case 1: {
        std::vector<uint8_t> report(size_t(box.reportLength));
        for (uint8_t& b : report) b = in.byte();
        box.queueReport(report);
        break;
    }
    case 2: {
        const int vk = 1 + in.byte() % 254;
        p.fake.keyboard.press(vk);
        if (op & 8) p.fake.keyboard.release(vk);
        break;
    }
    case 3: break;  // one more turn as it is
    case 4: box.queueLost(1 + in.byte() % 8); break;
    case 5:
        if (op & 8)
            box.queueTimeout();
        else
            box.queueError();
        break;
    case 6: box.queueUnplug(in.byte() * 10); break;
    case 7: p.fake.clock.advance(uint32_t(in.byte()) * (op & 8 ? 1000u : 10u)); break;
    }
}

// The program's whole run: the start-up (its waits passed at 50 ms a turn), then the bout loop
// until the program quits.
void run(fuzz::Program& p) {
    QorMain& m = p.make().main();
    p.fake.pump.onProcess = [&p] { p.fake.clock.advance(50); };
    m.startup();
    FUZZ_CHECK(m.Program.StartupDone);
    p.fake.pump.onProcess = step;
    while (!m.ended()) m.boutLoopPass();
    p.fake.pump.onProcess = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::programArguments(argc, argv);
    fuzz::makeApplication();
    fuzz::leaveOutPainting();
    longRun = &fuzz::LongRun::make(run);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    fuzz::Bytes in(data, size);
    current = &in;
    longRun->play();
    current = nullptr;
    return 0;
}
