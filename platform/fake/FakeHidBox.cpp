/*
 * Plays a queue of scripted steps, one per read, turning each step into a report, a time-out, an
 * error or an unplug, and moves the shared fake clock as it goes. deliver() builds a report from
 * the report id, the next sequence byte, the status byte and up to capacity() sample pairs,
 * padding with the last pair. deliverRaw() copies the given bytes and takes the next sequence and
 * the last pair from them, so later reports continue from it. open() checks vendor and product and
 * brings an unplugged box back once its replug time has passed.
 */
#include "platform/fake/FakeHidBox.h"

#include <algorithm>

namespace qor::platform {

FakeHidBox::FakeHidBox(FakeClock& clock, int pairsPerReport)
    : reportLength(3 + 2 * std::max(pairsPerReport, 0)), clock_(clock) {}

int FakeHidBox::capacity() const {
    // Example: a 7-byte report holds (7 - 3) / 2 = 2 pairs; an 8-byte report also holds 2, and its
    // odd last byte stays zero.
    return reportLength > 3 ? (reportLength - 3) / 2 : 0;
}

void FakeHidBox::queueSamples(uint8_t left, uint8_t right, int count, int pairsPerReport) {
    // Taking at least one pair per step lets the loop end even when reports have no room for
    // pairs. For example, count 5 at 2 pairs a report gives steps of 2, 2 and 1.
    const int room = std::max(capacity(), 1);
    const int per = pairsPerReport > 0 ? std::min(pairsPerReport, room) : room;
    while (count > 0) {
        const int n = std::min(per, count);
        script_.push_back({Step::Kind::Pairs, std::vector<SamplePair>(size_t(n), {left, right}), {}, 0});
        count -= n;
    }
}

void FakeHidBox::queuePairs(const std::vector<SamplePair>& pairs) {
    const size_t room = size_t(std::max(capacity(), 1));
    // Splits the pairs into report-sized chunks: 5 pairs with room 2 become [0,2), [2,4) and
    // [4,5).
    for (size_t i = 0; i < pairs.size(); i += room) {
        const size_t end = std::min(pairs.size(), i + room);
        script_.push_back({Step::Kind::Pairs, std::vector<SamplePair>(pairs.begin() + long(i), pairs.begin() + long(end)), {}, 0});
    }
}

void FakeHidBox::queueSequence(uint8_t sequence) {
    script_.push_back({Step::Kind::Sequence, {}, {}, sequence});
}

void FakeHidBox::queueReport(std::vector<uint8_t> bytes) {
    script_.push_back({Step::Kind::Raw, {}, std::move(bytes), 0});
}

void FakeHidBox::queueLost(int reports) {
    if (reports > 0) script_.push_back({Step::Kind::Lost, {}, {}, reports});
}

void FakeHidBox::queueTimeout() { script_.push_back({Step::Kind::Timeout, {}, {}, 0}); }
void FakeHidBox::queueError() { script_.push_back({Step::Kind::Error, {}, {}, 0}); }
void FakeHidBox::queueShort(int length) { script_.push_back({Step::Kind::Short, {}, {}, std::max(length, 0)}); }
void FakeHidBox::queueUnplug(int awayMs) { script_.push_back({Step::Kind::Unplug, {}, {}, awayMs}); }

void FakeHidBox::unplug() {
    attached_ = false;
    replugPending_ = false;
}

void FakeHidBox::replug() {
    attached_ = true;
    replugPending_ = false;
}

bool FakeHidBox::open(uint16_t vendor, uint16_t product) {
    ++searches;
    if (open_) {
        ++openedWhileOpen;
        close();
    }
    // The tick difference is read as signed, so the replug time still counts as due after the
    // 32-bit tick count wraps.
    if (!attached_ && replugPending_ && int32_t(clock_.tickCount() - replugAt_) >= 0) replug();
    if (!attached_ || vendor != kVendor || product != kProduct) return false;
    open_ = true;
    ++opens;
    return true;
}

bool FakeHidBox::setInputBuffers(int count) {
    ++bufferRequests;
    lastBufferRequest = count;
    // Only an open box can accept buffers, but the request is recorded either way.
    return open_ && buffersAccepted;
}

void FakeHidBox::close() {
    if (!open_) return;
    open_ = false;
    ++closes;
}

void FakeHidBox::deliver(std::vector<uint8_t>& report, const std::vector<SamplePair>& pairs) {
    report.assign(size_t(std::max(reportLength, 0)), 0);
    if (report.size() > 0) report[0] = reportId;
    if (report.size() > 1) report[1] = nextSeq_;
    if (report.size() > 2) report[2] = status;
    // The last pair carries over to fill later reports that have room left or no pairs at all.
    if (!pairs.empty()) last_ = pairs.back();
    const int n = capacity();
    for (int i = 0; i < n; ++i) {
        const SamplePair p = size_t(i) < pairs.size() ? pairs[size_t(i)] : last_;
        report[size_t(3 + 2 * i)] = p.first;
        report[size_t(4 + 2 * i)] = p.second;
    }
    ++nextSeq_;
    // Each delivered report moves the clock by one report period, which is how reads pace the
    // program.
    clock_.advance(uint32_t(std::max(msPerReport, 0)));
}

void FakeHidBox::deliverRaw(std::vector<uint8_t>& report, const std::vector<uint8_t>& bytes) {
    report = bytes;
    report.resize(size_t(std::max(reportLength, 0)), 0);
    // The next sequence byte follows the raw report's byte and wraps from 255 to 0.
    if (report.size() > 1) nextSeq_ = uint8_t(report[1] + 1);
    const int n = capacity();
    // The last pair is taken from the raw report's final pair slot.
    if (n > 0) last_ = {report[size_t(3 + 2 * (n - 1))], report[size_t(4 + 2 * (n - 1))]};
    clock_.advance(uint32_t(std::max(msPerReport, 0)));
}

HidBox::Read FakeHidBox::read(std::vector<uint8_t>& report, int timeoutMs) {
    ++reads;
    if (!open_ || !attached_) return Read::Error;
    while (!script_.empty()) {
        Step step = std::move(script_.front());
        script_.pop_front();
        switch (step.kind) {
        case Step::Kind::Pairs:
            deliver(report, step.pairs);
            return Read::Ok;
        case Step::Kind::Sequence:
            nextSeq_ = uint8_t(step.count);
            deliver(report, {});
            return Read::Ok;
        case Step::Kind::Raw:
            deliverRaw(report, step.bytes);
            return Read::Ok;
        case Step::Kind::Short:
            deliver(report, {});
            // A cut length at or beyond the full report length is not short, so the read returns
            // the whole report as Ok.
            if (size_t(step.count) >= report.size()) return Read::Ok;
            report.resize(size_t(step.count));
            return Read::Short;
        case Step::Kind::Lost:
            // Lost reports use up sequence numbers and time but no read, so the loop goes on to
            // the next step within this same read.
            nextSeq_ = uint8_t(nextSeq_ + step.count);
            clock_.advance(uint32_t(step.count * std::max(msPerReport, 0)));
            continue;
        case Step::Kind::Timeout:
            clock_.advance(uint32_t(std::max(timeoutMs, 0)));
            return Read::Timeout;
        case Step::Kind::Error:
            return Read::Error;
        case Step::Kind::Unplug:
            attached_ = false;
            // A negative time away leaves no replug pending, so only replug() brings the box back.
            replugPending_ = step.count >= 0;
            replugAt_ = clock_.tickCount() + uint32_t(std::max(step.count, 0));
            return Read::Error;
        }
    }
    // With idle set, a spent script yields reports that repeat the last pair under the next
    // sequence byte.
    if (idle) {
        deliver(report, {});
        return Read::Ok;
    }
    // A silent box makes the read wait out its whole time-out on the fake clock.
    clock_.advance(uint32_t(std::max(timeoutMs, 0)));
    return Read::Timeout;
}

}  // namespace qor::platform
