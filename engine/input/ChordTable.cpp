#include "engine/input/ChordTable.h"

#include "platform/Settings.h"

#include <cmath>

namespace qor {

void ChordTable::load(const QString& path) {
    settings::Reader in = settings::Reader::fromFile(path);
    if (!in.ok()) return;
    for (int row = 0; row < kRows; ++row) {
        in.readText(keys_[size_t(row)]);
        in.readText(results_[size_t(row)]);
    }
}

int ChordTable::lookup(const QString& chord) const {
    for (int row = 0; row < kRows; ++row) {
        if (keys_[size_t(row)] != chord) continue;
        double v = 0;
        if (!settings::parseNumber(results_[size_t(row)], v)) return 0;
        if (v != std::trunc(v) || v < -32768 || v > 32767) return 0;
        return int(v);
    }
    return 0;
}

QString chordText(const int16_t* keys, int count) {
    QString text;
    for (int i = 0; i < count; ++i) text += QString::number(keys[i]);
    return text;
}

}  // namespace qor
