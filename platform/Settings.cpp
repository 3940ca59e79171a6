#include "platform/Settings.h"

#include <QFile>
#include <QSaveFile>

#include <cmath>

namespace qor::settings {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// A text in double quotes. The format has no escape: a double quote or a line end inside the
// text would end the item early, so each becomes a single quote or a blank.
QByteArray quoted(QByteArray text) {
    for (char& c : text) {
        if (c == '"') c = '\'';
        else if (isLineEnd(c)) c = ' ';
    }
    return '"' + text + '"';
}

}  // namespace

Reader Reader::fromFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        Reader r;
        r.ok_ = false;
        return r;
    }
    return Reader(f.readAll());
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
        const qsizetype start = pos_;
        while (pos_ < n && data_[pos_] != ',' && !isLineEnd(data_[pos_])) ++pos_;
        item.text = QString::fromLatin1(data_.constData() + start, pos_ - start).trimmed();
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

bool Reader::readDouble(double& out) {
    Item i;
    if (!next(i)) return false;
    if (!i.quoted) {
        if (i.text.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0) {
            out = -1;
            return true;
        }
        if (i.text.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0) {
            out = 0;
            return true;
        }
    }
    double v = 0;
    if (!parseNumber(i.text, v)) return false;
    out = v;
    return true;
}

bool Reader::readInt(int& out) {
    double v = 0;
    if (!readDouble(v)) return false;
    if (!(v >= -2147483648.0 && v <= 2147483647.0)) return false;
    out = int(std::nearbyint(v));
    return true;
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
    return QString::number(v, 'g', 15);
}

bool parseNumber(const QString& text, double& out) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    bool ok = false;
    // QString::toDouble always reads "." as the decimal sign, whatever the locale.
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return false;
    out = v;
    return true;
}

Writer& Writer::line(std::initializer_list<Value> values) {
    bool first = true;
    for (const Value& v : values) {
        if (!first) data_ += ',';
        first = false;
        if (const auto* s = std::get_if<QString>(&v)) {
            data_ += quoted(s->toLatin1());
        } else if (const auto* c = std::get_if<const char*>(&v)) {
            data_ += quoted(QByteArray(*c));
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

bool Writer::save(const QString& path) const {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (f.write(data_) != data_.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

}  // namespace qor::settings
