// How the texts of the parameter lists are read.
#pragma once

#include <QString>

namespace qor {

// The strip number of a text: a whole number from 1 to 64; false for anything else.
bool parseStripNumber(const QString& text, int& strip);
// The leading decimal number of a parameter text, as the parameter lists are read.
double parameterValue(const QString& text);

}  // namespace qor
