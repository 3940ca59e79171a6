// The chord-code tables: a media-centre remote sends several keys at once, and a table turns each
// such chord into the one virtual key it stands for.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace qor {

class ChordTable {
public:
    static constexpr int kRows = 200;

    // Reads the rows from a chord-code file over the current ones: items in pairs, the chord's key
    // text then its result. An item that cannot be read leaves its cell as it was. Nothing is read
    // when the file cannot be read whole (missing, not a regular file, over 1 MiB). True when the
    // file gave at least one entry: a chord text with a result that is a whole 16-bit number.
    bool load(const QString& path);
    // The result of the first row whose chord text equals `chord`, 0 when no row does. A result
    // that is not a whole 16-bit number counts as 0.
    int lookup(const QString& chord) const;

    const QString& chordKey(int row) const { return keys_[size_t(row)]; }
    const QString& result(int row) const { return results_[size_t(row)]; }

private:
    std::array<QString, kRows> keys_;
    std::array<QString, kRows> results_;
};

// A chord's key text: the decimal codes of its keys in the order given, joined without separators
// ({16, 65} gives "1665").
QString chordText(const int16_t* keys, int count);

}  // namespace qor
