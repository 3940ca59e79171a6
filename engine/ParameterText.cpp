// Reading the parameter texts of the settings dialogs, and the strip numbers.
#include "engine/Parameters.h"

#include <cmath>
#include <limits>

namespace qor {

int64_t roundHalfEven(double v) {
    if (std::isnan(v)) return 0;
    const double r = std::nearbyint(v);
    if (r > double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (r < double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return int64_t(r);
}

double parameterValue(const QString& text, QStringView ignored) {
    // Only the last six characters count. The ignored characters are skipped, a sign may lead, a
    // point is the decimal sign whatever the locale, an exponent may follow ("1E6"), and the
    // number ends at the first character that cannot continue it; no number at all reads as 0.
    QString number;
    QString exponent;
    bool digits = false, point = false, inExponent = false;
    auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    for (const QChar c : text.right(6)) {
        if (ignored.contains(c)) continue;
        const bool sign = c == QLatin1Char('-') || c == QLatin1Char('+');
        if (inExponent) {
            if (isDigit(c) || (sign && exponent.size() == 1)) {
                exponent += c;
                continue;
            }
            break;
        }
        if (sign && number.isEmpty()) {
            number += c;
        } else if (isDigit(c)) {
            number += c;
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            number += c;
            point = true;
        } else if (digits && (c == QLatin1Char('e') || c == QLatin1Char('E') || c == QLatin1Char('d') ||
                              c == QLatin1Char('D'))) {
            exponent = QStringLiteral("e");
            inExponent = true;
        } else {
            break;
        }
    }
    if (!digits) return 0;
    if (number.endsWith(QLatin1Char('.'))) number.chop(1);
    // An exponent without digits is no exponent.
    if (exponent.size() > 1 && isDigit(exponent.back())) number += exponent;
    bool ok = false;
    const double v = number.toDouble(&ok);
    if (ok) return v;
    // Too large for a number: as large as a number gets, with its sign.
    return number.startsWith(QLatin1Char('-')) ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
}

bool parseStripNumber(const QString& text, int& strip) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 2) return false;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    const int n = t.toInt();
    if (n < 1 || n > 64) return false;
    strip = n;
    return true;
}

std::optional<StripPorts> stripPorts(int strip) {
    if (strip < 1 || strip > 64) return std::nullopt;
    return StripPorts{65537 - 2 * strip, 65536 - 2 * strip};
}

int settleParameter(ui::Form& dialog, const ParameterRow& row, QStringView ignored) {
    ui::Control& list = dialog.ctl(row.combo);
    const int64_t v = roundHalfEven(parameterValue(list.text(), ignored));
    const int value = v < row.low ? row.below : v > row.high ? row.above : int(v);
    list.setText(QString::number(value));
    return value;
}

}  // namespace qor
