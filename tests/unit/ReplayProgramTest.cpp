// The event log, the replay and the CSV export inside a started qor2: what the bout records, the
// role operations Reset All uses, replay opened with the R key on the real scoreboard, and the
// files the export writes and purges in the program folder.
#include "tests/support/BoutRig.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>

#include <deque>
#include <functional>

namespace qor::test {

namespace {

// What a control shows, as far as replay may change it.
struct Shown {
    QString caption;
    int fore, back, fill, width;
    bool visible, enabled;
    qint64 picture;
    bool operator==(const Shown&) const = default;
};

std::map<std::string, Shown> everythingShown(ui::Form& form) {
    std::map<std::string, Shown> out;
    for (ui::Control* c : form.controls())
        out[c->name()] = {c->caption(),  c->foreColor(), c->backColor(), c->fillColor(), c->width(),
                          c->visible(), c->enabled(),   c->picture().cacheKey()};
    return out;
}

}  // namespace

class ReplayProgramTest : public StartedBout {
protected:
    InstantReplay& replay() { return rig.program->links().replay(); }
    EventLog& log() { return replay().log(); }
    EventLogOps& role() { return *rig.program->roles().eventLog; }
    // Moves the box's sample clock on, as box reports do.
    void samplesPass(uint32_t samples) { m().TimeBase.SampleClock += samples; }

    // Runs `actions` one per replay loop turn, `gapMs` apart, while replay runs; the last one
    // should leave replay. Each turn moves the fake clock on by a millisecond.
    void duringReplay(std::deque<std::function<void()>> actions, int gapMs = 200) {
        int32_t nextAt = 0;
        rig.fake.pump.onProcess = [&, this] {
            if (!m().Dialogs.ReplayActive || actions.empty()) return;
            rig.fake.clock.advance(1);
            const int32_t now = m().GetMilliseconds();
            if (nextAt == 0) nextAt = now + gapMs;
            if (now < nextAt) return;
            auto action = std::move(actions.front());
            actions.pop_front();
            action();
            nextAt = now + gapMs;
        };
        rig.key(platform::vk::KeyA + ('R' - 'A'));
        rig.fake.pump.onProcess = nullptr;
    }
    void press(int vk) { rig.press(vk); }
    void tickDataDump(bool on) { m().Windows.frmSoundGamePad->ctl(ctl::chkDataDump).setValue(on ? 1 : 0); }
};

TEST_F(ReplayProgramTest, TheBoutsChangesGoIntoTheLogOneEntryPerSampleStep) {
    const int32_t first = m().Links.EventIndex;
    samplesPass(2);
    rig.key(platform::vk::Left);
    ASSERT_EQ(m().Links.EventIndex, first + 1);
    EXPECT_EQ(log().entry(first).ScoreLeft, QStringLiteral("1"));
    EXPECT_EQ(log().entry(first).Samples, int32_t(m().TimeBase.SampleClock));
    EXPECT_EQ(m().TimeBase.LastEventSamples, int32_t(m().TimeBase.SampleClock));

    // Without box samples in between, the next change replaces that record.
    rig.key(platform::vk::Left);
    EXPECT_EQ(m().Links.EventIndex, first + 1);
    EXPECT_EQ(log().entry(first).ScoreLeft, QStringLiteral("2"));

    samplesPass(2);
    rig.key(platform::vk::Right);
    EXPECT_EQ(m().Links.EventIndex, first + 2);
    EXPECT_EQ(log().entry(first + 1).ScoreRight, QStringLiteral("1"));
    EXPECT_EQ(log().entry(first + 1).ScoreLeft, QStringLiteral("2"));
    EXPECT_TRUE(log().entry(first + 1).ClockHalted);
    EXPECT_EQ(log().entry(first + 1).RemainingMs, m().Clock.RemainingMs);
}

TEST_F(ReplayProgramTest, ResetAllsOperationsRestartTheLogAndTheUndoReturnsToIt) {
    for (int i = 0; i < 3; ++i) {
        samplesPass(2);
        rig.key(platform::vk::Left);
    }
    const int32_t before = m().Links.EventIndex;
    ASSERT_GT(before, 3);

    // The reset state is recorded as event 1, also when its sample step is the last event's.
    m().board(ctl::lblScore_Left).setCaption(QStringLiteral("0"));
    EXPECT_EQ(role().restartEventLog(), before);
    EXPECT_EQ(m().Links.EventIndex, 2);
    EXPECT_EQ(log().entry(1).ScoreLeft, QStringLiteral("0"));

    role().returnEventLog(before);
    EXPECT_EQ(m().Links.EventIndex, before);
    EXPECT_EQ(log().entry(before - 1).ScoreLeft, QStringLiteral("3"));

    // Setting EventIndex directly, as the bout's snapshot does, is followed by the log.
    m().Links.EventIndex = 0;
    m().recordEvent();
    EXPECT_EQ(m().Links.EventIndex, 2);
    EXPECT_EQ(log().entry(1).ScoreLeft, QStringLiteral("0"));
}

TEST_F(ReplayProgramTest, RTakesTheScoreboardIntoReplayStepsAndLeavesItAsItWas) {
    // A bout of three events: 1-0, 2-0, 2-1 (the start-up alone has logged none).
    for (int vk : {platform::vk::Left, platform::vk::Left, platform::vk::Right}) {
        samplesPass(1000);
        rig.key(vk);
    }
    const int32_t events = m().Links.EventIndex - 1;
    ui::Form& board = rig.board();
    const auto live = everythingShown(board);

    std::vector<QString> seen;
    auto note = [&] { seen.push_back(rig.score().c_str()); };
    bool barShown = false;
    duringReplay({
        [&] {
            barShown = m().Windows.ReplayForm && m().Windows.ReplayForm->isVisible();
            note();
            press(platform::vk::Left);
        },
        [&] {
            note();
            press(platform::vk::Home);
        },
        [&] {
            note();
            // The bar's own "F.Adv".
            m().Windows.ReplayForm->ctl("cmdFrameAdv").onClick();
        },
        [&] {
            note();
            press(platform::vk::KeyA + ('R' - 'A'));
        },
    });

    EXPECT_TRUE(barShown);
    EXPECT_EQ(seen, (std::vector<QString>{"2-1", "2-0", "1-0", "2-0"}));
    EXPECT_EQ(m().Links.EventIndex - 1, events) << "replay logs nothing";
    EXPECT_FALSE(m().Dialogs.ReplayActive);
    EXPECT_FALSE(m().Windows.ReplayForm->isVisible());
    EXPECT_TRUE(m().Windows.frmQORRemote->ctl(ctl::tmrMainApp).enabled()) << "the focus returns later";

    const auto after = everythingShown(board);
    for (const auto& [name, shown] : live) EXPECT_TRUE(after.at(name) == shown) << name << " differs after replay";
}

TEST_F(ReplayProgramTest, WhileTheClockRunsRDoesNotOpenReplay) {
    m().Clock.ClockHalted = false;
    replay().RunReplay();
    EXPECT_FALSE(m().Dialogs.ReplayActive);
    EXPECT_TRUE(m().Windows.ReplayForm == nullptr || !m().Windows.ReplayForm->isVisible());
}

TEST_F(ReplayProgramTest, TheCsvGoesIntoTheProgramFolderOnlyWhenTicked) {
    samplesPass(2);
    rig.key(platform::vk::Left);
    const QString name = QStringLiteral("December13 at 10_00_00-1.csv");

    tickDataDump(false);
    role().WriteEventLogCsv();
    EXPECT_FALSE(QFile::exists(rig.folder() + name));
    EXPECT_EQ(replay().csv().filesWritten(), 0);

    tickDataDump(true);
    role().WriteEventLogCsv();
    QFile file(rig.folder() + name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    EXPECT_EQ(lines[0], QByteArray("\"Foil Parameters in Use: Duration: Valid: 14, Blocking Interval: 301\"\r"));
    EXPECT_EQ(lines[2], QByteArray("0,0,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#TRUE#,\"\",\"\",\"\",\"\",\"1\",\"0\",\"3:0.\","
                                   "\"Foil\",1\r"));

    // A second one in the same second carries the next number.
    role().WriteEventLogCsv();
    EXPECT_TRUE(QFile::exists(rig.folder() + QStringLiteral("December13 at 10_00_00-2.csv")));
}

TEST_F(ReplayProgramTest, ACsvThatCannotBeWrittenIsReportedOnceAndNothingStops) {
    tickDataDump(true);
    std::vector<std::string> said;
    replay().report = [&said](const std::string& line) { said.push_back(line); };
    m().Paths.ProgramPath = rig.folder() + QStringLiteral("no such folder/");
    role().WriteEventLogCsv();
    role().WriteEventLogCsv();

    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0].rfind("csv failed ", 0), 0u);
    int messages = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
            ++messages;
            EXPECT_TRUE(box->text().contains(QStringLiteral("could not be written")));
        }
    EXPECT_EQ(messages, 1) << "one message window, whatever the number of failures";
    // The bout goes on.
    samplesPass(2);
    rig.key(platform::vk::Left);
    EXPECT_EQ(rig.score(), "1-0");
}

TEST(ReplayProgramStart, TheStartUpPurgesOnlyThisProgramsCsvFilesOfOtherDays) {
    BoutRig rig;  // the fake calendar stands on the 13th
    const std::vector<std::pair<QString, bool>> files = {
        {QStringLiteral("December13 at 09_00_00-1.csv"), true},
        {QStringLiteral("March13 at 23_59_59-4.csv"), true},
        {QStringLiteral("December12 at 09_00_00-1.csv"), false},
        {QStringLiteral("January01 at 00_00_00-1.csv"), false},
        {QStringLiteral("notes.csv"), true},
        {QStringLiteral("December12 results.csv"), true},
    };
    for (const auto& [name, kept] : files) {
        QFile f(rig.folder() + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    rig.start();
    for (const auto& [name, kept] : files) EXPECT_EQ(QFile::exists(rig.folder() + name), kept) << name.toStdString();
}

}  // namespace qor::test
