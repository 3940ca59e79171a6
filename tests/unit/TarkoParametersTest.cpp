// Tarko2's parameters and its settings dialog: the validation of the fourteen parameters with
// their fallbacks, the standard check in the window caption, "defaults.tkz" written and read (all
// or nothing), the start-up defaults of the first pass, "Done" keeping the game in play, and the
// dialog with every control it has.
//
// The rig makes sure the scoreboard has the controls only Tarko2 has, whichever layout it shows.
#include "apps/Tarko2/TarkoProgram.h"
#include "engine/Controls.h"
#include "platform/fake/FakePlatform.h"
#include "screens/Display.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace qor::test {
namespace {

// The layout chooser as the program has it; then the controls of Tarko2's scoreboard that the
// layout shown may lack, and a picture of a colour of its own for each of the three games.
class BoardWithGames : public ScreenOps {
public:
    BoardWithGames(ScreenOps& screens, WindowsState& windows) : screens_(screens), windows_(windows) {}

    // The program's own layout choice runs first, so only controls still missing after it are
    // added here. Each game's image gets an 8 by 8 picture of its own colour, even when the layout
    // already has that image. This lets tests tell by pixels which game the weapon button shows.
    void chooseLayout() override {
        screens_.chooseLayout();
        ui::Form& board = *windows_.ScoreboardForm;
        const std::pair<const char*, Qt::GlobalColor> pictures[] = {
            {ctl::imgTarko, Qt::red}, {ctl::imgZelvan, Qt::green}, {ctl::imgMorvex, Qt::blue}};
        for (const auto& [name, colour] : pictures) {
            QPixmap p(8, 8);
            p.fill(colour);
            // find gives null when the layout lacks the image; the image is then added hidden, so
            // it can be compared but is never shown.
            ui::Control* img = board.find(name);
            if (!img) {
                img = &board.addImage(name, false);
                img->setVisible(false);
            }
            img->setPicture(p);
        }
        // Added ticked when missing, which is the value the no-file start-up test expects.
        if (!board.has(ctl::chkOffTargetSounds)) board.addCheckBox(ctl::chkOffTargetSounds).setValue(1);
        // The shared bout control still reaches a few controls of qor2's scoreboard that Tarko2's
        // own layouts do not have (the non-combat bar); hidden stand-ins until its rules do not.
        if (!board.has(ctl::shpNonCombat)) board.addShape(ctl::shpNonCombat, false, true).setVisible(false);
        // A list of one name, so more scoreboard buttons can be added the same way.
        for (const char* name : {ctl::cmdNonCombat})
            if (!board.has(name)) board.addButton(name).setVisible(false);
    }
    // The remaining ScreenOps calls pass straight to the program's own screens, unchanged.
    void ParkFocus() override { screens_.ParkFocus(); }
    void GetWorkAreaTwips(int& left, int& top, int& width, int& height) override {
        screens_.GetWorkAreaTwips(left, top, width, height);
    }
    void showQuitIcon() override { screens_.showQuitIcon(); }
    void unloadWindows() override { screens_.unloadWindows(); }
    void placeDialog(ui::Form& dialog, std::string_view focusControl) override {
        screens_.placeDialog(dialog, focusControl);
    }

private:
    ScreenOps& screens_;
    WindowsState& windows_;
};

// A Tarko2 program object on the fake platform, in a program folder that outlives it (so that a
// second program can start on the files the first one saved).
class TarkoRig {
public:
    // The folder goes into the fake OS info before the program is built, so the program is created
    // with that folder already set. The wrapper is made after the program because it holds
    // references into the program's screens and windows. Installing it as the screen role sends
    // every layout choice through the wrapper.
    explicit TarkoRig(const QString& folder) {
        app();
        fake.osInfo.folder = folder.toStdString();
        program = std::make_unique<tarko::TarkoProgram>(fake.platform());
        program->screens().setDisplay(display);
        program->screens().setStoredChoicePath(folder + QStringLiteral("/RezDefault.qor"));
        board_ = std::make_unique<BoardWithGames>(program->screens(), m().Windows);
        program->roles().screen = board_.get();
    }
    // Resetting here destroys the program while board_, which its screen role points at, still
    // exists. With member order alone, board_ would be destroyed before the program.
    ~TarkoRig() { program.reset(); }

    // Building a rig does not start the program; tests go through started(), which does both.
    void start() { m().startup(); }
    tarko::TarkoMain& m() { return program->main(); }
    ui::Form& td() { return *m().Windows.frmTimeDefaults; }
    ui::Control& board(const char* name) { return m().board(name); }
    // "Done", as the operator clicks it.
    void done() { td().ctl(ctl::cmdDefaultsDone).onClick(); }

    platform::FakePlatform fake;
    FixedDisplay display;
    std::unique_ptr<tarko::TarkoProgram> program;

private:
    std::unique_ptr<BoardWithGames> board_;
};

// Both sides are converted to one pixel format, so QImage equality compares pixels and not how
// each pixmap happens to be stored.
QImage image(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_RGB32); }

class TarkoParameters : public ::testing::Test {
protected:
    // The temporary folder is the program folder. The data subfolders are made because
    // defaults.tkz lives in data/.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("data/sounds"));
        QDir(dir.path()).mkpath(QStringLiteral("data/graphics"));
    }
    QString defaultsPath() const { return dir.filePath(QStringLiteral("data/defaults.tkz")); }
    // A defaults file of the given items, each quoted on a line.
    void writeDefaults(const std::vector<QByteArray>& items) {
        QByteArray bytes;
        for (const QByteArray& item : items) bytes += '"' + item + "\"\r\n";
        QFile f(defaultsPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A missing or unreadable file reads as empty bytes, so a failed save shows up as a mismatch
    // and not as an error.
    QByteArray readDefaults() const {
        QFile f(defaultsPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Each call builds a fresh program on the same folder, so a later call starts on whatever an
    // earlier rig saved.
    std::unique_ptr<TarkoRig> started() {
        auto rig = std::make_unique<TarkoRig>(dir.path());
        rig->start();
        return rig;
    }

    // Removed with its contents when the test ends, so no test sees another's defaults file.
    QTemporaryDir dir;
};

// The controls of the 22 items of "defaults.tkz", in file order.
constexpr const char* kItemControls[22] = {
    ctl::cboFoilValidHitDur,  ctl::cboFoilOTDur,        ctl::cboFoilBlockTime,   ctl::cboTarkoBlockTime,
    ctl::cboValHitDelay,      ctl::cboMorvexHitDur,     ctl::cboMorvexBlockTime, ctl::cboOTHitDelay,
    ctl::cboOTAutoHalt,       ctl::cboTarkoPts2win,     ctl::cboTarkoPts2Lose,   ctl::cboTimeExpDelay,
    ctl::cboResetDelay,       ctl::cboPeriodLength,     ctl::chkSelfStartDefault, ctl::chkOffTargetSounds,
    ctl::cboDefaultWeapon,    ctl::cboNumberOfPeriods,  ctl::cboBigLights,       ctl::cboInfoDisplay,
    ctl::optStartDefaults,    ctl::optLastSettings,
};

// 22 items that all differ from the built-in values (but for "Use Last Settings", which would
// bring back the bout of the status file) and stand as they are when applied.
std::vector<QByteArray> customItems() {
    // Items 14 and 15 are check box values, 16 to 19 list entries, and 20 and 21 option states.
    // Item 20 being "False" means a fully applied file leaves optStartDefaults at 0. The tests use
    // that as the sign that the apply reached the end.
    return {"13", "16", "300", "75", "1000", "15", "44", "750", "1000", "15", "-5",
            "4",  "2",  "240", "1",  "0",    "Zelvan", "2", "Small", "Off", "False", "False"};
}

// ---- reading and bounding the fourteen parameters ----------------------------------------------

TEST_F(TarkoParameters, EachTypedTextSettlesAsItsRowSays) {
    auto rig = started();
    tarko::TarkoMain& m = rig->m();
    using Get = std::function<int(tarko::TarkoMain&)>;
    // Readers shared by several rows; rows with a single use give their reader inline.
    const Get validHit = [](tarko::TarkoMain& t) { return t.Games.FoilValidHitDur; };
    const Get period = [](tarko::TarkoMain& t) { return t.Clock.PeriodLength; };
    const Get lose = [](tarko::TarkoMain& t) { return t.Games.TarkoPts2Lose; };
    const Get win = [](tarko::TarkoMain& t) { return t.Games.TarkoPts2Win; };
    const Get valDelay = [](tarko::TarkoMain& t) { return t.Games.ValHitDelay; };
    const Get autoHalt = [](tarko::TarkoMain& t) { return t.Games.OTAutoHalt; };
    struct Case {
        const char* combo;
        const char* typed;
        int settled;
        Get variable;
    };
    // The rows show two ways a bad value settles. Some parameters take a fixed fallback: valid hit
    // goes to 14 and period to 180. Others go to the nearer bound: points to win 0 becomes 1 and
    // 120 becomes 99, and valid hit delay -20 becomes 0 and 6000 becomes 5000. For the period,
    // 1000000 keeps only 000000, which settles to 5.
    const Case cases[] = {
        {ctl::cboFoilValidHitDur, "14.5", 14, validHit},  // a half goes to the even neighbour
        {ctl::cboFoilValidHitDur, "15.5", 16, validHit},
        {ctl::cboFoilValidHitDur, "1", 14, validHit},     // below 2
        {ctl::cboFoilValidHitDur, "abc", 14, validHit},   // no number reads as 0
        {ctl::cboFoilValidHitDur, "1E+12", 14, validHit}, // beyond 32 bits: above the range
        {ctl::cboFoilValidHitDur, "-1E+12", 14, validHit},
        {ctl::cboFoilValidHitDur, "1\n3", 13, validHit},  // a line feed is passed over
        {ctl::cboFoilValidHitDur, " 1\t5 ms", 15, validHit},
        {ctl::cboPeriodLength, "1234567", 234567, period},  // the last six characters
        {ctl::cboPeriodLength, "1000000", 5, period},
        {ctl::cboPeriodLength, "1E+12", 180, period},
        {ctl::cboTarkoPts2Lose, "0", -1, lose},
        {ctl::cboTarkoPts2Lose, "5", -1, lose},
        {ctl::cboTarkoPts2Lose, "-150", -99, lose},
        {ctl::cboTarkoPts2win, "0", 1, win},
        {ctl::cboTarkoPts2win, "120", 99, win},
        {ctl::cboTimeExpDelay, "0", 8, [](tarko::TarkoMain& t) { return t.Params.TimeExpDelay; }},
        {ctl::cboValHitDelay, "-20", 0, valDelay},
        {ctl::cboValHitDelay, "6000", 5000, valDelay},
        {ctl::cboValHitDelay, "abc", 0, valDelay},
        {ctl::cboOTHitDelay, "-20", 0, [](tarko::TarkoMain& t) { return t.Games.OTHitDelay; }},
        {ctl::cboOTAutoHalt, "400", 1500, autoHalt},
        {ctl::cboOTAutoHalt, "6000", 1500, autoHalt},
        {ctl::cboMorvexBlockTime, "-1", 46, [](tarko::TarkoMain& t) { return t.Games.MorvexBlockTime; }},
        {ctl::cboMorvexHitDur, "1", 10, [](tarko::TarkoMain& t) { return t.Games.MorvexHitDur; }},
        {ctl::cboTarkoBlockTime, "10000", 100, [](tarko::TarkoMain& t) { return t.Games.TarkoBlockTime; }},
        {ctl::cboFoilBlockTime, "1", 301, [](tarko::TarkoMain& t) { return t.Games.FoilBlockTime; }},
        {ctl::cboFoilOTDur, "0", 14, [](tarko::TarkoMain& t) { return t.Games.FoilOTDur; }},
        {ctl::cboResetDelay, "0", 3, [](tarko::TarkoMain& t) { return int(t.Params.ResetDelay); }},
    };
    // All rows run on one rig in order, so each Done also revalidates the values left by earlier
    // rows. The checks cover both halves of the result: the combo's text is rewritten as the
    // settled number, and the variable holds it.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.combo) + " " + c.typed);
        rig->td().ctl(c.combo).setText(QString::fromUtf8(c.typed));
        rig->done();
        EXPECT_EQ(rig->td().ctl(c.combo).text(), QString::number(c.settled));
        EXPECT_EQ(c.variable(m), c.settled);
    }
}

// Done turns the seconds into milliseconds for the two delay timers, so 5 becomes 5000 and 7
// becomes 7000. Every flick timer keeps 3000 whatever was typed.
TEST_F(TarkoParameters, TheDelaysSetTheirTimersButNotTheFlickIndicators) {
    auto rig = started();
    tarko::TarkoMain& m = rig->m();
    rig->td().ctl(ctl::cboResetDelay).setText(QStringLiteral("5"));
    rig->td().ctl(ctl::cboTimeExpDelay).setText(QStringLiteral("7"));
    rig->done();
    EXPECT_EQ(m.Timers.ResetTimer.Duration, 5000);
    EXPECT_EQ(m.Timers.ExpiryTimer.Duration, 7000);
    for (const OneShotTimer& t : m.Timers.FlickTimers) EXPECT_EQ(t.Duration, 3000);
}

// Valid hit and OT duration are within 13 to 15, and the blocking interval is up to 325. The
// standard holds at 275 and fails at 326, and each row tests just inside or just outside one of
// these bounds. "other" goes into two parameters with no standard to show that they do not change
// the result.
TEST_F(TarkoParameters, TheCaptionTellsWhetherTheFoilTimingsAreStandard) {
    auto rig = started();
    ui::Form& board = *rig->m().Windows.ScoreboardForm;
    EXPECT_EQ(board.caption(), QStringLiteral("Tarko!    Release 2.0    T2016 FIE Timing Rules"));
    struct Case {
        const char* validHit;
        const char* otDur;
        const char* blockTime;
        const char* other;  // a parameter that has no standard
        bool standard;
    };
    const Case cases[] = {
        {"14", "14", "300", "25", true},  {"14", "16", "300", "10", false}, {"13", "15", "275", "300", true},
        {"12", "14", "301", "100", false}, {"14", "14", "326", "100", false}, {"15", "13", "325", "5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.validHit) + "/" + c.otDur + "/" + c.blockTime);
        rig->td().ctl(ctl::cboFoilValidHitDur).setText(QLatin1String(c.validHit));
        rig->td().ctl(ctl::cboFoilOTDur).setText(QLatin1String(c.otDur));
        // All three foil timings are set before a single Done, so the check sees the row's values
        // together.
        rig->td().ctl(ctl::cboFoilBlockTime).setText(QLatin1String(c.blockTime));
        rig->td().ctl(ctl::cboMorvexHitDur).setText(QLatin1String(c.other));
        rig->td().ctl(ctl::cboTarkoBlockTime).setText(QLatin1String(c.other));
        rig->done();
        EXPECT_EQ(rig->m().Params.StandardTiming, c.standard);
        EXPECT_TRUE(board.caption().endsWith(c.standard ? QStringLiteral("    T2016 FIE Timing Rules")
                                                        : QStringLiteral("    Non-Standard Timing Rules")))
            << board.caption().toStdString();
    }
}

// The first 14 items get custom values; OT duration 16 makes the timing non-standard before the
// reset. The reset restores the 11 game parameters to the factory row. Time expiry, reset delay
// and period keep 4, 2 and 240.
TEST_F(TarkoParameters, ResetDefaultsPutsBackTheElevenGameParametersOnly) {
    auto rig = started();
    const char* factory[] = {"14", "14", "301", "100", "1500", "10", "46", "1500", "1500", "10", "-10"};
    const std::vector<QByteArray> items = customItems();
    for (int i = 0; i < 14; ++i) rig->td().ctl(kItemControls[i]).setText(QString::fromLatin1(items[size_t(i)]));
    rig->done();
    ASSERT_FALSE(rig->m().Params.StandardTiming);

    // Only the dialog's controls change here; Games still holds 13 until the Done below applies
    // them.
    rig->td().ctl(ctl::cmdResetDefault).onClick();
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(rig->td().ctl(kItemControls[i]).text(), QLatin1String(factory[i])) << kItemControls[i];
    EXPECT_EQ(rig->td().ctl(ctl::cboTimeExpDelay).text(), QStringLiteral("4"));
    EXPECT_EQ(rig->td().ctl(ctl::cboResetDelay).text(), QStringLiteral("2"));
    EXPECT_EQ(rig->td().ctl(ctl::cboPeriodLength).text(), QStringLiteral("240"));
    // The caption tells the standard at once; the variables wait for "Done".
    EXPECT_TRUE(rig->m().Windows.ScoreboardForm->caption().endsWith(QStringLiteral("T2016 FIE Timing Rules")));
    EXPECT_EQ(rig->m().Games.FoilValidHitDur, 13);
    rig->done();
    EXPECT_EQ(rig->m().Games.FoilValidHitDur, 14);
    EXPECT_EQ(rig->m().Games.TarkoPts2Lose, -10);
}

// ---- the start-up defaults and "Done" -----------------------------------------------------------

TEST_F(TarkoParameters, AStartWithoutAFileTakesTheBuiltInValues) {
    auto rig = started();
    tarko::TarkoMain& m = rig->m();
    EXPECT_FALSE(m.Params.DefaultsFound);
    EXPECT_EQ(m.Bout.Weapon, tarko::game::GameTarko);
    EXPECT_EQ(m.Bout.NumPeriods, 1);
    EXPECT_TRUE(m.Lights.BigLights);
    EXPECT_TRUE(m.Lights.InfoDisplay);
    EXPECT_FALSE(m.Modes.SelfStart);
    EXPECT_EQ(m.Clock.PeriodLength, 180);
    EXPECT_EQ(m.Params.TimeExpDelay, 5);
    EXPECT_EQ(rig->board(ctl::chkOffTargetSounds).value(), 1);
    EXPECT_EQ(image(rig->board(ctl::cmdWeapon_Select).picture()), image(rig->board(ctl::imgTarko).picture()));
    EXPECT_FALSE(rig->board(ctl::chkNoPeriods).enabled());
    EXPECT_EQ(rig->board(ctl::optPeriods1).foreColor(), 0xFFFFFF);
    EXPECT_EQ(rig->board(ctl::optPeriods2).foreColor(), 0x404040);
    EXPECT_EQ(rig->board(ctl::optPeriods3).foreColor(), 0x404040);
}

// Each row overwrites the file and starts a new program on it. The other custom items (small
// lights, info off, self start, off-target sounds off) apply the same way every time. The team box
// is enabled for Zelvan and Morvex only.
TEST_F(TarkoParameters, TheStartUpGameAndItsPeriodsComeFromTheFile) {
    struct Case {
        const char* game;
        const char* periods;
        int weapon;
        int numPeriods;
        const char* picture;
        bool teamBox;
    };
    const Case cases[] = {
        {"Tarko!", "3", tarko::game::GameTarko, 3, ctl::imgTarko, false},  // the periods chosen win
        {"Zelvan", "2", tarko::game::GameZelvan, 2, ctl::imgZelvan, true},
        {"Morvex", "1", tarko::game::GameMorvex, 1, ctl::imgMorvex, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        std::vector<QByteArray> items = customItems();
        items[16] = c.game;
        items[17] = c.periods;
        writeDefaults(items);
        auto rig = started();
        tarko::TarkoMain& m = rig->m();
        EXPECT_EQ(m.Bout.Weapon, c.weapon);
        EXPECT_EQ(m.Bout.NumPeriods, c.numPeriods);
        EXPECT_EQ(image(rig->board(ctl::cmdWeapon_Select).picture()), image(rig->board(c.picture).picture()));
        EXPECT_EQ(rig->board(ctl::chkNoPeriods).enabled(), c.teamBox);
        EXPECT_FALSE(m.Lights.BigLights);
        EXPECT_FALSE(m.Lights.InfoDisplay);
        EXPECT_TRUE(m.Modes.SelfStart);
        EXPECT_EQ(rig->board(ctl::chkOffTargetSounds).value(), 0);
    }
}

// Clearing FirstPass makes Done act as it does once the bout loop runs. The dialog then asks for
// Morvex with 3 periods, but the game and periods in play must not change.
TEST_F(TarkoParameters, DoneAfterTheStartKeepsTheGameInPlay) {
    auto rig = started();
    tarko::TarkoMain& m = rig->m();
    m.Program.FirstPass = false;  // the bout loop has begun
    ui::Control& weaponButton = rig->board(ctl::cmdWeapon_Select);
    QPixmap elsewhere(8, 8);
    elsewhere.fill(Qt::yellow);
    struct Case {
        int inPlay;
        const char* picture;  // the picture "Done" puts back; none for Morvex
    };
    const Case cases[] = {
        {tarko::game::GameZelvan, ctl::imgZelvan},
        {tarko::game::GameTarko, ctl::imgTarko},
        {tarko::game::GameMorvex, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inPlay);
        m.Bout.Weapon = c.inPlay;
        // A yellow picture shows whether Done repaints the weapon button. It repaints it with the
        // game's image for Zelvan and Tarko, and leaves it alone for Morvex.
        weaponButton.setPicture(elsewhere);
        rig->td().ctl(ctl::cboDefaultWeapon).setText(QStringLiteral("Morvex"));
        rig->td().ctl(ctl::cboNumberOfPeriods).setText(QStringLiteral("3"));
        const int periods = m.Bout.NumPeriods;
        rig->done();
        EXPECT_EQ(m.Bout.Weapon, c.inPlay);
        EXPECT_EQ(m.Bout.NumPeriods, periods);
        EXPECT_EQ(image(weaponButton.picture()), image(c.picture ? rig->board(c.picture).picture() : elsewhere));
    }
}

// ---- "defaults.tkz" ---------------------------------------------------------------------------

TEST_F(TarkoParameters, SavedDefaultsComeBackAtTheNextStart) {
    // The first rig lives only inside the braces, so the file is read after it is gone. The second
    // start then reads the file as a new program would.
    const std::vector<QByteArray> items = customItems();
    {
        auto rig = started();
        ui::Form& td = rig->td();
        for (int i = 0; i < 22; ++i) {
            ui::Control& c = td.ctl(kItemControls[i]);
            // Items 14 and 15 are check boxes and 20 and 21 option buttons, so they take values;
            // every other item is typed text.
            if (i == 14 || i == 15)
                c.setValue(items[size_t(i)].toInt());
            else if (i == 20 || i == 21)
                c.setValue(items[size_t(i)] == "True" ? 1 : 0);
            else
                c.setText(QString::fromLatin1(items[size_t(i)]));
        }
        td.ctl(ctl::cmdSaveAllDefaults).onClick();
    }
    QByteArray expected;
    for (const QByteArray& item : items) expected += '"' + item + "\"\r\n";
    // The saved bytes must match writeDefaults' format exactly, quote for quote and CRLF for CRLF.
    EXPECT_EQ(readDefaults(), expected);

    auto rig = started();
    tarko::TarkoMain& m = rig->m();
    EXPECT_TRUE(m.Params.DefaultsFound);
    EXPECT_EQ(m.Games.FoilValidHitDur, 13);
    EXPECT_EQ(m.Games.TarkoPts2Lose, -5);
    EXPECT_EQ(m.Params.TimeExpDelay, 4);
    EXPECT_EQ(m.Clock.PeriodLength, 240);
    EXPECT_EQ(m.Bout.Weapon, tarko::game::GameZelvan);
    EXPECT_EQ(rig->td().ctl(ctl::optStartDefaults).value(), 0);
    EXPECT_EQ(rig->td().ctl(ctl::cboBigLights).text(), QStringLiteral("Small"));
}

// With 21 items the file counts as found, yet no item is applied: the dialog, weapon and period
// all keep their built-in values.
TEST_F(TarkoParameters, AFileCutShortAppliesNothing) {
    std::vector<QByteArray> items = customItems();
    items.pop_back();
    writeDefaults(items);
    auto rig = started();
    tarko::TarkoMain& m = rig->m();
    EXPECT_TRUE(m.Params.DefaultsFound);
    EXPECT_EQ(rig->td().ctl(ctl::cboFoilValidHitDur).text(), QStringLiteral("14"));
    EXPECT_EQ(rig->td().ctl(ctl::cboDefaultWeapon).text(), QStringLiteral("Tarko!"));
    EXPECT_EQ(m.Clock.PeriodLength, 180);
    EXPECT_EQ(m.Bout.Weapon, tarko::game::GameTarko);
    // What was read stays the file's image: a save of one group writes it back.
    rig->td().ctl(ctl::cmdParameterDefaults).onClick();
    // Splitting 22 CRLF-ended lines on line feeds gives 23 pieces, the last one empty. Each piece
    // keeps its carriage return.
    const QList<QByteArray> lines = readDefaults().split('\n');
    ASSERT_EQ(lines.size(), 23);
    EXPECT_EQ(lines[0], "\"13\"\r");
    EXPECT_EQ(lines[20], "\"False\"\r");
    // The 22nd item was missing from the file, so the group save writes it back as an empty quoted
    // item.
    EXPECT_EQ(lines[21], "\"\"\r");  // never read
}

// "Sabre" is not among the list's three games, so items 0 to 15 are applied and item 16 onwards
// keep their built-in values.
TEST_F(TarkoParameters, AGameTheListDoesNotOfferStopsTheApplyThere) {
    std::vector<QByteArray> items = customItems();
    items[16] = "Sabre";
    writeDefaults(items);
    auto rig = started();
    ui::Form& td = rig->td();
    // Items 0 to 15 applied...
    EXPECT_EQ(td.ctl(ctl::cboFoilValidHitDur).text(), QStringLiteral("13"));
    EXPECT_EQ(td.ctl(ctl::cboPeriodLength).text(), QStringLiteral("240"));
    EXPECT_EQ(td.ctl(ctl::chkSelfStartDefault).value(), 1);
    EXPECT_EQ(td.ctl(ctl::chkOffTargetSounds).value(), 0);
    // ...the game and everything after it built in.
    EXPECT_EQ(td.ctl(ctl::cboDefaultWeapon).text(), QStringLiteral("Tarko!"));
    EXPECT_EQ(td.ctl(ctl::cboNumberOfPeriods).text(), QStringLiteral("1"));
    EXPECT_EQ(td.ctl(ctl::cboBigLights).text(), QStringLiteral("Big"));
    EXPECT_EQ(td.ctl(ctl::optStartDefaults).value(), 1);
    EXPECT_EQ(rig->m().Bout.Weapon, tarko::game::GameTarko);
}

// When a control takes its item, everything from item 20 on is applied, so optStartDefaults reads
// 0. When a control refuses it, it stays 1. Item 1, OT duration 16, comes before every stopping
// item, so it is applied in every row.
TEST_F(TarkoParameters, ItemsThatAControlRefusesOrLeavesAlone) {
    struct Case {
        int item;
        const char* text;
        bool stops;  // the items after it keep their built-in values
    };
    const Case cases[] = {
        {14, "2", false},  // the greyed state of a check box is taken: ticked
        {14, "3", true},   {15, "x", true},  {20, "maybe", true},
        {17, "4", true},   {18, "", false},  // an empty item leaves its control as it is
        {0, "1E+12", false},                 // any text goes into an editable list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.item) + " " + c.text);
        std::vector<QByteArray> items = customItems();
        items[size_t(c.item)] = c.text;
        writeDefaults(items);
        auto rig = started();
        EXPECT_EQ(rig->td().ctl(ctl::optStartDefaults).value(), c.stops ? 1 : 0);
        EXPECT_EQ(rig->td().ctl(ctl::cboFoilOTDur).text(), QStringLiteral("16"));
        if (c.item == 14 && !c.stops) {
            EXPECT_EQ(rig->td().ctl(ctl::chkSelfStartDefault).value(), 1);
        }
        // Any text is taken into the valid hit list, but the start still bounds the value, so
        // 1E+12 leaves the variable at its fallback 14.
        if (c.item == 0) {
            EXPECT_EQ(rig->m().Games.FoilValidHitDur, 14);
        }
    }
}

TEST_F(TarkoParameters, AFirstSaveWithoutAFileWritesTheOtherGroupsEmpty) {
    {
        auto rig = started();
        rig->td().ctl(ctl::cboFoilValidHitDur).setText(QStringLiteral("13"));
        rig->td().ctl(ctl::cboPeriodLength).setText(QStringLiteral("300"));
        rig->td().ctl(ctl::cmdWeaponTimingDefault).onClick();
    }
    const QList<QByteArray> lines = readDefaults().split('\n');
    ASSERT_EQ(lines.size(), 23);
    EXPECT_EQ(lines[0], "\"13\"\r");
    // Empty items apply nothing, so the next start keeps 180 and the Tarko game.
    for (int i = 11; i < 22; ++i) EXPECT_EQ(lines[i], "\"\"\r") << i;

    auto rig = started();
    EXPECT_EQ(rig->m().Games.FoilValidHitDur, 13);
    EXPECT_EQ(rig->m().Clock.PeriodLength, 180);
    EXPECT_EQ(rig->td().ctl(ctl::cboDefaultWeapon).text(), QStringLiteral("Tarko!"));
}

// DataPath now names a folder that does not exist, so the save cannot create the file. The test
// then checks that Done still works and the program has not ended.
TEST_F(TarkoParameters, ASaveThatCannotWriteLeavesEverythingAndTheProgramRunsOn) {
    auto rig = started();
    rig->m().Paths.DataPath = dir.filePath(QStringLiteral("missing/"));
    rig->td().ctl(ctl::cmdSaveAllDefaults).onClick();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing/defaults.tkz"))));
    rig->done();
    EXPECT_FALSE(rig->m().ended());
}

// ---- the dialog -------------------------------------------------------------------------------

TEST_F(TarkoParameters, TheDialogHasEveryControlOfTheThreeGames) {
    auto rig = started();
    ui::Form& td = rig->td();
    EXPECT_EQ(td.caption(), QStringLiteral("Weapon Parameters and Startup Defaults"));
    EXPECT_FALSE(td.isVisible());
    struct Case {
        const char* control;
        const char* caption;
    };
    const Case captions[] = {
        {ctl::lblTitle, "Weapon Parameters, Start Up Defaults, and Manual Timers"},
        {ctl::fraWeaponTiming, "Weapons Parameters in Milliseconds:"},
        {ctl::fraTarkoOnly, "Tarko Only"},
        {ctl::fraProgramParameters, "Program Parameters in Seconds"},
        {ctl::fraStartUpDefaults, "Start Up Defaults "},
        {"lbl_cboFoilValidHitDur", "Foil Valid Hit Duration Required"},
        {"lbl_cboFoilOTDur", "Foil OT Duration Required"},
        {"lbl_cboFoilBlockTime", "Zelvan Blocking Interval"},
        {"lbl_cboTarkoBlockTime", "Tarko Blocking Interval"},
        {"lbl_cboValHitDelay", "Tarko Valid Hit Delay"},
        {"lbl_cboMorvexHitDur", "Morvex Hit Duration"},
        {"lbl_cboMorvexBlockTime", "Morvex Blocking Interval"},
        {"lbl_cboOTHitDelay", "Off Target Weapon Delay"},
        {"lbl_cboOTAutoHalt", "Off Target Auto Halt Duration"},
        {"lbl_cboTarkoPts2win", "Tarko Points to Win"},
        {"lbl_cboTarkoPts2Lose", "Tarko Points to Lose"},
        {"lbl_cboTimeExpDelay", "Time Expiration Rearm Delay"},
        {"lbl_cboResetDelay", "Reset Delay"},
        {"lbl_cboPeriodLength", "Standard Period Length"},
        {"lbl_cboDefaultWeapon", "Default Weapon"},
        {"lbl_cboNumberOfPeriods", "Number of Periods"},
        {"lbl_cboBigLights", "Big/Small Lights"},
        {"lbl_cboInfoDisplay", "Enhanced Info Display"},
        {ctl::cmdResetDefault, "Reset Defaults"},
        {ctl::cmdWeaponTimingDefault, "Save as Defaults"},
        {ctl::cmdParameterDefaults, "Save as Defaults"},
        {ctl::cmdStartUpDefaults, "Save as Defaults"},
        {ctl::chkSelfStartDefault, "Self-Start Clock and  Scoring On"},
        {ctl::chkOffTargetSounds, "Off Target Sounds On"},
        {ctl::chkAutoEpeeDefault, "Auto Epee Scoring On"},
        {ctl::chkEASclock, "With Clock"},
        {ctl::optStartDefaults, "Use Start Up Defaults"},
        {ctl::optLastSettings, "Use Last Settings"},
        {ctl::cmdDefaultsDone, "Done"},
        {ctl::cmdSaveAllDefaults, "Save -All- as Defaults"},
        {ctl::cmdScan4GP, "Scan for GamePad"},
        {ctl::cmdQORRemote, "QOR Remote"},
        {ctl::cmd1min, "1 Min Timer"},
        {ctl::cmd3min, "3 Min Timer"},
        {ctl::cmd10min, "10 Min Timer"},
        {ctl::chkNoBox, "Interface Disabled"},
    };
    for (const Case& c : captions) EXPECT_EQ(td.ctl(c.control).caption(), QString::fromLatin1(c.caption)) << c.control;
    // The first state of the check boxes the start leaves alone.
    EXPECT_EQ(td.ctl(ctl::chkAutoEpeeDefault).value(), 1);
    EXPECT_EQ(td.ctl(ctl::chkEASclock).value(), 1);
    EXPECT_EQ(td.ctl(ctl::chkNoBox).value(), 0);
    // What qor2's dialog has and this one has not.
    for (const char* absent : {ctl::cboStripNum, ctl::cmdDiag, ctl::chkUseReady, ctl::chkAutoWeaponDefault,
                               ctl::chkAutoBreakAt, ctl::chkEIDautoreset, ctl::cboAutoWeaponDelay, ctl::cmdFIEReset})
        EXPECT_FALSE(td.has(absent)) << absent;
    // Every control lies inside the window.
    for (ui::Control* c : td.controls()) {
        // Controls with no widget have no placement to check.
        if (!c->widget()) continue;
        EXPECT_LE(c->left() + c->width(), td.width()) << c->name();
        EXPECT_LE(c->top() + c->height(), td.height()) << c->name();
    }

    // Joins a list's entries with commas, so a whole list can be compared as one string.
    auto entries = [&td](const char* combo) {
        QStringList l;
        for (int i = 0; i < td.ctl(combo).listCount(); ++i) l << td.ctl(combo).listItem(i);
        return l.join(QLatin1Char(','));
    };
    EXPECT_EQ(entries(ctl::cboFoilValidHitDur), QStringLiteral("13,14,15"));
    EXPECT_EQ(td.ctl(ctl::cboFoilBlockTime).listCount(), 51);
    EXPECT_EQ(entries(ctl::cboTarkoBlockTime), QStringLiteral("25,50,75,100,125,150,175,200,225,250,275,300"));
    EXPECT_EQ(entries(ctl::cboValHitDelay), QStringLiteral("500,750,1000,1250,1500,1750,2000"));
    EXPECT_EQ(entries(ctl::cboMorvexHitDur), QStringLiteral("5,10,15,20,25"));
    EXPECT_EQ(td.ctl(ctl::cboMorvexBlockTime).listCount(), 11);
    EXPECT_EQ(entries(ctl::cboTarkoPts2win), QStringLiteral("1,5,10,15,20,25,30,35,40,45,50"));
    EXPECT_EQ(entries(ctl::cboTarkoPts2Lose), QStringLiteral("-1,-5,-10,-15,-20,-25,-30,-35,-40,-45,-50"));
    EXPECT_EQ(entries(ctl::cboTimeExpDelay), QStringLiteral("3,4,5,6,7,8,9,10"));
    EXPECT_EQ(entries(ctl::cboResetDelay), QStringLiteral("1,2,3,4,5"));
    EXPECT_EQ(entries(ctl::cboPeriodLength), QStringLiteral("30,60,120,180,240,300,360"));
    EXPECT_EQ(entries(ctl::cboDefaultWeapon), QStringLiteral("Tarko!,Zelvan,Morvex"));
    EXPECT_EQ(entries(ctl::cboNumberOfPeriods), QStringLiteral("1,2,3"));
    EXPECT_EQ(entries(ctl::cboBigLights), QStringLiteral("Big,Small"));
    EXPECT_EQ(entries(ctl::cboInfoDisplay), QStringLiteral("On,Off"));

    // The factory reset fills the lists again, each entry once.
    rig->m().InitializeMachine();
    EXPECT_EQ(entries(ctl::cboPeriodLength), QStringLiteral("30,60,120,180,240,300,360"));
}

// The clock is halted and the input state refreshed before the click. The log is cleared, so the
// search below only sees calls made while the dialog opens.
TEST_F(TarkoParameters, OpeningPutsThePointerOnDoneAndDoneClosesIt) {
    auto rig = started();
    tarko::TarkoMain& m = rig->m();
    m.Clock.ClockHalted = true;
    rig->program->bout().UpdateInputEnabled();
    rig->fake.log.calls.clear();
    rig->m().board(ctl::cmdTiming_Config).onClick();
    ui::Form& td = rig->td();
    ASSERT_TRUE(td.isVisible());
    EXPECT_TRUE(m.Dialogs.TimeDefaultsOpen);
    QWidget* done = td.ctl(ctl::cmdDefaultsDone).widget();
    const QPoint corner = done->mapToGlobal(QPoint(0, 0));
    // The pointer goes to the centre of Done in screen coordinates, using integer halves. For
    // example, a corner at (100, 200) with a size of 80 by 30 gives "setCursorPos 140 215".
    const std::string expected = "setCursorPos " + std::to_string(corner.x() + done->width() / 2) + " " +
                                 std::to_string(corner.y() + done->height() / 2);
    EXPECT_TRUE(rig->fake.log.contains(expected)) << expected;

    // Done hides the form and clears the open flag, so the dialog can be opened again.
    rig->done();
    EXPECT_FALSE(td.isVisible());
    EXPECT_FALSE(m.Dialogs.TimeDefaultsOpen);
}

}  // namespace
}  // namespace qor::test
