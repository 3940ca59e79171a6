// How the texts of the parameter lists are read, and brought into bounds.
#pragma once

#include "platform/Forms.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace qor {

// The strip number of a text: a whole number from 1 to 64; false for anything else.
bool parseStripNumber(const QString& text, int& strip);

// The network ports of strip n (1 to 64): the announcement goes from local port 65537 - 2n to
// remote port 65536 - 2n, and the client slots listen on the local port. Strip 1 has the ports
// the scoreboard window is designed with, 65535 and 65534. Any other number has none.
struct StripPorts {
    int local = 0;
    int remote = 0;
};
std::optional<StripPorts> stripPorts(int strip);

// The characters a parameter text may hold anywhere without ending its number.
inline constexpr QStringView kBlanksAndTabs = u" \t";
inline constexpr QStringView kBlanksTabsAndLineFeeds = u" \t\n";

// The leading decimal number of a parameter text, as the parameter lists are read: only the last
// six characters count, the `ignored` characters are skipped wherever they stand.
double parameterValue(const QString& text, QStringView ignored = kBlanksAndTabs);

// A number rounded to a whole one, halves to the even neighbour. A number beyond the 32-bit range
// gives the end of the range on its side (and so lies out of every parameter's bounds there).
int64_t roundHalfEven(double v);

// One parameter of a settings dialog: its list, its bounds (inclusive) and what a value below or
// above them becomes.
struct ParameterRow {
    const char* combo;
    int64_t low, high;
    int below, above;
};

// Reads the row's list as a whole number, replaces a value out of bounds by the fallback of its
// side (a fallback is not tested again), writes the settled value back into the list as a decimal
// text and returns it.
int settleParameter(ui::Form& dialog, const ParameterRow& row, QStringView ignored = kBlanksAndTabs);

}  // namespace qor
