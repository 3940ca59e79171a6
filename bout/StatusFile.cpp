/*
 * Turns a BoutSnapshot into a headerless status file and back, one item per line in the order of a
 * SnapshotLayout's items. Writing and reading both walk `layout.items`, so the same layout must be
 * used on both sides for the positions to line up. Reading never fails as a whole: each item is
 * range-checked on its own, and a value that does not pass leaves the live field untouched. It
 * also holds the factory bout and the checks that turn the parallel-port text, remote code and
 * strip text into usable values.
 */
#include "bout/StatusFile.h"

#include "engine/Parameters.h"

#include "platform/Settings.h"


namespace qor {

namespace {

// The 16-bit limits are the default range of readInteger, so a field read without its own bounds
// still refuses a value that does not fit 16 bits.
constexpr int kIntegerMin = -32768, kIntegerMax = 32767;
constexpr int32_t kEventLogEntries = 10000;
// The longest period the timing dialog takes, 999999 s.
constexpr int32_t kLongestPeriodMs = 999999000;

using I = StatusItem;
// qor2's file order. Its position in this array is each item's line in the file, so inserting or
// reordering an entry shifts every later line.
constexpr StatusItem kAllItems[] = {
    I::Periods,     I::Period,         I::BoutOver,    I::InPriorityTime, I::ScoreLeft,      I::ScoreRight,
    I::CardLeft,    I::CardRight,      I::PriorityRight, I::PriorityLeft, I::RemainingMs,  I::RemainingAtStart,
    I::Weapon,      I::EventIndex,     I::TeamMode,    I::TeamBout,       I::ShowTeamRounds, I::LptOn,
    I::LptText,     I::DataDump,       I::OnlyThisRemote, I::RemoteCode,  I::StripText,      I::LastBreakScore,
};

// A 16-bit field: a number outside its range cannot be read into it.
void readInteger(settings::Reader& in, int& field, int least = kIntegerMin, int most = kIntegerMax) {
    int v = 0;
    // The field is assigned only when the read succeeds and the value is in range; otherwise the
    // live value stays.
    if (in.readInt(v) && v >= least && v <= most) field = v;
}

void readLong(settings::Reader& in, int32_t& field, int32_t least, int32_t most) {
    int v = 0;
    if (in.readInt(v) && v >= least && v <= most) field = v;
}

// A score is shown as stored; a text that no score label could have shown keeps the live score.
void readScore(settings::Reader& in, QString& field, const SnapshotLayout& layout) {
    QString v;
    if (!in.readText(v)) return;
    bool ok = false;
    const int n = v.toInt(&ok);
    // The round trip through QString::number rejects texts that parse but would not be a label's
    // caption: "07" reads as 7, but 7 prints as "7", so the live score is kept. A score outside
    // the layout's lowest and highest is also refused.
    if (ok && n >= layout.lowestScore && n <= layout.highestScore && v == QString::number(n)) field = v;
}

// Numeric fields are written as int, truth values and texts keep their own type, so the writer can
// set each one out in its form in the file.
settings::Value valueOf(const BoutSnapshot& s, StatusItem item) {
    switch (item) {
    case I::Periods: return s.Periods;
    case I::Period: return s.Period;
    case I::BoutOver: return s.BoutOver;
    case I::InPriorityTime: return s.InPriorityTime;
    case I::ScoreLeft: return s.ScoreLeft;
    case I::ScoreRight: return s.ScoreRight;
    case I::CardLeft: return s.CardLeft;
    case I::CardRight: return s.CardRight;
    case I::PriorityRight: return s.PriorityRight;
    case I::PriorityLeft: return s.PriorityLeft;
    case I::RemainingMs: return int(s.RemainingMs);
    case I::RemainingAtStart: return int(s.RemainingAtStart);
    case I::Weapon: return s.Weapon;
    case I::EventIndex: return int(s.EventIndex);
    case I::TeamMode: return s.TeamMode;
    case I::TeamBout: return int(s.TeamBout);
    case I::ShowTeamRounds: return s.ShowTeamRounds;
    case I::LptOn: return s.LptOn;
    case I::LptText: return s.LptText;
    case I::DataDump: return s.DataDump;
    case I::OnlyThisRemote: return s.OnlyThisRemote;
    case I::RemoteCode: return s.RemoteCode;
    case I::StripText: return s.StripText;
    case I::LastBreakScore: return s.LastBreakScore;
    }
    // Reached only for a value outside the enumerators; it writes 0.
    return 0;
}

void readItem(settings::Reader& in, BoutSnapshot& s, StatusItem item, const SnapshotLayout& layout) {
    switch (item) {
    case I::Periods: readInteger(in, s.Periods); break;
    case I::Period: readInteger(in, s.Period); break;
    case I::BoutOver: in.readBool(s.BoutOver); break;
    case I::InPriorityTime: in.readBool(s.InPriorityTime); break;
    case I::ScoreLeft: readScore(in, s.ScoreLeft, layout); break;
    case I::ScoreRight: readScore(in, s.ScoreRight, layout); break;
    case I::CardLeft: readInteger(in, s.CardLeft); break;
    case I::CardRight: readInteger(in, s.CardRight); break;
    case I::PriorityRight: in.readBool(s.PriorityRight); break;
    case I::PriorityLeft: in.readBool(s.PriorityLeft); break;
    // A time no clock can show (below zero, beyond the longest period) would overflow the clock's
    // arithmetic once it runs.
    case I::RemainingMs: readLong(in, s.RemainingMs, 0, kLongestPeriodMs); break;
    case I::RemainingAtStart: readLong(in, s.RemainingAtStart, 0, kLongestPeriodMs); break;
    // The weapon's range comes from the layout, so each program sets which codes its file may
    // hold.
    case I::Weapon: readInteger(in, s.Weapon, layout.firstWeapon, layout.lastWeapon); break;
    // An index outside the event log would have the first event written outside it.
    case I::EventIndex: readLong(in, s.EventIndex, 0, kEventLogEntries); break;
    case I::TeamMode: in.readBool(s.TeamMode); break;
    // TeamBout's range also comes from the layout (0 to 9 by default).
    case I::TeamBout: readLong(in, s.TeamBout, layout.firstRelayBout, layout.lastRelayBout); break;
    case I::ShowTeamRounds: in.readBool(s.ShowTeamRounds); break;
    case I::LptOn: readInteger(in, s.LptOn); break;
    case I::LptText: in.readText(s.LptText); break;
    case I::DataDump: readInteger(in, s.DataDump); break;
    case I::OnlyThisRemote: readInteger(in, s.OnlyThisRemote); break;
    case I::RemoteCode: readRemoteCode(in, s.RemoteCode); break;
    case I::StripText: {
        QString strip;
        // The text is taken only when a strip number can be read from it, so the stored text
        // always yields a strip.
        if (in.readText(strip) && stripOfText(strip)) s.StripText = strip;
        break;
    }
    case I::LastBreakScore: readInteger(in, s.LastBreakScore); break;
    }
}

settings::Writer statusWriter(const BoutSnapshot& s, const SnapshotLayout& layout) {
    settings::Writer w;
    // Each item becomes a line of its own with a single value.
    for (StatusItem item : layout.items) w.line({valueOf(s, item)});
    return w;
}

}  // namespace

// A linear scan of the layout's items.
bool SnapshotLayout::holds(StatusItem item) const {
    for (StatusItem i : items)
        if (i == item) return true;
    return false;
}

const SnapshotLayout& qorSnapshotLayout() {
    // Built once on first use. Besides the items, every other member keeps the defaults declared
    // in SnapshotLayout.
    static const SnapshotLayout layout{.items = kAllItems};
    return layout;
}

QByteArray statusFileBytes(const BoutSnapshot& s, const SnapshotLayout& layout) {
    return statusWriter(s, layout).bytes();
}

void readStatusFile(settings::Reader& in, BoutSnapshot& s, const SnapshotLayout& layout) {
    for (StatusItem item : layout.items) readItem(in, s, item, layout);
}

bool saveStatusFile(const QString& path, const BoutSnapshot& s, const SnapshotLayout& layout) {
    return statusWriter(s, layout).save(path);
}

void loadStatusFile(const QString& path, BoutSnapshot& s, const SnapshotLayout& layout) {
    settings::Reader in = settings::Reader::fromFile(path);
    // A file that cannot be opened leaves every field of `s` as it was.
    if (!in.ok()) return;
    readStatusFile(in, s, layout);
}

BoutSnapshot factorySnapshot(const BoutSnapshot& live, int weapon, int32_t teamBout) {
    // Every field is assigned here, so the factory bout does not follow the member defaults of
    // BoutSnapshot.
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
    f.Weapon = weapon;
    f.EventIndex = 0;
    f.TeamMode = false;
    f.TeamBout = teamBout;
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
    // The prefix may be of either case. For example, "&h378" passes, its digits "378" read in base
    // 16 give 888, and that matches the offered "378".
    if (!t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) return std::nullopt;
    const QString digits = t.mid(2).trimmed();
    // "&H" with no digits, or more than four digits, gives nothing; so does a parsed port of 0.
    if (digits.isEmpty() || digits.size() > 4) return std::nullopt;
    bool ok = false;
    const int port = digits.toInt(&ok, 16);
    if (!ok || port <= 0) return std::nullopt;
    for (const char* offered : kOfferedLptPorts)
        if (QString::fromLatin1(offered).toInt(nullptr, 16) == port) return port;
    // An empty `exists` is skipped, and then only the offered addresses are accepted.
    if (exists && exists(port)) return port;
    return std::nullopt;
}

bool readRemoteCode(settings::Reader& in, QString& code) {
    settings::Item item;
    // The item is taken from the reader before it is checked, so a rejected item is still used up.
    if (!in.next(item)) return false;
    // Plain ASCII digits only: a digit of another script never matches a remote's frame.
    auto hex = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f');
    };
    const QString& t = item.text;
    // Only a quoted empty text is accepted as empty; an unquoted empty item is refused.
    if (!((item.quoted && t.isEmpty()) || (t.size() == 2 && hex(t[0]) && hex(t[1])))) return false;
    code = t;
    return true;
}

std::optional<int> stripOfText(const QString& stripText) {
    // From the second character on: "# 1" gives 1.
    int n = 0;
    if (!parseStripNumber(stripText.mid(1), n)) return std::nullopt;
    return n;
}

}  // namespace qor
