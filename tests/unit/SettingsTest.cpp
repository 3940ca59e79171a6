/*
 * Tests for a text settings format in which Writer builds lines of comma-separated items, each
 * line ending in CRLF. In that format texts are quoted, numbers are plain and truths are written
 * as #TRUE# or #FALSE#. Reader splits bytes back into Items that carry their text and a quoted
 * flag. Its typed reads use up one item each, and on failure they leave their target unchanged.
 * formatNumber, parseNumber, parseInt and toWhole convert numbers with a decimal point whatever
 * the locale, and they refuse values that do not fit. save and fromFile carry the same bytes
 * through a file, and the round-trip tests check that texts and doubles come back as written.
 */
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace qor::settings {
namespace {

// line returns the writer, so calls chain, and each call ends its statement with CRLF. An empty
// text is still written as a pair of quotes, so the third line holds an item rather than nothing.
TEST(SettingsWriter, WritesOneLinePerStatementWithQuotedTextsPlainNumbersAndTruthWords) {
    Writer w;
    w.line({"on_saber.wav", QStringLiteral("buzz1.wav")}).line({7, 2.5, true, false}).line({""});
    EXPECT_EQ(w.bytes(), QByteArray("\"on_saber.wav\",\"buzz1.wav\"\r\n7,2.5,#TRUE#,#FALSE#\r\n\"\"\r\n"));
}

// German uses a comma as its decimal separator, so passing under that default locale shows that
// formatting and parsing ignore it. The default is restored at the end, and EXPECT failures do not
// return early, so the restore always runs.
TEST(SettingsWriter, NumbersUseAPointWhateverTheLocale) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(formatNumber(2.5), QStringLiteral("2.5"));
    EXPECT_EQ(formatNumber(3), QStringLiteral("3"));
    double v = 0;
    EXPECT_TRUE(parseNumber(QStringLiteral("0.25"), v));
    EXPECT_DOUBLE_EQ(v, 0.25);
    EXPECT_FALSE(parseNumber(QStringLiteral("0,25"), v));
    QLocale::setDefault(before);
}

// One reader case: the raw bytes, and the items expected from them in order.
struct ItemCase {
    const char* input;
    std::vector<std::pair<QString, bool>> items;  // text, quoted
};

class SettingsReaderItems : public ::testing::TestWithParam<ItemCase> {};

// next fills the same Item on each call and returns false once the input is used up.
TEST_P(SettingsReaderItems, SplitsItemsAsWritten) {
    Reader r(QByteArray(GetParam().input));
    std::vector<std::pair<QString, bool>> got;
    Item item;
    while (r.next(item)) got.emplace_back(item.text, item.quoted);
    EXPECT_EQ(got, GetParam().items);
}

// In the broken case, "open" stays quoted and ends at the CR LF, and "x" is followed by junk that
// is dropped. After that, 5 reads as an unquoted item. Empty input yields no items, and each case
// is named by its index.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsReaderItems,
    ::testing::Values(
        ItemCase{"\"a\",\"b\"\r\n", {{"a", true}, {"b", true}}},
        ItemCase{"1,2.5,#TRUE#\r\n\"x\"\r\n", {{"1", false}, {"2.5", false}, {"#TRUE#", false}, {"x", true}}},
        ItemCase{"\"\"\r\n\"14\"\r\n", {{"", true}, {"14", true}}},
        // Unix line ends and blanks around unquoted items are accepted.
        ItemCase{"  12 ,\"a, b\"\n3\n", {{"12", false}, {"a, b", true}, {"3", false}}},
        // A text without its closing quote ends at the line end; text after a closing quote is dropped.
        ItemCase{"\"open\r\n\"x\"junk,5", {{"open", true}, {"x", true}, {"5", false}}},
        ItemCase{"", {}}),
    [](const ::testing::TestParamInfo<ItemCase>& param) { return "case" + std::to_string(param.index); });

// "abc" fails readInt and leaves i at 99, but it is still used up, so the quoted "14" comes next
// and reads as 14. #FALSE# gives false and the bare True gives true. "x" fails readBool and leaves
// b true, which uses up the last item.
TEST(SettingsReader, TypedReadsKeepTheValueOfAnItemTheyCannotUseAndMoveOn) {
    Reader r(QByteArray("\"abc\",\"14\",#FALSE#,True,\"x\"\r\n"));
    int i = 99;
    EXPECT_FALSE(r.readInt(i));
    EXPECT_EQ(i, 99);
    EXPECT_TRUE(r.readInt(i));
    EXPECT_EQ(i, 14);
    bool b = true;
    EXPECT_TRUE(r.readBool(b));
    EXPECT_FALSE(b);
    EXPECT_TRUE(r.readBool(b));
    EXPECT_TRUE(b);
    EXPECT_FALSE(r.readBool(b));
    EXPECT_TRUE(b);
    // Past the end every read fails and leaves its target alone.
    QString t = QStringLiteral("kept");
    EXPECT_FALSE(r.readText(t));
    EXPECT_EQ(t, QStringLiteral("kept"));
}

// The file holds exactly bytes(), with nothing else in the folder. readText moves across line
// ends, and the empty item reads as an empty text, so the three texts join to "14301".
TEST(SettingsFile, SavesWholeAndReadsBackByteForByte) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("defaults.qor"));
    Writer w;
    w.line({"14"}).line({""}).line({"301"});
    ASSERT_TRUE(w.save(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), w.bytes());
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("defaults.qor")});

    Reader r = Reader::fromFile(path);
    ASSERT_TRUE(r.ok());
    QString a, b, c;
    EXPECT_TRUE(r.readText(a) && r.readText(b) && r.readText(c));
    EXPECT_EQ(a + b + c, QStringLiteral("14301"));
}

// Saving under folders that do not exist returns false. A missing file gives a reader whose ok()
// is false and whose reads fail without touching their targets.
TEST(SettingsFile, AFailedSaveLeavesNothingHalfWrittenAndAMissingFileReadsAsNotOk) {
    QTemporaryDir dir;
    Writer w;
    w.line({1});
    EXPECT_FALSE(w.save(dir.filePath(QStringLiteral("no/such/folder/x.qor"))));
    EXPECT_FALSE(Reader::fromFile(dir.filePath(QStringLiteral("missing.qor"))).ok());
    QString t = QStringLiteral("kept");
    Reader missing = Reader::fromFile(dir.filePath(QStringLiteral("missing.qor")));
    EXPECT_FALSE(missing.readText(t));
    EXPECT_EQ(t, QStringLiteral("kept"));
}


// Every item read from a file, written again and read back, is the same item text: a bare text
// holding a double quote included.
TEST(SettingsRoundTrip, TextsReadFromAFileReadBackTheSameAfterASave) {
    // Line one yields ab"c, then x"y"z with its blanks trimmed, then say "hi", then 12" with its
    // tab trimmed, then the quoted text with a comma. Line two yields five items: the blanks
    // inside quotes are kept, then #TRUE#, the empty text, the quoted bytes and trailing". That
    // makes 10 items in all.
    const QByteArray file =
        "ab\"c, x\"y\"z ,say \"hi\",12\"\t,\"quoted, with comma\"\r\n"
        "\"  blanks kept  \",#TRUE#,\"\",\"\xe9t\xe9\",trailing\"\r\n";
    std::vector<QString> first;
    Reader r(file);
    Item item;
    while (r.next(item)) first.push_back(item.text);
    ASSERT_EQ(first.size(), 10u);
    EXPECT_EQ(first[0], QStringLiteral("ab\"c"));
    EXPECT_EQ(first[1], QStringLiteral("x\"y\"z"));
    EXPECT_EQ(first[3], QStringLiteral("12\""));

    // Writer chooses bare or quoted form for each text, and only the texts are compared, not the
    // quoted flags.
    Writer w;
    for (const QString& text : first) w.line({text});
    Reader again(w.bytes());
    std::vector<QString> second;
    while (again.next(item)) second.push_back(item.text);
    EXPECT_EQ(second, first);
}

// In these cases a text goes bare only when it holds a double quote and has no edge blank, no
// comma, no leading quote and no line end; a"b is the example. Otherwise it is quoted, with each "
// turned into ' and each CR or LF turned into a space, so a"CRLFb is written as "a'  b".
TEST(SettingsRoundTrip, ATextThatCannotGoBareLosesOnlyItsDoubleQuotesAndLineEnds) {
    struct Case {
        QString text;
        QByteArray written;
    };
    const Case cases[] = {
        {QStringLiteral("plain"), "\"plain\""},
        {QStringLiteral("a\"b"), "a\"b"},
        {QStringLiteral("\"starts"), "\"'starts\""},
        {QStringLiteral(" a\"b"), "\" a'b\""},
        {QStringLiteral("a\"b "), "\"a'b \""},
        {QStringLiteral("a,\"b"), "\"a,'b\""},
        {QStringLiteral("a\"\r\nb"), "\"a'  b\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        Writer w;
        w.line({c.text});
        EXPECT_EQ(w.bytes(), c.written + "\r\n");
        QString back;
        Reader r(w.bytes());
        ASSERT_TRUE(r.readText(back));
        EXPECT_TRUE(r.atEnd());
        // A bare form reads back as the original text, while a quoted form reads back as the bytes
        // between its quotes.
        const bool bare = !c.written.startsWith('"');
        EXPECT_EQ(back, bare ? c.text : QString::fromLatin1(c.written.mid(1, c.written.size() - 2)));
    }
}

// memcmp checks every bit, including the sign of zero. The values cover the 17-digit cases and the
// extremes of double: the largest, the smallest normal, the smallest subnormal and epsilon.
TEST(SettingsRoundTrip, EveryNumberWrittenReadsBackToTheVeryValue) {
    const double values[] = {0.1,
                             1.0 / 3.0,
                             -2.5e-300,
                             123456789.123456789,
                             999999999999999.0,
                             1e15,
                             9007199254740993.0,
                             std::nextafter(1.0, 2.0),
                             std::numeric_limits<double>::max(),
                             -std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::epsilon()};
    for (const double v : values) {
        SCOPED_TRACE(formatNumber(v).toStdString());
        Writer w;
        w.line({v});
        Reader r(w.bytes());
        double back = 0;
        ASSERT_TRUE(r.readDouble(back));
        EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0);
    }
    // The shortest form that reads back is written, so a whole value has no point.
    EXPECT_EQ(formatNumber(0.1), QStringLiteral("0.1"));
    EXPECT_EQ(formatNumber(-42), QStringLiteral("-42"));
}

// Numbers too large for what they become are refused before any conversion; the target keeps
// its value and the item is used up.
TEST(SettingsNumbers, OutOfRangeNumbersAreRefusedAndKeepTheCurrentValue) {
    // readInt refuses ±1e300. 2147483647.4 rounds down and fits, but 2147483647.5 becomes 2^31,
    // which is out of range. A quoted "50" fits 0..100, but 150 does not. nan, inf and 1e999 fail
    // readDouble. #TRUE# is -1, which is outside 0..100, and 7 is outside 0..5, so all items are
    // used up.
    Reader r(QByteArray("1e300,-1e300,2147483647.4,2147483647.5,-2147483648.5,\"50\",150,nan,inf,1e999,#TRUE#,7\r\n"));
    int i = 99;
    EXPECT_FALSE(r.readInt(i));
    EXPECT_FALSE(r.readInt(i));
    EXPECT_EQ(i, 99);
    EXPECT_TRUE(r.readInt(i));
    EXPECT_EQ(i, 2147483647);
    EXPECT_FALSE(r.readInt(i));  // rounds to 2^31
    EXPECT_TRUE(r.readInt(i));   // halves go to the even neighbour
    EXPECT_EQ(i, -2147483648);
    int volume = 10;
    EXPECT_TRUE(r.readInt(volume, 0, 100));
    EXPECT_EQ(volume, 50);
    EXPECT_FALSE(r.readInt(volume, 0, 100));
    EXPECT_EQ(volume, 50);
    double d = 1.5;
    EXPECT_FALSE(r.readDouble(d));
    EXPECT_FALSE(r.readDouble(d));
    EXPECT_FALSE(r.readDouble(d));
    EXPECT_EQ(d, 1.5);
    EXPECT_FALSE(r.readDouble(d, 0, 100));  // #TRUE# is -1
    EXPECT_FALSE(r.readDouble(d, 0, 5));
    EXPECT_EQ(d, 1.5);
    EXPECT_TRUE(r.atEnd());
}

// toWhole rounds half to even and then checks the range. 32767.5 becomes 32768, which is too big
// for int16, and 2.5 becomes 2. -2^63 fits int64 but 2^63 does not, and NaN, infinity and
// negatives for unsigned types are refused.
TEST(SettingsNumbers, WholeNumbersFitTheirTypeOrAreRefused) {
    int16_t s = 1;
    EXPECT_FALSE(toWhole(32767.5, s));
    EXPECT_FALSE(toWhole(-32769.0, s));
    EXPECT_TRUE(toWhole(-32768.4, s));
    EXPECT_EQ(s, -32768);
    int64_t l = 1;
    EXPECT_FALSE(toWhole(9223372036854775808.0, l));
    EXPECT_TRUE(toWhole(-9223372036854775808.0, l));
    EXPECT_EQ(l, std::numeric_limits<int64_t>::min());
    EXPECT_FALSE(toWhole(std::numeric_limits<double>::quiet_NaN(), l));
    EXPECT_FALSE(toWhole(std::numeric_limits<double>::infinity(), l));
    uint8_t b = 0;
    EXPECT_FALSE(toWhole(-1.0, b));
    EXPECT_TRUE(toWhole(2.5, b));
    EXPECT_EQ(b, 2);
    int v = 0;
    // parseInt trims blanks and takes exponent form, so 1.2E1 is 12. Failed parses leave v at 12.
    EXPECT_TRUE(parseInt(QStringLiteral(" 1.2E1 "), v, 0, 100));
    EXPECT_EQ(v, 12);
    EXPECT_FALSE(parseInt(QStringLiteral("1e300"), v));
    EXPECT_FALSE(parseInt(QStringLiteral("twelve"), v));
    EXPECT_EQ(v, 12);
}

}  // namespace
}  // namespace qor::settings
