// The timing parameters: validation and fallbacks, "Reset to FIE", the standard check and the
// window caption, the start-up defaults, the strip number, and the defaults file written and read.
#include "engine/Controls.h"
#include "tests/support/ProgramFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>

#include <algorithm>
#include <functional>
#include <map>

namespace qor::test {
namespace {

// The 26 items of the defaults file: the control, and a value that differs from the dialog's
// built-in one and needs no correction when applied.
enum class Kind { Text, Check, Option };
// One row of kItems: the dialog control, how its state is written in the file, and the value the
// tests write there.
struct FileItem {
    const char* control;
    Kind kind;
    const char* value;
};
// Index 22 is the strip number and index 23 the automatic break-at box. Several tests address rows
// by these indices.
const FileItem kItems[26] = {
    {ctl::cboFoilHitDur, Kind::Text, "13"},       {ctl::cboFoilBlockTime, Kind::Text, "300"},
    {ctl::cboEpeeHitDur, Kind::Text, "6"},        {ctl::cboEpeeBlockTime, Kind::Text, "44"},
    {ctl::cboSaberDur, Kind::Text, "2"},          {ctl::cboSaberBlockTime, Kind::Text, "170"},
    {ctl::cboSaberWhipOverFrom, Kind::Text, "5"}, {ctl::cboSaberwhipOverTill, Kind::Text, "16"},
    {ctl::cboTimeExpDelay, Kind::Text, "4"},      {ctl::cboResetDelay, Kind::Text, "2.75"},
    {ctl::cboAutoWeaponDelay, Kind::Text, "6"},   {ctl::cboPeriodLength, Kind::Text, "240"},
    {ctl::chkSelfStartDefault, Kind::Check, "1"}, {ctl::chkAutoWeaponDefault, Kind::Check, "0"},
    {ctl::chkAutoEpeeDefault, Kind::Check, "0"},  {ctl::cboDefaultWeapon, Kind::Text, "Epee"},
    {ctl::cboNumberOfPeriods, Kind::Text, "3"},   {ctl::cboBigLights, Kind::Text, "Small"},
    {ctl::cboInfoDisplay, Kind::Text, "Off"},     {ctl::optStartDefaults, Kind::Option, "False"},
    {ctl::optLastSettings, Kind::Option, "True"}, {ctl::chkEASclock, Kind::Check, "0"},
    {ctl::cboStripNum, Kind::Text, "12"},         {ctl::chkAutoBreakAt, Kind::Check, "1"},
    {ctl::chkUseReady, Kind::Check, "0"},         {ctl::chkEIDautoreset, Kind::Check, "0"},
};

// The file as it is written: item 0, an empty item, items 1 to 25, each quoted on a line.
QByteArray defaultsFile(const std::vector<QByteArray>& items) {
    // Item 0 is followed by an empty line, so 26 items make 27 lines, each ending in CR LF.
    QByteArray out;
    for (size_t i = 0; i < items.size(); ++i) {
        out += '"' + items[i] + "\"\r\n";
        if (i == 0) out += "\"\"\r\n";
    }
    return out;
}

// What a control of the dialog shows, written as the defaults file writes it.
QString shownValue(ui::Form& dialog, const FileItem& item) {
    // A check is written as its number, an option as True or False, and any other control as its
    // text.
    ui::Control& c = dialog.ctl(item.control);
    switch (item.kind) {
    case Kind::Check: return QString::number(c.value());
    case Kind::Option: return c.value() ? QStringLiteral("True") : QStringLiteral("False");
    default: return c.text();
    }
}

// Returns the dialog's 26 values in kItems order, so they can be compared with the file's items or
// with the built-in list.
std::vector<QString> shownItems(ui::Form& dialog) {
    std::vector<QString> v;
    for (const FileItem& item : kItems) v.push_back(shownValue(dialog, item));
    return v;
}

// Returns kItems' file values as bytes, one per row, ready for defaultsFile.
std::vector<QByteArray> fileValues() {
    std::vector<QByteArray> v;
    for (const FileItem& item : kItems) v.emplace_back(item.value);
    return v;
}

class ParametersTest : public ::testing::Test {
protected:
    QorMain& m() { return rig.m(); }
    ui::Form& td() { return *rig.m().Windows.frmTimeDefaults; }
    // Each rig has its own folder, and the defaults file lives in that folder's data directory.
    QString defaultsPath() { return rig.folder() + QStringLiteral("data/defaults.qor"); }
    void writeDefaults(const QByteArray& bytes) {
        QFile f(defaultsPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray readDefaults() {
        QFile f(defaultsPath());
        // A missing or unreadable file reads back as empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void set(const char* combo, const char* text) { td().ctl(combo).setText(QString::fromLatin1(text)); }
    QString text(const char* control) { return td().ctl(control).text(); }
    void click(const char* button) { td().ctl(button).onClick(); }
    bool linkCalled(const std::string& call) {
        const auto& calls = rig.program->links().calls;
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    ProgramRig rig;
};

TEST_F(ParametersTest, ValuesAreReadValidatedAndWrittenBack) {
    rig.start();
    // Maps each combo to the engine value it settles into, which is checked after every apply.
    // ResetDelay is a float and is widened to double here.
    const std::map<std::string, std::function<double()>> variable = {
        {ctl::cboFoilHitDur, [this] { return m().Params.FoilHitDur; }},
        {ctl::cboFoilBlockTime, [this] { return m().Params.FoilBlockTime; }},
        {ctl::cboEpeeHitDur, [this] { return m().Params.EpeeHitDur; }},
        {ctl::cboEpeeBlockTime, [this] { return m().Params.EpeeBlockTime; }},
        {ctl::cboSaberDur, [this] { return m().Params.SaberDur; }},
        {ctl::cboSaberBlockTime, [this] { return m().Params.SaberBlockTime; }},
        {ctl::cboSaberWhipOverFrom, [this] { return m().Params.SaberWhipOverFrom; }},
        {ctl::cboSaberwhipOverTill, [this] { return m().Params.SaberWhipOverTill; }},
        {ctl::cboTimeExpDelay, [this] { return m().Params.TimeExpDelay; }},
        {ctl::cboResetDelay, [this] { return double(m().Params.ResetDelay); }},
        {ctl::cboAutoWeaponDelay, [this] { return m().Params.AutoWeaponDelay; }},
        {ctl::cboPeriodLength, [this] { return m().Clock.PeriodLength; }},
    };
    struct Case {
        std::vector<std::pair<const char*, const char*>> typed;
        const char* combo;
        const char* settled;
    };
    // Each case types one or two texts, applies them, and checks the settled text. Rounding goes
    // half to even: 1.5 and 2.5 give 2, 3.5 gives 4. Trailing text is dropped ("14 ms" gives 14),
    // spaces between digits are ignored (" 1 3" gives 13), and out-of-range values are replaced.
    // For example, 1e300 as the foil hit time gives 14, and a period length below 5 is raised to
    // 5, while 1E6 becomes 180.
    const Case cases[] = {
        {{{ctl::cboFoilHitDur, "14 ms"}}, ctl::cboFoilHitDur, "14"},
        {{{ctl::cboFoilHitDur, "abc"}}, ctl::cboFoilHitDur, "14"},
        {{{ctl::cboFoilHitDur, "1.5"}}, ctl::cboFoilHitDur, "2"},
        {{{ctl::cboFoilHitDur, "2.5"}}, ctl::cboFoilHitDur, "2"},
        {{{ctl::cboFoilHitDur, "3.5"}}, ctl::cboFoilHitDur, "4"},
        {{{ctl::cboFoilHitDur, "1234567"}}, ctl::cboFoilHitDur, "14"},  // only "234567" counts
        {{{ctl::cboFoilHitDur, " 1 3"}}, ctl::cboFoilHitDur, "13"},
        {{{ctl::cboFoilBlockTime, "-1"}}, ctl::cboFoilBlockTime, "301"},
        {{{ctl::cboFoilBlockTime, "0"}}, ctl::cboFoilBlockTime, "0"},
        {{{ctl::cboEpeeHitDur, "1"}}, ctl::cboEpeeHitDur, "5"},
        {{{ctl::cboEpeeBlockTime, "10000"}}, ctl::cboEpeeBlockTime, "46"},
        {{{ctl::cboSaberDur, "0"}}, ctl::cboSaberDur, "1"},
        {{{ctl::cboSaberBlockTime, "9999"}}, ctl::cboSaberBlockTime, "9999"},
        {{{ctl::cboSaberWhipOverFrom, "0"}}, ctl::cboSaberWhipOverFrom, "4"},
        {{{ctl::cboSaberWhipOverFrom, "5"}, {ctl::cboSaberwhipOverTill, "3"}}, ctl::cboSaberwhipOverTill, "16"},
        {{{ctl::cboSaberWhipOverFrom, "4"}, {ctl::cboSaberwhipOverTill, "10005"}}, ctl::cboSaberwhipOverTill, "15"},
        {{{ctl::cboSaberWhipOverFrom, "4"}, {ctl::cboSaberwhipOverTill, "10003"}}, ctl::cboSaberwhipOverTill, "10003"},
        {{{ctl::cboSaberWhipOverFrom, "0"}, {ctl::cboSaberwhipOverTill, "5"}}, ctl::cboSaberwhipOverTill, "5"},
        {{{ctl::cboTimeExpDelay, "0"}}, ctl::cboTimeExpDelay, "8"},
        {{{ctl::cboResetDelay, "0.05"}}, ctl::cboResetDelay, "3.00"},
        {{{ctl::cboResetDelay, "2.5"}}, ctl::cboResetDelay, "2.50"},
        {{{ctl::cboResetDelay, "0.1"}}, ctl::cboResetDelay, "0.10"},
        {{{ctl::cboResetDelay, "1e4"}}, ctl::cboResetDelay, "3.00"},
        {{{ctl::cboResetDelay, "1e300"}}, ctl::cboResetDelay, "3.00"},  // beyond any float
        {{{ctl::cboFoilHitDur, "1e300"}}, ctl::cboFoilHitDur, "14"},
        {{{ctl::cboPeriodLength, "-1e300"}}, ctl::cboPeriodLength, "5"},
        {{{ctl::cboAutoWeaponDelay, "1"}}, ctl::cboAutoWeaponDelay, "8"},
        {{{ctl::cboAutoWeaponDelay, "2"}}, ctl::cboAutoWeaponDelay, "2"},
        {{{ctl::cboPeriodLength, "3"}}, ctl::cboPeriodLength, "5"},  // raised, not replaced
        {{{ctl::cboPeriodLength, "-20"}}, ctl::cboPeriodLength, "5"},
        {{{ctl::cboPeriodLength, "1E6"}}, ctl::cboPeriodLength, "180"},
        {{{ctl::cboPeriodLength, "999999"}}, ctl::cboPeriodLength, "999999"},
    };
    for (const Case& c : cases) {
        std::string label;
        for (const auto& [combo, typed] : c.typed) label += std::string(combo) + "=" + typed + " ";
        SCOPED_TRACE(label);
        for (const auto& [combo, typed] : c.typed) set(combo, typed);
        m().ApplyTimingParameters();
        EXPECT_EQ(text(c.combo).toStdString(), c.settled);
        // The engine value must match the settled text, within 1e-6 because the reset delay is a
        // float.
        EXPECT_NEAR(variable.at(c.combo)(), QString::fromLatin1(c.settled).toDouble(), 1e-6);
        // Reset to FIE puts the weapon timings back for the next case, and the reset delay is
        // typed back to 3.00 as well.
        click(ctl::cmdFIEReset);
        set(ctl::cboResetDelay, "3.00");
    }
}

TEST_F(ParametersTest, DelaysSetTheTimerDurationsWhateverTheLocale) {
    rig.start();
    const QLocale before;
    // Under a German default locale, where the decimal sign is a comma, the typed 2.5 must still
    // be read as two and a half seconds.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    set(ctl::cboResetDelay, "2.5");
    set(ctl::cboTimeExpDelay, "7");
    m().ApplyTimingParameters();
    QLocale::setDefault(before);
    EXPECT_EQ(text(ctl::cboResetDelay), QStringLiteral("2.50"));
    EXPECT_EQ(m().Timers.ResetTimer.Duration, 2500);
    // Every flick timer also takes the reset delay: 2.5 s becomes 2500 ms. The time-expiry delay
    // of 7 becomes 7000 ms.
    for (const OneShotTimer& t : m().Timers.FlickTimers) EXPECT_EQ(t.Duration, 2500);
    EXPECT_EQ(m().Timers.ExpiryTimer.Duration, 7000);
    // A value written back reads the same again.
    m().ApplyTimingParameters();
    EXPECT_FLOAT_EQ(m().Params.ResetDelay, 2.5f);
}

TEST_F(ParametersTest, DoneAppliesAndDisarmsTheTimeResetUndoButLeavesTheClock) {
    rig.start();
    // Done applies the period length of 240 but leaves the clock's remaining 180000 ms (3:00)
    // untouched.
    m().Undo.ResetTimeUndoArmed = true;
    set(ctl::cboPeriodLength, "240");
    click(ctl::cmdDefaultsDone);
    EXPECT_EQ(m().Clock.PeriodLength, 240);
    EXPECT_EQ(m().Clock.RemainingMs, 180000);
    EXPECT_FALSE(m().Undo.ResetTimeUndoArmed);
}

TEST_F(ParametersTest, ResetToFieSetsTheTextsAndTheCaptionButNotTheValues) {
    rig.start();
    m().Screen.TwipsPerPixelX = 15;
    // The loop stops at the time-expiry delay, so only the eight weapon timings become 999, which
    // makes the timing non-standard.
    for (const FileItem& item : kItems) {
        if (std::string(item.control) == ctl::cboTimeExpDelay) break;
        set(item.control, "999");
    }
    m().ApplyTimingParameters();
    ASSERT_EQ(rig.board().caption(), QStringLiteral("Qorvane    Release 2.0    Non-Standard Timing Rules      Strip # 1"));
    // The button writes the FIE texts and marks the timing standard in the caption at once, yet
    // FoilHitDur stays 999 until the next apply.
    click(ctl::cmdFIEReset);
    const char* fie[] = {"14", "301", "5", "45", "1", "171", "4", "15"};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(text(kItems[i].control).toStdString(), fie[i]);
    EXPECT_EQ(m().Params.FoilHitDur, 999);
    EXPECT_TRUE(m().Params.StandardTiming);
    EXPECT_EQ(rig.board().caption(), QStringLiteral("Qorvane    Release 2.0    T2016 FIE Timing Rules      Strip # 1"));

    // Before the sabre lockout of 2016 the FIE values are non-standard once applied.
    rig.fake.calendar.date = {2016, 7, 31, 12, 0, 0};
    // On the earlier calendar date the applied FIE values are non-standard. From the day after,
    // the same values count as standard.
    m().ApplyTimingParameters();
    EXPECT_FALSE(m().Params.StandardTiming);
    rig.fake.calendar.date = {2016, 8, 1, 0, 0, 0};
    m().ApplyTimingParameters();
    EXPECT_TRUE(m().Params.StandardTiming);
}

TEST_F(ParametersTest, StandardRangesAreInclusive) {
    rig.start();
    struct Case {
        const char* combo;
        const char* text;
        bool standard;
    };
    // Each case starts from the FIE values and changes one item. Both ends of a range count as
    // standard: a foil hit time of 13 or 15 is standard, 12 or 16 is not.
    const Case cases[] = {
        {ctl::cboFoilHitDur, "13", true},        {ctl::cboFoilHitDur, "15", true},
        {ctl::cboFoilHitDur, "12", false},       {ctl::cboFoilHitDur, "16", false},
        {ctl::cboFoilBlockTime, "275", true},    {ctl::cboFoilBlockTime, "326", false},
        {ctl::cboEpeeHitDur, "2", true},         {ctl::cboEpeeHitDur, "11", false},
        {ctl::cboEpeeBlockTime, "40", true},     {ctl::cboEpeeBlockTime, "51", false},
        {ctl::cboSaberDur, "2", false},          {ctl::cboSaberBlockTime, "160", true},
        {ctl::cboSaberBlockTime, "181", false},  {ctl::cboSaberBlockTime, "120", false},
        {ctl::cboSaberWhipOverFrom, "5", true},  {ctl::cboSaberWhipOverFrom, "3", false},
        {ctl::cboSaberwhipOverTill, "20", true}, {ctl::cboSaberwhipOverTill, "21", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.combo) + "=" + c.text);
        click(ctl::cmdFIEReset);
        set(c.combo, c.text);
        m().ApplyTimingParameters();
        EXPECT_EQ(m().Params.StandardTiming, c.standard);
    }
}

TEST_F(ParametersTest, NarrowScoreboardGetsTheShortCaption) {
    rig.start();
    m().Screen.TwipsPerPixelX = 15;
    rig.board().setFixedWidth(799);  // 11,985 twips
    m().CheckTimingStandard();
    // Below 12,000 twips the caption starts with Qortel and has less space before the strip. At
    // 12,000 it is the full Qorvane caption.
    EXPECT_EQ(rig.board().caption(), QStringLiteral("Qortel    Release 2.0    T2016 FIE Timing Rules    Strip # 1"));
    rig.board().setFixedWidth(800);  // 12,000 twips
    m().CheckTimingStandard();
    EXPECT_EQ(rig.board().caption(), QStringLiteral("Qorvane    Release 2.0    T2016 FIE Timing Rules      Strip # 1"));
    // What counts is 15 twips a pixel, not the screen's own.
    m().Screen.TwipsPerPixelX = 12;
    m().CheckTimingStandard();
    EXPECT_TRUE(rig.board().caption().startsWith(QStringLiteral("Qortel")));
}

TEST_F(ParametersTest, StartUpDefaultsReachTheBoutOnlyBeforeTheFirstPass) {
    // The file sets Epee, three periods, small lights, self start on and strip 12. Before the
    // first pass, all of these reach the bout and the board.
    writeDefaults(defaultsFile(fileValues()));
    rig.start();
    ASSERT_TRUE(m().Params.DefaultsFound);
    EXPECT_EQ(m().Bout.Weapon, weapon::Epee);
    EXPECT_EQ(rig.board().ctl(ctl::cmdWeapon_Select).picture().toImage(),
              rig.board().ctl(ctl::imgEpee).picture().toImage());
    EXPECT_EQ(m().Bout.NumPeriods, 3);
    EXPECT_EQ(rig.board().ctl(ctl::optPeriods1).value(), 0);
    EXPECT_EQ(rig.board().ctl(ctl::optPeriods3).value(), 1);
    EXPECT_FALSE(m().Lights.BigLights);
    EXPECT_FALSE(m().Lights.InfoDisplay);
    EXPECT_TRUE(m().Modes.SelfStart);
    EXPECT_FALSE(m().Modes.AutoWeapon);
    EXPECT_FALSE(m().Modes.AutoEpee);
    EXPECT_EQ(rig.board().ctl(ctl::chkBreakAt).value(), 1);
    EXPECT_EQ(m().Caption.StripText, QStringLiteral("# 12"));
    EXPECT_TRUE(m().board(ctl::imgTchLtSm).visible());  // small lights arranged

    // Once FirstPass is cleared, Done no longer changes the weapon, the periods, the lights or
    // self start, even though the dialog now holds other defaults.
    m().Program.FirstPass = false;
    set(ctl::cboDefaultWeapon, "Foil");
    set(ctl::cboNumberOfPeriods, "1");
    set(ctl::cboBigLights, "Big");
    td().ctl(ctl::chkSelfStartDefault).setValue(0);
    td().ctl(ctl::chkAutoBreakAt).setValue(0);
    click(ctl::cmdDefaultsDone);
    EXPECT_EQ(m().Bout.Weapon, weapon::Epee);
    EXPECT_EQ(m().Bout.NumPeriods, 3);
    EXPECT_FALSE(m().Lights.BigLights);
    EXPECT_TRUE(m().Modes.SelfStart);
    // The break-at box follows its default at every apply.
    EXPECT_EQ(rig.board().ctl(ctl::chkBreakAt).value(), 0);
}

TEST_F(ParametersTest, DefaultsFileRoundTripsByteForByte) {
    const QByteArray original = defaultsFile(fileValues());
    writeDefaults(original);
    rig.start();
    // Item 22, the strip, shows the 12 read from the file.
    EXPECT_EQ(shownItems(td())[22], QStringLiteral("12"));
    // Saving everything must reproduce the file byte for byte, the empty second line included.
    click(ctl::cmdSaveAllDefaults);
    EXPECT_EQ(readDefaults(), original);
}

TEST_F(ParametersTest, SavingOneGroupWritesTheOthersAsTheImageHoldsThem) {
    rig.start();
    // With no file read, saving the weapon-timing group writes its eight FIE texts. Items 8 to 25
    // come from the values held in memory, which are empty here, so they are written as empty
    // quoted lines.
    click(ctl::cmdWeaponTimingDefault);
    QByteArray expected = "\"14\"\r\n\"\"\r\n\"301\"\r\n\"5\"\r\n\"45\"\r\n\"1\"\r\n\"171\"\r\n\"4\"\r\n\"15\"\r\n";
    for (int i = 8; i <= 25; ++i) expected += "\"\"\r\n";
    EXPECT_EQ(readDefaults(), expected);

    // Texts are saved as typed, unvalidated; a double quote cannot break the line apart: the
    // text goes bare, as it reads back the same that way.
    set(ctl::cboFoilHitDur, "1\"4 ms");
    click(ctl::cmdWeaponTimingDefault);
    // A text that holds a quote is written bare, without the surrounding quotes.
    EXPECT_TRUE(readDefaults().startsWith("1\"4 ms\r\n\"\"\r\n\"301\"\r\n"));
    EXPECT_EQ(readDefaults().count("\r\n"), 27);
    m().Params.DefaultValues[3] = QStringLiteral("4\r\n5");
    m().WriteDefaultsFile();
    EXPECT_EQ(readDefaults().count("\r\n"), 27);
    // Line breaks inside a value become spaces: "4\r\n5" is written as "4  5", one space for the
    // CR and one for the LF. That keeps the count at 27 lines.
    EXPECT_TRUE(readDefaults().contains("\"4  5\"\r\n"));
}

TEST_F(ParametersTest, AfterAFactoryResetSavingOneGroupKeepsWhatWasReadBefore) {
    writeDefaults(defaultsFile(fileValues()));
    rig.start();
    // Removing the file and reinitialising after the first pass leaves DefaultsFound false and the
    // period length at the built-in 180.
    ASSERT_TRUE(QFile::remove(defaultsPath()));
    m().Program.FirstPass = false;
    m().InitializeMachine();
    EXPECT_FALSE(m().Params.DefaultsFound);
    EXPECT_EQ(text(ctl::cboPeriodLength), QStringLiteral("180"));
    click(ctl::cmdWeaponTimingDefault);
    std::vector<QByteArray> expected = fileValues();
    const char* fie[] = {"14", "301", "5", "45", "1", "171", "4", "15"};
    // The expected file has the FIE texts in items 0 to 7 and keeps the values read at start-up
    // for items 8 to 25.
    for (int i = 0; i < 8; ++i) expected[size_t(i)] = fie[i];
    EXPECT_EQ(readDefaults(), defaultsFile(expected));
}

TEST_F(ParametersTest, MissingFileKeepsTheBuiltInValues) {
    rig.start();
    EXPECT_FALSE(m().Params.DefaultsFound);
    const std::vector<QString> builtIn = {"14",  "301", "5", "45",    "1",   "171", "4",     "15",   "5",
                                          "3.00", "8",  "180", "0",   "1",   "1",   "Foil",  "1",    "Big",
                                          "On",  "True", "False", "1", "1",   "0",   "1",     "1"};
    EXPECT_EQ(shownItems(td()), builtIn);
    EXPECT_EQ(m().Params.FoilHitDur, 14);
    EXPECT_EQ(m().Clock.PeriodLength, 180);
}

TEST_F(ParametersTest, ShortOrGarbledFileKeepsBuiltInValuesItemByItem) {
    ProgramRig reference;
    reference.start();
    // The built-in values are taken from a rig started without a file, instead of being listed
    // again here.
    const std::vector<QString> builtIn = shownItems(*reference.m().Windows.frmTimeDefaults);

    struct Case {
        const char* what;
        int refusedAt;        // the first item that keeps its built-in value
        const char* badValue; // what the file holds there (nullptr: the file ends before it)
    };
    const Case cases[] = {
        {"file ends after item 2", 3, nullptr},
        {"periods not in the list", 16, "4"},
        {"weapon not in the list", 15, "Sabre"},
        {"check state not a number", 12, "x"},
        {"check state not 0 or 1", 13, "5"},
        {"option not a truth value", 19, "maybe"},
        {"check state after the strip", 23, "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramRig run;
        std::vector<QByteArray> values = fileValues();
        // A bad value replaces the item at refusedAt. Without one, the list is cut to refusedAt
        // items: 3 keeps items 0 to 2.
        if (c.badValue)
            values[size_t(c.refusedAt)] = c.badValue;
        else
            values.resize(size_t(c.refusedAt));
        QFile f(run.folder() + QStringLiteral("data/defaults.qor"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(defaultsFile(values));
        f.close();
        run.start();
        EXPECT_TRUE(run.m().Params.DefaultsFound);
        const std::vector<QString> shown = shownItems(*run.m().Windows.frmTimeDefaults);
        // Items before refusedAt show the file's value. The refused item and every item after it
        // show the built-in value, although DefaultsFound is still true.
        for (int i = 0; i < 26; ++i) {
            const QString want = i < c.refusedAt ? QString::fromLatin1(kItems[i].value) : builtIn[size_t(i)];
            EXPECT_EQ(shown[size_t(i)], want) << "item " << i;
        }
    }
}

TEST_F(ParametersTest, FileWithoutTheEmptySecondLineShiftsTheItemsOneEarlier) {
    QByteArray file;
    // Without the blank line, the second line ("300") is taken as the blank, so each later item is
    // read from one line earlier.
    for (int i = 0; i < 26; ++i) file += '"' + QByteArray(kItems[i].value) + "\"\r\n";
    writeDefaults(file);
    rig.start();
    EXPECT_EQ(text(ctl::cboFoilHitDur), QStringLiteral("13"));
    EXPECT_EQ(text(ctl::cboFoilBlockTime), QStringLiteral("6"));  // the third line
    EXPECT_EQ(text(ctl::cboEpeeHitDur), QStringLiteral("44"));
    // Twenty-six lines are one short of the 27 the reader expects, so the last item stays empty.
    EXPECT_TRUE(m().Params.DefaultValues[25].isEmpty());
}

TEST_F(ParametersTest, BrokenBytesNeverCrashAndEveryValueEndsInBounds) {
    QByteArray junk;
    // A fixed pattern of 600 bytes, followed by stray quotes, CR, LF and commas, makes a file that
    // no save writes.
    for (int i = 0; i < 600; ++i) junk += char((i * 37 + 11) % 256);
    junk += "\"\r\"\",,\n\"\"\"";
    writeDefaults(junk);
    rig.start();
    EXPECT_TRUE(m().Params.DefaultsFound);
    EXPECT_GE(m().Params.FoilHitDur, 2);
    EXPECT_LE(m().Params.FoilHitDur, 9999);
    EXPECT_GE(m().Clock.PeriodLength, 5);
    EXPECT_GE(m().Params.ResetDelay, 0.1f);
    // Whatever the file held, the foil hit time stays within 2 to 9999, the period length at least
    // 5, the reset delay at least 0.1 and the strip within 1 to 64.
    EXPECT_GE(m().Caption.StripNumber, 1);
    EXPECT_LE(m().Caption.StripNumber, 64);
}

TEST_F(ParametersTest, DefaultsFileThatCannotBeWrittenIsLeftAlone) {
    rig.start();
    // With the data folder gone, the save creates neither the folder nor the file.
    ASSERT_TRUE(QDir(rig.folder() + QStringLiteral("data")).removeRecursively());
    click(ctl::cmdSaveAllDefaults);
    EXPECT_FALSE(QFile::exists(defaultsPath()));
}

TEST_F(ParametersTest, OnlyStripsOneTo64AreTaken) {
    rig.start();
    set(ctl::cboStripNum, "12");
    EXPECT_EQ(m().Caption.StripText, QStringLiteral("# 12"));
    EXPECT_TRUE(rig.board().caption().endsWith(QStringLiteral("Strip # 12")));
    // Taking strip 12 also sets the strip's ports, while RemoteSocket stays -1.
    EXPECT_TRUE(linkCalled("ApplyStripPorts 12"));
    EXPECT_EQ(m().Links.RemoteSocket, -1);

    // Empty, non-numeric, 0, 65, fractional, negative and very large texts are all refused. The
    // strip text stays "# 12" and no link call is added.
    for (const char* typed : {"", "abc", "0", "65", "7.5", "-3", "100000"}) {
        SCOPED_TRACE(std::string("typed ") + typed);
        const size_t calls = rig.program->links().calls.size();
        set(ctl::cboStripNum, typed);
        EXPECT_EQ(m().Caption.StripText, QStringLiteral("# 12"));
        EXPECT_EQ(rig.program->links().calls.size(), calls);
    }
    // "Done" puts the strip in force back into the list.
    click(ctl::cmdDefaultsDone);
    EXPECT_EQ(text(ctl::cboStripNum), QStringLiteral("12"));
    EXPECT_EQ(m().Caption.StripText, QStringLiteral("# 12"));

    // A strip out of range in the defaults file keeps the strip, and the items after it apply.
    ProgramRig run;
    std::vector<QByteArray> values = fileValues();
    // A strip of 99 in the file is out of range.
    values[22] = "99";
    QFile f(run.folder() + QStringLiteral("data/defaults.qor"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(defaultsFile(values));
    f.close();
    run.start();
    EXPECT_EQ(run.m().Windows.frmTimeDefaults->ctl(ctl::cboStripNum).text(), QStringLiteral("1"));
    EXPECT_EQ(run.m().Caption.StripText, QStringLiteral("# 1"));
    // The break-at item after the strip still applies: it shows the file's 1, where the built-in
    // value is 0.
    EXPECT_EQ(run.m().Windows.frmTimeDefaults->ctl(ctl::chkAutoBreakAt).value(), 1);
}

}  // namespace
}  // namespace qor::test
