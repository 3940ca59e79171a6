// Operations of the scoring engine that are still to be built. Each moves to its own file when
// it is built.
#include "engine/QorMain.h"

namespace qor {}  // namespace qor
