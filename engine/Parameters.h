// How the texts of the parameter lists are read.
#pragma once

#include <QString>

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
// The leading decimal number of a parameter text, as the parameter lists are read.
double parameterValue(const QString& text);

}  // namespace qor
