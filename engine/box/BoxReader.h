// The USB scoring box reader: search and open, one report per poll, the sequence and
// lost-report accounting, the watchdog, the reopen throttle, the simulated sample clock of
// "Interface Disabled" and the poll statistics. It hands out the samples of the latest report as
// a batch and tells its owner what to show and to count through hooks; it paints nothing.
#pragma once

#include "engine/timers/TimerService.h"
#include "platform/Platform.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace qor {

// What the box's state shows as.
enum class BoxStatus {
    Present,      // found and opened
    Absent,       // not found, dropped by a failed read or by the watchdog
    LostReports,  // dropped after lost reports and not back yet
    Disabled,     // "Interface Disabled"
};

// The samples of one report: two per millisecond, one byte per fencer.
struct SampleBatch {
    int SamplesPerReport = 0;
    std::vector<uint8_t> LeftSamples;
    std::vector<uint8_t> RightSamples;
};

// The reader's accounting, as the about box and the tests read it.
struct BoxState {
    bool BoxPresent = false;
    int PreviousSeq = 256;
    int PacketSeq = 0;
    int BuffersRequested = 128;
    int32_t LostReportEvents = 0;
    int32_t LostReports = 0;
    int32_t FailedPolls = 0;
    int32_t ShortReports = 0;  // reads that returned fewer bytes than a report; skipped
    int32_t ReportWait = 1280;
    int32_t LastPollTime = 0;
    int32_t ReportWindowStart = 0;
    int InputReportByteLength = 0;
    int PacketStatus = 0;  // byte 2 of the latest report, kept and not used
    int32_t HidBuffersGranted = 0;
    // The mean poll period of the last whole window of 600 polls, in 1/PollTimeUnitsPerMs of a
    // millisecond, truncated: 100 (hundredths) or 1 (whole milliseconds).
    int32_t AveragePollTime = 0;
    int32_t PollTimeUnitsPerMs = 100;
    int ReportWindowCount = 0;
    bool ReportWindowShade = false;
    int32_t LastSearchTime = 0;  // the last search for the box, and whether it failed
    bool LastSearchFailed = false;
};

class BoxReader {
public:
    // What the owner is told and asked; every hook may be left empty.
    struct Hooks {
        // The state to show, at every change the reader notices (it may repeat a state).
        std::function<void(BoxStatus)> status;
        // A gap in the sequence counts as a lost-report event (which drops the box) only while
        // this says so; without it, always.
        std::function<bool()> countsLostReports;
        // Samples that passed without being analysed: those of lost reports, and two a
        // millisecond while the interface is disabled.
        std::function<void(int64_t samples)> samplesElapsed;
        // The box was opened and its queue flushed; and the first poll that found no box.
        std::function<void()> opened;
        std::function<void()> missing;
        // A new average poll period (in the reader's unit); the shade flips every time.
        std::function<void(int32_t average, bool shade)> pollAverage;
        // A poll counts into the window of the average poll period only while this says so; a
        // poll while it says no starts the window anew. Without it, every poll counts.
        std::function<bool()> measuresPolls;
        // How long a poll that no box paced may wait for window events before the loop turns
        // again, in milliseconds (at least 1); without it, 1. The wait never runs past the next
        // search for the box.
        std::function<int32_t(int32_t now)> idleWait;
    };

    // The box's reports are read from `box`; the times are on `clock`, with which the reader
    // registers its stamps. Without a box a poll waits on `pump` for window events, a
    // millisecond or as long as the idleWait hook allows.
    BoxReader(platform::HidBox& box, MilliClock& clock, platform::Pump& pump, Hooks hooks = {});
    BoxReader(const BoxReader&) = delete;
    BoxReader& operator=(const BoxReader&) = delete;

    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    // The unit of the average poll period: 100 hundredths (the start value) or 1 whole
    // millisecond a millisecond.
    void setPollTimeUnitsPerMs(int32_t units) { s_.PollTimeUnitsPerMs = units; }

    // One poll of the interface: at most one report of the box (waiting for it up to
    // ReportWait ms), the lost-report accounting and the watchdog. True when a report was read
    // and unpacked into the batch.
    bool PollInterface();
    // Searches and opens the box when it is absent (a failed search is repeated at most every
    // 500 ms); reads one report when it is (then) open. The result of the read, if there was one.
    std::optional<platform::HidBox::Read> PollHidBox(int32_t now);
    bool OpenScoringBox();
    // Reads one report with the bounded wait and unpacks it, or drops the box.
    platform::HidBox::Read ReadHidReport();
    // Fills PreviousSeq, PacketSeq and the batch from one whole report; returns its id, or -1
    // (and changes nothing) for a report shorter than the report length.
    int UnpackHidReport(const std::vector<uint8_t>& report);
    void CloseHidDevice();
    // Counts one poll into the 600-poll window of the average poll period.
    void AverageReportInterval(int32_t now);

    // "Interface Disabled" ticked or unticked. Unticked, the box counts as absent until the next
    // poll finds it.
    void setDisabled(bool disabled);
    bool disabled() const { return disabled_; }
    // The start state: the buffers asked for and no sequence seen yet.
    void resetSequence();
    // No box yet: absent, the read wait at its start value, nothing counted.
    void restart();
    // The sequence byte of the latest report, before any report is read: 0, or 256 so that the
    // first report counts no lost reports.
    void setPacketSeq(int seq) { s_.PacketSeq = seq; }

    const BoxState& state() const { return s_; }
    // The counters the about box clears and acknowledges (its label clicks and "Done").
    BoxState& counters() { return s_; }
    bool present() const { return s_.BoxPresent; }
    // The samples of the latest report.
    const SampleBatch& batch() const { return batch_; }
    // The report as read, id byte first.
    const std::vector<uint8_t>& report() const { return report_; }

    // Puts a batch in place as a report would: the batch under analysis put back after a nested
    // wait that kept polling, and samples from elsewhere (tests, benchmarks).
    void putBatch(const SampleBatch& batch) { batch_ = batch; }
    void putSamples(const uint8_t* left, const uint8_t* right, int count) {
        batch_.SamplesPerReport = count;
        batch_.LeftSamples.assign(left, left + count);
        batch_.RightSamples.assign(right, right + count);
    }
    // Marks the box present or absent without searching or reading (tests).
    void setPresent(bool present) { s_.BoxPresent = present; }

private:
    // Sample pairs in one report of the open box.
    int samplesPerReport() const;
    // Waits for window events in a poll that no box paced.
    void waitIdle(int32_t now);
    void show(BoxStatus status) {
        if (hooks_.status) hooks_.status(status);
    }

    platform::HidBox& box_;
    MilliClock& clock_;
    platform::Pump& pump_;
    Hooks hooks_;
    BoxState s_;
    SampleBatch batch_;
    std::vector<uint8_t> report_;
    bool disabled_ = false;
};

}  // namespace qor
