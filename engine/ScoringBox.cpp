// The USB scoring box: search and open, one report per poll, lost-report accounting, the
// watchdog, the simulated sample clock of "Interface Disabled", the poll statistics, and the
// process priority while the box is open.
#include "engine/QorMain.h"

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
// The sample clock counts up to this value; the next sample starts it again from 1.
constexpr int64_t kSampleClockWrap = 2000000000;
constexpr int kAverageShade = 0xE0E0E0;

}  // namespace

void QorMain::setAboutColour(int bgr) {
    if (Windows.ScoreboardForm) board("cmdAbout").setBackColor(bgr);
}

void QorMain::lowerPriority() {
    // Only the program's own process is ever touched. The process count is taken as the system
    // takes it (window events may run while it is counted), but no other process is changed.
    devices->CountProcesses("explorer.exe");
    if (devices->GetProcessPriority() == platform::priority::High)
        devices->SetProcessPriority(platform::priority::Normal);
}

void QorMain::AdvanceSampleClock(int64_t samples) {
    int64_t clock = int64_t(TimeBase.SampleClock) + samples;
    while (clock > kSampleClockWrap) {
        // As the sample analysis wraps it: a running bout clock's start stamp moves back with the
        // samples, so the time shown does not jump.
        if (!Clock.ClockHalted) Clock.ClockStartStamp -= int32_t(kSampleClockWrap / 2);
        clock -= kSampleClockWrap;
    }
    TimeBase.SampleClock = uint32_t(clock < 0 ? 0 : clock);
}

bool QorMain::PollInterface() {
    const int32_t now = GetMilliseconds();

    // "Interface Disabled": the sample clock runs from the millisecond clock, two samples a
    // millisecond; nothing is searched, read or counted. The turn waits about a millisecond on
    // the event queue, as it does without a box.
    if (Windows.frmTimeDefaults && Windows.frmTimeDefaults->ctl("chkNoBox").value()) {
        if (now != Box.LastPollTime) {
            if (now > Box.LastPollTime) AdvanceSampleClock(2 * (int64_t(now) - Box.LastPollTime));
            Box.LastPollTime = now;
        }
        plat.pump->waitEvents(1);
        return false;
    }

    const std::optional<platform::HidBox::Read> read = PollHidBox(now);
    const bool unpacked = read == platform::HidBox::Read::Ok;
    // A read that failed at once did not pace the loop.
    const bool waited = read.has_value() && *read != platform::HidBox::Read::Error;

    // Watchdog: two polls too far apart (something kept the loop from polling) drop the box, even
    // when this poll read a report; the next poll opens it anew and flushes its queue.
    if (Box.LastPollTime != 0 && int64_t(now) - Box.LastPollTime > kWatchdogMs) {
        Box.BoxPresent = false;
        setAboutColour(colour::Red);
    }
    Box.LastPollTime = now;
    AverageReportInterval(now);

    // Lost reports: the sequence byte counts up by one a report. A gap is counted once, for the
    // report that shows it; a report that repeats the sequence byte of the one before lost
    // nothing (counting it as 255 lost reports would jump the bout clock by seconds).
    if (unpacked && Box.PreviousSeq != 256 && Box.PacketSeq != Box.PreviousSeq + 1) {
        int gap = Box.PacketSeq - (Box.PreviousSeq + 1);
        if (gap < 0) gap += 256;
        if (gap != 255) {
            if (Dialogs.BoardHasFocus) ++Box.LostReportEvents;
            // A total, kept from running past the largest count.
            Box.LostReports =
                int32_t(std::min<int64_t>(int64_t(Box.LostReports) + gap, std::numeric_limits<int32_t>::max()));
            // The samples of the lost reports count as elapsed time.
            if (Box.BoxPresent) AdvanceSampleClock(int64_t(gap) * Box.SamplesPerReport);
        }
    }

    if (Box.LostReportEvents > 0) {
        Box.BoxPresent = false;
        setAboutColour(colour::Blue);
    }

    if (Box.BoxPresent) {
        Box.FailedPolls = 0;
    } else {
        ++Box.FailedPolls;
        if (Box.FailedPolls > kFailedPollsLimit) Box.FailedPolls = 0;
        if (Box.FailedPolls == 1) {
            setAboutColour(colour::Red);
            lowerPriority();
        }
    }

    // No box to pace the loop: wait about a millisecond for window events instead of spinning.
    if (!waited) plat.pump->waitEvents(1);
    return unpacked;
}

std::optional<platform::HidBox::Read> QorMain::PollHidBox(int32_t now) {
    if (!Box.BoxPresent) {
        const int64_t sinceSearch = int64_t(now) - Box.LastSearchTime;
        // A failed search is not repeated within 500 ms; a clock set back counts as due.
        if (!Box.LastSearchFailed || sinceSearch >= kSearchIntervalMs || sinceSearch < 0) {
            Box.BoxPresent = OpenScoringBox();
            Box.LastSearchTime = now;
            Box.LastSearchFailed = !Box.BoxPresent;
        }
    }
    if (!Box.BoxPresent) return std::nullopt;
    return ReadHidReport();
}

bool QorMain::OpenScoringBox() {
    Box.BoxPresent = false;
    // A box that was dropped without being closed is closed before it is opened again.
    CloseHidDevice();
    platform::HidBox& box = *plat.hidBox;
    const bool found = box.open(kBoxVendor, kBoxProduct);
    if (box.devicesPassedOver() > 0) setAboutColour(colour::Red);
    if (!found) return false;

    Box.BoxPresent = true;
    // The first gap after opening (the reports missed while the box was away) is tolerated.
    Box.LostReportEvents = -1;
    setAboutColour(colour::Green);
    Box.InputReportByteLength = box.inputReportLength();
    Box.HidBuffersGranted = 0;
    for (int i = 0; i < kBufferRequests; ++i) {
        if (box.setInputBuffers(Box.BuffersRequested)) {
            Box.HidBuffersGranted = Box.BuffersRequested;
            break;
        }
    }
    box.flush();
    lowerPriority();
    devices->SetProcessPriority(platform::priority::High);
    Program.BoxPriorityClass = devices->GetProcessPriority();
    Program.BoxPriorityName = devices->PriorityClassName(Program.BoxPriorityClass);
    return Box.BoxPresent;
}

platform::HidBox::Read QorMain::ReadHidReport() {
    Box.SamplesPerReport = Box.InputReportByteLength > 3 ? (Box.InputReportByteLength - 3) / 2 : 0;
    Box.LeftSamples.assign(size_t(Box.SamplesPerReport), 0);
    Box.RightSamples.assign(size_t(Box.SamplesPerReport), 0);
    const platform::HidBox::Read result = plat.hidBox->read(Box.ReportBuffer, Box.ReportWait);
    if (result == platform::HidBox::Read::Ok) {
        UnpackHidReport(Box.ReportBuffer);
    } else {
        CloseHidDevice();
        Box.BoxPresent = false;
        setAboutColour(colour::Red);
    }
    return result;
}

int QorMain::UnpackHidReport(const std::vector<uint8_t>& report) {
    // A short report reads as zeros where it has no bytes.
    auto byteAt = [&report](size_t i) -> int { return i < report.size() ? report[i] : 0; };
    // 255 is kept as -1, so that 0 after 255 is in sequence.
    Box.PreviousSeq = Box.PacketSeq == 255 ? -1 : Box.PacketSeq;
    Box.PacketSeq = byteAt(1);
    Box.PacketStatus = byteAt(2);
    const size_t n = Box.LeftSamples.size();
    for (size_t i = 0; i < n; ++i) {
        Box.LeftSamples[i] = uint8_t(byteAt(3 + 2 * i));
        Box.RightSamples[i] = uint8_t(byteAt(4 + 2 * i));
    }
    return byteAt(0);
}

void QorMain::CloseHidDevice() {
    if (plat.hidBox) plat.hidBox->close();
}

void QorMain::AverageReportInterval(int32_t now) {
    if (Box.ReportWindowCount == 0) Box.ReportWindowStart = now;
    if (++Box.ReportWindowCount < kReportWindow) return;
    // 599 intervals taken as 600, in hundredths of a millisecond a poll.
    Box.AveragePollTime = int32_t((int64_t(now) - Box.ReportWindowStart) / 6);
    Box.ReportWindowCount = 0;
    Box.ReportWindowShade = !Box.ReportWindowShade;
    if (screens)
        screens->ShowAveragePollTime(Box.AveragePollTime, Box.ReportWindowShade ? ui::kButtonFace : kAverageShade);
}

}  // namespace qor
