#include "bout/StatusFile.h"

#include "engine/Parameters.h"

#include "platform/Settings.h"


namespace qor {

namespace {

constexpr int kIntegerMin = -32768, kIntegerMax = 32767;
constexpr int kHighestScore = 99;
constexpr int32_t kEventLogEntries = 10000;
constexpr int kLastRelayBout = 9;
// The longest period the timing dialog takes, 999999 s.
constexpr int32_t kLongestPeriodMs = 999999000;

// A 16-bit field: a number outside its range cannot be read into it.
void readInteger(settings::Reader& in, int& field) {
    int v = 0;
    if (in.readInt(v) && v >= kIntegerMin && v <= kIntegerMax) field = v;
}

void readLong(settings::Reader& in, int32_t& field, int32_t least, int32_t most) {
    int v = 0;
    if (in.readInt(v) && v >= least && v <= most) field = v;
}

// A score is shown as stored; a text that no score label could have shown keeps the live score.
void readScore(settings::Reader& in, QString& field) {
    QString v;
    if (!in.readText(v)) return;
    bool ok = false;
    const int n = v.toInt(&ok);
    if (ok && n >= 0 && n <= kHighestScore && v == QString::number(n)) field = v;
}

settings::Writer statusWriter(const BoutSnapshot& s) {
    settings::Writer w;
    w.line({s.Periods})
        .line({s.Period})
        .line({s.BoutOver})
        .line({s.InPriorityTime})
        .line({s.ScoreLeft})
        .line({s.ScoreRight})
        .line({s.CardLeft})
        .line({s.CardRight})
        .line({s.PriorityRight})
        .line({s.PriorityLeft})
        .line({int(s.RemainingMs)})
        .line({int(s.RemainingAtStart)})
        .line({s.Weapon})
        .line({int(s.EventIndex)})
        .line({s.TeamMode})
        .line({int(s.TeamBout)})
        .line({s.ShowTeamRounds})
        .line({s.LptOn})
        .line({s.LptText})
        .line({s.DataDump})
        .line({s.OnlyThisRemote})
        .line({s.RemoteCode})
        .line({s.StripText})
        .line({s.LastBreakScore});
    return w;
}

}  // namespace

QByteArray statusFileBytes(const BoutSnapshot& s) {
    return statusWriter(s).bytes();
}

void readStatusFile(settings::Reader& in, BoutSnapshot& s) {
    readInteger(in, s.Periods);
    readInteger(in, s.Period);
    in.readBool(s.BoutOver);
    in.readBool(s.InPriorityTime);
    readScore(in, s.ScoreLeft);
    readScore(in, s.ScoreRight);
    readInteger(in, s.CardLeft);
    readInteger(in, s.CardRight);
    in.readBool(s.PriorityRight);
    in.readBool(s.PriorityLeft);
    // A time no clock can show (below zero, beyond the longest period) would overflow the clock's
    // arithmetic once it runs.
    readLong(in, s.RemainingMs, 0, kLongestPeriodMs);
    readLong(in, s.RemainingAtStart, 0, kLongestPeriodMs);
    readInteger(in, s.Weapon);
    // An index outside the event log would have the first event written outside it.
    readLong(in, s.EventIndex, 0, kEventLogEntries);
    in.readBool(s.TeamMode);
    readLong(in, s.TeamBout, 0, kLastRelayBout);
    in.readBool(s.ShowTeamRounds);
    readInteger(in, s.LptOn);
    in.readText(s.LptText);
    readInteger(in, s.DataDump);
    readInteger(in, s.OnlyThisRemote);
    in.readText(s.RemoteCode);
    QString strip;
    if (in.readText(strip) && stripOfText(strip)) s.StripText = strip;
    readInteger(in, s.LastBreakScore);
}

bool saveStatusFile(const QString& path, const BoutSnapshot& s) {
    return statusWriter(s).save(path);
}

void loadStatusFile(const QString& path, BoutSnapshot& s) {
    settings::Reader in = settings::Reader::fromFile(path);
    if (!in.ok()) return;
    readStatusFile(in, s);
}

BoutSnapshot factorySnapshot(const BoutSnapshot& live) {
    BoutSnapshot f;
    f.Periods = 1;
    f.Period = 1;
    f.BoutOver = false;
    f.InPriorityTime = false;
    f.ScoreLeft = f.ScoreRight = QStringLiteral("0");
    f.CardLeft = f.CardRight = 0;
    f.PriorityRight = f.PriorityLeft = false;
    f.RemainingMs = live.RemainingMs;
    f.RemainingAtStart = live.RemainingAtStart;
    f.Weapon = 0;
    f.EventIndex = 0;
    f.TeamMode = false;
    f.TeamBout = 0;
    f.ShowTeamRounds = true;
    f.LptOn = 1;
    f.LptText = QStringLiteral("&h378");
    f.DataDump = 0;
    f.OnlyThisRemote = 1;
    f.RemoteCode = QStringLiteral("6E");
    f.NetRemoteAllowed = live.NetRemoteAllowed;
    f.StripText = QStringLiteral("# 1");
    f.LastBreakScore = live.LastBreakScore;
    return f;
}

std::optional<int> usableLptPort(const QString& lptText, const std::function<bool(int)>& exists) {
    const QString t = lptText.trimmed();
    if (!t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) return std::nullopt;
    const QString digits = t.mid(2).trimmed();
    if (digits.isEmpty() || digits.size() > 4) return std::nullopt;
    bool ok = false;
    const int port = digits.toInt(&ok, 16);
    if (!ok || port <= 0) return std::nullopt;
    for (const char* offered : kOfferedLptPorts)
        if (QString::fromLatin1(offered).toInt(nullptr, 16) == port) return port;
    if (exists && exists(port)) return port;
    return std::nullopt;
}

std::optional<int> stripOfText(const QString& stripText) {
    // From the second character on: "# 1" gives 1.
    int n = 0;
    if (!parseStripNumber(stripText.mid(1), n)) return std::nullopt;
    return n;
}

}  // namespace qor
