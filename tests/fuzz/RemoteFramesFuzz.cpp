// What the custom remote's receiver gathers in one poll, any bytes: a frame is taken only when it
// is well formed, and its button gives a key of the keyboard, nothing, or one assignable button.
#include "Check.h"

#include "devices/RemoteFrames.h"

#include <cctype>
#include <string>

using namespace qor::devices;

namespace {

bool hexDigits(const std::string& s, bool upperOnly) {
    if (s.size() != 2) return false;
    for (char c : s) {
        const bool digit = c >= '0' && c <= '9';
        const bool upper = c >= 'A' && c <= 'F';
        const bool lower = c >= 'a' && c <= 'f';
        if (!(digit || upper || (lower && !upperOnly))) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string gathered(reinterpret_cast<const char*>(data), size);
    const std::optional<RemoteFrame> frame = decodeRemoteFrame(gathered);
    if (!frame) return 0;
    FUZZ_CHECK(hexDigits(frame->id, false));
    FUZZ_CHECK(hexDigits(frame->code, true));
    for (bool active : {false, true}) {
        int assignable = -1;
        const int key = remoteButtonKey(frame->code, RemoteKeyState{active}, assignable);
        FUZZ_CHECK(key >= 0 && key <= 255);
        FUZZ_CHECK(assignable == 0 || (assignable >= 15 && assignable <= 23));
        FUZZ_CHECK(assignable == 0 || key == 0);
    }
    return 0;
}
