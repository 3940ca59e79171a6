// The bout snapshot and the status file "status.qor".
//
// One copy of the bout (periods, scores, cards, priority, time, weapon, relay state) together with
// a few settings that live in other dialogs' controls (the parallel repeater switch and address,
// the replay data dump, the remote filter and code, the network-remote permission, the strip).
// Reset All keeps the bout before it here for its undo; the quit writes it to the status file and
// the start-up reads it back.
//
// The file holds 24 items, one per line ended by CR LF, in the order of the fields below without
// NetRemoteAllowed: numbers plain, truth values #TRUE# or #FALSE#, texts in double quotes. It has
// no header; the reader takes the items by position and keeps the live value of every item it
// cannot read.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace qor {

namespace settings {
class Reader;
}

struct BoutSnapshot {
    int Periods = 1;            // NumPeriods (16-bit)
    int Period = 1;             // CurrentPeriod (16-bit)
    bool BoutOver = false;
    bool InPriorityTime = false;
    QString ScoreLeft = QStringLiteral("0");   // caption of lblScore_Left
    QString ScoreRight = QStringLiteral("0");  // caption of lblScore_Right
    int CardLeft = 0;           // 16-bit
    int CardRight = 0;          // 16-bit
    bool PriorityRight = false; // Priority was 1
    bool PriorityLeft = false;  // Priority was -1
    int32_t RemainingMs = 180000;
    int32_t RemainingAtStart = 180000;
    int Weapon = 0;             // 16-bit
    int32_t EventIndex = 1;
    bool TeamMode = false;
    int32_t TeamBout = 0;
    bool ShowTeamRounds = true;
    int LptOn = 0;              // chkLPT, 0 or 1
    QString LptText = QStringLiteral("&H378");  // "&H" and the port's hexadecimal digits
    int DataDump = 0;           // chkDataDump, 0 or 1
    int OnlyThisRemote = 0;     // chkOnlyThisRemote, 0 or 1
    QString RemoteCode = QStringLiteral("6E");
    int NetRemoteAllowed = 0;   // not in the file
    QString StripText = QStringLiteral("# 1");
    int LastBreakScore = 0;     // 16-bit
};

// The 24 items of the status file, as they are written.
QByteArray statusFileBytes(const BoutSnapshot& s);

// Reads the items in order into `s`. An item that is missing, cannot become its field's type or
// lies outside what the field can hold leaves the field as it was, and reading goes on with the
// next item.
void readStatusFile(settings::Reader& in, BoutSnapshot& s);

// The whole file: written atomically (a crash leaves the old or the new file, never a part), and
// read as above. A missing file leaves every field as it was. Saving returns false on failure.
bool saveStatusFile(const QString& path, const BoutSnapshot& s);
void loadStatusFile(const QString& path, BoutSnapshot& s);

// The factory bout: one period, no scores, cards or priority, foil, the parallel repeater on at
// 0x378, the remote filter on with code "6E", strip 1. The clock, the network-remote permission
// and the break score keep the values of `live`.
BoutSnapshot factorySnapshot(const BoutSnapshot& live);

// The port addresses the repeater dialog offers, as its list shows them.
inline constexpr const char* kOfferedLptPorts[] = {"378", "278", "3BC", "FEE8", "FEE0", "FED8"};

// The parallel-port address of an "&H" text ("&h378" gives 888) of at most four hexadecimal
// digits, when it is one of the offered addresses or `exists` says this machine has a parallel
// port there; nothing otherwise.
std::optional<int> usableLptPort(const QString& lptText, const std::function<bool(int)>& exists);

// The strip number of a strip text ("# 12" gives 12): a whole number from 1 to 64, or nothing.
std::optional<int> stripOfText(const QString& stripText);

}  // namespace qor
