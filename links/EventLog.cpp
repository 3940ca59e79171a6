#include "links/EventLog.h"

#include <algorithm>

namespace qor {

namespace {
enum Caption { FlickLtOn, FlickLtOff, FlickRtOff, FlickRtOn, ScoreLeft, ScoreRight };
}  // namespace

namespace {
BoardControls captionControls() {
    return {"lblFlickLtOn", "lblFlickLtOff", "lblFlickRtOff", "lblFlickRtOn", "lblScore_Left", "lblScore_Right"};
}
}  // namespace

// The log's own counters are bound here, not through the other constructor: a member's address is
// taken only once this object's construction has begun.
EventLogBase::EventLogBase()
    : EventIndex(ownIndex_), LastEventSamples(ownLastSamples_), captions_(captionControls()) {}

EventLogBase::EventLogBase(int32_t& eventIndex, int32_t& lastEventSamples)
    : EventIndex(eventIndex), LastEventSamples(lastEventSamples), captions_(captionControls()) {}

void EventLogBase::readCaptions(LiveBoard& board, BoardRecord& r) {
    captions_.bind(board.scoreboard());
    if (!captions_.form()) return;
    r.FlickLtOn = captions_[FlickLtOn].caption();
    r.FlickLtOff = captions_[FlickLtOff].caption();
    r.FlickRtOff = captions_[FlickRtOff].caption();
    r.FlickRtOn = captions_[FlickRtOn].caption();
    r.ScoreLeft = captions_[ScoreLeft].caption();
    r.ScoreRight = captions_[ScoreRight].caption();
}

void EventLogBase::RecordEvent(int32_t timeMs, int32_t& entry) {
    if (&entry != &EventIndex) {
        // The live state, whatever the sample clock; the log itself does not move.
        captureInto(std::clamp(entry, 0, kFull), timeMs);
        return;
    }
    if (EventIndex >= kFull) return;
    const int32_t samples = captureAside(timeMs);
    int32_t at = EventIndex;
    // Nothing has moved on the box's clock since the previous event: this one replaces it.
    if (samples == LastEventSamples) at = EventIndex - 1;
    if (at < 1) at = 1;
    storeAside(at);
    EventIndex = at + 1;
    LastEventSamples = samples;
}

void EventLogBase::saveLiveState(int32_t timeMs) {
    int32_t entry = 0;
    RecordEvent(timeMs, entry);
}

void EventLogBase::start() {
    EventIndex = 1;
    LastEventSamples = -1;
}

int32_t EventLogBase::restart(int32_t timeMs) {
    const int32_t before = EventIndex;
    EventIndex = 0;
    RecordEvent(timeMs, EventIndex);
    return before;
}

void EventLogBase::returnTo(int32_t index) {
    EventIndex = std::clamp(index, 1, kFull);
}

}  // namespace qor
