// The plain-text settings format shared by every settings file and the CSV export.
//
// Each write statement is one line ended by CR LF; items are separated by commas; texts stand in
// double quotes, numbers plain (always with "." as decimal sign), truth values as #TRUE# or #FALSE#.
// Readers take one item at a time and keep the current value of anything they cannot read.
// Files are written whole to a temporary file that then replaces the old one, so a crash or a
// power loss never leaves half a file.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <initializer_list>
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
    // Reads a whole file; ok() tells whether it could be opened.
    static Reader fromFile(const QString& path);

    bool ok() const { return ok_; }
    bool atEnd() const { return pos_ >= data_.size(); }

    // The next item; false at the end of the file.
    bool next(Item& item);
    // Typed reads: each takes one item. When the item is missing or cannot become the type, the
    // target keeps its value and the read returns false (the item is still used up).
    bool readText(QString& out);
    bool readInt(int& out);
    bool readDouble(double& out);
    bool readBool(bool& out);
    // Skips one item; false when there was none.
    bool skip();

private:
    QByteArray data_;
    qsizetype pos_ = 0;
    bool ok_ = true;
};

// A value to write: a text is quoted, a number plain, a truth value as #TRUE# or #FALSE#.
using Value = std::variant<QString, const char*, int, double, bool>;

class Writer {
public:
    // One write statement: the values separated by commas, then CR LF.
    Writer& line(std::initializer_list<Value> values);
    const QByteArray& bytes() const { return data_; }
    // Writes the file atomically; false (and the old file untouched) on any failure.
    bool save(const QString& path) const;

private:
    QByteArray data_;
};

// A number as the files write it: shortest form, "." as decimal sign, whatever the locale.
QString formatNumber(double v);
// Reads a whole number or a real from text as the files hold it; false when it is not one.
bool parseNumber(const QString& text, double& out);

}  // namespace qor::settings
