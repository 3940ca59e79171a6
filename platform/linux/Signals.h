// The system's terminate and interrupt signals, turned into a call on the program's one thread.
#pragma once

#include <functional>

namespace qor::platform {

// From now on SIGTERM, SIGINT and SIGHUP no longer end the process: each is noted and waits for
// onTerminateSignal's handler. Call it first thing in main, before anything a signal could cut
// off half-done.
void catchTerminateSignals();

// Runs `handler` from the window system's event processing for every signal caught, those caught
// before this call included. Call it once, after the application object exists (it owns the
// notifier, which goes with it at exit).
void onTerminateSignal(std::function<void()> handler);

}  // namespace qor::platform
