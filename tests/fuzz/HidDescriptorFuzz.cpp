// The box's HID report descriptor as any device could describe itself.
#include "Check.h"

#include "platform/linux/HidDescriptor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const qor::platform::InputReportLayout layout = qor::platform::parseInputReports(data, size);
    // Never more than the system passes on in one report, id byte included.
    FUZZ_CHECK(layout.length >= 0 && layout.length <= 16384 + 1);
    return 0;
}
