#include "bout/StatusFile.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qor {
namespace {

// A bout in the middle of a team match, with every field away from its default.
BoutSnapshot midMatch() {
    BoutSnapshot s;
    s.Periods = 3;
    s.Period = 2;
    s.BoutOver = true;
    s.InPriorityTime = true;
    s.ScoreLeft = QStringLiteral("12");
    s.ScoreRight = QStringLiteral("9");
    s.CardLeft = 1;
    s.CardRight = 2;
    s.PriorityRight = false;
    s.PriorityLeft = true;
    s.RemainingMs = 61234;
    s.RemainingAtStart = 90000;
    s.Weapon = 2;
    s.EventIndex = 1;
    s.TeamMode = true;
    s.TeamBout = 7;
    s.ShowTeamRounds = false;
    s.LptOn = 1;
    s.LptText = QStringLiteral("&H3BC");
    s.DataDump = 1;
    s.OnlyThisRemote = 1;
    s.RemoteCode = QStringLiteral("A5");
    s.NetRemoteAllowed = -1;
    s.StripText = QStringLiteral("# 17");
    s.LastBreakScore = 5;
    return s;
}

const QByteArray kMidMatchFile =
    "3\r\n2\r\n#TRUE#\r\n#TRUE#\r\n\"12\"\r\n\"9\"\r\n1\r\n2\r\n#FALSE#\r\n#TRUE#\r\n61234\r\n90000\r\n2\r\n1\r\n"
    "#TRUE#\r\n7\r\n#FALSE#\r\n1\r\n\"&H3BC\"\r\n1\r\n1\r\n\"A5\"\r\n\"# 17\"\r\n5\r\n";

// Every field of the file (all but the network-remote permission) as one comparable text.
QByteArray fields(const BoutSnapshot& s) {
    return statusFileBytes(s);
}

TEST(StatusFile, HoldsTheTwentyFourItemsOnePerLineInTheirOrder) {
    EXPECT_EQ(statusFileBytes(midMatch()), kMidMatchFile);
    EXPECT_EQ(kMidMatchFile.count("\r\n"), 24);
}

TEST(StatusFile, ReadBackAndWrittenAgainItIsTheSameByteForByte) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("status.qor"));
    ASSERT_TRUE(saveStatusFile(path, midMatch()));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray written = f.readAll();
    EXPECT_EQ(written, kMidMatchFile);

    BoutSnapshot back;  // every field different from the file's
    loadStatusFile(path, back);
    EXPECT_EQ(fields(back), fields(midMatch()));
    EXPECT_EQ(back.NetRemoteAllowed, 0);  // not in the file: the live value stays
    ASSERT_TRUE(saveStatusFile(path, back));
    f.seek(0);
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), written);
    // Only the file itself is left in the folder: the save went through a temporary file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("status.qor")});
}

TEST(StatusFile, AFileCutShortKeepsTheLiveValuesOfTheItemsItLacks) {
    for (int items : {0, 1, 5, 13, 23}) {
        SCOPED_TRACE(items);
        // The first `items` lines of the file, the last of them cut in the middle of its line
        // ending as a file cut short by a failing disk would be.
        qsizetype end = 0;
        for (int i = 0; i < items; ++i) end = kMidMatchFile.indexOf("\r\n", end) + 2;
        const QByteArray cut = kMidMatchFile.left(items > 0 ? end - 1 : 0);

        const BoutSnapshot live;
        BoutSnapshot read = live;
        settings::Reader in(cut);
        readStatusFile(in, read);

        // Item by item: the file's value up to the cut, the live value after it.
        const QList<QByteArray> fileItems = kMidMatchFile.split('\n');
        const QList<QByteArray> liveItems = statusFileBytes(live).split('\n');
        const QList<QByteArray> readItems = statusFileBytes(read).split('\n');
        for (int i = 0; i < 24; ++i) EXPECT_EQ(readItems[i], i < items ? fileItems[i] : liveItems[i]) << "item " << i + 1;
    }
}

TEST(StatusFile, AClockTimeNoClockCanShowKeepsTheLiveTime) {
    const std::pair<const char*, int32_t> cases[] = {
        {"0", 0},           {"999999000", 999999000}, {"-1", 61234},          {"999999001", 61234},
        {"-2147483648", 61234}, {"2147483647", 61234},  {"1e300", 61234},
    };
    for (const auto& [text, want] : cases) {
        BoutSnapshot s;
        s.RemainingMs = s.RemainingAtStart = 61234;
        const QByteArray file = QByteArray("1\r\n1\r\n#FALSE#\r\n#FALSE#\r\n\"0\"\r\n\"0\"\r\n0\r\n0\r\n#FALSE#\r\n#FALSE#\r\n") +
                                text + "\r\n" + text + "\r\n";
        settings::Reader in(file);
        readStatusFile(in, s);
        EXPECT_EQ(s.RemainingMs, want) << text;
        EXPECT_EQ(s.RemainingAtStart, want) << text;
    }
}

TEST(StatusFile, AMissingFileLeavesEveryLiveValue) {
    QTemporaryDir dir;
    BoutSnapshot s = midMatch();
    loadStatusFile(dir.filePath(QStringLiteral("status.qor")), s);
    EXPECT_EQ(fields(s), fields(midMatch()));
}

TEST(StatusFile, AnItemThatCannotBeReadKeepsItsLiveValueAndReadingGoesOn) {
    // Item by item: not a number, beyond 16 bits, not a truth value, not a score, a card that
    // reads, an index outside the event log, a relay bout beyond 9, a strip beyond 64.
    const QByteArray file =
        "abc\r\n70000\r\nmaybe\r\n#TRUE#\r\n\"7a\"\r\n\"100\"\r\n-1\r\n2\r\n#FALSE#\r\n#TRUE#\r\n1e12\r\n90000\r\n2\r\n"
        "-3\r\n#TRUE#\r\n12\r\n#FALSE#\r\n1\r\n\"&Hzz\"\r\n1\r\n1\r\n\"A5\"\r\n\"# 65\"\r\n5\r\n";
    const BoutSnapshot live;
    BoutSnapshot s = live;
    settings::Reader in(file);
    readStatusFile(in, s);
    EXPECT_EQ(s.Periods, live.Periods);
    EXPECT_EQ(s.Period, live.Period);
    EXPECT_EQ(s.BoutOver, live.BoutOver);
    EXPECT_TRUE(s.InPriorityTime);
    EXPECT_EQ(s.ScoreLeft, live.ScoreLeft);
    EXPECT_EQ(s.ScoreRight, live.ScoreRight);
    EXPECT_EQ(s.CardLeft, -1);  // read as it stands; the card cycle shows it as none
    EXPECT_EQ(s.CardRight, 2);
    EXPECT_TRUE(s.PriorityLeft);
    EXPECT_EQ(s.RemainingMs, live.RemainingMs);
    EXPECT_EQ(s.RemainingAtStart, 90000);
    EXPECT_EQ(s.Weapon, 2);
    EXPECT_EQ(s.EventIndex, live.EventIndex);
    EXPECT_TRUE(s.TeamMode);
    EXPECT_EQ(s.TeamBout, live.TeamBout);
    EXPECT_FALSE(s.ShowTeamRounds);
    EXPECT_EQ(s.LptText, QStringLiteral("&Hzz"));  // kept as text; the restore does not use it
    EXPECT_EQ(s.RemoteCode, QStringLiteral("A5"));
    EXPECT_EQ(s.StripText, live.StripText);
    EXPECT_EQ(s.LastBreakScore, 5);
}

// The remote code (item 22) is a remote's id: two hexadecimal digits, in the letter case the
// receiver sent them, or empty after a save during a pairing window. Anything else would leave
// the paired remote unheard while only its code is obeyed, so the live code stays.
TEST(StatusFile, ARemoteCodeIsTwoHexadecimalDigitsOrEmptyAndAnyOtherItemKeepsTheLiveCode) {
    struct Case {
        QByteArray item;
        const char* code;  // what the snapshot holds after the read
    };
    const Case cases[] = {
        {"\"A5\"", "A5"},  {"\"a5\"", "a5"},  {"\"3c\"", "3c"},   {"\"00\"", "00"},  {"\"ff\"", "ff"},
        {"\"\"", ""},      {"7A", "7A"},        // bare, as a hand-written file may hold it
        {"\"../../x\"", "6E"}, {"\"/dev/zero\"", "6E"}, {"\"6E6E\"", "6E"}, {"\"6\"", "6E"},  {"\"G1\"", "6E"},
        {"\" 6E\"", "6E"},  {"\"6E \"", "6E"},  {"#TRUE#", "6E"},    {"\"\xb2\xb3\"", "6E"}, {"", "6E"},
        {"\"\x01\x02\"", "6E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.toStdString());
        QList<QByteArray> items = kMidMatchFile.split('\n');
        items[21] = c.item + '\r';
        const QByteArray file = items.join('\n');
        BoutSnapshot s;  // the live code "6E"
        settings::Reader in(file);
        readStatusFile(in, s);
        EXPECT_EQ(s.RemoteCode, QString::fromLatin1(c.code));
        // The items after it are still read.
        EXPECT_EQ(s.StripText, QStringLiteral("# 17"));
        EXPECT_EQ(s.LastBreakScore, 5);
        // A code the system writes comes back byte for byte; any other item is replaced by the
        // live code at the next save.
        const QByteArray again = statusFileBytes(s);
        if (c.item.startsWith('"') && QByteArray(c.code) == c.item.mid(1, c.item.size() - 2)) EXPECT_EQ(again, file);
        else EXPECT_EQ(again.split('\n')[21], QByteArray("\"") + c.code + "\"\r");
    }
}

TEST(StatusFile, TheFactoryBoutKeepsOnlyTheClockThePermissionAndTheBreakScore) {
    BoutSnapshot live = midMatch();
    const BoutSnapshot f = factorySnapshot(live);
    BoutSnapshot expected;
    expected.EventIndex = 0;
    expected.LptOn = 1;
    expected.LptText = QStringLiteral("&h378");
    expected.OnlyThisRemote = 1;
    expected.RemainingMs = live.RemainingMs;
    expected.RemainingAtStart = live.RemainingAtStart;
    expected.LastBreakScore = live.LastBreakScore;
    EXPECT_EQ(fields(f), fields(expected));
    EXPECT_EQ(f.NetRemoteAllowed, -1);
}

struct LptCase {
    const char* text;
    std::optional<int> port;
};

TEST(StatusFile, AnOfferedParallelPortOrOneOfThisMachineIsUsed) {
    // This machine has a parallel port at D010 only.
    auto machine = [](int port) { return port == 0xD010; };
    const LptCase cases[] = {
        {"&H378", 0x378}, {"&h378", 0x378}, {"&H3bc", 0x3BC}, {"&HFEE8", 0xFEE8}, {"&HFED8", 0xFED8},
        {"&H278", 0x278},         // offered, though this machine has no port there
        {"&HD010", 0xD010},       // typed in: a port of this machine
        {"&hd010", 0xD010},
        {"&H379", std::nullopt},  // neither offered nor a port here
        {"&H1D010", std::nullopt}, {"&H0", std::nullopt},
        {"378", std::nullopt},    // not in "&H" notation
        {"&H", std::nullopt},     {"&Hxyz", std::nullopt}, {"", std::nullopt},
    };
    for (const LptCase& c : cases) EXPECT_EQ(usableLptPort(QString::fromLatin1(c.text), machine), c.port) << c.text;
    EXPECT_EQ(usableLptPort(QStringLiteral("&HD010"), {}), std::nullopt) << "no machine to ask";
}

TEST(StatusFile, TheStripIsTakenOnlyFromOneToSixtyFour) {
    EXPECT_EQ(stripOfText(QStringLiteral("# 1")), 1);
    EXPECT_EQ(stripOfText(QStringLiteral("# 64")), 64);
    EXPECT_EQ(stripOfText(QStringLiteral("#  7 ")), 7);
    for (const char* bad : {"# 0", "# 65", "# -1", "# 1.5", "# x", "#", "", "# 100"})
        EXPECT_EQ(stripOfText(QString::fromLatin1(bad)), std::nullopt) << bad;
}

}  // namespace
}  // namespace qor
