// A scoring box for tests and the headless bout driver.
//
// It plays a script, one step per read, and moves the fake clock as the real box paces the
// program: a report arrives one millisecond after the read that asks for it (the real box sends
// one report a millisecond, two sample pairs each). Sample pairs are packed into reports with
// consecutive sequence bytes, so the program sees an unbroken stream unless the script says
// otherwise.
//
//   FakeHidBox box(fake.clock);               // reports of 7 bytes: id, sequence, status, 2 pairs
//   fake.setHidBox(&box);
//   box.queueSamples(0x00, 0x00, 100);        // 100 quiet sample pairs: 50 reports
//   box.queueSamples(0x01, 0x00, 30);         // the left fencer's line state 0x01 for 15 ms
//   box.queueLost(3);                         // three reports never reach the program
//   box.queueTimeout();                       // the next read waits its whole time-out
//   box.queueUnplug(2000);                    // unplugged; attached again 2 s later
//
// When the script has run out the box goes on reporting, as a real box does, with reports that
// repeat the last sample pair. Clear `idle` to make it fall silent instead: reads then time out.
#pragma once

#include "platform/Platform.h"
#include "platform/fake/FakePlatform.h"

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

namespace qor::platform {

class FakeHidBox : public HidBox {
public:
    // One sample pair: the left and the right fencer's sample byte.
    using SamplePair = std::pair<uint8_t, uint8_t>;

    // A box whose reports carry `pairsPerReport` sample pairs (report length 3 + 2 x pairs).
    explicit FakeHidBox(FakeClock& clock, int pairsPerReport = 2);

    // ---- the script, played one step per read ------------------------------------------------
    // `count` sample pairs of the same value, packed `pairsPerReport` to a report (0: as many as
    // one report holds); a report with room left repeats the pair.
    void queueSamples(uint8_t left, uint8_t right, int count, int pairsPerReport = 0);
    // Sample pairs in time order, packed into full reports; the last report is filled up with
    // its last pair.
    void queuePairs(const std::vector<SamplePair>& pairs);
    // One report with a chosen sequence byte, carrying the last sample pair. Later reports count
    // on from it.
    void queueSequence(uint8_t sequence);
    // One report exactly as given (resized to the report length). Later reports count on from
    // its sequence byte and repeat its last sample pair.
    void queueReport(std::vector<uint8_t> bytes);
    // The box's next `reports` reports are lost on their way: the sequence jumps by that many
    // and their time passes; the read gets the report after them.
    void queueLost(int reports);
    // The read waits its whole time-out and gets nothing.
    void queueTimeout();
    // The read fails at once.
    void queueError();
    // One report of the stream (it takes its sequence byte) that arrives cut to `length` bytes.
    void queueShort(int length);
    // The box is unplugged: this read fails, and so does every read until the box is closed.
    // Searches find it again `awayMs` after the unplug (never, for a negative value, until
    // replug() is called).
    void queueUnplug(int awayMs = -1);

    // ---- immediate changes -------------------------------------------------------------------
    void unplug();
    void replug();
    void setNextSequence(uint8_t sequence) { nextSeq_ = sequence; }
    uint8_t nextSequence() const { return nextSeq_; }
    size_t scriptLength() const { return script_.size(); }
    bool attached() const { return attached_; }

    // ---- settings ----------------------------------------------------------------------------
    // Keep reporting the last sample pair once the script has run out.
    bool idle = true;
    // Report id in byte 0 of the reports the box makes.
    uint8_t reportId = 0;
    // Status byte (byte 2) of the reports the box makes.
    uint8_t status = 0;
    // Length of one input report, report id included.
    int reportLength;
    // Milliseconds from one report to the next.
    int msPerReport = 1;
    // Whether the system accepts a request for input buffers.
    bool buffersAccepted = true;
    // Other HID devices that every search looks at before it finds (or misses) the box.
    int otherDevices = 1;

    // ---- what the program did ----------------------------------------------------------------
    int searches = 0;          // open() calls
    int opens = 0;             // successful opens
    int closes = 0;            // close() calls that closed an open box
    int openedWhileOpen = 0;   // open() calls that found the previous handle still open
    int flushes = 0;
    int reads = 0;
    int bufferRequests = 0;
    int lastBufferRequest = 0;

    // HidBox.
    bool open(uint16_t vendor, uint16_t product) override;
    int devicesPassedOver() override { return otherDevices; }
    bool isOpen() override { return open_; }
    int inputReportLength() override { return open_ ? reportLength : 0; }
    bool setInputBuffers(int count) override;
    Read read(std::vector<uint8_t>& report, int timeoutMs) override;
    void flush() override { ++flushes; }
    void close() override;

    // The vendor and product the box answers to.
    static constexpr uint16_t kVendor = 0x04BC, kProduct = 0xC001;

private:
    struct Step {
        enum class Kind { Pairs, Sequence, Raw, Short, Lost, Timeout, Error, Unplug } kind;
        std::vector<SamplePair> pairs;  // Pairs: at most one report's worth
        std::vector<uint8_t> bytes;     // Raw
        int count = 0;                  // Sequence: the byte; Short: bytes; Lost: reports; Unplug: ms away
    };

    int capacity() const;
    void deliver(std::vector<uint8_t>& report, const std::vector<SamplePair>& pairs);
    void deliverRaw(std::vector<uint8_t>& report, const std::vector<uint8_t>& bytes);

    FakeClock& clock_;
    std::deque<Step> script_;
    bool open_ = false;
    bool attached_ = true;
    bool replugPending_ = false;
    uint32_t replugAt_ = 0;
    uint8_t nextSeq_ = 1;
    SamplePair last_{0, 0};
};

}  // namespace qor::platform
