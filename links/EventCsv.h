// The event log written out as a CSV file at Reset All, and the purge of such files of other days.
//
// When "Write Out Replay Data" is ticked, every Reset All writes the bout's events into the
// program folder as "<Month><dd> at <hh>_<mm>_<ss>-<n>.csv" (English month name, 24-hour time, a
// counter of the files this run wrote). At start-up (and at a factory reset) the files of that
// name whose day of the month is not today's are deleted; no other file is ever touched.
//
// Lines are in the settings files' item format: quoted texts, plain numbers with "." as the
// decimal sign on every locale, flags as #TRUE# and #FALSE#. Seconds are single-precision values,
// written as the shortest text that reads back to the same value.
//
// Each program writes its own record in its own layout (CsvLayout): which weapon or game codes
// give rows, in which columns and under which parameter line. A header is written before the
// first row and again before a row whose code differs from the previous entry's; entries that
// give no row still count in the time columns.
#pragma once

#include "links/EventLog.h"
#include "platform/Platform.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace qor {

// qor2's weapon timing parameters in use, milliseconds.
struct WeaponTiming {
    int32_t FoilHitDur = 14, FoilBlockTime = 301;
    int32_t EpeeHitDur = 5, EpeeBlockTime = 45;
    int32_t SaberDur = 1, SaberBlockTime = 171, SaberWhipOverFrom = 4, SaberWhipOverTill = 15;
};

// What the export reads of the program around it.
class CsvHost {
public:
    virtual ~CsvHost() = default;
    // "Write Out Replay Data" is ticked.
    virtual bool dataDumpTicked() = 0;
    virtual WeaponTiming timing() = 0;
    // The folder the files are written into and purged from.
    virtual QString programFolder() = 0;
    // A file could not be written: the message is shown once, and Reset All goes on.
    virtual void reportCsvError(const QString& message) = 0;
};

// How a program writes its records: which weapon (game) codes give rows, in which columns, under
// which parameter line.
class CsvLayout {
public:
    // The columns of a row: the foil's 16 (off-target hits in 4 and 5), the epee's 14, the
    // sabre's 16 (blade-contact faults in 4 and 5).
    enum class Columns { Foil, Epee, Sabre };
    struct Rows {
        Columns columns;
        const char* word;  // the weapon word of column 15
    };
    virtual ~CsvLayout() = default;
    // The rows of a code's records; none: they give no row and no header.
    virtual std::optional<Rows> rowsOf(int32_t code) const = 0;
    // The parameter line before the header of a code's rows, from the parameters in use now.
    virtual QString parameterLine(int32_t code) const = 0;
    // The blade-contact faults of an entry, for the sabre's columns.
    virtual std::pair<bool, bool> faults(int32_t /*entry*/) const { return {false, false}; }
};

// qor2's layout: foil, epee and sabre rows under the weapon timing parameters of the host.
class QorCsvLayout : public CsvLayout {
public:
    QorCsvLayout(const EventLog& log, CsvHost& host) : log_(log), host_(host) {}
    std::optional<Rows> rowsOf(int32_t weapon) const override;
    QString parameterLine(int32_t weapon) const override;
    std::pair<bool, bool> faults(int32_t entry) const override;

private:
    const EventLog& log_;
    CsvHost& host_;
};

class EventCsv {
public:
    // qor2's log in qor2's layout.
    EventCsv(const EventLog& log, CsvHost& host, platform::Calendar& calendar);
    // A program's log in its layout.
    EventCsv(const EventLogBase& log, const CsvLayout& layout, CsvHost& host, platform::Calendar& calendar);

    // Writes entries 1 to EventIndex - 1 when "Write Out Replay Data" is ticked. A file that
    // cannot be created or written is reported, never thrown at the caller.
    void WriteEventLogCsv();
    // Deletes this program's CSV files whose day of the month differs from today's.
    void PurgeOldEventLogs();

    // The files written by this run so far (the counter in their names).
    int filesWritten() const { return counter_; }
    // The path of the latest file written whole (empty before one is).
    const QString& lastFile() const { return lastFile_; }

    // The whole file for the log as it stands (the export writes exactly these bytes).
    QByteArray csvBytes() const;
    // The file name for a date and time and counter, without folder.
    static QString fileName(const platform::DateTime& when, int counter);
    // Is this a file name the export writes? Gives its day of the month.
    static bool isExportName(const QString& name, int& day);
    // The clock column's text of a remaining time: "3:0.", "0:2.345".
    static QString timeText(int32_t remainingMs);
    // The shortest text of a single-precision value that reads back to the same value.
    static QString singleText(float value);

private:
    const EventLogBase& log_;
    std::unique_ptr<CsvLayout> ownLayout_;
    const CsvLayout& layout_;
    CsvHost& host_;
    platform::Calendar& calendar_;
    int counter_ = 0;
    QString lastFile_;
};

}  // namespace qor
