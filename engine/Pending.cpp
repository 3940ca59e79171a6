// Operations of the scoring engine that are still to be built. Each moves to its own file when
// it is built.
#include "engine/QorMain.h"

namespace qor {

// Sample analysis, touch registration, flick indicators and the light reset.
void QorMain::AnalyseSamples() {}
void QorMain::ShowFlickIndicator(int, int32_t, int32_t) {}
void QorMain::ResetLights() {}
void QorMain::resetTouchTiming() {}

}  // namespace qor
