// The event log: a copy of everything the scoreboard shows, taken after every visible change, for
// the instant replay and the CSV export of a bout.
//
// One fixed table of 10,001 records. Entry 0 holds the live state while a replay shows older
// records (and once at start-up); entries 1 to 9,999 hold the events of the bout in order; entry
// 10,000 is never written. Changes made within one step of the box's sample clock leave one
// record, the last and fullest: two consecutive events never share a sample-clock value.
//
// Each program logs its own record: the fields every scoreboard shows (BoardRecord, which is the
// whole of Tarko2's record) and, for qor2, the sabre faults and the non-combativity time
// (EventRecord). The log's rules are the same for both (EventLogBase); the table is of the
// program's record (BasicEventLog).
#pragma once

#include "links/BoardControls.h"
#include "platform/Forms.h"

#include <QPixmap>
#include <QString>

#include <cstdint>
#include <vector>

namespace qor {

// What every program's record holds: one snapshot of the scoreboard. The texts are copies of the
// captions shown; a record never refers to a control.
struct BoardRecord {
    bool ClockHalted = true;
    int32_t TimeMs = 0;       // the caller's millisecond time of the change
    int32_t Samples = 0;      // the box's sample clock at recording, two per millisecond
    bool LeftValid = false;
    bool LeftOffTarget = false;
    bool RightOffTarget = false;
    bool RightValid = false;
    bool LeftBlocking = false;
    bool RightBlocking = false;
    QString FlickLtOn;        // the four millisecond indicators' captions ("" when dark)
    QString FlickLtOff;
    QString FlickRtOff;
    QString FlickRtOn;
    bool DisarmedShown = false;  // "Scoring Disarmed" is showing
    QString ScoreLeft;        // the score labels' captions, as shown
    QString ScoreRight;
    int32_t CardLeft = 0;     // 0 none, 1 yellow, 2 red
    int32_t CardRight = 0;
    bool PriorityRight = false;
    bool PriorityLeft = false;
    int32_t RemainingMs = 0;
    int32_t Weapon = 0;       // the weapon (qor2: 0 foil, 1 epee, 2 sabre) or the game (Tarko2: 4, 5, 6)
};

// qor2's record: the scoreboard and the sabre faults and non-combativity it shows besides.
struct EventRecord : BoardRecord {
    bool LeftFault = false;   // sabre blade-contact faults
    bool RightFault = false;
    int32_t NonCombatMs = 0;  // fencing time since the last touch or time reset
    int16_t NonCombatState = 0;  // the non-combativity bar: 0 grey, 1 yellow, 2 red
};

// The light pictures the scoreboard is painted with.
enum class LightPicture { TchLt, TchRt, NoTchLt, NoTchRt, OffTgt, NoOffTgt, FlickOnTgt, FlickOffTgt, NoFlick };

// The scoreboard a record is read from and painted onto.
class LiveBoard {
public:
    virtual ~LiveBoard() = default;
    // The active scoreboard layout; null before one is chosen.
    virtual ui::Form* scoreboard() = 0;
    // The light pictures, for the display.
    virtual const QPixmap& picture(LightPicture which) = 0;
};

// The running bout as a program's record holds it.
template <class Record>
class LiveRecord : public LiveBoard {
public:
    // Fills every field of the record from the bout state except TimeMs and the six captions.
    virtual void readBout(Record& record) = 0;
};

// What qor2's event log and its display read of the running program: besides its record (the
// clock, the sample clock, the lights, the disarmed label, cards, priority, weapon and the
// non-combativity time and state), what decides the non-combativity bar.
class LiveBout : public LiveRecord<EventRecord> {
public:
    virtual bool teamMode() = 0;
    virtual int numPeriods() = 0;
    virtual int nonCombatWidth() = 0;
};

// The log's rules, whatever its record.
class EventLogBase {
public:
    static constexpr int32_t kEntries = 10001;
    // EventIndex never goes beyond this: the log is full and further events are dropped.
    static constexpr int32_t kFull = 10000;

    EventLogBase(const EventLogBase&) = delete;
    EventLogBase& operator=(const EventLogBase&) = delete;
    virtual ~EventLogBase() = default;

    // The next free entry (1 at start-up, at most 10,000); the last event is EventIndex - 1.
    int32_t& EventIndex;
    // The sample clock of the latest event written; -1 at start-up.
    int32_t& LastEventSamples;

    // Records the live state. Passed EventIndex itself, it logs an event: a record at the same
    // sample clock as the previous event replaces it, and a full log drops it. Passed any other
    // variable (holding 0), it saves the live state into that entry, whatever the sample clock,
    // and leaves EventIndex and LastEventSamples alone.
    void RecordEvent(int32_t timeMs, int32_t& entry);
    // The same, by intent.
    void recordEvent(int32_t timeMs) { RecordEvent(timeMs, EventIndex); }
    void saveLiveState(int32_t timeMs);

    // The start state of the initialisation: an empty log.
    void start();
    // Reset All and the reset of a team match: the log restarts with the reset state as event 1.
    // Returns the index in force before, which the undo of the reset gives back.
    int32_t restart(int32_t timeMs);
    // The undo of a reset: the log of the bout before it is in force again up to `index`.
    void returnTo(int32_t index);

    // The number of events in the log.
    int32_t events() const { return EventIndex - 1; }
    // What every record holds of an entry (entries outside 0 .. 10,000 read as entry 0).
    virtual const BoardRecord& boardEntry(int32_t index) const = 0;

protected:
    // A log that keeps its own EventIndex and LastEventSamples.
    EventLogBase();
    // A log whose EventIndex and LastEventSamples are the program's own variables: the bout's
    // resets, its snapshot and its undo set EventIndex directly, and the log follows.
    EventLogBase(int32_t& eventIndex, int32_t& lastEventSamples);

    // The live state into entry `index` of the table.
    virtual void captureInto(int32_t index, int32_t timeMs) = 0;
    // The live state into the record kept aside; gives its sample clock.
    virtual int32_t captureAside(int32_t timeMs) = 0;
    // The record kept aside into entry `index`.
    virtual void storeAside(int32_t index) = 0;
    // The six captions every record copies from the scoreboard.
    void readCaptions(LiveBoard& board, BoardRecord& record);
    static int32_t tableIndex(int32_t index) { return index < 0 || index >= kEntries ? 0 : index; }

private:
    int32_t ownIndex_ = 1;
    int32_t ownLastSamples_ = -1;
    BoardControls captions_;
};

// The log of a program's record.
template <class Record>
class BasicEventLog : public EventLogBase {
public:
    explicit BasicEventLog(LiveRecord<Record>& bout) : bout_(bout), table_(size_t(kEntries)) {}
    BasicEventLog(LiveRecord<Record>& bout, int32_t& eventIndex, int32_t& lastEventSamples)
        : EventLogBase(eventIndex, lastEventSamples), bout_(bout), table_(size_t(kEntries)) {}

    // An entry of the table (entries outside 0 .. 10,000 read as entry 0).
    const Record& entry(int32_t index) const { return table_[size_t(tableIndex(index))]; }
    const BoardRecord& boardEntry(int32_t index) const override { return entry(index); }

private:
    void capture(Record& r, int32_t timeMs) {
        bout_.readBout(r);
        r.TimeMs = timeMs;
        readCaptions(bout_, r);
    }
    void captureInto(int32_t index, int32_t timeMs) override { capture(table_[size_t(index)], timeMs); }
    int32_t captureAside(int32_t timeMs) override {
        aside_ = Record{};
        capture(aside_, timeMs);
        return aside_.Samples;
    }
    void storeAside(int32_t index) override { table_[size_t(index)] = std::move(aside_); }

    LiveRecord<Record>& bout_;
    std::vector<Record> table_;
    Record aside_;
};

// qor2's event log.
using EventLog = BasicEventLog<EventRecord>;

}  // namespace qor
