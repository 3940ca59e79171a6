#include "links/EventLog.h"

#include <algorithm>

namespace qor {

namespace {
enum Caption { FlickLtOn, FlickLtOff, FlickRtOff, FlickRtOn, ScoreLeft, ScoreRight };
constexpr std::array<const char*, 6> kCaptions = {"lblFlickLtOn",  "lblFlickLtOff", "lblFlickRtOff",
                                                  "lblFlickRtOn",  "lblScore_Left", "lblScore_Right"};
}  // namespace

EventLog::EventLog(LiveBout& bout) : EventLog(bout, ownIndex_, ownLastSamples_) {}

EventLog::EventLog(LiveBout& bout, int32_t& eventIndex, int32_t& lastEventSamples)
    : EventIndex(eventIndex),
      LastEventSamples(lastEventSamples),
      bout_(bout),
      table_(size_t(kEntries)),
      captions_(kCaptions) {}

void EventLog::capture(EventRecord& r, int32_t timeMs) {
    bout_.readBout(r);
    r.TimeMs = timeMs;
    captions_.bind(bout_.scoreboard());
    if (!captions_.form()) return;
    r.FlickLtOn = captions_[FlickLtOn].caption();
    r.FlickLtOff = captions_[FlickLtOff].caption();
    r.FlickRtOff = captions_[FlickRtOff].caption();
    r.FlickRtOn = captions_[FlickRtOn].caption();
    r.ScoreLeft = captions_[ScoreLeft].caption();
    r.ScoreRight = captions_[ScoreRight].caption();
}

void EventLog::RecordEvent(int32_t timeMs, int32_t& entry) {
    if (&entry != &EventIndex) {
        // The live state, whatever the sample clock; the log itself does not move.
        const int32_t at = std::clamp(entry, 0, kFull);
        capture(table_[size_t(at)], timeMs);
        return;
    }
    if (EventIndex >= kFull) return;
    EventRecord record;
    capture(record, timeMs);
    int32_t at = EventIndex;
    // Nothing has moved on the box's clock since the previous event: this one replaces it.
    if (record.Samples == LastEventSamples) at = EventIndex - 1;
    if (at < 1) at = 1;
    table_[size_t(at)] = std::move(record);
    EventIndex = at + 1;
    LastEventSamples = table_[size_t(at)].Samples;
}

void EventLog::saveLiveState(int32_t timeMs) {
    int32_t entry = 0;
    RecordEvent(timeMs, entry);
}

void EventLog::start() {
    EventIndex = 1;
    LastEventSamples = -1;
}

int32_t EventLog::restart(int32_t timeMs) {
    const int32_t before = EventIndex;
    EventIndex = 0;
    RecordEvent(timeMs, EventIndex);
    return before;
}

void EventLog::returnTo(int32_t index) {
    EventIndex = std::clamp(index, 1, kFull);
}

const EventRecord& EventLog::entry(int32_t index) const {
    if (index < 0 || index >= kEntries) index = 0;
    return table_[size_t(index)];
}

}  // namespace qor
