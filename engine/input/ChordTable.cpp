#include "engine/input/ChordTable.h"

#include "platform/Settings.h"

#include <cmath>
#include <optional>

namespace qor {

namespace {

// A result cell as a key code: a whole 16-bit number, else nothing.
std::optional<int> keyCode(const QString& result) {
    double v = 0;
    if (!settings::parseNumber(result, v)) return std::nullopt;
    if (v != std::trunc(v) || v < -32768 || v > 32767) return std::nullopt;
    return int(v);
}

}  // namespace

bool ChordTable::load(const QString& path) {
    settings::Reader in = settings::Reader::fromFile(path);
    if (!in.ok()) return false;
    bool anyEntry = false;
    for (int row = 0; row < kRows; ++row) {
        const bool keyRead = in.readText(keys_[size_t(row)]);
        const bool resultRead = in.readText(results_[size_t(row)]);
        // A row read from this file whose chord is named and whose result is a key code.
        if (keyRead && resultRead && !keys_[size_t(row)].isEmpty() && keyCode(results_[size_t(row)])) anyEntry = true;
    }
    return anyEntry;
}

int ChordTable::lookup(const QString& chord) const {
    for (int row = 0; row < kRows; ++row) {
        if (keys_[size_t(row)] != chord) continue;
        return keyCode(results_[size_t(row)]).value_or(0);
    }
    return 0;
}

QString chordText(const int16_t* keys, int count) {
    QString text;
    for (int i = 0; i < count; ++i) text += QString::number(keys[i]);
    return text;
}

}  // namespace qor
