// The program's millisecond clock and its one-shot timers.
//
// GetMilliseconds sums the differences of the system tick count; once it passes one day it is
// set back by two days, and with it every time stamp registered with it (but those still 0). The one-shot timers are
// a table: each owner registers its timer with the action to carry out when it runs out, and
// ServiceTimers, once per scoring tick, serves them in the order they were registered, then the
// self-start sequence. Nothing here knows the program it serves.
#pragma once

#include "engine/timers/OneShotTimer.h"
#include "platform/Platform.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace qor {

// The millisecond clock as the services that keep time stamps on it see it.
class MilliClock {
public:
    virtual ~MilliClock() = default;
    // The clock's value in milliseconds; only differences and deadlines are compared with it.
    virtual int32_t GetMilliseconds() = 0;
    // The stamp moves back with the clock at every daily rebase, unless it is 0 ("never"). It
    // must outlive the clock.
    virtual void addStamp(int32_t& stamp) = 0;
};

class TimerService : public MilliClock {
public:
    using Action = std::function<void()>;

    // The clock's state: the tick count of the previous reading and the value, kept by the owner
    // (both 0 before the first reading).
    struct Base {
        uint32_t& PreviousTick;
        int32_t& ElapsedMs;
    };

    TimerService(platform::Clock& clock, Base base);
    TimerService(const TimerService&) = delete;
    TimerService& operator=(const TimerService&) = delete;

    int32_t GetMilliseconds() override;
    void addStamp(int32_t& stamp) override;
    // Stamps that move only in some states: `moveBack` is given the amount to subtract.
    void onRebase(std::function<void(int32_t amount)> moveBack);

    // Adds a timer to the end of the table; `action` runs in the service in which it runs out.
    // Its deadline moves with every rebase, also after it has run out (the time since a timer
    // ran out stays measurable).
    void add(OneShotTimer& timer, Action action);
    // The start sequence, served after the table: `ready` once its ready delay has passed (it
    // returns true when it acted, and is then not asked again in this sequence), `done` when the
    // sequence runs out. Its deadlines move with a rebase while it is armed.
    void setStartSequence(StartSequenceTimer& sequence, std::function<bool()> ready, Action done);
    // Every timer and the start sequence idle (Armed and Started cleared), every deadline `now`;
    // Expired flags and durations are left as they are.
    void disarmAll(int32_t now);

    // Reads the clock once and serves every timer, then the start sequence.
    void ServiceTimers();
    // Milliseconds from `now` until a service would change anything: 0 when a timer waits to be
    // started or forced to run out, the time to the nearest deadline of a running one, or
    // `limit` when nothing runs.
    int32_t msUntilDue(int32_t now, int32_t limit) const;

    static constexpr int32_t kOneDay = 86400000;
    static constexpr int32_t kTwoDays = 172800000;
    // The earliest time a rebase moves a deadline or stamp to: one moved back further would stay
    // there, long past for every reading of the clock (which never goes below minus one day).
    static constexpr int32_t kLongAgo = -2 * kTwoDays;

private:
    struct Entry {
        OneShotTimer* timer;
        Action action;
    };
    void serveStartSequence(int32_t now);

    platform::Clock& clock_;
    Base base_;
    std::vector<Entry> table_;
    std::vector<int32_t*> stamps_;
    std::vector<std::function<void(int32_t)>> rebaseHooks_;
    StartSequenceTimer* sequence_ = nullptr;
    std::function<bool()> sequenceReady_;
    Action sequenceDone_;
};

}  // namespace qor
