// The CSV export at Reset All and the purge of old exports at start-up.
#include "links/EventCsv.h"
#include "tests/unit/ReplayRig.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <clocale>
#include <random>

namespace qor {
namespace {

using test::ReplayRig;

class FakeCsvHost : public CsvHost {
public:
    bool dataDumpTicked() override { return ticked; }
    WeaponTiming timing() override { return parameters; }
    QString programFolder() override { return folder; }
    void reportCsvError(const QString& message) override { messages.push_back(message); }

    bool ticked = true;
    WeaponTiming parameters;
    QString folder;
    std::vector<QString> messages;
};

QByteArray readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

class EventCsvTest : public ::testing::Test {
protected:
    EventCsvTest() {
        host.folder = dir.path();
        calendar.date = {2026, 3, 7, 14, 5, 9};
    }
    // One event: the bout state as given, the scores shown as given.
    EventRecord& next() { return rig.bout.live; }
    void record(int32_t samples, const char* left = nullptr, const char* right = nullptr) {
        rig.event(samples, rig.bout.live.ClockHalted, left, right);
    }
    QStringList lines() {
        const QByteArray bytes = csv.csvBytes();
        QStringList out = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
        EXPECT_EQ(out.last(), "") << "every line ends in CR LF";
        out.removeLast();
        return out;
    }

    ReplayRig rig;
    QTemporaryDir dir;
    FakeCsvHost host;
    platform::FakeCalendar calendar;
    EventCsv csv{rig.log, host, calendar};
};

// A short foil bout: the clock runs, a touch, a card, a change to sabre with a touch and a blade
// fault, and back to foil for the last seconds.
TEST_F(EventCsvTest, AShortFoilBoutWithAChangeToSabreAndBackGivesTheGoldenFile) {
    EventRecord& b = next();
    b.ClockHalted = true;
    b.RemainingMs = 180000;
    b.Weapon = 0;
    record(2000, "0", "0");  // the reset state
    b.ClockHalted = false;
    record(2010);  // clock started
    b.RemainingMs = 179000;
    record(4010);
    b.RemainingMs = 178333;
    b.ClockHalted = true;
    b.LeftValid = true;
    rig.ctl("lblFlickLtOn").setCaption("14");
    record(5344);  // a touch halts the clock
    b.LeftValid = false;
    rig.ctl("lblFlickLtOn").setCaption("");
    record(11344, "1");  // lights reset, the point given
    b.CardRight = 1;
    record(13000);
    b.Weapon = 2;
    record(20000);  // sabre
    b.ClockHalted = false;
    record(20500);
    b.RemainingMs = 125340;
    b.ClockHalted = true;
    b.RightValid = true;
    b.LeftFault = true;
    rig.ctl("lblFlickRtOn").setCaption("1");
    record(126821);
    b.RightValid = false;
    b.LeftFault = false;
    rig.ctl("lblFlickRtOn").setCaption("");
    record(132821, nullptr, "1");
    b.Weapon = 0;
    record(140000);  // back to foil
    b.RemainingMs = 2345;
    b.RightOffTarget = true;
    rig.ctl("lblFlickRtOff").setCaption("7");
    record(386000);
    ASSERT_EQ(rig.log.EventIndex, 13);

    host.parameters.FoilHitDur = 14;
    host.parameters.FoilBlockTime = 301;
    csv.WriteEventLogCsv();
    const QString path = dir.filePath(QStringLiteral("March07 at 14_05_09-1.csv"));
    ASSERT_TRUE(QFile::exists(path));
    const QByteArray expected = readFile(QStringLiteral(QOR_TEST_DATA "/foil_sabre_foil.csv"));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(readFile(path), expected);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(EventCsvTest, TimeOnTheClock) {
    struct Case {
        int32_t ms;
        const char* text;
    };
    const Case cases[] = {
        {180000, "3:0."},  {2345, "0:2.345"},     {125340, "2:5.340000000000003"}, {0, "0:0."},
        {754, "0:0.754"},  {1, "0:0.001"},        {61001, "1:1.000999999999997669"}, {600500, "10:0.5"},
        {59999, "0:59.999000000000002"},
    };
    for (const Case& c : cases) EXPECT_EQ(EventCsv::timeText(c.ms), c.text) << c.ms;
}

TEST_F(EventCsvTest, SingleValuesAreWrittenAsTheirShortestTextOnEveryLocale) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "0"},         {0.0005f, "0.0005"},          {0.1f, "0.1"},     {1.0f / 3.0f, "0.33333334"},
        {2.5f, "2.5"},       {-0.0005f, "-0.0005"},        {1e6f, "1000000"}, {-999999.9995f, "-1000000"},
        {16777217.0f, "16777216"}, {123.456f, "123.456"},
    };
    for (const Case& c : cases) EXPECT_EQ(EventCsv::singleText(c.value), c.text);

    // The whole road, from the log to the file: every elapsed and total reads back to the same
    // single-precision value and is written as its shortest text, also with a comma locale set.
    const char* comma = std::setlocale(LC_ALL, "de_DE.UTF-8");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    std::mt19937 random(7);
    int32_t samples = 1000;
    rig.bout.live.ClockHalted = false;
    std::vector<int32_t> gaps;
    for (int i = 0; i < 300; ++i) {
        const int32_t gap = int32_t(random() % 400000);
        samples += gap;
        gaps.push_back(gap);
        record(samples);
    }
    const QStringList rows = lines();
    QLocale::setDefault(QLocale::c());
    if (comma) std::setlocale(LC_ALL, "C");

    float total = 0;
    for (int i = 1; i <= 300; ++i) {
        SCOPED_TRACE(i);
        const QStringList items = rows[i + 1].split(QLatin1Char(','));
        const float elapsed = i <= 2 ? 0.0f : float(double(gaps[size_t(i - 1)]) / 2000.0);
        total = total + elapsed;
        EXPECT_EQ(items[0], EventCsv::singleText(elapsed));
        EXPECT_EQ(items[1], EventCsv::singleText(total));
        EXPECT_EQ(items[0].toFloat(), elapsed);
        EXPECT_EQ(items[1].toFloat(), total);
    }
}

TEST_F(EventCsvTest, RowsOfEachWeaponAndTheFirstTwoElapsedTimes) {
    EventRecord& b = next();
    b.Weapon = 1;
    b.ClockHalted = true;
    b.RemainingMs = 180000;
    record(1000, "0", "0");
    b.LeftValid = true;
    record(241000);  // two minutes later: still no elapsed time on the second row
    b.LeftValid = false;
    record(245000);
    b.Weapon = 7;  // no weapon: no lines at all
    record(246000);
    b.Weapon = 1;
    record(248000);
    const QStringList l = lines();
    const QString parameters = "\"Epee Parameters in Use: Duration: 5, Blocking Interval: 45\"";
    const QString header =
        "\"Elapsed secs\",\"Total Time\",\"Hit-Left\",\"Hit Right\",\"Clock Halted\",\"EID#1 value\","
        "\"EID#2 value\",\"EID#3 value\",\"EID#4 value\",\"Left Score\",\"Right Score\",\"Time On Clock (secs)\","
        "\"Weapon\",\"Event  Number\"";
    // The time of the weaponless record still counts into the total.
    const QStringList expected = {
        parameters,
        header,
        "0,0,#FALSE#,#FALSE#,#TRUE#,\"\",\"\",\"\",\"\",\"0\",\"0\",\"3:0.\",\"Epee\",1",
        "0,0,#TRUE#,#FALSE#,#TRUE#,\"\",\"\",\"\",\"\",\"0\",\"0\",\"3:0.\",\"Epee\",2",
        "2,2,#FALSE#,#FALSE#,#TRUE#,\"\",\"\",\"\",\"\",\"0\",\"0\",\"3:0.\",\"Epee\",3",
        parameters,
        header,
        "1,3.5,#FALSE#,#FALSE#,#TRUE#,\"\",\"\",\"\",\"\",\"0\",\"0\",\"3:0.\",\"Epee\",5",
    };
    EXPECT_EQ(l, expected);

    // A log of one event: a parameter line, a header and one row.
    rig.log.start();
    b.Weapon = 2;
    record(5000);
    const QStringList one = lines();
    ASSERT_EQ(one.size(), 3);
    EXPECT_EQ(one[0], "\"Saber Parameters in Use: Duration: 1, Blocking Interval: 171, Block Whip-Overs from: 4 to: "
                      "15\"");
    EXPECT_TRUE(one[1].startsWith("\"Elapsed secs\",\"Total Time\",\"Hit-Left\",\"Left B-C Fault\",\"Right B-C Fault\""));
    EXPECT_TRUE(one[2].startsWith("0,0,"));
    EXPECT_EQ(one[2].split(',').size(), 16);
}

TEST_F(EventCsvTest, ARowAfterTheSampleClockWrapHasALargeNegativeElapsedTime) {
    record(1999999000);
    record(1999999500);
    record(1000);
    const QStringList l = lines();
    EXPECT_TRUE(l[4].startsWith("-999999.25,-999999.25,")) << l[4].toStdString();
}

TEST_F(EventCsvTest, EachResetAllWritesItsOwnFileOnlyWhenTicked) {
    record(1000, "0", "0");
    host.ticked = false;
    csv.WriteEventLogCsv();
    EXPECT_EQ(csv.filesWritten(), 0);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    host.ticked = true;
    csv.WriteEventLogCsv();
    csv.WriteEventLogCsv();  // within the same second
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              (QStringList{"March07 at 14_05_09-1.csv", "March07 at 14_05_09-2.csv"}));
    calendar.date = {2026, 12, 31, 23, 59, 58};
    csv.WriteEventLogCsv();
    EXPECT_TRUE(QFile::exists(dir.filePath("December31 at 23_59_58-3.csv")));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(EventCsvTest, AFileThatCannotBeWrittenIsReportedOnceAndNothingStops) {
    record(1000, "0", "0");
    host.folder = dir.filePath("no/such/folder");
    csv.WriteEventLogCsv();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.messages[0].contains("March07 at 14_05_09-1.csv"));
    // The next Reset All tries again, with the next name.
    host.folder = dir.path();
    csv.WriteEventLogCsv();
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(QFile::exists(dir.filePath("March07 at 14_05_09-2.csv")));
}

TEST_F(EventCsvTest, ThePurgeDeletesOnlyThisProgramsExportsOfOtherDays) {
    struct Case {
        const char* name;
        bool kept;
    };
    // Today is the 5th.
    const Case cases[] = {
        {"January05 at 10_00_00-1.csv", true},
        {"March05 at 23_59_59-12.csv", true},
        {"March04 at 09_15_00-1.csv", false},
        {"December31 at 00_00_00-3.csv", false},
        {"February06 at 12_00_00-1.csv", false},
        {"March04.csv", true},                     // not a name the export writes
        {"March04 at 09_15_00-1.csv.bak", true},
        {"march04 at 09_15_00-1.csv", true},
        {"March04 at 9_15_00-1.csv", true},
        {"March04 at 09_15_00-1.CSV", true},
        {"results.csv", true},
        {"Mayday04 at 09_15_00-1.csv", true},
        {"March32 at 09_15_00-1.csv", true},
    };
    for (const Case& c : cases) {
        QFile f(dir.filePath(c.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A folder named like an export is left alone.
    ASSERT_TRUE(QDir(dir.path()).mkdir("April01 at 10_00_00-1.csv"));
    calendar.date = {2026, 3, 5, 8, 0, 0};
    csv.PurgeOldEventLogs();
    for (const Case& c : cases) EXPECT_EQ(QFile::exists(dir.filePath(c.name)), c.kept) << c.name;
    EXPECT_TRUE(QDir(dir.filePath("April01 at 10_00_00-1.csv")).exists());

    // A folder that does not exist purges nothing and reports nothing.
    host.folder = dir.filePath("missing");
    csv.PurgeOldEventLogs();
    EXPECT_TRUE(host.messages.empty());
}

}  // namespace
}  // namespace qor
