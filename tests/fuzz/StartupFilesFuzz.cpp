// The files qor2 reads at start-up, any content: the input holds them one after another, each
// ended by a 0 byte, in this order: the defaults, the status, the sounds, the two chord tables, the
// stored layout choice, the about box's password and the custom remote's file. The program starts
// on them (restoring the bout when the defaults say so), polls a little and ends.
#include "Check.h"
#include "Program.h"

using namespace qor;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::makeApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char* const kFiles[] = {"data/defaults.qor", "data/status.qor", "data/sounds/sounds.qor",
                                         "data/SRCodes.qor",  "data/RRCodes.qor", "RezDefault.qor",
                                         "data/password.qor", "data/remote.qor"};
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    fuzz::Program p;
    qsizetype at = 0;
    for (const char* name : kFiles) {
        if (at > input.size()) break;
        qsizetype end = input.indexOf('\0', at);
        if (end < 0) end = input.size();
        p.put(QString::fromLatin1(name), input.mid(at, end - at));
        at = end + 1;
    }
    QorMain& m = p.make().main();
    int turns = 0;
    p.fake.pump.onProcess = [&] {
        p.fake.clock.advance(7);
        if (++turns > 200) m.end();
    };
    m.startup();
    while (!m.ended()) m.boutLoopPass();
    p.fake.pump.onProcess = nullptr;
    return 0;
}
