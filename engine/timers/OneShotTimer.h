// The records of the one-shot timers that the timer service serves.
#pragma once

#include <cstdint>

namespace qor {

// A software one-shot timer, served once per scoring tick.
struct OneShotTimer {
    bool Expired = false;  // ran out; cleared when it starts again
    int32_t Duration = 0;  // ms
    bool Armed = false;    // wanted to run; cleared when it runs out
    bool Started = false;  // deadline fixed, running
    int32_t Deadline = 0;  // ms on the GetMilliseconds clock

    // Wanted to run: the next service starts it. Restarting a running timer also clears Started.
    void arm() { Armed = true; }
    void restart() {
        Armed = true;
        Started = false;
    }
    // Runs out at the next service, whatever its deadline.
    void force() {
        Started = true;
        Expired = true;
        Armed = false;
    }
    void stop() {
        Armed = false;
        Started = false;
    }
};

// The self-start sequence: the "Ready" sound after ReadyDelay, then an injected Enter.
struct StartSequenceTimer {
    bool Expired = false;
    int32_t Duration = 0;
    int32_t ReadyDelay = 0;
    bool Armed = false;
    bool Started = false;
    int32_t Deadline = 0;
    int32_t ReadyDeadline = 0;
    bool ReadyPlayed = false;

    void arm() { Armed = true; }
};

}  // namespace qor
