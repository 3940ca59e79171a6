// The system's terminate and interrupt signals, turned into a call on the program's one thread.
#pragma once

#include <functional>

namespace qor::platform {

// From now on SIGTERM, SIGINT and SIGHUP run `handler` from the window system's event processing
// instead of ending the process at once. Call it once, after the application object exists.
void onTerminateSignal(std::function<void()> handler);

}  // namespace qor::platform
