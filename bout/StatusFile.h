// The bout snapshot and the status file ("status.qor" in qor2, "status.tkz" in Tarko2).
//
// One copy of the bout (periods, scores, cards, priority, time, weapon or game, relay state)
// together with a few settings that live in other dialogs' controls (the parallel repeater switch
// and address, the replay data dump, the remote filter and code; in qor2 also the network-remote
// permission and the strip). Reset All keeps the bout before it here for its undo; the quit writes
// it to the status file and the start-up reads it back.
//
// A program's snapshot holds the items of its SnapshotLayout: qor2's file has 24 items, the fields
// below in their order without NetRemoteAllowed; Tarko2's the first 22 (no strip, no break
// score, no network remote). One item per line ended by CR LF: numbers plain, truth values #TRUE#
// or #FALSE#, texts in double quotes. The file has no header; the reader takes the items by
// position and keeps the live value of every item it cannot read.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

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

// The items of a status file, named by their fields.
enum class StatusItem {
    Periods, Period, BoutOver, InPriorityTime, ScoreLeft, ScoreRight, CardLeft, CardRight,
    PriorityRight, PriorityLeft, RemainingMs, RemainingAtStart, Weapon, EventIndex, TeamMode,
    TeamBout, ShowTeamRounds, LptOn, LptText, DataDump, OnlyThisRemote, RemoteCode, StripText,
    LastBreakScore
};

// What a program's snapshot holds and what its file may hold.
struct SnapshotLayout {
    // The items of the file, in file order; the snapshot holds their fields.
    std::span<const StatusItem> items;
    // The snapshot also holds the network-remote permission (never in the file).
    bool netRemote = true;
    // The scores and weapon (game) codes a file may hold; others keep the live value.
    int lowestScore = 0;
    int highestScore = 99;
    int firstWeapon = -32768;
    int lastWeapon = 32767;
    // The relay bouts a file may hold.
    int firstRelayBout = 0;
    int lastRelayBout = 9;

    bool holds(StatusItem item) const;
};

// qor2's snapshot: all 24 items, any 16-bit weapon code, scores 0 to 99.
const SnapshotLayout& qorSnapshotLayout();

// The items of the status file, as they are written.
QByteArray statusFileBytes(const BoutSnapshot& s, const SnapshotLayout& layout = qorSnapshotLayout());

// Reads the items in order into `s`. An item that is missing, cannot become its field's type or
// lies outside what the field can hold leaves the field as it was, and reading goes on with the
// next item.
void readStatusFile(settings::Reader& in, BoutSnapshot& s, const SnapshotLayout& layout = qorSnapshotLayout());

// The whole file: written atomically and durably (a crash leaves the old or the new file, never a
// part), and read as above. A missing file leaves every field as it was. Saving returns false on
// failure.
bool saveStatusFile(const QString& path, const BoutSnapshot& s, const SnapshotLayout& layout = qorSnapshotLayout());
void loadStatusFile(const QString& path, BoutSnapshot& s, const SnapshotLayout& layout = qorSnapshotLayout());

// The factory bout: one period, no scores, cards or priority, the weapon (game) `weapon`, relay
// bout `teamBout`, the parallel repeater on at 0x378, the remote filter on with code "6E", strip
// 1. The clock, the network-remote permission and the break score keep the values of `live`.
BoutSnapshot factorySnapshot(const BoutSnapshot& live, int weapon = 0, int32_t teamBout = 0);

// The port addresses the repeater dialog offers, as its list shows them.
inline constexpr const char* kOfferedLptPorts[] = {"378", "278", "3BC", "FEE8", "FEE0", "FED8"};

// The parallel-port address of an "&H" text ("&h378" gives 888) of at most four hexadecimal
// digits, when it is one of the offered addresses or `exists` says this machine has a parallel
// port there; nothing otherwise.
std::optional<int> usableLptPort(const QString& lptText, const std::function<bool(int)>& exists);

// The strip number of a strip text ("# 12" gives 12): a whole number from 1 to 64, or nothing.
std::optional<int> stripOfText(const QString& stripText);

// Reads a paired remote's id from the next item: two hexadecimal digits of either case, kept as
// they are written ("6E", "a5"), or a quoted empty text, which a save during a pairing window
// leaves. Any other item is used up and leaves `code` as it was; false then.
bool readRemoteCode(settings::Reader& in, QString& code);

}  // namespace qor
