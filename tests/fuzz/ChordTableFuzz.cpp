// A chord-code table file of any content: loaded from disk as the program loads it, then every
// chord it names looked up.
#include "Check.h"
#include "Scratch.h"

#include "engine/input/ChordTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qor::ChordTable table;
    table.load(qor::fuzz::putFile(QStringLiteral("SRCodes.qor"), data, size));
    for (int row = 0; row < qor::ChordTable::kRows; ++row) {
        const int result = table.lookup(table.chordKey(row));
        FUZZ_CHECK(result >= -32768 && result <= 32767);
    }
    const int16_t keys[] = {16, 65};
    const int result = table.lookup(qor::chordText(keys, 2));
    FUZZ_CHECK(result >= -32768 && result <= 32767);
    return 0;
}
