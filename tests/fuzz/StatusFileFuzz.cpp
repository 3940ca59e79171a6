// "status.qor" of any content: every field the reading takes lies within what it may hold, and
// the bout read, once written, reads back as it was.
#include "Check.h"

#include "bout/StatusFile.h"
#include "platform/Settings.h"

#include <QRegularExpression>

using namespace qor;

namespace {

BoutSnapshot readBytes(const QByteArray& bytes) {
    BoutSnapshot s;
    settings::Reader in(bytes);
    readStatusFile(in, s);
    return s;
}

bool sameBout(const BoutSnapshot& a, const BoutSnapshot& b) {
    return a.Periods == b.Periods && a.Period == b.Period && a.BoutOver == b.BoutOver &&
           a.InPriorityTime == b.InPriorityTime && a.ScoreLeft == b.ScoreLeft && a.ScoreRight == b.ScoreRight &&
           a.CardLeft == b.CardLeft && a.CardRight == b.CardRight && a.PriorityRight == b.PriorityRight &&
           a.PriorityLeft == b.PriorityLeft && a.RemainingMs == b.RemainingMs &&
           a.RemainingAtStart == b.RemainingAtStart && a.Weapon == b.Weapon && a.EventIndex == b.EventIndex &&
           a.TeamMode == b.TeamMode && a.TeamBout == b.TeamBout && a.ShowTeamRounds == b.ShowTeamRounds &&
           a.LptOn == b.LptOn && a.LptText == b.LptText && a.DataDump == b.DataDump &&
           a.OnlyThisRemote == b.OnlyThisRemote && a.RemoteCode == b.RemoteCode && a.StripText == b.StripText &&
           a.LastBreakScore == b.LastBreakScore;
}

bool score(const QString& s) {
    bool ok = false;
    const int n = s.toInt(&ok);
    return ok && n >= 0 && n <= 99;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const BoutSnapshot s = readBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    FUZZ_CHECK(score(s.ScoreLeft) && score(s.ScoreRight));
    FUZZ_CHECK(s.EventIndex >= 0 && s.EventIndex <= 10000);
    FUZZ_CHECK(s.TeamBout >= 0 && s.TeamBout <= 9);
    FUZZ_CHECK(s.RemainingMs >= 0 && s.RemainingMs <= 999999000);
    FUZZ_CHECK(s.RemainingAtStart >= 0 && s.RemainingAtStart <= 999999000);
    for (int v : {s.Periods, s.Period, s.CardLeft, s.CardRight, s.Weapon, s.LptOn, s.DataDump, s.OnlyThisRemote,
                  s.LastBreakScore})
        FUZZ_CHECK(v >= -32768 && v <= 32767);
    FUZZ_CHECK(stripOfText(s.StripText).has_value());
    // The remote's id: two hexadecimal digits, or none.
    static const QRegularExpression remoteCode(QStringLiteral("^([0-9A-Fa-f]{2})?$"));
    FUZZ_CHECK(remoteCode.match(s.RemoteCode).hasMatch());

    // A text the format cannot hold as it is (a quote next to a comma, a line end) is changed by
    // the first save; from then on the bout goes round unchanged, and every number always does.
    const BoutSnapshot once = readBytes(statusFileBytes(s));
    FUZZ_CHECK(once.RemainingMs == s.RemainingMs && once.RemainingAtStart == s.RemainingAtStart &&
               once.EventIndex == s.EventIndex && once.ScoreLeft == s.ScoreLeft && once.ScoreRight == s.ScoreRight &&
               once.Weapon == s.Weapon && once.TeamBout == s.TeamBout && once.StripText == s.StripText);
    FUZZ_CHECK(sameBout(readBytes(statusFileBytes(once)), once));
    return 0;
}
