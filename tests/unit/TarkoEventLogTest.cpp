// Tarko2's event log, replay and CSV export inside a started Tarko2 on the fake platform: its
// shorter record taken from the bout and painted back on its own scoreboard, the CSV of Tarko! and
// Zelvan rows under the foil games' parameters, and the light reset when replay ends.
#include "tests/support/StartedTarko.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace qor::test {
namespace {

namespace vk = platform::vk;
using tarko::game::GameMorvex;
using tarko::game::GameTarko;
using tarko::game::GameZelvan;
using P = LightPicture;
using TarkoRig = StartedTarko;

// ---- the record and its display ---------------------------------------------------------------

// A bout state to record, and what the scoreboard must show of it.
struct Moment {
    const char* what;
    tarko::EventRecord state;  // TimeMs and Samples are the recording's own
    // The lights shown: big left, small valid left, small off-target left, and the same right.
    P touchLeft, tchLtSm, offTgtLtSm, touchRight, tchRtSm, offTgtRtSm;
    const char *mins, *colon, *secs;
    int priorityLeftFore, priorityRightFore;
    const char* gamePicture;  // the hidden image whose picture the game button shows
};

Moment moment(const char* what) {
    Moment m{};
    m.what = what;
    return m;
}

std::vector<Moment> moments() {
    std::vector<Moment> out;
    {
        // Tarko! running at 12:05.4: a left touch, right priority, a yellow card, a blocking lamp.
        Moment m = moment("Tarko! left touch at 12 minutes");
        tarko::EventRecord& s = m.state;
        s.ClockHalted = false;
        s.RemainingMs = 725400;
        s.LeftValid = true;
        s.RightBlocking = true;
        s.FlickLtOn = QStringLiteral("14");
        s.ScoreLeft = QStringLiteral("3");
        s.ScoreRight = QStringLiteral("2");
        s.CardLeft = 1;
        s.PriorityRight = true;
        s.Weapon = GameTarko;
        m.touchLeft = m.tchLtSm = P::TchLt;
        m.offTgtLtSm = m.offTgtRtSm = P::NoOffTgt;
        m.touchRight = m.tchRtSm = P::NoTchRt;
        m.mins = "12", m.colon = ":", m.secs = "05";
        m.priorityLeftFore = 0, m.priorityRightFore = 0xFFFF00;
        m.gamePicture = ctl::imgTarko;
        out.push_back(m);
    }
    {
        // Zelvan halted under a second: both weapons switched off by off-target hits, the right
        // touch valid; the off-target flags light nothing.
        Moment m = moment("Zelvan weapons switched off");
        tarko::EventRecord& s = m.state;
        s.ClockHalted = true;
        s.RemainingMs = 754;
        s.LeftOffTarget = s.RightOffTarget = s.RightValid = true;
        s.LeftBlocking = true;
        s.FlickLtOff = QStringLiteral("999+");
        s.FlickRtOff = QStringLiteral("7");
        s.FlickRtOn = QStringLiteral("21");
        s.DisarmedShown = true;
        s.ScoreLeft = QStringLiteral("10");
        s.ScoreRight = QStringLiteral("9");
        s.CardLeft = 2;
        s.CardRight = 1;
        s.PriorityLeft = true;
        s.Weapon = GameZelvan;
        m.touchLeft = m.tchLtSm = P::NoTchLt;
        m.offTgtLtSm = m.offTgtRtSm = P::NoOffTgt;
        m.touchRight = m.tchRtSm = P::TchRt;
        m.mins = "0", m.colon = ".", m.secs = "75";
        m.priorityLeftFore = 0xFFFF00, m.priorityRightFore = 0;
        m.gamePicture = ctl::imgZelvan;
        out.push_back(m);
    }
    {
        Moment m = moment("Morvex double at 1:01");
        tarko::EventRecord& s = m.state;
        s.ClockHalted = true;
        s.RemainingMs = 61000;
        s.LeftValid = s.RightValid = true;
        s.ScoreLeft = QStringLiteral("4");
        s.ScoreRight = QStringLiteral("4");
        s.Weapon = GameMorvex;
        m.touchLeft = m.tchLtSm = P::TchLt;
        m.touchRight = m.tchRtSm = P::TchRt;
        m.offTgtLtSm = m.offTgtRtSm = P::NoOffTgt;
        m.mins = "1", m.colon = ":", m.secs = "01";
        m.priorityLeftFore = m.priorityRightFore = 0x404040;
        m.gamePicture = ctl::imgMorvex;
        out.push_back(m);
    }
    {
        // A code no game has leaves the picture of the record before; so does an unknown card.
        Moment m = moment("unknown game");
        tarko::EventRecord& s = m.state;
        s.ClockHalted = false;
        s.RemainingMs = 180000;
        s.ScoreLeft = QStringLiteral("0");
        s.ScoreRight = QStringLiteral("0");
        s.CardLeft = 7;
        s.PriorityLeft = s.PriorityRight = true;
        s.Weapon = 9;
        m.touchLeft = m.tchLtSm = P::NoTchLt;
        m.touchRight = m.tchRtSm = P::NoTchRt;
        m.offTgtLtSm = m.offTgtRtSm = P::NoOffTgt;
        m.mins = "3", m.colon = ":", m.secs = "00";
        m.priorityLeftFore = 0, m.priorityRightFore = 0xFFFF00;
        m.gamePicture = ctl::imgMorvex;
        out.push_back(m);
    }
    return out;
}

TEST(TarkoEventLog, EveryFieldOfTheRecordGoesFromTheBoutIntoTheLogAndBackOntoTheScoreboard) {
    TarkoRig rig;
    tarko::TarkoMain& m = rig.m();
    ASSERT_FALSE(m.Windows.ScoreboardForm->has(ctl::shpNonCombat)) << "Tarko2's scoreboard has no non-combat bar";
    EXPECT_THROW(rig.replay().log(), std::bad_cast) << "Tarko2 does not log qor2's record";

    const std::vector<Moment> all = moments();
    std::vector<int32_t> entries;
    for (size_t i = 0; i < all.size(); ++i) {
        const tarko::EventRecord& s = all[i].state;
        m.Clock.ClockHalted = s.ClockHalted;
        m.Clock.RemainingMs = s.RemainingMs;
        m.TimeBase.SampleClock = 5000 + 10 * uint32_t(i);
        m.Lights.LeftValidLit = s.LeftValid;
        m.Lights.LeftOffTargetLit = s.LeftOffTarget;
        m.Lights.RightOffTargetLit = s.RightOffTarget;
        m.Lights.RightValidLit = s.RightValid;
        m.Lights.LeftBlockingLit = s.LeftBlocking;
        m.Lights.RightBlockingLit = s.RightBlocking;
        rig.board(ctl::lblFlickLtOn).setCaption(s.FlickLtOn);
        rig.board(ctl::lblFlickLtOff).setCaption(s.FlickLtOff);
        rig.board(ctl::lblFlickRtOff).setCaption(s.FlickRtOff);
        rig.board(ctl::lblFlickRtOn).setCaption(s.FlickRtOn);
        m.Modes.ScoringDisarmedShown = s.DisarmedShown;
        rig.board(ctl::lblScore_Left).setCaption(s.ScoreLeft);
        rig.board(ctl::lblScore_Right).setCaption(s.ScoreRight);
        m.Bout.CardLeft = s.CardLeft;
        m.Bout.CardRight = s.CardRight;
        m.Bout.Priority = s.PriorityRight ? 1 : s.PriorityLeft ? -1 : 0;
        m.Bout.Weapon = s.Weapon;
        rig.fake.clock.advance(7);
        const int32_t at = m.GetMilliseconds();
        rig.program->roles().eventLog->RecordEvent(at, m.Links.EventIndex);
        entries.push_back(m.Links.EventIndex - 1);

        SCOPED_TRACE(all[i].what);
        const tarko::EventRecord& r = rig.log().entry(entries.back());
        EXPECT_EQ(r.ClockHalted, s.ClockHalted);
        EXPECT_EQ(r.TimeMs, at);
        EXPECT_EQ(r.Samples, 5000 + 10 * int32_t(i));
        EXPECT_EQ(r.LeftValid, s.LeftValid);
        EXPECT_EQ(r.LeftOffTarget, s.LeftOffTarget);
        EXPECT_EQ(r.RightOffTarget, s.RightOffTarget);
        EXPECT_EQ(r.RightValid, s.RightValid);
        EXPECT_EQ(r.LeftBlocking, s.LeftBlocking);
        EXPECT_EQ(r.RightBlocking, s.RightBlocking);
        EXPECT_EQ(r.FlickLtOn, s.FlickLtOn);
        EXPECT_EQ(r.FlickLtOff, s.FlickLtOff);
        EXPECT_EQ(r.FlickRtOff, s.FlickRtOff);
        EXPECT_EQ(r.FlickRtOn, s.FlickRtOn);
        EXPECT_EQ(r.DisarmedShown, s.DisarmedShown);
        EXPECT_EQ(r.ScoreLeft, s.ScoreLeft);
        EXPECT_EQ(r.ScoreRight, s.ScoreRight);
        EXPECT_EQ(r.CardLeft, s.CardLeft);
        EXPECT_EQ(r.CardRight, s.CardRight);
        // Both flags are never set by the bout: priority is one side's.
        EXPECT_EQ(r.PriorityRight, s.PriorityRight);
        EXPECT_EQ(r.PriorityLeft, s.PriorityLeft && !s.PriorityRight);
        EXPECT_EQ(r.RemainingMs, s.RemainingMs);
        EXPECT_EQ(r.Weapon, s.Weapon);
    }
    ASSERT_EQ(entries, (std::vector<int32_t>{1, 2, 3, 4}));

    // Painted back, each record shows what it holds, in Tarko2's style. The priority labels'
    // backs are Tarko2's own, which the display leaves alone.
    rig.board(ctl::lblPriority_Left).setBackColor(0x123456);
    rig.board(ctl::lblPriority_Right).setBackColor(0x654321);
    for (size_t i = 0; i < all.size(); ++i) {
        const Moment& c = all[i];
        const tarko::EventRecord& s = c.state;
        SCOPED_TRACE(c.what);
        int32_t timeMs = 0, samples = 0;
        bool halted = !s.ClockHalted;
        rig.replay().display().ShowEvent(entries[i], timeMs, samples, halted);
        EXPECT_EQ(timeMs, rig.log().entry(entries[i]).TimeMs);
        EXPECT_EQ(samples, 5000 + 10 * int32_t(i));
        EXPECT_EQ(halted, s.ClockHalted);

        EXPECT_EQ(rig.shown(ctl::imgTouchLeft), colourOf(c.touchLeft));
        EXPECT_EQ(rig.shown(ctl::imgTchLtSm), colourOf(c.tchLtSm));
        EXPECT_EQ(rig.shown(ctl::imgOffTgtLtSm), colourOf(c.offTgtLtSm));
        EXPECT_EQ(rig.shown(ctl::imgTouchRight), colourOf(c.touchRight));
        EXPECT_EQ(rig.shown(ctl::imgTchRtSm), colourOf(c.tchRtSm));
        EXPECT_EQ(rig.shown(ctl::imgOffTgtRtSm), colourOf(c.offTgtRtSm));
        EXPECT_EQ(rig.board(ctl::shpLeft_Blocking).fillColor(), s.LeftBlocking ? 0xC0C8 : 0x4040);
        EXPECT_EQ(rig.board(ctl::shpRight_Blocking).fillColor(), s.RightBlocking ? 0xC0C8 : 0x4040);
        const std::pair<const char*, const QString*> flicks[] = {
            {ctl::lblFlickLtOn, &s.FlickLtOn}, {ctl::lblFlickLtOff, &s.FlickLtOff},
            {ctl::lblFlickRtOff, &s.FlickRtOff}, {ctl::lblFlickRtOn, &s.FlickRtOn}};
        for (const auto& [label, text] : flicks) EXPECT_EQ(rig.board(label).caption(), *text) << label;
        EXPECT_EQ(rig.shown(ctl::imgFlickLeftValid), colourOf(s.FlickLtOn.isEmpty() ? P::NoFlick : P::FlickOnTgt));
        EXPECT_EQ(rig.shown(ctl::imgFlickLeftOT), colourOf(s.FlickLtOff.isEmpty() ? P::NoFlick : P::FlickOffTgt));
        EXPECT_EQ(rig.shown(ctl::imgFlickRightOT), colourOf(s.FlickRtOff.isEmpty() ? P::NoFlick : P::FlickOffTgt));
        EXPECT_EQ(rig.shown(ctl::imgFlickRightValid), colourOf(s.FlickRtOn.isEmpty() ? P::NoFlick : P::FlickOnTgt));
        EXPECT_EQ(rig.board(ctl::lblScoringDisarmed).visible(), s.DisarmedShown);
        EXPECT_EQ(rig.board(ctl::lblScore_Left).caption(), s.ScoreLeft);
        EXPECT_EQ(rig.board(ctl::lblScore_Right).caption(), s.ScoreRight);
        const int cards[] = {0x404040, 0xFFFF, 0xFF};
        // An unknown card leaves the colour of the record before.
        EXPECT_EQ(rig.board(ctl::shpCard_Left).borderColor(), s.CardLeft <= 2 ? cards[s.CardLeft] : 0x404040);
        EXPECT_EQ(rig.board(ctl::shpCard_Right).borderColor(), cards[s.CardRight]);
        EXPECT_EQ(rig.board(ctl::lblPriority_Left).foreColor(), c.priorityLeftFore);
        EXPECT_EQ(rig.board(ctl::lblPriority_Right).foreColor(), c.priorityRightFore);
        EXPECT_EQ(rig.board(ctl::lblPriority_Left).backColor(), 0x123456);
        EXPECT_EQ(rig.board(ctl::lblPriority_Right).backColor(), 0x654321);
        EXPECT_EQ(rig.board(ctl::lblMins).caption(), c.mins);
        EXPECT_EQ(rig.board(ctl::lblColon).caption(), c.colon);
        EXPECT_EQ(rig.board(ctl::lblSecs).caption(), c.secs);
        for (const char* digits : {ctl::lblMins, ctl::lblColon, ctl::lblSecs})
            EXPECT_EQ(rig.board(digits).foreColor(), s.ClockHalted ? 0xFFFFFF : 0xFFFF);
        EXPECT_EQ(rig.board(ctl::cmdWeapon_Select).picture().cacheKey(),
                  rig.board(c.gamePicture).picture().cacheKey());
    }
    // The three games' pictures differ, so the game button shows which one a record holds.
    EXPECT_NE(rig.board(ctl::imgTarko).picture().cacheKey(), rig.board(ctl::imgZelvan).picture().cacheKey());
    EXPECT_NE(rig.board(ctl::imgZelvan).picture().cacheKey(), rig.board(ctl::imgMorvex).picture().cacheKey());
}

// ---- the CSV export ---------------------------------------------------------------------------

class TarkoCsv : public ::testing::Test {
protected:
    TarkoCsv() {
        m().Games.FoilValidHitDur = 17;
        m().Games.FoilOTDur = 12;
        m().Games.FoilBlockTime = 290;
        m().Windows.frmSoundGamePad->ctl(ctl::chkDataDump).setValue(1);
    }
    tarko::TarkoMain& m() { return rig.m(); }

    // One event: the game, the clock, the lights named ("L" left valid, "l" left off-target,
    // "r" right off-target, "R" right valid) and the scores, `samples` after the bout began.
    void event(int game, int32_t samples, bool halted, int32_t remainingMs, const char* lights = "",
               const char* scores = "0-0", const char* flickLtOn = "") {
        m().Bout.Weapon = game;
        m().TimeBase.SampleClock = 40000 + uint32_t(samples);
        m().Clock.ClockHalted = halted;
        m().Clock.RemainingMs = remainingMs;
        const std::string l = lights;
        m().Lights.LeftValidLit = l.find('L') != std::string::npos;
        m().Lights.LeftOffTargetLit = l.find('l') != std::string::npos;
        m().Lights.RightOffTargetLit = l.find('r') != std::string::npos;
        m().Lights.RightValidLit = l.find('R') != std::string::npos;
        const QString s = QString::fromLatin1(scores);
        rig.board(ctl::lblScore_Left).setCaption(s.section(QLatin1Char('-'), 0, 0));
        rig.board(ctl::lblScore_Right).setCaption(s.section(QLatin1Char('-'), 1, 1));
        rig.board(ctl::lblFlickLtOn).setCaption(QString::fromLatin1(flickLtOn));
        if (first_) {
            // Reset All's restart: the bout's log begins with this state as event 1.
            rig.program->roles().eventLog->restartEventLog();
            first_ = false;
        } else {
            m().recordEvent();
        }
    }
    // The lines of the file the export writes now.
    QStringList written() {
        rig.program->roles().eventLog->WriteEventLogCsv();
        QFile file(rig.replay().lastCsvPath());
        if (!file.open(QIODevice::ReadOnly)) return {QStringLiteral("no file")};
        const QString text = QString::fromLatin1(file.readAll());
        QStringList lines = text.split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines.last(), "") << "every line ends in CR LF";
        lines.removeLast();
        return lines;
    }

    TarkoRig rig;
    bool first_ = true;
};

const char* const kParameters = R"("Foil Parameters in Use: Duration: Valid: 17, Off-Target: 12, Blocking Interval: 290")";
const char* const kHeader = R"("Elapsed secs","Total Time","Hit-Left","Hit Left Non-Valid","Hit Right Non-Valid",)"
                            R"("Hit Right","Clock Halted","EID#1 value","EID#2 value","EID#3 value","EID#4 value",)"
                            R"x("Left Score","Right Score","Time On Clock (secs)","Weapon","Event  Number")x";

TEST_F(TarkoCsv, AZelvanMorvexZelvanBoutGivesFoilRowsForZelvanOnlyWithTheHeaderAgainAfterMorvex) {
    event(GameZelvan, 0, true, 180000);
    event(GameZelvan, 10, false, 180000);
    event(GameZelvan, 2010, true, 178000, "Lr", "0-0", "14");
    event(GameMorvex, 8010, true, 178000, "", "1-0");
    event(GameMorvex, 10010, true, 178000, "R", "1-0");
    event(GameZelvan, 14010, true, 178000, "", "1-1");
    event(GameZelvan, 15010, false, 125340, "", "1-1");
    ASSERT_EQ(m().Links.EventIndex, 8);

    const QStringList expected = {
        kParameters,
        kHeader,
        R"(0,0,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#TRUE#,"","","","","0","0","3:0.","Foil",1)",
        R"(0,0,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,"","","","","0","0","3:0.","Foil",2)",
        R"(1,1,#TRUE#,#FALSE#,#TRUE#,#FALSE#,#TRUE#,"14","","","","0","0","2:58.","Foil",3)",
        // The Morvex entries give no row, but their time counts: 3 + 1 seconds before the next.
        kParameters,
        kHeader,
        R"(2,7,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#TRUE#,"","","","","1","1","2:58.","Foil",6)",
        R"(0.5,7.5,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,"","","","","1","1","2:5.340000000000003","Foil",7)",
    };
    EXPECT_EQ(written(), expected);
    EXPECT_EQ(QFileInfo(rig.replay().lastCsvPath()).fileName(), QStringLiteral("December13 at 10_00_00-1.csv"));
}

TEST_F(TarkoCsv, TarkoRowsAreFoilRowsAndAMorvexBoutGivesAFileWithoutALine) {
    event(GameTarko, 0, true, 180000);
    event(GameTarko, 100, false, 179500, "R");
    const QStringList tarko = written();
    ASSERT_EQ(tarko.size(), 4);
    EXPECT_EQ(tarko[0], kParameters);
    EXPECT_EQ(tarko[1], kHeader);
    EXPECT_EQ(tarko[3], R"(0,0,#FALSE#,#FALSE#,#FALSE#,#TRUE#,#FALSE#,"","","","","0","0","2:59.5","Foil",2)");

    // The next bout, in Morvex only. The file carries the next number of this run.
    first_ = true;
    event(GameMorvex, 200, true, 180000);
    event(GameMorvex, 300, false, 179950, "L", "1-0");
    EXPECT_EQ(written(), QStringList{});
    EXPECT_EQ(QFileInfo(rig.replay().lastCsvPath()).fileName(), QStringLiteral("December13 at 10_00_00-2.csv"));
    EXPECT_EQ(rig.replay().csv().filesWritten(), 2);
}

// ---- leaving replay ---------------------------------------------------------------------------

// A touch lit on the left in a game, with the clock running or halted at the touch.
struct LitTouch {
    const char* what;
    int game;
    bool clockRunning;
    bool haltAfter;  // the operator halts the clock before the lights are reset
};

// Lights the touch: the clock started if asked, the box's samples of the left fencer's hit.
void lightLeftTouch(TarkoRig& rig, const LitTouch& c) {
    tarko::TarkoMain& m = rig.m();
    m.Bout.Weapon = c.game;
    m.box().setPresent(true);
    rig.fake.clock.advance(1000);
    if (c.clockRunning) rig.program->roles().clock->StartStopClock();
    // At rest, then the left point: on the valid target in the foil games, on the strip's
    // opposite in Morvex.
    rig.samples(0x01, 0x01, 10);
    rig.samples(c.game == GameMorvex ? 0x00 : 0x08, 0x01, 40);
    rig.samples(0x01, 0x01, 10);
    // The scoring tick's service starts the timers the touch armed.
    m.ServiceTimers();
    if (c.haltAfter && !m.Clock.ClockHalted) rig.program->roles().clock->StartStopClock();
}

TEST(TarkoReplay, LeavingReplayResetsTheLightsAndScoresThemAsTheResetTimerWouldInLivePlay) {
    const LitTouch cases[] = {
        {"Morvex touch that halted the running clock", GameMorvex, true, false},
        {"Morvex touch while halted", GameMorvex, false, false},
        {"Tarko! touch, clock halted after it", GameTarko, true, true},
        {"Zelvan touch that halted the running clock", GameZelvan, true, false},
    };
    for (const LitTouch& c : cases) {
        SCOPED_TRACE(c.what);
        // Live play: the reset timer resets the lights.
        TarkoRig live;
        lightLeftTouch(live, c);
        ASSERT_TRUE(live.m().Lights.LeftValidLit);
        ASSERT_TRUE(live.m().Clock.ClockHalted);
        live.fake.clock.advance(5000);
        live.m().ServiceTimers();
        ASSERT_FALSE(live.m().Lights.LeftValidLit);

        // The same touch, and replay opened while its lights are lit.
        TarkoRig rig;
        lightLeftTouch(rig, c);
        bool litInReplay = false;
        rig.replayOnce([&] { litInReplay = rig.m().Lights.LeftValidLit; });
        EXPECT_TRUE(litInReplay);
        EXPECT_FALSE(rig.m().Dialogs.ReplayActive);
        EXPECT_TRUE(rig.m().Dialogs.ScoreboardActive) << "the scoreboard takes commands at once";
        EXPECT_FALSE(rig.m().Lights.LeftValidLit);
        EXPECT_EQ(rig.shown(ctl::imgTouchLeft), colourOf(P::NoTchLt));
        EXPECT_EQ(rig.shown(ctl::imgTchLtSm), colourOf(P::NoTchLt));
        EXPECT_EQ(rig.score(), live.score());
    }
}

TEST(TarkoReplay, AMorvexTouchLitWhenReplayOpensIsScoredWhenItEnds) {
    // The case the comparison above must not pass by scoring nothing in either.
    TarkoRig rig;
    lightLeftTouch(rig, {"Morvex", GameMorvex, true, false});
    rig.replayOnce(nullptr);
    EXPECT_EQ(rig.score(), "1-0");
    // The reset timer, still armed, finds nothing left to score.
    rig.fake.clock.advance(5000);
    rig.m().ServiceTimers();
    EXPECT_EQ(rig.score(), "1-0");
}

TEST(TarkoReplay, TheBarDockedOverTheScoreboardIsTheOneOfTarko2sLayout) {
    // A 1280 x 800 screen gets the 1280 x 768 layout (Tarko2 has no 1280 x 800 one) and its bar.
    TarkoRig rig(QSize(1280, 800));
    ASSERT_EQ(rig.m().Windows.ScoreboardForm->formName(), "QOR1280x768");
    bool shown = false;
    rig.replayOnce([&] { shown = rig.m().Windows.ReplayForm && rig.m().Windows.ReplayForm->isVisible(); });
    EXPECT_TRUE(shown);
    ASSERT_NE(rig.m().Windows.ReplayForm, nullptr);
    EXPECT_EQ(rig.m().Windows.ReplayForm->formName(), "Replay1280x768");
    EXPECT_FALSE(rig.m().Windows.ReplayForm->isVisible());
}

TEST(TarkoReplay, InSelfStartTheAcknowledgementBlinkComesBackInZelvanOnly) {
    for (int game : {GameTarko, GameZelvan, GameMorvex}) {
        SCOPED_TRACE(game);
        TarkoRig rig;
        rig.m().Bout.Weapon = game;
        rig.key(vk::KeyA + ('C' - 'A'));  // self-start on
        ASSERT_TRUE(rig.m().Modes.SelfStart);
        rig.board(ctl::TimerAckTch).setEnabled(false);
        rig.board(ctl::lblColon).setForeColor(0xFFFFFF);
        rig.replayOnce(nullptr);
        EXPECT_EQ(rig.board(ctl::TimerAckTch).enabled(), game == GameZelvan);
        EXPECT_EQ(rig.board(ctl::lblColon).foreColor(), 0xFF0000);
    }
}

}  // namespace
}  // namespace qor::test
