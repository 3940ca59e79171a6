// Tarko2's bout snapshot: "status.tkz" item by item, the bout it carries from one run to the next
// ("Use Last Settings"), the undo of Reset All, and the factory reset with the four files it
// deletes.
#include "bout/BoutControl.h"
#include "platform/Settings.h"
#include "tarko/bout/TarkoBout.h"
#include "tests/support/StartedTarko.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qor::test {
namespace {

using tarko::game::GameMorvex;
using tarko::game::GameTarko;
using tarko::game::GameZelvan;

const SnapshotLayout& tarkoLayout() {
    static const SnapshotRules rules = tarko::snapshotRules();
    return rules.layout;
}

// A Zelvan relay in its priority minute, with every item away from a fresh start's.
BoutSnapshot relayBout() {
    BoutSnapshot s;
    s.Periods = 3;
    s.Period = 2;
    s.BoutOver = true;
    s.InPriorityTime = true;
    s.ScoreLeft = QStringLiteral("-3");
    s.ScoreRight = QStringLiteral("12");
    s.CardLeft = 1;
    s.CardRight = 2;
    s.PriorityRight = false;
    s.PriorityLeft = true;
    s.RemainingMs = 61234;
    s.RemainingAtStart = 90000;
    s.Weapon = GameZelvan;
    s.EventIndex = 1;
    s.TeamMode = true;
    s.TeamBout = 7;
    s.ShowTeamRounds = false;
    s.LptOn = 1;
    s.LptText = QStringLiteral("&H3BC");
    s.DataDump = 1;
    s.OnlyThisRemote = 0;
    s.RemoteCode = QStringLiteral("A5");
    return s;
}

const QByteArray kRelayFile =
    "3\r\n2\r\n#TRUE#\r\n#TRUE#\r\n\"-3\"\r\n\"12\"\r\n1\r\n2\r\n#FALSE#\r\n#TRUE#\r\n61234\r\n90000\r\n5\r\n1\r\n"
    "#TRUE#\r\n7\r\n#FALSE#\r\n1\r\n\"&H3BC\"\r\n1\r\n0\r\n\"A5\"\r\n";

// The file's items of a snapshot, one per entry, as Tarko2 writes them.
QList<QByteArray> items(const BoutSnapshot& s) {
    QList<QByteArray> lines = statusFileBytes(s, tarkoLayout()).split('\n');
    lines.removeLast();
    return lines;
}

BoutSnapshot read(const QByteArray& file, BoutSnapshot live) {
    settings::Reader in(file);
    readStatusFile(in, live, tarkoLayout());
    return live;
}

QByteArray joined(const QList<QByteArray>& lines) {
    QByteArray out;
    for (const QByteArray& l : lines) out += l + '\n';
    return out;
}

// ---- the file ----------------------------------------------------------------------------------

TEST(TarkoStatusFile, HoldsTwentyTwoItemsAndRoundTripsByteForByte) {
    EXPECT_EQ(statusFileBytes(relayBout(), tarkoLayout()), kRelayFile);
    EXPECT_EQ(kRelayFile.count("\r\n"), 22);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("status.tkz"));
    ASSERT_TRUE(saveStatusFile(path, relayBout(), tarkoLayout()));
    BoutSnapshot back;  // a fresh start's bout: every item differs from the file's
    back.Weapon = GameTarko;
    back.NetRemoteAllowed = 1;
    back.StripText = QStringLiteral("# 9");
    back.LastBreakScore = 4;
    loadStatusFile(path, back, tarkoLayout());
    EXPECT_EQ(items(back), items(relayBout()));
    // What the file does not hold keeps the live value.
    EXPECT_EQ(back.NetRemoteAllowed, 1);
    EXPECT_EQ(back.StripText, QStringLiteral("# 9"));
    EXPECT_EQ(back.LastBreakScore, 4);

    ASSERT_TRUE(saveStatusFile(path, back, tarkoLayout()));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), kRelayFile);
    // Written through a temporary file renamed over the old one: nothing else is left.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("status.tkz")});
}

TEST(TarkoStatusFile, AFileCutShortKeepsTheLiveValuesOfTheRest) {
    const QList<QByteArray> file = items(relayBout());
    BoutSnapshot live;
    live.Weapon = GameMorvex;
    live.TeamBout = 1;
    const QList<QByteArray> liveItems = items(live);
    for (int kept : {0, 1, 10, 13, 21}) {
        SCOPED_TRACE(kept);
        const QList<QByteArray> got = items(read(joined(file.mid(0, kept)), live));
        EXPECT_EQ(got.mid(0, kept), file.mid(0, kept));
        EXPECT_EQ(got.mid(kept), liveItems.mid(kept));
    }
}

TEST(TarkoStatusFile, AnItemNoTarko2BoutCanHoldKeepsTheLiveValueAndTheReadGoesOn) {
    struct Bad {
        int item;  // from 1
        const char* text;
    };
    const Bad cases[] = {
        {5, "\"100\""},   {6, "\"-100\""}, {5, "\"07\""}, {6, "\"x\""},
        {13, "0"},        {13, "3"},       {13, "7"},      {16, "0"},      {16, "10"},
        {11, "-1"},       {12, "1000000000"}, {14, "10001"}, {1, "40000"}, {3, "\"yes\""},
        // A remote code that no remote sends.
        {22, "\"../../x\""}, {22, "\"/dev/zero\""}, {22, "\"6E6E\""}, {22, "\"zz\""}, {22, "\"6\""}, {22, "#FALSE#"},
        {22, ""},
    };
    BoutSnapshot live;
    live.Weapon = GameTarko;
    live.TeamBout = 1;
    const QList<QByteArray> liveItems = items(live);
    const QList<QByteArray> file = items(relayBout());
    for (const Bad& c : cases) {
        SCOPED_TRACE(std::to_string(c.item) + " " + c.text);
        QList<QByteArray> damaged = file;
        damaged[c.item - 1] = QByteArray(c.text) + '\r';
        const QList<QByteArray> got = items(read(joined(damaged), live));
        for (int i = 0; i < 22; ++i)
            EXPECT_EQ(got[i], i == c.item - 1 ? liveItems[i] : file[i]) << "item " << i + 1;
    }
    // The scores a Tarko2 scoreboard shows are read: -99 to 99.
    QList<QByteArray> lowest = file;
    lowest[4] = "\"-99\"\r";
    EXPECT_EQ(read(joined(lowest), live).ScoreLeft, QStringLiteral("-99"));
}

TEST(TarkoStatusFile, EveryRemoteCodeTheSystemWritesRoundTripsByteForByte) {
    // Two hexadecimal digits as the receiver sent them, or none after a save while pairing.
    for (const char* code : {"A5", "a5", "3c", "00", "FF", ""}) {
        SCOPED_TRACE(code);
        BoutSnapshot s = relayBout();
        s.RemoteCode = QString::fromLatin1(code);
        const QByteArray file = statusFileBytes(s, tarkoLayout());
        BoutSnapshot live;
        live.Weapon = GameTarko;
        live.TeamBout = 1;
        const BoutSnapshot back = read(file, live);
        EXPECT_EQ(back.RemoteCode, s.RemoteCode);
        EXPECT_EQ(statusFileBytes(back, tarkoLayout()), file);
    }
}

// ---- the bout in a started Tarko2 --------------------------------------------------------------

// A started Tarko2's bout: what a snapshot brings back.
struct Shown {
    std::string scores, mins, secs;
    int cardLeft, cardRight, game, periods, period, priority, teamBout, teamBox;
    bool overtime, boutOver;
    int32_t remainingMs, remainingAtStart;

    static Shown of(StartedTarko& rig) {
        tarko::TarkoMain& m = rig.m();
        return {rig.score(),
                rig.board(ctl::lblMins).caption().toStdString(),
                rig.board(ctl::lblSecs).caption().toStdString(),
                m.Bout.CardLeft,
                m.Bout.CardRight,
                m.Bout.Weapon,
                m.Bout.NumPeriods,
                m.Bout.CurrentPeriod,
                m.Bout.Priority,
                m.Bout.TeamBout,
                rig.board(ctl::chkNoPeriods).value(),
                m.Bout.InPriorityTime,
                m.Bout.BoutOver,
                m.Clock.RemainingMs,
                m.Clock.RemainingAtStart};
    }
    bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& s, std::ostream* os) {
    *os << s.scores << " " << s.mins << ":" << s.secs << " cards " << s.cardLeft << s.cardRight << " game " << s.game
        << " periods " << s.period << "/" << s.periods << " priority " << s.priority << " relay " << s.teamBout
        << " team " << s.teamBox << " overtime " << s.overtime << " over " << s.boutOver << " ms " << s.remainingMs
        << "/" << s.remainingAtStart;
}

// Plays a Zelvan bout to a state worth keeping: 11:7 with cards, 1:01.5 left of 2:00; in team
// mode relay bout 4; otherwise the third period's overtime with left priority, after a relay that
// had come to bout 4.
void playBout(StartedTarko& rig, bool team = true) {
    tarko::TarkoMain& m = rig.m();
    BoutControl& b = rig.program->bout();
    b.setWeapon(GameZelvan);
    rig.board(ctl::optPeriods3).setValue(1);
    if (team) rig.board(ctl::chkNoPeriods).setValue(1);
    ASSERT_EQ(m.Bout.TeamMode, team);
    m.Bout.TeamBout = 4;
    if (!team) {
        m.Bout.CurrentPeriod = 3;
        m.Bout.InPriorityTime = m.Bout.BoutOver = true;
        m.Bout.Priority = -1;
        b.showPriority();
    }
    rig.board(ctl::lblScore_Left).setCaption(QStringLiteral("11"));
    rig.board(ctl::lblScore_Right).setCaption(QStringLiteral("7"));
    b.setCardLeft(1);
    b.setCardRight(2);
    m.Clock.RemainingMs = 61500;
    m.Clock.RemainingAtStart = 120000;
    rig.board(ctl::lblMins).setCaption(QStringLiteral("1"));
    rig.board(ctl::lblSecs).setCaption(QStringLiteral("01"));
}

TEST(TarkoSnapshot, TheUndoOfResetAllBringsTheWholeBoutBack) {
    for (bool team : {true, false}) {
        SCOPED_TRACE(team ? "relay" : "three periods");
        StartedTarko rig;
        playBout(rig, team);
        const Shown before = Shown::of(rig);
        const int32_t events = rig.m().Links.EventIndex;

        BoutControl& b = rig.program->bout();
        b.ResetAll();
        const Shown reset = Shown::of(rig);
        EXPECT_EQ(reset.scores, "0-0");
        EXPECT_EQ(reset.cardLeft + reset.cardRight, 0);
        EXPECT_EQ(reset.priority, 0);
        EXPECT_EQ(reset.remainingMs, 180000);
        EXPECT_TRUE(rig.m().Undo.ResetAllUndoArmed);

        b.ResetAll();
        EXPECT_EQ(Shown::of(rig), before);
        EXPECT_FALSE(rig.m().Undo.ResetAllUndoArmed);
        // The bout's log is in force again: the next event follows the bout's own.
        EXPECT_GE(rig.m().Links.EventIndex, events);
        // The priority label of the left side lit, on the black scoreboard the right one's dark.
        EXPECT_EQ(rig.board(ctl::lblPriority_Left).foreColor(), team ? 0x404040 : 0xFFFF00);
        EXPECT_EQ(rig.board(ctl::lblPriority_Right).foreColor(), team ? 0x404040 : 0);
    }
}

// "defaults.tkz" with the start-up option "Use Last Settings" and the built-in parameters.
void useLastSettings(const QString& folder) {
    const char* items[22] = {"14", "14", "301",    "100", "1500", "10",  "46", "1500", "1500", "10",    "-10",
                             "5",  "3",  "180",    "0",   "1",    "Tarko!", "1", "Big",  "On",   "False", "True"};
    QFile f(folder + QStringLiteral("data/defaults.tkz"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (const char* item : items) f.write(QByteArray("\"") + item + "\"\r\n");
}

TEST(TarkoSnapshot, TheQuitKeepsTheBoutAndTheNextStartWithUseLastSettingsShowsIt) {
    for (bool team : {false, true}) {
        SCOPED_TRACE(team ? "relay" : "three periods");
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        Shown played{};
        {
            StartedTarko rig({1920, 1080}, dir.path());
            playBout(rig, team);
            played = Shown::of(rig);
            rig.program->bout().SaveStatusFile();
        }
        QFile status(folder + QStringLiteral("data/status.tkz"));
        ASSERT_TRUE(status.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = status.readAll().split('\n');
        ASSERT_EQ(lines.size(), 23);
        EXPECT_EQ(lines[4], "\"11\"\r");
        EXPECT_EQ(lines[12], "5\r");
        EXPECT_EQ(lines[13], "1\r") << "the event index is always 1";
        EXPECT_EQ(lines[15], "4\r");
        status.close();

        useLastSettings(folder);
        StartedTarko next({1920, 1080}, dir.path());
        EXPECT_EQ(Shown::of(next), played);
        EXPECT_EQ(next.m().Bout.TeamMode, team);
        EXPECT_FALSE(next.m().Undo.ResetAllUndoArmed);
        EXPECT_EQ(next.m().Links.EventIndex, 1) << "the log starts again at entry 1";
    }
}

// The ways a saved bout comes back: the undo of Reset All in the same run, the next start with
// "Use Last Settings", and the first Reset All of the next start with the start-up defaults.
enum class Way { UndoOfResetAll, UseLastSettings, FirstResetAll };

const char* nameOf(Way way) {
    switch (way) {
    case Way::UndoOfResetAll: return "undo of Reset All";
    case Way::UseLastSettings: return "start with Use Last Settings";
    default: return "first Reset All after a start";
    }
}

// Plays a bout with `play` and brings it back `way`; `before` runs in the run that brings it back,
// before the bout is played there or before that run's first Reset All. `check` sees the program
// the bout came back in and the bout as it was played.
void playAndRestore(Way way, const std::function<void(StartedTarko&)>& play,
                    const std::function<void(StartedTarko&)>& before,
                    const std::function<void(StartedTarko&, const Shown& played)>& check) {
    if (way == Way::UndoOfResetAll) {
        StartedTarko rig;
        before(rig);
        play(rig);
        const Shown played = Shown::of(rig);
        ASSERT_FALSE(rig.m().Undo.ResetAllUndoArmed);
        rig.program->bout().ResetAll();
        ASSERT_EQ(rig.score(), "0-0");
        rig.program->bout().ResetAll();
        check(rig, played);
        return;
    }
    QTemporaryDir dir;
    Shown played{};
    {
        StartedTarko rig({1920, 1080}, dir.path());
        play(rig);
        played = Shown::of(rig);
        rig.program->bout().SaveStatusFile();
    }
    if (way == Way::UseLastSettings) useLastSettings(dir.path() + QLatin1Char('/'));
    StartedTarko next({1920, 1080}, dir.path());
    if (way == Way::FirstResetAll) {
        before(next);
        ASSERT_TRUE(next.m().Undo.ResetAllUndoArmed);
        next.program->bout().ResetAll();
    }
    check(next, played);
}

TEST(TarkoSnapshot, ATarkoBoutOfTwoOrThreePeriodsComesBackWithItsPeriods) {
    constexpr const char* kOptions[3] = {ctl::optPeriods1, ctl::optPeriods2, ctl::optPeriods3};
    struct Case {
        Way way;
        int periods;
    };
    const Case cases[] = {
        {Way::UndoOfResetAll, 2}, {Way::UndoOfResetAll, 3}, {Way::UseLastSettings, 3}, {Way::FirstResetAll, 2}};
    for (const Case& c : cases) {
        const Way way = c.way;
        const int periods = c.periods;
        SCOPED_TRACE(std::string(nameOf(way)) + ", periods " + std::to_string(periods));
        // Tarko! chosen (one period), then the periods, and the bout in its second period.
        auto play = [periods, &kOptions](StartedTarko& rig) {
            BoutControl& b = rig.program->bout();
            b.setWeapon(GameTarko);
            ASSERT_EQ(rig.m().Bout.NumPeriods, 1);
            rig.board(kOptions[periods - 1]).setValue(1);
            rig.m().Bout.CurrentPeriod = 2;
            b.UpdatePeriods();
            // The raises disarm the undo armed at the start.
            for (int i = 0; i < 4; ++i) b.ScoreLeftUp();
            for (int i = 0; i < 2; ++i) b.ScoreRightUp();
            ASSERT_EQ(rig.m().Bout.NumPeriods, periods);
        };
        playAndRestore(way, play, [](StartedTarko&) {}, [&](StartedTarko& rig, const Shown& played) {
            EXPECT_EQ(Shown::of(rig), played);
            EXPECT_EQ(rig.m().Bout.Weapon, GameTarko);
            EXPECT_EQ(rig.board(kOptions[periods - 1]).value(), 1);
            // The period display: the second period current, a third still to come.
            EXPECT_EQ(rig.board(ctl::optPeriods2).foreColor(), 0xFFFFFF);
            EXPECT_EQ(rig.board(ctl::optPeriods3).foreColor(), periods == 3 ? 0xFFFF00 : 0x404040);
            // The operator's change to Tarko! still gives one period.
            BoutControl& b = rig.program->bout();
            b.NextWeapon();
            b.NextWeapon();
            b.NextWeapon();
            ASSERT_EQ(rig.m().Bout.Weapon, GameTarko);
            EXPECT_EQ(rig.m().Bout.NumPeriods, 1);
            EXPECT_EQ(rig.board(ctl::optPeriods1).value(), 1);
        });
    }
}

TEST(TarkoSnapshot, ARestoredBoutKeepsTheModeTheOperatorLeftAfterTheRelayWasSuspended) {
    // The relay on in Zelvan, suspended through Tarko! and back with Zelvan; then the operator
    // switches it off.
    auto suspendThenSwitchOff = [](StartedTarko& rig) {
        BoutControl& b = rig.program->bout();
        b.setWeapon(GameZelvan);
        rig.board(ctl::chkNoPeriods).setValue(1);
        ASSERT_TRUE(rig.m().Bout.TeamMode);
        b.NextWeapon();
        b.NextWeapon();
        ASSERT_EQ(rig.m().Bout.Weapon, GameTarko);
        ASSERT_FALSE(rig.m().Bout.TeamMode);
        b.NextWeapon();
        ASSERT_TRUE(rig.m().Bout.TeamMode) << "the relay comes back with Zelvan";
        rig.board(ctl::chkNoPeriods).setValue(0);
        ASSERT_FALSE(rig.m().Bout.TeamMode);
    };
    // A Zelvan bout of two periods at 3:1 with a card.
    auto play = [](StartedTarko& rig) {
        BoutControl& b = rig.program->bout();
        if (rig.m().Bout.Weapon != GameZelvan) b.setWeapon(GameZelvan);
        rig.board(ctl::optPeriods2).setValue(1);
        rig.board(ctl::lblScore_Left).setCaption(QStringLiteral("3"));
        rig.board(ctl::lblScore_Right).setCaption(QStringLiteral("1"));
        b.setCardRight(1);
        ASSERT_FALSE(rig.m().Bout.TeamMode);
    };
    for (Way way : {Way::UndoOfResetAll, Way::FirstResetAll}) {
        SCOPED_TRACE(nameOf(way));
        playAndRestore(way, play, suspendThenSwitchOff, [](StartedTarko& rig, const Shown& played) {
            EXPECT_EQ(Shown::of(rig), played);
            EXPECT_FALSE(rig.m().Bout.TeamMode);
            EXPECT_EQ(rig.board(ctl::chkNoPeriods).value(), 0);
            EXPECT_EQ(rig.board(ctl::cmdReset_All).caption(), QStringLiteral("Reset All"));
            // The suspension stays the operator's: the next change of theirs to Zelvan takes it up.
            BoutControl& b = rig.program->bout();
            b.NextWeapon();
            b.NextWeapon();
            b.NextWeapon();
            ASSERT_EQ(rig.m().Bout.Weapon, GameZelvan);
            EXPECT_TRUE(rig.m().Bout.TeamMode);
        });
    }
}

TEST(TarkoSnapshot, AStatusFileWrittenByHandIsShownAsTheBoardShowsItsOwn) {
    struct Case {
        const char* what;
        int priorityRight, priorityLeft;
        int game;
        int32_t remainingMs;
        int priority;
        int leftFore, rightFore;
        const char* mins;
    };
    const Case cases[] = {
        {"right priority, Zelvan, 12 minutes", 1, 0, GameZelvan, 725000, 1, 0, 0xFFFF00, "12"},
        {"no priority, Morvex, 1 minute", 0, 0, GameMorvex, 61000, 0, 0x404040, 0x404040, "1"},
        {"both flags: the left side's", 1, 1, GameTarko, 180000, -1, 0xFFFF00, 0, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        QDir(folder).mkpath(QStringLiteral("data"));
        BoutSnapshot s;
        s.PriorityRight = c.priorityRight;
        s.PriorityLeft = c.priorityLeft;
        s.Weapon = c.game;
        s.RemainingMs = s.RemainingAtStart = c.remainingMs;
        s.TeamBout = 1;
        ASSERT_TRUE(saveStatusFile(folder + QStringLiteral("data/status.tkz"), s, tarkoLayout()));
        useLastSettings(folder);

        StartedTarko rig({1920, 1080}, dir.path());
        EXPECT_EQ(rig.m().Bout.Priority, c.priority);
        EXPECT_EQ(rig.board(ctl::lblPriority_Left).foreColor(), c.leftFore);
        EXPECT_EQ(rig.board(ctl::lblPriority_Right).foreColor(), c.rightFore);
        EXPECT_EQ(rig.m().Bout.Weapon, c.game);
        EXPECT_EQ(rig.board(ctl::cmdWeapon_Select).picture().cacheKey(),
                  rig.board(c.game == GameZelvan   ? ctl::imgZelvan
                            : c.game == GameMorvex ? ctl::imgMorvex
                                                   : ctl::imgTarko)
                      .picture()
                      .cacheKey());
        EXPECT_EQ(rig.board(ctl::lblMins).caption().toStdString(), c.mins);
        EXPECT_EQ(rig.m().Clock.ClockMinutes, c.remainingMs / 60000);
    }
}

TEST(TarkoSnapshot, AGarbledRemoteCodeLeavesThePairedRemoteAndTheQuitWritesItsCode) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    QDir(folder).mkpath(QStringLiteral("data"));
    // "remote.tkz": only remote 3C is obeyed.
    QFile remoteFile(folder + QStringLiteral("data/remote.tkz"));
    ASSERT_TRUE(remoteFile.open(QIODevice::WriteOnly));
    remoteFile.write("1\r\n\"3C\"\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    remoteFile.close();
    BoutSnapshot s = relayBout();
    s.OnlyThisRemote = 1;
    s.RemoteCode = QStringLiteral("../../x");
    ASSERT_TRUE(saveStatusFile(folder + QStringLiteral("data/status.tkz"), s, tarkoLayout()));
    useLastSettings(folder);

    StartedTarko rig({1920, 1080}, dir.path());
    ui::Form& remote = *rig.m().Windows.frmQORRemote;
    EXPECT_EQ(remote.ctl(ctl::chkOnlyThisRemote).value(), 1);
    EXPECT_EQ(remote.ctl(ctl::lblRemoteCode).caption(), QStringLiteral("3C"));
    rig.program->bout().SaveStatusFile();
    QFile status(folder + QStringLiteral("data/status.tkz"));
    ASSERT_TRUE(status.open(QIODevice::ReadOnly));
    EXPECT_EQ(status.readAll().split('\n').value(21), QByteArray("\"3C\"\r"));
}

TEST(TarkoSnapshot, TheUndoOfResetTimePutsBackTheClockAsTheClockShowsIt) {
    StartedTarko rig;
    tarko::TarkoMain& m = rig.m();
    m.Undo.UndoRemainingMs = 725000;
    m.Undo.UndoRemainingAtStart = 780000;
    rig.program->bout().UndoResetTime();
    EXPECT_EQ(m.Clock.RemainingMs, 725000);
    EXPECT_EQ(m.Clock.RemainingAtStart, 780000);
    // Minutes of ten and more show whole, as everywhere Tarko2 shows its clock.
    EXPECT_EQ(rig.board(ctl::lblMins).caption(), QStringLiteral("12"));
    EXPECT_EQ(rig.board(ctl::lblSecs).caption(), QStringLiteral("05"));
}

// ---- the factory reset ------------------------------------------------------------------------

TEST(TarkoSnapshot, TheFactoryResetDeletesTheFourFilesAndLeavesTarkoAtThreeMinutesNil) {
    StartedTarko rig;
    tarko::TarkoMain& m = rig.m();
    const QString data = rig.folder() + QStringLiteral("data/");
    const QStringList deleted = {data + "defaults.tkz", data + "status.tkz", data + "remote.tkz",
                                 data + "sounds/sounds.tkz"};
    // qor2's files in the same folders are not Tarko2's to delete.
    const QStringList kept = {data + "status.qor", data + "defaults.qor", data + "sounds/sounds.qor"};
    for (const QString& path : deleted + kept) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write("\"x\"\r\n");
    }
    playBout(rig);
    rig.key(platform::vk::KeyA + ('C' - 'A'));  // self-start on
    ASSERT_TRUE(m.Modes.SelfStart);
    ui::Form& sound = *m.Windows.frmSoundGamePad;
    ui::Form& remote = *m.Windows.frmQORRemote;
    ui::Form& settings = *m.Windows.frmTimeDefaults;
    sound.ctl(ctl::chkLPT).setValue(0);
    sound.ctl(ctl::chkDataDump).setValue(1);
    remote.ctl(ctl::chkOnlyThisRemote).setValue(0);
    remote.ctl(ctl::lblRemoteCode).setCaption(QStringLiteral("A5"));
    remote.ctl("cboRemotekey(3)").setListIndex(2);
    settings.ctl(ctl::optLastSettings).setValue(1);
    rig.board(ctl::chkOffTargetSounds).setValue(0);

    rig.program->bout().RestoreFactoryDefaults();

    for (const QString& path : deleted) EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    for (const QString& path : kept) EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    EXPECT_EQ(m.Bout.Weapon, GameTarko);
    EXPECT_EQ(rig.score(), "0-0");
    EXPECT_EQ(rig.board(ctl::lblMins).caption(), QStringLiteral("3"));
    EXPECT_EQ(rig.board(ctl::lblSecs).caption(), QStringLiteral("00"));
    EXPECT_EQ(m.Clock.RemainingMs, 180000);
    EXPECT_EQ(m.Bout.NumPeriods, 1);
    EXPECT_EQ(m.Bout.Priority, 0);
    EXPECT_EQ(m.Bout.CardLeft + m.Bout.CardRight, 0);
    EXPECT_FALSE(m.Bout.TeamMode);
    EXPECT_EQ(m.Bout.TeamBout, 1);
    EXPECT_FALSE(m.Modes.SelfStart);
    EXPECT_TRUE(m.Modes.AutoEpee);
    // Auto mute is on (its box); the game the restore chose leaves no touch sound silenced.
    EXPECT_EQ(rig.board(ctl::chkOffTargetSounds).value(), 1);
    EXPECT_EQ(rig.board(ctl::chkAuto_Score_Epee).value(), 1);
    EXPECT_EQ(settings.ctl(ctl::chkSelfStartDefault).value(), 0);
    EXPECT_EQ(settings.ctl(ctl::chkOffTargetSounds).value(), 1);
    EXPECT_EQ(settings.ctl(ctl::chkAutoEpeeDefault).value(), 1);
    EXPECT_EQ(settings.ctl(ctl::optStartDefaults).value(), 1);
    EXPECT_EQ(sound.ctl(ctl::chkAutoMute).value(), 1);
    EXPECT_EQ(sound.ctl(ctl::chkLPT).value(), 1);
    EXPECT_EQ(sound.ctl(ctl::cboPort).text().toUpper(), QStringLiteral("378"));
    EXPECT_EQ(m.Devices.LptPort, 888);
    EXPECT_EQ(sound.ctl(ctl::chkDataDump).value(), 0);
    EXPECT_EQ(remote.ctl(ctl::chkOnlyThisRemote).value(), 1);
    EXPECT_EQ(remote.ctl(ctl::lblRemoteCode).caption(), QStringLiteral("6E"));
    for (int k = 0; k < 9; ++k) EXPECT_EQ(remote.ctl("cboRemotekey(" + std::to_string(k) + ")").listIndex(), 0) << k;

    // The relay starts at bout 1: in Zelvan's relay the first bout ends at 5 touches.
    rig.program->bout().setWeapon(GameZelvan);
    rig.board(ctl::chkNoPeriods).setValue(1);
    ASSERT_TRUE(m.Bout.TeamMode);
    for (int i = 0; i < 5; ++i) rig.key(platform::vk::Left);
    EXPECT_EQ(rig.board(ctl::lblScore_Left).caption(), QStringLiteral("5"));
    EXPECT_EQ(m.Bout.TeamBout, 2);
}

}  // namespace
}  // namespace qor::test
