// The input reports an HID report descriptor declares, as far as the scoring box needs them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qor::platform {

struct InputReportLayout {
    // Bytes of the longest input report with its report id byte counted, whether or not the
    // device numbers its reports; 0 when the descriptor declares no input report.
    int length = 0;
    // The device numbers its reports: every report it sends starts with its id. Otherwise the
    // system hands the reports over without an id byte.
    bool numbered = false;
};

// Walks the descriptor's items and sums the input fields of each report. A descriptor that ends
// in the middle of an item is read up to that item.
InputReportLayout parseInputReports(const uint8_t* descriptor, size_t size);

}  // namespace qor::platform
