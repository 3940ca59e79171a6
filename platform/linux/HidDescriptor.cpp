/*
 * Reads HID report descriptor short items and tracks the global Report Size, Report Count and
 * Report ID, with Push and Pop saving and restoring them. At each Input main item, size times
 * count bits are added to the running total of the current report id. Long items are skipped
 * whole. The largest total, rounded up to bytes plus one id byte, becomes the length, and any
 * Report ID item marks the layout numbered.
 */
#include "platform/linux/HidDescriptor.h"

#include <algorithm>
#include <array>
#include <vector>

namespace qor::platform {

namespace {

// Item types and tags of the short items that matter here.
constexpr int kMain = 0, kGlobal = 1;
constexpr int kInput = 0x8;
constexpr int kReportSize = 0x7, kReportId = 0x8, kReportCount = 0x9, kPush = 0xA, kPop = 0xB;
constexpr uint8_t kLongItem = 0xFE;
// The largest report the system passes on (hidraw's limit).
constexpr uint64_t kMaxReportBytes = 16384;

// These are the globals that Push saves and Pop restores together.
struct Globals {
    uint32_t size = 0;
    uint32_t count = 0;
    uint8_t id = 0;
};

}  // namespace

InputReportLayout parseInputReports(const uint8_t* d, size_t n) {
    InputReportLayout layout;
    if (!d) return layout;
    Globals g;
    std::vector<Globals> stack;
    // Holds one bit total per possible 8-bit report id, with id 0 used when the device never
    // numbers its reports.
    std::array<uint64_t, 256> bits{};
    bool anyInput = false;

    size_t i = 0;
    while (i < n) {
        const uint8_t prefix = d[i];
        if (prefix == kLongItem) {
            if (i + 1 >= n) break;
            // A long item is its prefix, a data-size byte, a tag byte and then the data; a jump
            // past the end simply ends the loop.
            i += 3 + size_t(d[i + 1]);
            continue;
        }
        size_t len = prefix & 3u;
        // A size code of 3 stands for four data bytes.
        if (len == 3) len = 4;
        if (i + 1 + len > n) break;
        uint32_t value = 0;
        // Item data is little-endian.
        for (size_t k = 0; k < len; ++k) value |= uint32_t(d[i + 1 + k]) << (8 * k);
        const int type = (prefix >> 2) & 3;
        const int tag = prefix >> 4;
        if (type == kGlobal) {
            switch (tag) {
            case kReportSize: g.size = value; break;
            case kReportCount: g.count = value; break;
            case kReportId:
                g.id = uint8_t(value);
                layout.numbered = true;
                break;
            case kPush: stack.push_back(g); break;
            case kPop:
                if (!stack.empty()) {
                    g = stack.back();
                    stack.pop_back();
                }
                break;
            default: break;
            }
        } else if (type == kMain && tag == kInput) {
            // The cap keeps the sum from overflowing and keeps length within int. For example, a
            // size of 8 and a count of 64 add 512 bits.
            bits[g.id] = std::min<uint64_t>(bits[g.id] + uint64_t(g.size) * g.count, kMaxReportBytes * 8);
            anyInput = true;
        }
        i += 1 + len;
    }
    if (!anyInput) return layout;
    const uint64_t longest = *std::max_element(bits.begin(), bits.end());
    // For example, 520 bits round up to 65 bytes, and the id byte brings the length to 66.
    layout.length = int((longest + 7) / 8) + 1;
    return layout;
}

}  // namespace qor::platform
