// Operations of the scoring engine that are still to be built. Each moves to its own file when
// it is built.
#include "engine/QorMain.h"

namespace qor {

// Automatic weapon detection and the self-start gestures: the steps that the sample analysis
// calls for every sample.
void QorMain::selfStartCrossedBlades() {}
void QorMain::selfStartAcknowledge() {}
void QorMain::detectWeapon() {}
void QorMain::resetGestureLatches(int32_t, int32_t, int32_t, int32_t) {}
void QorMain::heldContactGestures(int32_t, int32_t, int32_t, int32_t) {}
void QorMain::tapGestures() {}
void QorMain::selfStartFollowUps() {}
void QorMain::holdGestures() {}

}  // namespace qor
