// A stream of box reports, keys and time through the whole program on the fake platform: the bout
// loop runs as in qor2, and every time it lets window events through, the next step of the input
// happens (samples, raw reports, lost reports, a silent or unplugged box, keys, a jump of the
// clock). When the input is used up the program ends, as a script's end does.
#include "Bytes.h"
#include "Check.h"
#include "Program.h"

#include <vector>

using namespace qor;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::makeApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    fuzz::Bytes in(data, size);
    fuzz::Program p;
    p.make();
    QorMain& m = p.program->main();
    m.startup();
    if (m.ended()) return 0;
    platform::FakeHidBox& box = p.box;

    int steps = 0;
    p.fake.pump.onProcess = [&] {
        // Nested loops (a dialog, the quit's goodbye) keep taking steps; the end ends them all.
        if (in.empty() || ++steps > 4096) {
            m.end();
            return;
        }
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
    };
    while (!m.ended()) m.boutLoopPass();
    p.fake.pump.onProcess = nullptr;
    return 0;
}
