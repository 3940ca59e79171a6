#include "engine/timers/TimerService.h"

#include <algorithm>

namespace qor {

namespace {

// Serves one plain timer; true when it ran out in this service and its action is due.
bool serve(OneShotTimer& t, int32_t now) {
    if (t.Armed && !t.Started) {
        t.Deadline = now + t.Duration;
        t.Started = true;
        t.Expired = false;
    }
    if (!t.Started) return false;
    if (now > t.Deadline) {
        t.Expired = true;
        t.Armed = false;
    }
    if (!t.Expired) return false;
    t.Started = false;
    return true;
}

// A time on the clock, moved back with the clock by a rebase. One already long past stays at
// kLongAgo, so that a scoreboard left running for weeks never pushes it off the clock's range.
int32_t movedBack(int32_t t) {
    return t < TimerService::kLongAgo + TimerService::kTwoDays ? TimerService::kLongAgo : t - TimerService::kTwoDays;
}

}  // namespace

TimerService::TimerService(platform::Clock& clock, Base base) : clock_(clock), base_(base) {}

int32_t TimerService::GetMilliseconds() {
    const uint32_t t = clock_.tickCount();
    // The difference modulo 2^32, read as signed, bridges a wrap of the system tick count.
    const int32_t elapsed = int32_t(t - base_.PreviousTick);
    if (base_.ElapsedMs > kOneDay) {
        base_.ElapsedMs = -kOneDay;
        for (const Entry& e : table_) e.timer->Deadline = movedBack(e.timer->Deadline);
        if (sequence_ && sequence_->Armed) {
            sequence_->Deadline = movedBack(sequence_->Deadline);
            sequence_->ReadyDeadline = movedBack(sequence_->ReadyDeadline);
        }
        // A stamp still 0 means "never" and stays so.
        for (int32_t* stamp : stamps_)
            if (*stamp != 0) *stamp = movedBack(*stamp);
        for (const auto& moveBack : rebaseHooks_) moveBack(kTwoDays);
    }
    base_.ElapsedMs += elapsed;
    base_.PreviousTick = t;
    return base_.ElapsedMs;
}

void TimerService::addStamp(int32_t& stamp) { stamps_.push_back(&stamp); }

void TimerService::onRebase(std::function<void(int32_t)> moveBack) { rebaseHooks_.push_back(std::move(moveBack)); }

void TimerService::add(OneShotTimer& timer, Action action) { table_.push_back({&timer, std::move(action)}); }

void TimerService::setStartSequence(StartSequenceTimer& sequence, std::function<bool()> ready, Action done) {
    sequence_ = &sequence;
    sequenceReady_ = std::move(ready);
    sequenceDone_ = std::move(done);
}

void TimerService::disarmAll(int32_t now) {
    for (const Entry& e : table_) {
        e.timer->Armed = e.timer->Started = false;
        e.timer->Deadline = now;
    }
    if (sequence_) {
        sequence_->Armed = sequence_->Started = false;
        sequence_->Deadline = sequence_->ReadyDeadline = now;
    }
}

int32_t TimerService::msUntilDue(int32_t now, int32_t limit) const {
    int64_t due = limit;
    // A timer runs out in the first service after its deadline has passed.
    auto until = [&](int32_t deadline) { due = std::min<int64_t>(due, int64_t(deadline) - now + 1); };
    for (const Entry& e : table_) {
        const OneShotTimer& t = *e.timer;
        if (t.Armed && !t.Started) return 0;
        if (t.Started && t.Expired) return 0;
        if (t.Started) until(t.Deadline);
    }
    if (sequence_) {
        const StartSequenceTimer& s = *sequence_;
        if (s.Armed && !s.Started) return 0;
        if (s.Started) {
            until(s.Deadline);
            if (!s.ReadyPlayed) until(s.ReadyDeadline);
        }
    }
    return int32_t(std::clamp<int64_t>(due, 0, limit));
}

void TimerService::ServiceTimers() {
    const int32_t now = GetMilliseconds();
    // By index: an action may not add timers, but the table is read afresh for every entry.
    for (size_t i = 0; i < table_.size(); ++i) {
        if (serve(*table_[i].timer, now) && table_[i].action) table_[i].action();
    }
    if (sequence_) serveStartSequence(now);
}

// The self-start sequence: the ready action after its delay, then the done action.
void TimerService::serveStartSequence(int32_t now) {
    StartSequenceTimer& s = *sequence_;
    if (s.Armed && !s.Started) {
        s.Deadline = now + s.Duration;
        s.ReadyDeadline = now + s.ReadyDelay;
        s.Started = true;
        s.Expired = false;
    }
    if (!s.Armed && !s.Started) return;
    if (now > s.Deadline) {
        s.Expired = true;
        s.Armed = false;
    }
    if (now > s.ReadyDeadline) {
        if (!s.ReadyPlayed && sequenceReady_ && sequenceReady_()) s.ReadyPlayed = true;
    } else {
        s.ReadyPlayed = false;
    }
    if (s.Started && s.Expired) {
        s.Started = false;
        if (sequenceDone_) sequenceDone_();
    }
}

}  // namespace qor
