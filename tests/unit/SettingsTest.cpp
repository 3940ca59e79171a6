#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qor::settings {
namespace {

TEST(SettingsWriter, WritesOneLinePerStatementWithQuotedTextsPlainNumbersAndTruthWords) {
    Writer w;
    w.line({"on_saber.wav", QStringLiteral("buzz1.wav")}).line({7, 2.5, true, false}).line({""});
    EXPECT_EQ(w.bytes(), QByteArray("\"on_saber.wav\",\"buzz1.wav\"\r\n7,2.5,#TRUE#,#FALSE#\r\n\"\"\r\n"));
}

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

struct ItemCase {
    const char* input;
    std::vector<std::pair<QString, bool>> items;  // text, quoted
};

class SettingsReaderItems : public ::testing::TestWithParam<ItemCase> {};

TEST_P(SettingsReaderItems, SplitsItemsAsWritten) {
    Reader r(QByteArray(GetParam().input));
    std::vector<std::pair<QString, bool>> got;
    Item item;
    while (r.next(item)) got.emplace_back(item.text, item.quoted);
    EXPECT_EQ(got, GetParam().items);
}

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

}  // namespace
}  // namespace qor::settings
