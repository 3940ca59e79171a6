#include "engine/box/BoxReader.h"

#include <algorithm>
#include <limits>

namespace qor {

namespace {

constexpr uint16_t kBoxVendor = 0x04BC;
constexpr uint16_t kBoxProduct = 0xC001;
// Two polls further apart than this drop the box.
constexpr int32_t kWatchdogMs = 1280;
// Without a box, a search is repeated at most this often.
constexpr int32_t kSearchIntervalMs = 500;
constexpr int32_t kFailedPollsLimit = 999999;
constexpr int kReportWindow = 600;
constexpr int kBufferRequests = 128;

}  // namespace

BoxReader::BoxReader(platform::HidBox& box, MilliClock& clock, platform::Pump& pump, Hooks hooks)
    : box_(box), clock_(clock), pump_(pump), hooks_(std::move(hooks)) {
    clock_.addStamp(s_.LastPollTime);
    clock_.addStamp(s_.ReportWindowStart);
}

void BoxReader::setDisabled(bool disabled) {
    disabled_ = disabled;
    if (disabled) {
        show(BoxStatus::Disabled);
    } else {
        s_.BoxPresent = false;
        show(BoxStatus::Absent);
    }
    s_.FailedPolls = -1;
}

void BoxReader::resetSequence() {
    s_.BuffersRequested = 128;
    s_.PreviousSeq = 256;
}

void BoxReader::restart() {
    s_.BoxPresent = false;
    show(BoxStatus::Absent);
    s_.ReportWait = 1280;
    s_.LostReportEvents = s_.LostReports = s_.FailedPolls = 0;
}

bool BoxReader::PollInterface() {
    const int32_t now = clock_.GetMilliseconds();

    // "Interface Disabled": the sample clock runs from the millisecond clock, two samples a
    // millisecond; nothing is searched, read or counted. The turn waits on the event queue, as
    // it does without a box.
    if (disabled_) {
        if (now != s_.LastPollTime) {
            if (now > s_.LastPollTime && hooks_.samplesElapsed)
                hooks_.samplesElapsed(2 * (int64_t(now) - s_.LastPollTime));
            s_.LastPollTime = now;
        }
        waitIdle(now);
        return false;
    }

    const std::optional<platform::HidBox::Read> read = PollHidBox(now);
    const bool unpacked = read == platform::HidBox::Read::Ok;
    // A read that failed at once did not pace the loop; a report cut short did.
    const bool waited = read.has_value() && *read != platform::HidBox::Read::Error;

    // Watchdog: two polls too far apart (something kept the loop from polling) drop the box, even
    // when this poll read a report; the next poll opens it anew and flushes its queue.
    if (s_.LastPollTime != 0 && int64_t(now) - s_.LastPollTime > kWatchdogMs) {
        s_.BoxPresent = false;
        show(BoxStatus::Absent);
    }
    s_.LastPollTime = now;
    AverageReportInterval(now);

    // Lost reports: the sequence byte counts up by one a report. A gap is counted once, for the
    // report that shows it; a report that repeats the sequence byte of the one before lost
    // nothing (counting it as 255 lost reports would jump the bout clock by seconds).
    if (unpacked && s_.PreviousSeq != 256 && s_.PacketSeq != s_.PreviousSeq + 1) {
        int gap = s_.PacketSeq - (s_.PreviousSeq + 1);
        if (gap < 0) gap += 256;
        if (gap != 255) {
            if (!hooks_.countsLostReports || hooks_.countsLostReports()) ++s_.LostReportEvents;
            // A total, kept from running past the largest count.
            s_.LostReports =
                int32_t(std::min<int64_t>(int64_t(s_.LostReports) + gap, std::numeric_limits<int32_t>::max()));
            // The samples of the lost reports count as elapsed time.
            if (s_.BoxPresent && hooks_.samplesElapsed) hooks_.samplesElapsed(int64_t(gap) * batch_.SamplesPerReport);
        }
    }

    if (s_.LostReportEvents > 0) {
        s_.BoxPresent = false;
        show(BoxStatus::LostReports);
    }

    if (s_.BoxPresent) {
        s_.FailedPolls = 0;
    } else {
        ++s_.FailedPolls;
        if (s_.FailedPolls > kFailedPollsLimit) s_.FailedPolls = 0;
        if (s_.FailedPolls == 1) {
            show(BoxStatus::Absent);
            if (hooks_.missing) hooks_.missing();
        }
    }

    // No box to pace the loop: wait for window events instead of spinning.
    if (!waited) waitIdle(now);
    return unpacked;
}

void BoxReader::waitIdle(int32_t now) {
    int64_t wait = hooks_.idleWait ? hooks_.idleWait(now) : 1;
    // A box that is away is searched for again on time.
    if (!disabled_ && !s_.BoxPresent && s_.LastSearchFailed) {
        const int64_t nextSearch = int64_t(s_.LastSearchTime) + kSearchIntervalMs - now;
        if (nextSearch >= 0) wait = std::min(wait, nextSearch);
    }
    pump_.waitEvents(int(std::max<int64_t>(wait, 1)));
}

std::optional<platform::HidBox::Read> BoxReader::PollHidBox(int32_t now) {
    if (!s_.BoxPresent) {
        const int64_t sinceSearch = int64_t(now) - s_.LastSearchTime;
        // A failed search is not repeated within 500 ms; a clock set back counts as due.
        if (!s_.LastSearchFailed || sinceSearch >= kSearchIntervalMs || sinceSearch < 0) {
            s_.BoxPresent = OpenScoringBox();
            s_.LastSearchTime = now;
            s_.LastSearchFailed = !s_.BoxPresent;
        }
    }
    if (!s_.BoxPresent) return std::nullopt;
    const platform::HidBox::Read result = ReadHidReport();
    // A box that opens but whose reads fail at once is not opened again within 500 ms either:
    // opening, flushing and raising the priority at every turn would spin the loop.
    if (result == platform::HidBox::Read::Error) {
        s_.LastSearchTime = now;
        s_.LastSearchFailed = true;
    }
    return result;
}

bool BoxReader::OpenScoringBox() {
    s_.BoxPresent = false;
    // A box that was dropped without being closed is closed before it is opened again.
    CloseHidDevice();
    const bool found = box_.open(kBoxVendor, kBoxProduct);
    if (box_.devicesPassedOver() > 0) show(BoxStatus::Absent);
    if (!found) return false;

    s_.BoxPresent = true;
    // The first gap after opening (the reports missed while the box was away) is tolerated.
    s_.LostReportEvents = -1;
    show(BoxStatus::Present);
    s_.InputReportByteLength = box_.inputReportLength();
    s_.HidBuffersGranted = 0;
    for (int i = 0; i < kBufferRequests; ++i) {
        if (box_.setInputBuffers(s_.BuffersRequested)) {
            s_.HidBuffersGranted = s_.BuffersRequested;
            break;
        }
    }
    box_.flush();
    if (hooks_.opened) hooks_.opened();
    return s_.BoxPresent;
}

platform::HidBox::Read BoxReader::ReadHidReport() {
    // Nothing to analyse until a whole report is unpacked.
    batch_.SamplesPerReport = samplesPerReport();
    batch_.LeftSamples.clear();
    batch_.RightSamples.clear();
    platform::HidBox::Read result = box_.read(report_, s_.ReportWait);
    if (result == platform::HidBox::Read::Ok && report_.size() < size_t(s_.InputReportByteLength))
        result = platform::HidBox::Read::Short;
    if (result == platform::HidBox::Read::Ok) {
        UnpackHidReport(report_);
    } else if (result == platform::HidBox::Read::Short) {
        // A report cut short is a failed read: counted and skipped, the box kept. Its missing
        // bytes are not zeros (those would read as a point pressed on nothing and light lamps);
        // its samples count as lost time when the next report's sequence shows the gap.
        ++s_.ShortReports;
    } else {
        CloseHidDevice();
        s_.BoxPresent = false;
        show(BoxStatus::Absent);
    }
    return result;
}

int BoxReader::samplesPerReport() const {
    return s_.InputReportByteLength > 3 ? (s_.InputReportByteLength - 3) / 2 : 0;
}

int BoxReader::UnpackHidReport(const std::vector<uint8_t>& report) {
    // Only a whole report is unpacked; one cut short changes nothing.
    if (report.size() < size_t(std::max(s_.InputReportByteLength, 3))) return -1;
    // 255 is kept as -1, so that 0 after 255 is in sequence.
    s_.PreviousSeq = s_.PacketSeq == 255 ? -1 : s_.PacketSeq;
    s_.PacketSeq = report[1];
    s_.PacketStatus = report[2];
    const int n = samplesPerReport();
    batch_.SamplesPerReport = n;
    batch_.LeftSamples.resize(size_t(n));
    batch_.RightSamples.resize(size_t(n));
    for (size_t i = 0; i < size_t(n); ++i) {
        batch_.LeftSamples[i] = report[3 + 2 * i];
        batch_.RightSamples[i] = report[4 + 2 * i];
    }
    return report[0];
}

void BoxReader::CloseHidDevice() { box_.close(); }

void BoxReader::AverageReportInterval(int32_t now) {
    // A poll that is not measured starts the window anew: the next measured one opens it.
    if (hooks_.measuresPolls && !hooks_.measuresPolls()) s_.ReportWindowCount = -1;
    if (s_.ReportWindowCount == 0) s_.ReportWindowStart = now;
    if (++s_.ReportWindowCount < kReportWindow) return;
    // 599 intervals taken as 600, in the reader's unit a poll, truncated.
    s_.AveragePollTime =
        int32_t((int64_t(now) - s_.ReportWindowStart) * s_.PollTimeUnitsPerMs / kReportWindow);
    s_.ReportWindowCount = 0;
    s_.ReportWindowShade = !s_.ReportWindowShade;
    if (hooks_.pollAverage) hooks_.pollAverage(s_.AveragePollTime, s_.ReportWindowShade);
}

}  // namespace qor
