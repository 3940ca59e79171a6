// Takes values one after another from a fuzz input; once the input is used up every value is 0.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace qor::fuzz {

class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool empty() const { return pos_ >= size_; }
    uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    bool flag() { return byte() & 1; }
    int16_t int16() { return int16_t(uint16_t(byte() | (byte() << 8))); }
    int32_t int32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t(byte()) << (8 * i);
        return int32_t(v);
    }
    // A value from lo to hi (hi - lo below 65536).
    int between(int lo, int hi) { return lo + int(uint16_t(int16())) % (hi - lo + 1); }
    // Up to `most` bytes, their count given by the input.
    QByteArray chunk(int most) {
        const size_t n = std::min<size_t>(size_t(byte()) % size_t(most + 1), size_ - std::min(pos_, size_));
        QByteArray out(reinterpret_cast<const char*>(data_ + pos_), qsizetype(n));
        pos_ += n;
        return out;
    }
    QByteArray rest() {
        QByteArray out(reinterpret_cast<const char*>(data_ + std::min(pos_, size_)), qsizetype(size_ - std::min(pos_, size_)));
        pos_ = size_;
        return out;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

}  // namespace qor::fuzz
