// Operations of the scoring engine that are still to be built. Each moves to its own file when
// it is built.
#include "engine/QorMain.h"

namespace qor {

// Sample analysis, touch registration, flick indicators and the light reset.
void QorMain::AnalyseSamples() {}
void QorMain::ShowFlickIndicator(int, int32_t, int32_t) {}
void QorMain::ResetLights() {}
void QorMain::resetTouchTiming() {}

// The scoring box. Without a box the polling turn waits about a millisecond for window events.
void QorMain::PollInterface() {
    plat.pump->waitEvents(1);
}
void QorMain::CloseHidDevice() {}

// Timing parameters and the defaults file.
void QorMain::ResetToFIETiming() {}
void QorMain::SaveWeaponTimingDefaults() {}
void QorMain::SaveProgramParameterDefaults() {}
void QorMain::SaveStartUpDefaults() {}
void QorMain::WriteDefaultsFile() {}
void QorMain::ReadDefaultsFile() {}
void QorMain::ApplyTimingParameters() {}
void QorMain::CheckTimingStandard() {}

}  // namespace qor
