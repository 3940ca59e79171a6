// The sample clock of qor2: its wrap, with every stamp the engine keeps on it.
#include "engine/QorMain.h"

namespace qor {

void QorMain::wrapSampleClock() {
    // Every stamp taken on the sample clock moves back with it, so that the differences across
    // the wrap stay right: the running bout clock's start (in milliseconds, half the samples),
    // the touch stamps still in use and the start of an open blade contact.
    while (TimeBase.SampleClock > kSampleClockLimit) {
        const int32_t by = int32_t(kSampleClockWrap);
        if (!Clock.ClockHalted) Clock.ClockStartStamp -= by / 2;
        if (Touch.FirstTouchSample != 0) Touch.FirstTouchSample -= by;
        if (Touch.SecondTouchSample != 0) Touch.SecondTouchSample -= by;
        if (Touch.Signal.WhipWindowOpen) Touch.BladeContactStart -= by;
        TimeBase.SampleClock -= uint32_t(kSampleClockWrap);
    }
}

}  // namespace qor
