// The plain-text settings format shared by every settings file and the CSV export.
//
// Each write statement is one line ended by CR LF; items are separated by commas; texts stand in
// double quotes, numbers plain (always with "." as decimal sign), truth values as #TRUE# or #FALSE#.
// Readers take one item at a time and keep the current value of anything they cannot read.
// Files are written whole to a temporary file that then replaces the old one, so a crash or a
// power loss never leaves half a file. Only regular files of a sane size are read (platform/Files.h).
//
// Numbers from a file are range-checked before they become anything narrower than a double: use
// readInt / parseInt / toWhole with the bounds the value may take, never a bare cast.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <variant>

namespace qor::settings {

struct Item {
    QString text;          // the item without its quotes
    bool quoted = false;   // it was written as a quoted text
};

class Reader {
public:
    Reader() = default;
    explicit Reader(QByteArray data) : data_(std::move(data)) {}
    // Reads a whole file; ok() tells whether it could be read: false for a missing file, one that
    // is not a regular file (a device, a pipe, a folder) and one larger than files::kMaxReadSize.
    static Reader fromFile(const QString& path);

    bool ok() const { return ok_; }
    bool atEnd() const { return pos_ >= data_.size(); }

    // The next item; false at the end of the file.
    bool next(Item& item);
    // Typed reads: each takes one item. When the item is missing or cannot become the type, the
    // target keeps its value and the read returns false (the item is still used up).
    // A number is refused when, rounded half to even for readInt, it lies outside [lo, hi].
    bool readText(QString& out);
    bool readInt(int& out, int lo = std::numeric_limits<int>::min(), int hi = std::numeric_limits<int>::max());
    bool readDouble(double& out, double lo = -std::numeric_limits<double>::max(),
                    double hi = std::numeric_limits<double>::max());
    bool readBool(bool& out);
    // Skips one item; false when there was none.
    bool skip();

private:
    QByteArray data_;
    qsizetype pos_ = 0;
    bool ok_ = true;
};

// A value to write: a text is quoted, a number plain, a truth value as #TRUE# or #FALSE#.
// The format has no escape: a text holding a double quote is written bare when that reads back
// the same (no comma, no line end, no blank or quote at its start, no blank at its end), as any
// bare item read from a file does; otherwise its double quotes become single ones and its line
// ends blanks.
using Value = std::variant<QString, const char*, int, double, bool>;

class Writer {
public:
    // One write statement: the values separated by commas, then CR LF.
    Writer& line(std::initializer_list<Value> values);
    const QByteArray& bytes() const { return data_; }
    // Writes the file atomically and durably (files::writeWhole); false, with the old file
    // untouched, on any failure.
    bool save(const QString& path) const;

private:
    QByteArray data_;
};

// A number as the files write it: the shortest form that reads back to the very same value, "."
// as decimal sign, whatever the locale. Whole numbers below 10^15 are written without exponent.
QString formatNumber(double v);
// Reads a whole number or a real from text as the files hold it; false when it is not one, is
// not finite (too large for a double included) or lies outside [lo, hi].
bool parseNumber(const QString& text, double& out);
bool parseNumber(const QString& text, double& out, double lo, double hi);

// A number rounded half to even to a whole number, when that lies within [lo, hi]; false (and
// `out` untouched) for anything else, NaN and infinities included. Nothing is converted before it
// is known to fit.
bool toWhole(double v, int64_t& out, int64_t lo, int64_t hi);
template <typename Int>
bool toWhole(double v, Int& out, Int lo = std::numeric_limits<Int>::min(), Int hi = std::numeric_limits<Int>::max()) {
    static_assert(std::numeric_limits<Int>::is_integer &&
                  (std::numeric_limits<Int>::is_signed || sizeof(Int) < sizeof(int64_t)));
    int64_t w = 0;
    if (!toWhole(v, w, int64_t(lo), int64_t(hi))) return false;
    out = Int(w);
    return true;
}
// A whole number from text (see parseNumber and toWhole): "12", "12.0", "1.2E1" all give 12.
bool parseInt(const QString& text, int& out, int lo = std::numeric_limits<int>::min(),
              int hi = std::numeric_limits<int>::max());

}  // namespace qor::settings
