#include "platform/Settings.h"

#include "platform/Files.h"

#include <QLocale>

#include <cmath>

namespace qor::settings {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// A text that reads back the same when written without quotes: what a bare item can hold.
bool fitsBare(const QByteArray& text) {
    if (text.isEmpty() || text.front() == '"' || isBlank(text.front()) || isBlank(text.back())) return false;
    for (char c : text)
        if (c == ',' || isLineEnd(c)) return false;
    return true;
}

// A text as an item. The format has no escape: a text holding a double quote goes bare when it
// can; otherwise a double quote or a line end inside it would end the item early, so each
// becomes a single quote or a blank.
QByteArray textItem(QByteArray text) {
    if (text.contains('"') && fitsBare(text)) return text;
    for (char& c : text) {
        if (c == '"') c = '\'';
        else if (isLineEnd(c)) c = ' ';
    }
    return '"' + text + '"';
}

}  // namespace

Reader Reader::fromFile(const QString& path) {
    QByteArray data;
    if (!files::readWhole(path, data)) {
        Reader r;
        r.ok_ = false;
        return r;
    }
    return Reader(std::move(data));
}

bool Reader::next(Item& item) {
    if (!ok_ || atEnd()) return false;
    const qsizetype n = data_.size();
    while (pos_ < n && isBlank(data_[pos_])) ++pos_;
    item = Item{};
    if (pos_ < n && data_[pos_] == '"') {
        item.quoted = true;
        const qsizetype start = ++pos_;
        while (pos_ < n && data_[pos_] != '"' && !isLineEnd(data_[pos_])) ++pos_;
        item.text = QString::fromLatin1(data_.constData() + start, pos_ - start);
        if (pos_ < n && data_[pos_] == '"') ++pos_;
        // Anything between the closing quote and the separator is dropped.
        while (pos_ < n && data_[pos_] != ',' && !isLineEnd(data_[pos_])) ++pos_;
    } else {
        // Bare: up to the separator, without the blanks at its end (those at its start are
        // already skipped), so it never begins with a double quote.
        const qsizetype start = pos_;
        while (pos_ < n && data_[pos_] != ',' && !isLineEnd(data_[pos_])) ++pos_;
        qsizetype end = pos_;
        while (end > start && isBlank(data_[end - 1])) --end;
        item.text = QString::fromLatin1(data_.constData() + start, end - start);
    }
    // Consume the separator: a comma, or one line end (CR LF, CR or LF).
    if (pos_ < n && data_[pos_] == ',') {
        ++pos_;
    } else if (pos_ < n && data_[pos_] == '\r') {
        ++pos_;
        if (pos_ < n && data_[pos_] == '\n') ++pos_;
    } else if (pos_ < n && data_[pos_] == '\n') {
        ++pos_;
    }
    return true;
}

bool Reader::skip() {
    Item i;
    return next(i);
}

bool Reader::readText(QString& out) {
    Item i;
    if (!next(i)) return false;
    out = i.text;
    return true;
}

bool Reader::readDouble(double& out, double lo, double hi) {
    Item i;
    if (!next(i)) return false;
    if (!i.quoted) {
        // A truth value stands for its number in memory: -1 true, 0 false.
        const bool isTrue = i.text.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0;
        if (isTrue || i.text.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0) {
            const double v = isTrue ? -1 : 0;
            if (!(v >= lo && v <= hi)) return false;
            out = v;
            return true;
        }
    }
    return parseNumber(i.text, out, lo, hi);
}

bool Reader::readInt(int& out, int lo, int hi) {
    double v = 0;
    return readDouble(v) && toWhole(v, out, lo, hi);
}

bool Reader::readBool(bool& out) {
    Item i;
    if (!next(i)) return false;
    const QString t = i.text.trimmed();
    if (t.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0 ||
        t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        out = true;
        return true;
    }
    if (t.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0 ||
        t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        out = false;
        return true;
    }
    double v = 0;
    if (!parseNumber(t, v)) return false;
    out = v != 0;
    return true;
}

QString formatNumber(double v) {
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15) return QString::number(qint64(v));
    // 'g' with the shortest precision: as few digits as read back exactly; never rounded up past
    // the largest double, which would read back as infinite.
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

bool parseNumber(const QString& text, double& out) {
    return parseNumber(text, out, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
}

bool parseNumber(const QString& text, double& out, double lo, double hi) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    bool ok = false;
    // QString::toDouble always reads "." as the decimal sign, whatever the locale.
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v) || !(v >= lo && v <= hi)) return false;
    out = v;
    return true;
}

bool toWhole(double v, int64_t& out, int64_t lo, int64_t hi) {
    if (!std::isfinite(v)) return false;
    const double r = std::nearbyint(v);
    // Every double in [-2^63, 2^63) converts to a 64-bit integer; the bounds are then exact.
    if (!(r >= -0x1p63 && r < 0x1p63)) return false;
    const auto w = int64_t(r);
    if (w < lo || w > hi) return false;
    out = w;
    return true;
}

bool parseInt(const QString& text, int& out, int lo, int hi) {
    double v = 0;
    return parseNumber(text, v) && toWhole(v, out, lo, hi);
}

Writer& Writer::line(std::initializer_list<Value> values) {
    bool first = true;
    for (const Value& v : values) {
        if (!first) data_ += ',';
        first = false;
        if (const auto* s = std::get_if<QString>(&v)) {
            data_ += textItem(s->toLatin1());
        } else if (const auto* c = std::get_if<const char*>(&v)) {
            data_ += textItem(QByteArray(*c));
        } else if (const auto* i = std::get_if<int>(&v)) {
            data_ += QByteArray::number(*i);
        } else if (const auto* d = std::get_if<double>(&v)) {
            data_ += formatNumber(*d).toLatin1();
        } else if (const auto* b = std::get_if<bool>(&v)) {
            data_ += *b ? "#TRUE#" : "#FALSE#";
        }
    }
    data_ += "\r\n";
    return *this;
}

bool Writer::save(const QString& path) const { return files::writeWhole(path, data_); }

}  // namespace qor::settings
