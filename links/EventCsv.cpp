/*
 * Turns the event log into CSV bytes, writes them to a dated file, and deletes such files of other
 * days. csvBytes walks entries 1 to EventIndex - 1. For each entry it asks the layout (qor2's own
 * QorCsvLayout, or one a program passes in) which columns and parameter line its weapon code has.
 * It writes a parameter line and header whenever the code changes. WriteEventLogCsv names the file
 * from the calendar and a per-run counter, writes it through QSaveFile, and hands any failure to
 * the host. PurgeOldEventLogs removes only names that match the export pattern.
 */
#include "links/EventCsv.h"

#include "platform/Settings.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>

#include <array>
#include <charconv>
#include <limits>

namespace qor {

namespace {

// English month names, indexed by month minus one. The exportName pattern lists the same words, so
// a file fileName names is one the purge recognises.
constexpr std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};

// Writes the column titles for the row shapes csvBytes writes: the epee's 14, or 16 for foil and
// sabre. Foil and sabre differ only in the titles of columns 4 and 5.
void headerLine(settings::Writer& w, CsvLayout::Columns columns) {
    if (columns == CsvLayout::Columns::Epee) {
        w.line({"Elapsed secs", "Total Time", "Hit-Left", "Hit Right", "Clock Halted", "EID#1 value", "EID#2 value",
                "EID#3 value", "EID#4 value", "Left Score", "Right Score", "Time On Clock (secs)", "Weapon",
                "Event  Number"});
        return;
    }
    const bool foil = columns == CsvLayout::Columns::Foil;
    w.line({"Elapsed secs", "Total Time", "Hit-Left", foil ? "Hit Left Non-Valid" : "Left B-C Fault",
            foil ? "Hit Right Non-Valid" : "Right B-C Fault", "Hit Right", "Clock Halted", "EID#1 value",
            "EID#2 value", "EID#3 value", "EID#4 value", "Left Score", "Right Score", "Time On Clock (secs)", "Weapon",
            "Event  Number"});
}

// The previous entry's code before the first entry: one no weapon and no game has.
constexpr int32_t kNoCode = std::numeric_limits<int32_t>::min();

// A single-precision value as the file writes it: the number whose text is the value's shortest.
double single(float value) {
    // Reading the shortest text back gives a double whose value is that text. For example, 0.1f
    // becomes 0.1 rather than the float's exact 0.100000001490116.
    double d = 0;
    settings::parseNumber(EventCsv::singleText(value), d);
    return d;
}

// Compiled once. It matches whole names only, with day 01-31, hour 00-23, minutes and seconds
// 00-59, and a counter without a leading zero. Capture 1 is the day the purge compares.
const QRegularExpression& exportName() {
    static const QRegularExpression re(
        QStringLiteral("^(?:January|February|March|April|May|June|July|August|September|October|November|December)"
                       "(0[1-9]|[12][0-9]|3[01]) at ([01][0-9]|2[0-3])_[0-5][0-9]_[0-5][0-9]-[1-9][0-9]*\\.csv$"));
    return re;
}

}  // namespace

// ---- qor2's layout ------------------------------------------------------------------------------

std::optional<CsvLayout::Rows> QorCsvLayout::rowsOf(int32_t weapon) const {
    // Any code other than 0, 1 and 2 gives no row and no header, but csvBytes still counts its
    // time.
    switch (weapon) {
    case 0: return Rows{Columns::Foil, "Foil"};
    case 1: return Rows{Columns::Epee, "Epee"};
    case 2: return Rows{Columns::Sabre, "Saber"};
    default: return std::nullopt;
    }
}

QString QorCsvLayout::parameterLine(int32_t weapon) const {
    // The timing is read at export time, so the line shows the parameters in use now, not those in
    // use when the entries were logged.
    const WeaponTiming t = host_.timing();
    switch (weapon) {
    case 0:
        return QStringLiteral("Foil Parameters in Use: Duration: Valid: %1, Blocking Interval: %2")
            .arg(t.FoilHitDur)
            .arg(t.FoilBlockTime);
    case 1:
        return QStringLiteral("Epee Parameters in Use: Duration: %1, Blocking Interval: %2")
            .arg(t.EpeeHitDur)
            .arg(t.EpeeBlockTime);
    // Every code other than 0 and 1 gets the sabre line; csvBytes asks only for codes that rowsOf
    // accepts.
    default:
        return QStringLiteral("Saber Parameters in Use: Duration: %1, Blocking Interval: %2, Block Whip-Overs from: "
                              "%3 to: %4")
            .arg(t.SaberDur)
            .arg(t.SaberBlockTime)
            .arg(t.SaberWhipOverFrom)
            .arg(t.SaberWhipOverTill);
    }
}

std::pair<bool, bool> QorCsvLayout::faults(int32_t entry) const {
    // The faults come from qor2's own EventRecord for the entry; csvBytes asks for them only for
    // sabre rows.
    const EventRecord& r = log_.entry(entry);
    return {r.LeftFault, r.RightFault};
}

// ---- the export ---------------------------------------------------------------------------------

EventCsv::EventCsv(const EventLog& log, CsvHost& host, platform::Calendar& calendar)
    : log_(log),
      ownLayout_(std::make_unique<QorCsvLayout>(log, host)),
      layout_(*ownLayout_),
      host_(host),
      calendar_(calendar) {}

// The caller's layout must outlive this object; ownLayout_ stays empty.
EventCsv::EventCsv(const EventLogBase& log, const CsvLayout& layout, CsvHost& host, platform::Calendar& calendar)
    : log_(log), layout_(layout), host_(host), calendar_(calendar) {}

QString EventCsv::singleText(float value) {
    // Fixed notation, the fewest digits that read back to the same single-precision value.
    std::array<char, 64> buf{};
    // to_chars with a format and no precision gives the shortest text that round-trips. Fixed
    // notation keeps exponents out, so 0.0005f prints as "0.0005". On error the text is "0".
    const auto result = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed);
    if (result.ec != std::errc()) return QStringLiteral("0");
    return QString::fromLatin1(buf.data(), int(result.ptr - buf.data()));
}

QString EventCsv::timeText(int32_t remainingMs) {
    // Example: 2345 ms gives 2 whole seconds and "0:2."; the fraction 0.345 then appends "345",
    // giving "0:2.345". Seconds are never zero-padded.
    const int32_t wholeSeconds = remainingMs / 1000;
    QString text = QString::number(wholeSeconds / 60) + QLatin1Char(':') + QString::number(wholeSeconds % 60) +
                   QLatin1Char('.');
    // The fraction's digits as a double's text shows them (15 significant digits), less its "0.".
    const double fraction = remainingMs / 1000.0 - double(wholeSeconds);
    // The subtraction gives 0.34499999999999997; 15 significant digits round it to "0.345". A zero
    // fraction adds nothing, leaving "3:0." for 180000 ms.
    if (fraction != 0) text += QString::number(fraction, 'g', 15).mid(2);
    return text;
}

QString EventCsv::fileName(const platform::DateTime& when, int counter) {
    // A month outside 1-12 falls back to January instead of indexing outside kMonths. Example:
    // March 7, 14:05:09, counter 3 gives "March07 at 14_05_09-3.csv".
    const int month = (when.month >= 1 && when.month <= 12) ? when.month : 1;
    return QStringLiteral("%1%2 at %3_%4_%5-%6.csv")
        .arg(QLatin1String(kMonths[size_t(month - 1)]))
        .arg(when.day, 2, 10, QLatin1Char('0'))
        .arg(when.hour, 2, 10, QLatin1Char('0'))
        .arg(when.minute, 2, 10, QLatin1Char('0'))
        .arg(when.second, 2, 10, QLatin1Char('0'))
        .arg(counter);
}

bool EventCsv::isExportName(const QString& name, int& day) {
    const QRegularExpressionMatch m = exportName().match(name);
    // On no match, day is left unchanged.
    if (!m.hasMatch()) return false;
    day = m.captured(1).toInt();
    return true;
}

QByteArray EventCsv::csvBytes() const {
    settings::Writer w;
    // Starting from entry 1's own sample count makes entry 1's elapsed time 0. With EventIndex of
    // 1 or less the loop is skipped and only empty bytes come back.
    int32_t previousSamples = log_.boardEntry(1).Samples;
    int32_t previousCode = kNoCode;
    float total = 0;
    for (int32_t i = 1; i <= log_.EventIndex - 1; ++i) {
        const BoardRecord& r = log_.boardEntry(i);
        // The second row counts no time, as the first does not; the total starts with the third.
        float elapsed = float((double(r.Samples) - double(previousSamples)) / 2000.0);
        if (i == 2) elapsed = 0;
        const QString clock = timeText(r.RemainingMs);
        const std::optional<CsvLayout::Rows> rows = layout_.rowsOf(r.Weapon);
        // The header follows every change of code, including a change from an entry that gave no
        // row. Codes 0, 5, 0 put a header before the first row and again before the third.
        if (r.Weapon != previousCode && rows) {
            w.line({layout_.parameterLine(r.Weapon)});
            headerLine(w, rows->columns);
        }
        // Every entry counts in the time, also one that gives no row.
        total = total + elapsed;
        if (rows && rows->columns == CsvLayout::Columns::Epee) {
            w.line({single(elapsed), single(total), r.LeftValid, r.RightValid, r.ClockHalted, r.FlickLtOn,
                    r.FlickLtOff, r.FlickRtOff, r.FlickRtOn, r.ScoreLeft, r.ScoreRight, clock, rows->word, int(i)});
        } else if (rows) {
            // Foil fills columns 4 and 5 with the off-target flags; sabre asks the layout, whose
            // default gives two false values.
            const auto [left, right] = rows->columns == CsvLayout::Columns::Sabre
                                           ? layout_.faults(i)
                                           : std::pair<bool, bool>{r.LeftOffTarget, r.RightOffTarget};
            w.line({single(elapsed), single(total), r.LeftValid, left, right, r.RightValid, r.ClockHalted,
                    r.FlickLtOn, r.FlickLtOff, r.FlickRtOff, r.FlickRtOn, r.ScoreLeft, r.ScoreRight, clock,
                    rows->word, int(i)});
        }
        // Both are updated after every entry, whether it gave a row or not.
        previousSamples = r.Samples;
        previousCode = r.Weapon;
    }
    return w.bytes();
}

void EventCsv::WriteEventLogCsv() {
    if (!host_.dataDumpTicked()) return;
    // The counter moves only when the box is ticked. It moves even if the write then fails, so a
    // failed file still uses up its number.
    ++counter_;
    const QString path = QDir(host_.programFolder()).filePath(fileName(calendar_.now(), counter_));
    const QByteArray bytes = csvBytes();
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed or
    // cancelled write therefore leaves no partial file at the path.
    QSaveFile file(path);
    QString problem;
    if (!file.open(QIODevice::WriteOnly)) {
        problem = file.errorString();
    } else if (file.write(bytes) != bytes.size()) {
        problem = file.errorString();
        file.cancelWriting();
    } else if (!file.commit()) {
        problem = file.errorString();
    }
    if (problem.isEmpty()) {
        lastFile_ = path;
        return;
    }
    host_.reportCsvError(QStringLiteral("The replay data could not be written to \"%1\": %2").arg(path, problem));
}

void EventCsv::PurgeOldEventLogs() {
    // Only the day of the month is compared, so a file from the same day of an earlier month
    // survives. Hidden files are included; symbolic links are skipped.
    const int today = calendar_.now().day;
    QDir folder(host_.programFolder());
    const QStringList names = folder.entryList(QDir::Files | QDir::NoSymLinks | QDir::Hidden);
    for (const QString& name : names) {
        int day = 0;
        // Every error (a file in use, one already gone) is ignored; the purge goes on.
        if (isExportName(name, day) && day != today) folder.remove(name);
    }
}

}  // namespace qor
