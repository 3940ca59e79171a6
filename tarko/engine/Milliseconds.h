// Tarko2's millisecond clock: the system tick count shifted into -1073741824 .. 1073741824, so
// that a duration of up to 1073741823 ms added to it never overflows.
#pragma once

#include <cstdint>

namespace qor::tarko {

constexpr int32_t tickToMilliseconds(uint32_t tick) {
    return tick < 0x80000000u ? int32_t(int64_t(tick) - 1073741823LL) : int32_t(int64_t(tick) - 3221225472LL);
}

// The mapping jumps back by about 2^31 ms where the tick count passes 2^31 and where it wraps, so
// the program's clock takes its first value from it and then runs on by the differences of the
// tick count (the shared timer service), which bridge both points: no wait, deadline or debounce
// stalls there.

}  // namespace qor::tarko
