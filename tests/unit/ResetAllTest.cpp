// Reset All and its one-step undo, the status file through the program, and the factory reset.
#include "tests/support/BoutRig.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace qor::test {
namespace {

namespace vk = platform::vk;

// What Reset All clears and its undo brings back, as one text.
std::string boutText(BoutRig& r) {
    // Joins everything Reset All touches that a test compares, for example "5-3 cards 10 priority
    // 1 time 133000 period 2/2 clock 2:13".
    QorMain& m = r.m();
    return r.score() + " cards " + std::to_string(m.Bout.CardLeft) + std::to_string(m.Bout.CardRight) +
           " priority " + std::to_string(m.Bout.Priority) + " time " + std::to_string(m.Clock.RemainingMs) +
           " period " + std::to_string(m.Bout.CurrentPeriod) + "/" + std::to_string(m.Bout.NumPeriods) +
           " clock " + (r.caption("lblMins") + r.caption("lblColon") + r.caption("lblSecs")).toStdString();
}

class ResetAll : public StartedBout {
protected:
    void SetUp() override {
        // The start-up left the undo armed, so this first 'G' brings back the start-up bout and
        // disarms it. Each test therefore begins with the next 'G' doing a real reset.
        StartedBout::SetUp();
        // The start-up armed the undo with the status file's bout (here: the start-up's own).
        rig.key('G');
        ASSERT_FALSE(m().Undo.ResetAllUndoArmed);
    }
    // A bout in its second period: 5-3, a yellow card on the left, priority right, 2:13 left.
    void playSome() {
        // '2' and 'J' put the bout in period 2 of 2. Five Lefts and three Rights score 5-3, and
        // the comma key gives the left card.
        rig.key('2');
        rig.key('J');
        for (int i = 0; i < 5; ++i) rig.key(vk::Left);
        for (int i = 0; i < 3; ++i) rig.key(vk::Right);
        rig.key(vk::OemComma);
        // Priority is set in the model and then painted by hand, since no key is pressed for it
        // here.
        m().Bout.Priority = 1;
        rig.bout().showPriority();
        // RemainingAtStart is set too, so the reset and its undo both see 133000 ms as the
        // period's start time.
        m().Clock.RemainingMs = m().Clock.RemainingAtStart = 133000;
        // The clock captions are written by hand to match 133000 ms (2:13), because boutText reads
        // them apart from RemainingMs.
        ctl("lblMins").setCaption(QStringLiteral("2"));
        ctl("lblSecs").setCaption(QStringLiteral("13"));
    }
};

TEST_F(ResetAll, TwiceBringsTheWholeBoutBackAndAThirdPressResetsAgain) {
    playSome();
    const std::string played = boutText(rig);
    // The log position is saved, so the undo can be shown to rewind EventIndex as well.
    const int32_t events = m().Links.EventIndex;
    EXPECT_EQ(played, "5-3 cards 10 priority 1 time 133000 period 2/2 clock 2:13");

    rig.key('G');
    // A reset gives 0-0, no cards, 180000 ms and period 1 of 2, darkens both lamps, and arms the
    // undo.
    EXPECT_EQ(boutText(rig), "0-0 cards 00 priority 0 time 180000 period 1/2 clock 3:00");
    EXPECT_EQ(ctl("lblPriority_Right").backColor(), colour::Black);
    EXPECT_EQ(ctl("lblPriority_Right").foreColor(), colour::Off);
    EXPECT_EQ(ctl("shpCard_Left").borderColor(), colour::Off);
    EXPECT_TRUE(m().Undo.ResetAllUndoArmed);

    // The second press is the undo: the played bout comes back whole and the undo is spent.
    rig.key('G');
    EXPECT_EQ(boutText(rig), played);
    EXPECT_EQ(m().Links.EventIndex, events);
    EXPECT_EQ(ctl("lblPriority_Right").backColor(), colour::Blue);
    EXPECT_EQ(ctl("shpCard_Left").borderColor(), colour::Yellow);
    EXPECT_FALSE(m().Undo.ResetAllUndoArmed);

    // With the undo spent, a third press resets again.
    rig.key('G');
    EXPECT_EQ(boutText(rig), "0-0 cards 00 priority 0 time 180000 period 1/2 clock 3:00");
}

TEST_F(ResetAll, ResetsTheBoutForTheNextOneAndSendsItWhole) {
    playSome();
    // Every end-of-bout flag and armed timer is raised first, to show that the reset clears each
    // one.
    m().Bout.BoutOver = m().Bout.InPriorityTime = m().Clock.TimeExpired = true;
    m().Modes.SelfStartArmed = true;
    m().Timers.StartSequence.Armed = m().Timers.ResetTimer.Armed = true;
    ctl("lblColon").setCaption(QStringLiteral("."));
    // Dropped so that the packet and message lists below hold only what the reset sent.
    rig.clearRecords();
    rig.key('G');
    EXPECT_FALSE(m().Bout.BoutOver || m().Bout.InPriorityTime || m().Clock.TimeExpired);
    EXPECT_FALSE(m().Modes.SelfStartArmed);
    EXPECT_FALSE(m().Timers.StartSequence.Armed);
    EXPECT_FALSE(m().Timers.ResetTimer.Armed);
    EXPECT_EQ(ctl("lblColon").caption(), QStringLiteral(":"));
    EXPECT_EQ(ctl("shpNonCombat").width(), 0);
    // The two card changes are recorded, the log starts again with the cleared bout in entry 1.
    EXPECT_EQ(m().Links.EventIndex, 2);
    const auto sent = rig.callsOf("packet");
    // The reset sends the whole bout: the last three packets are kinds 2, 3 and 4, each with 255.
    EXPECT_EQ(std::vector<std::string>(sent.end() - 3, sent.end()),
              (std::vector<std::string>{"packet 2 255", "packet 3 255", "packet 4 255"}));
    const auto messages = rig.callsOf("replay");
    EXPECT_EQ(std::vector<std::string>(messages.end() - 3, messages.end()),
              (std::vector<std::string>{"replay 2", "replay 3", "replay 4"}));
}

TEST_F(ResetAll, TheDisarmingCommandsTurnTheNextPressIntoAReset) {
    struct Case {
        const char* name;
        std::function<void()> command;
        bool undoes;
    };
    // A command with undoes false disarms the undo, so the next 'G' resets again. A command with
    // undoes true leaves the undo armed, and 'G' brings back 5-3.
    const Case cases[] = {
        {"start and halt", [this] { rig.key(vk::Return); rig.key(vk::Return); }, false},
        {"a refused start",
         [this] {
             m().Modes.ScoringDisarmed = true;
             rig.key(vk::Return);
             m().Modes.ScoringDisarmed = false;
         },
         false},
        {"a card", [this] { rig.key(vk::OemPeriod); }, false},
        {"a flip", [this] { rig.key('F'); }, false},
        {"a raise", [this] { rig.key(vk::Right); }, false},
        {"a raise at 99",
         [this] {
             ctl("lblScore_Left").setCaption(QStringLiteral("99"));
             rig.key(vk::Left);
         },
         false},
        {"a weapon change", [this] { rig.key('W'); }, true},
        {"a score decrease",
         [this] {
             ctl("lblScore_Left").setCaption(QStringLiteral("4"));
             // F1+10 lowers the left score. The undo still brings back 5-3 and the left card, so
             // the lowering does not disarm it.
             rig.key(platform::vk::F1 + 10);
         },
         true},
        {"the period keys", [this] { rig.key('J'); rig.key('3'); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        playSome();
        rig.key('G');
        ASSERT_TRUE(m().Undo.ResetAllUndoArmed);
        c.command();
        rig.key('G');
        if (c.undoes) {
            EXPECT_EQ(rig.score(), "5-3");
            EXPECT_EQ(m().Bout.CardLeft, 1);
        } else {
            EXPECT_EQ(rig.score(), "0-0");
            EXPECT_TRUE(m().Undo.ResetAllUndoArmed);
        }
        // Start the next case from a reset with the undo disarmed.
        if (m().Undo.ResetAllUndoArmed) rig.key('G');
        // Each case ends on a reset with the undo armed, and playSome then builds the next bout on
        // top of it.
        rig.key('G');
        ASSERT_TRUE(m().Undo.ResetAllUndoArmed);
        rig.key(vk::OemComma);
        rig.key(vk::OemComma);
        rig.key(vk::OemComma);
    }
}

TEST_F(ResetAll, AnUndoOfABoutWithoutPriorityClearsAPriorityGivenSince) {
    // Resets and arms the undo with the start-up bout, which has no priority.
    rig.key('G');
    // Priority is given after the reset without a command, so the undo stays armed.
    m().Bout.Priority = -1;
    rig.bout().showPriority();
    // The undo clears the priority given since, instead of leaving it, and darkens the left lamp.
    rig.key('G');
    EXPECT_EQ(m().Bout.Priority, 0);
    EXPECT_EQ(ctl("lblPriority_Left").backColor(), colour::Black);
    EXPECT_EQ(ctl("lblPriority_Left").foreColor(), colour::Off);
}

TEST_F(ResetAll, TheUndoSoundsAndShowsLikeAWeaponChange) {
    rig.key('G');
    // Cleared between the two presses, so only the undo's own sounds and packets are left.
    rig.clearRecords();
    rig.key('G');
    // The undo plays sound 8 and sends packets 2, 3 and 4 with 255, as a weapon change does.
    EXPECT_FALSE(rig.callsOf("sound 8").empty());
    const auto sent = rig.callsOf("packet");
    EXPECT_EQ(std::vector<std::string>(sent.end() - 3, sent.end()),
              (std::vector<std::string>{"packet 2 255", "packet 3 255", "packet 4 255"}));
}

TEST_F(ResetAll, DoesNothingWhileTheClockRunsOrADialogIsOpen) {
    playSome();
    m().Dialogs.HelpOpen = true;
    // UpdateInputEnabled picks up the open dialog. ResetAll is called directly, so the guard is in
    // ResetAll itself and not only in key handling.
    rig.bout().UpdateInputEnabled();
    rig.bout().ResetAll();
    EXPECT_EQ(rig.score(), "5-3");
    m().Dialogs.HelpOpen = false;
    rig.bout().UpdateInputEnabled();
    // A running clock blocks the reset the same way.
    m().Clock.ClockHalted = false;
    rig.bout().ResetAll();
    EXPECT_EQ(rig.score(), "5-3");
}

// ---- the status file through the program -------------------------------------------------------

class StatusFileRun : public ::testing::Test {
protected:
    static QByteArray readFile(const QString& path) {
        QFile f(path);
        // A file that cannot be opened reads as empty, so a missing file fails the isEmpty check.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(StatusFileRun, TheQuitSavesTheBoutAndTheNextStartWithLastSettingsShowsIt) {
    QByteArray status, defaults;
    {
        // The first run is kept in its own block, and its saved files are copied out before its
        // rig is destroyed.
        BoutRig first;
        first.start();
        // "Use Last Settings", saved as a start-up default.
        ui::Form& td = *first.m().Windows.frmTimeDefaults;
        // "Use Last Settings" is selected and saved as the start-up default, so the next start
        // applies the status file at once.
        td.ctl("optLastSettings").setValue(1);
        td.ctl("cmdStartUpDefaults").onClick();
        // Four Lefts and a Right score 4-1, the period key gives the right card, and 'W' changes
        // the weapon to epee.
        for (int i = 0; i < 4; ++i) first.key(vk::Left);
        first.key(vk::Right);
        first.key(vk::OemPeriod);
        first.key('W');
        first.m().QuitProgram();
        status = readFile(first.folder() + QStringLiteral("data/status.qor"));
        defaults = readFile(first.folder() + QStringLiteral("data/defaults.qor"));
    }
    ASSERT_FALSE(defaults.isEmpty());
    // The scores are saved as quoted strings ("4", "1") and booleans as #FALSE#, one per CRLF
    // line.
    EXPECT_TRUE(status.startsWith("1\r\n1\r\n#FALSE#\r\n#FALSE#\r\n\"4\"\r\n\"1\"\r\n0\r\n1\r\n")) << status.constData();

    BoutRig second;
    // The second run reads the saved files back into its own folder before starting.
    second.writeData(QStringLiteral("status.qor"), status);
    second.writeData(QStringLiteral("defaults.qor"), defaults);
    second.start();
    EXPECT_EQ(second.score(), "4-1");
    EXPECT_EQ(second.m().Bout.CardRight, 1);
    EXPECT_EQ(second.m().Bout.Weapon, weapon::Epee);
    // Applied at once, the bout is no longer the undo of Reset All.
    EXPECT_FALSE(second.m().Undo.ResetAllUndoArmed);
    // Saved again, the file is the same byte for byte.
    second.m().QuitProgram();
    EXPECT_EQ(readFile(second.folder() + QStringLiteral("data/status.qor")), status);
}

TEST_F(StatusFileRun, ARelayBoutComesBackOnlyAtStartUpWithItsBoutOnTheScoreboardAndTheDialog) {
    BoutRig r;
    // A team bout, 31-28, with team mode on and bout 7.
    QByteArray file =
        "1\r\n0\r\n#FALSE#\r\n#FALSE#\r\n\"31\"\r\n\"28\"\r\n0\r\n0\r\n#FALSE#\r\n#FALSE#\r\n150000\r\n150000\r\n0\r\n1\r\n"
        "#TRUE#\r\n7\r\n#TRUE#\r\n0\r\n\"&H378\"\r\n0\r\n0\r\n\"6E\"\r\n\"# 1\"\r\n0\r\n";
    r.writeData(QStringLiteral("status.qor"), file);
    {
        // "Use Last Settings" as the saved start-up default.
        QByteArray defaults = "\"\"\r\n\"\"\r\n";
        // Every field is an empty string except "False" followed by "True" near the end.
        for (int i = 1; i <= 18; ++i) defaults += "\"\"\r\n";
        defaults += "\"False\"\r\n\"True\"\r\n";
        for (int i = 21; i <= 25; ++i) defaults += "\"\"\r\n";
        r.writeData(QStringLiteral("defaults.qor"), defaults);
    }
    r.start();
    EXPECT_TRUE(r.m().Bout.TeamMode);
    EXPECT_EQ(r.m().Bout.TeamBout, 7);
    EXPECT_EQ(r.score(), "31-28");
    EXPECT_EQ(r.caption("lblRound"), QStringLiteral("7"));
    // At start-up the team dialog is shown with the restored bout's number and the pair the
    // program works out for it.
    ASSERT_TRUE(r.bout().teamDialogVisible());
    ui::Form& team = *r.bout().dialogs().form("frmTeam");
    EXPECT_EQ(team.ctl("lblRound").caption(), QStringLiteral("7"));
    EXPECT_EQ(team.ctl("lblRoundPair").caption(), QStringLiteral("1-4"));
    EXPECT_EQ(team.ctl("chkShowRounds").value(), 0);
}

TEST_F(StatusFileRun, WithStartUpDefaultsTheFirstResetAllBringsTheLastBoutBack) {
    BoutRig r;
    r.writeData(QStringLiteral("status.qor"),
                "1\r\n1\r\n#FALSE#\r\n#FALSE#\r\n\"7\"\r\n\"6\"\r\n2\r\n0\r\n#FALSE#\r\n#TRUE#\r\n95000\r\n95000\r\n");
    r.start();
    // Without last settings the start-up shows a fresh bout, and only arms the undo with the
    // file's bout.
    EXPECT_EQ(r.score(), "0-0");
    EXPECT_TRUE(r.m().Undo.ResetAllUndoArmed);
    r.key('G');
    // The items the short file holds come back; the others keep the start-up's values.
    EXPECT_EQ(r.score(), "7-6");
    EXPECT_EQ(r.m().Bout.CardLeft, 2);
    EXPECT_EQ(r.m().Bout.Priority, -1);
    EXPECT_EQ(r.m().Clock.RemainingMs, 95000);
    // 95000 ms is shown as 1:35.
    EXPECT_EQ(r.caption("lblMins"), QStringLiteral("1"));
    EXPECT_EQ(r.caption("lblSecs"), QStringLiteral("35"));
    // Foil and the strip caption come from the start-up, since the file ends before their fields.
    EXPECT_EQ(r.m().Bout.Weapon, weapon::Foil);
    EXPECT_EQ(r.m().Caption.StripText, QStringLiteral("# 1"));
}

TEST_F(StatusFileRun, ARepeaterAddressThatIsNotOfferedLeavesTheRepeaterOffAndAStripOutOfRangeIsIgnored) {
    BoutRig r;
    QByteArray file =
        "1\r\n1\r\n#FALSE#\r\n#FALSE#\r\n\"0\"\r\n\"0\"\r\n0\r\n0\r\n#FALSE#\r\n#FALSE#\r\n180000\r\n180000\r\n0\r\n1\r\n"
        "#FALSE#\r\n0\r\n#TRUE#\r\n1\r\n\"&H379\"\r\n0\r\n0\r\n\"6E\"\r\n\"# 70\"\r\n0\r\n";
    r.writeData(QStringLiteral("status.qor"), file);
    r.start();
    ui::Form& sg = *r.m().Windows.frmSoundGamePad;
    // The repeater is switched on by hand, so the restore can be seen to switch it off.
    sg.ctl("chkLPT").setValue(1);
    r.key('G');
    EXPECT_EQ(sg.ctl("chkLPT").value(), 0);
    // The port stays at 888 (0x378), because address 379 is not offered.
    EXPECT_EQ(r.m().Devices.LptPort, 888);
    // Strip 70 is out of range and ignored, so the strip keeps its start-up number 1.
    EXPECT_EQ(r.m().Caption.StripText, QStringLiteral("# 1"));
    EXPECT_EQ(r.m().Windows.frmTimeDefaults->ctl("cboStripNum").text(), QStringLiteral("1"));
}

TEST_F(StatusFileRun, AnOfferedAddressAndAStripAreApplied) {
    BoutRig r;
    QByteArray file =
        "1\r\n1\r\n#FALSE#\r\n#FALSE#\r\n\"0\"\r\n\"0\"\r\n0\r\n0\r\n#FALSE#\r\n#FALSE#\r\n180000\r\n180000\r\n0\r\n1\r\n"
        "#FALSE#\r\n0\r\n#TRUE#\r\n1\r\n\"&H278\"\r\n1\r\n1\r\n\"A7\"\r\n\"# 12\"\r\n0\r\n";
    r.writeData(QStringLiteral("status.qor"), file);
    r.start();
    r.key('G');
    ui::Form& sg = *r.m().Windows.frmSoundGamePad;
    EXPECT_EQ(sg.ctl("chkLPT").value(), 1);
    EXPECT_EQ(sg.ctl("cboPort").text(), QStringLiteral("278"));
    // An offered address switches the repeater on, sets the port and selects the address in the
    // list.
    EXPECT_EQ(r.m().Devices.LptPort, 0x278);
    EXPECT_EQ(sg.ctl("chkDataDump").value(), 1);
    EXPECT_EQ(r.m().Windows.frmQORRemote->ctl("chkOnlyThisRemote").value(), 1);
    EXPECT_EQ(r.m().Windows.frmQORRemote->ctl("lblRemoteCode").caption(), QStringLiteral("A7"));
    EXPECT_EQ(r.m().Caption.StripText, QStringLiteral("# 12"));
    EXPECT_EQ(r.m().Caption.StripNumber, 12);
}

// ---- the settings of the other dialogs in the snapshot ----------------------------------------

// "remote.qor": only remote 3C is obeyed, and the network remote is allowed.
const QByteArray kRemote3C = "1\r\n\"3C\"\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n#TRUE#\r\n";

// The remote dialog and the network server as "remote.qor" set them.
void expectRemote3CAllowed(BoutRig& r) {
    // Checks both the dialog and the network server, so the permission is shown to reach the
    // server as well as the checkbox.
    ui::Form& remote = *r.m().Windows.frmQORRemote;
    EXPECT_EQ(remote.ctl("chkOnlyThisRemote").value(), 1);
    EXPECT_EQ(remote.ctl("lblRemoteCode").caption(), QStringLiteral("3C"));
    EXPECT_EQ(remote.ctl("chkNetRemote").value(), 1);
    EXPECT_NE(r.m().Devices.NetRemoteAllowed, 0);
    EXPECT_TRUE(r.program->network().server().NetRemoteAllowed());
}

TEST_F(StatusFileRun, TheRemoteFilesPairingAndPermissionSurviveTheFirstResetAll) {
    BoutRig r;
    r.writeData(QStringLiteral("remote.qor"), kRemote3C);
    r.start();
    expectRemote3CAllowed(r);
    ASSERT_TRUE(r.m().Undo.ResetAllUndoArmed);
    // The start-up's snapshot holds the remote settings, so the undo keeps them.
    r.key('G');  // brings back the snapshot the start-up took
    expectRemote3CAllowed(r);
    // A fresh reset and its undo keep them too.
    r.key('G');
    r.key('G');
    expectRemote3CAllowed(r);
}

TEST_F(StatusFileRun, TheRemoteFilesPairingAndPermissionSurviveAStartWithLastSettings) {
    QByteArray status, defaults;
    {
        BoutRig first;
        first.writeData(QStringLiteral("remote.qor"), kRemote3C);
        first.start();
        ui::Form& td = *first.m().Windows.frmTimeDefaults;
        td.ctl("optLastSettings").setValue(1);
        td.ctl("cmdStartUpDefaults").onClick();
        // One Left, so the next start can show that the last bout (1-0) was restored.
        first.key(vk::Left);
        first.m().QuitProgram();
        status = readFile(first.folder() + QStringLiteral("data/status.qor"));
        defaults = readFile(first.folder() + QStringLiteral("data/defaults.qor"));
    }
    // The remote code must reach the status file for the second run to restore it from there.
    ASSERT_TRUE(status.contains("\"3C\"")) << status.constData();
    BoutRig second;
    second.writeData(QStringLiteral("remote.qor"), kRemote3C);
    second.writeData(QStringLiteral("status.qor"), status);
    second.writeData(QStringLiteral("defaults.qor"), defaults);
    second.start();
    EXPECT_EQ(second.score(), "1-0") << "the last bout is on the scoreboard";
    expectRemote3CAllowed(second);
}

// Restoring a snapshot with the parallel repeater on darkens its lamps, even when the address
// stays the same; an address typed into the list that is a parallel port of this machine comes
// back from the status file like an offered one.
TEST_F(StatusFileRun, RestoringWithTheRepeaterOnWritesZeroToItsPortOfferedOrOfThisMachine) {
    struct Case {
        const char* lptText;
        int port;
        const char* shown;
    };
    // 378 is an offered address; D010 is only one of the machine's ports, which the fake reports
    // through its port list.
    for (const Case& c : {Case{"&H378", 0x378, "378"}, Case{"&HD010", 0xD010, "D010"}}) {
        SCOPED_TRACE(c.lptText);
        const QByteArray file =
            "1\r\n1\r\n#FALSE#\r\n#FALSE#\r\n\"0\"\r\n\"0\"\r\n0\r\n0\r\n#FALSE#\r\n#FALSE#\r\n180000\r\n180000\r\n0\r\n1\r\n"
            "#FALSE#\r\n0\r\n#TRUE#\r\n1\r\n\"" + QByteArray(c.lptText) + "\"\r\n0\r\n1\r\n\"6E\"\r\n\"# 1\"\r\n0\r\n";
        BoutRig r;
        r.fake.parallelPort.ports = {c.port};
        r.writeData(QStringLiteral("status.qor"), file);
        r.start();
        ui::Form& sg = *r.m().Windows.frmSoundGamePad;
        // Without last settings the file's repeater is not applied at start-up.
        ASSERT_EQ(sg.ctl("chkLPT").value(), 0);
        r.fake.parallelPort.writes.clear();
        r.key('G');
        EXPECT_EQ(sg.ctl("chkLPT").value(), 1);
        EXPECT_EQ(sg.ctl("cboPort").text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(r.m().Devices.LptPort, c.port);
        // The restore writes 0 to the port even when the address does not change.
        ASSERT_FALSE(r.fake.parallelPort.writes.empty());
        EXPECT_EQ(r.fake.parallelPort.writes.back(), std::make_pair(c.port, uint8_t(0)));

        // With the repeater off nothing is written.
        r.key('G');  // resets, with the snapshot taken from the live state
        sg.ctl("chkLPT").setValue(0);
        // The snapshot's repeater flag is cleared directly, so the restore runs with the repeater
        // off.
        r.bout().reset().Snapshot.LptOn = 0;
        r.fake.parallelPort.writes.clear();
        r.bout().reset().RestoreBoutSnapshot();
        EXPECT_TRUE(r.fake.parallelPort.writes.empty());
    }
}

// ---- the factory reset -------------------------------------------------------------------------

TEST_F(StatusFileRun, TheFactoryResetDeletesTheFourFilesAndAppliesTheFactoryBout) {
    BoutRig r;
    // All four files exist beforehand, so their deletion can be checked.
    r.writeData(QStringLiteral("defaults.qor"), "x\r\n");
    r.writeData(QStringLiteral("status.qor"), "3\r\n");
    r.writeData(QStringLiteral("remote.qor"), "x\r\n");
    r.writeData(QStringLiteral("sounds/sounds.qor"), "\"a.wav\"\r\n");
    r.start();
    // Score, card, weapon, period, start mode, strip and remote key are all moved away from
    // factory values, so the reset has to set each one back.
    for (int i = 0; i < 3; ++i) r.key(vk::Left);
    r.key(vk::OemComma);
    r.key('W');
    r.key('2');
    r.m().Windows.frmTimeDefaults->ctl("optLastSettings").setValue(1);
    r.m().Windows.frmTimeDefaults->ctl("cboStripNum").setText(QStringLiteral("9"));
    ui::Control& keyList = r.m().Windows.frmQORRemote->ctl("cboRemotekey(3)");
    // Items are added only if the list is empty, so that index 1 exists to select.
    if (keyList.listCount() == 0)
        for (const char* function : {"Start/Stop", "Quit QOR"}) keyList.addItem(QString::fromLatin1(function));
    keyList.setListIndex(1);
    // Dropped so that the first call recorded belongs to the factory reset.
    r.clearRecords();

    r.bout().RestoreFactoryDefaults();

    for (const char* gone : {"data/defaults.qor", "data/status.qor", "data/remote.qor", "data/sounds/sounds.qor"})
        EXPECT_FALSE(QFile::exists(r.folder() + QString::fromLatin1(gone))) << gone;
    // The factory reset's first call plays sound 0.
    EXPECT_EQ(r.calls.front(), "sound 0");
    EXPECT_EQ(r.score(), "0-0");
    EXPECT_EQ(r.m().Bout.CardLeft, 0);
    EXPECT_EQ(r.m().Bout.Weapon, weapon::Foil);
    EXPECT_EQ(r.m().Bout.NumPeriods, 1);
    // The factory bout has one period of 180000 ms, foil and automatic epee scoring.
    EXPECT_EQ(r.m().Clock.RemainingMs, 180000);
    EXPECT_FALSE(r.m().Bout.TeamMode);
    EXPECT_FALSE(r.m().Modes.SelfStart);
    EXPECT_TRUE(r.m().Modes.AutoWeapon && r.m().Modes.AutoEpee);
    EXPECT_EQ(r.board().ctl("chkAuto_Score_Epee").value(), 1);
    ui::Form& sg = *r.m().Windows.frmSoundGamePad;
    EXPECT_EQ(sg.ctl("chkLPT").value(), 1);
    EXPECT_EQ(sg.ctl("cboPort").text(), QStringLiteral("378"));
    // The repeater is on at 378, which is port 888.
    EXPECT_EQ(r.m().Devices.LptPort, 888);
    EXPECT_EQ(sg.ctl("chkDataDump").value(), 0);
    EXPECT_EQ(sg.ctl("chkAutoMute").value(), 1);
    ui::Form& remote = *r.m().Windows.frmQORRemote;
    EXPECT_EQ(remote.ctl("chkOnlyThisRemote").value(), 1);
    EXPECT_EQ(remote.ctl("lblRemoteCode").caption(), QStringLiteral("6E"));
    // The remote key list goes back to its first item.
    EXPECT_EQ(remote.ctl("cboRemotekey(3)").listIndex(), 0);
    ui::Form& td = *r.m().Windows.frmTimeDefaults;
    EXPECT_EQ(td.ctl("optStartDefaults").value(), 1);
    EXPECT_EQ(td.ctl("chkSelfStartDefault").value(), 0);
    EXPECT_EQ(td.ctl("chkAutoWeaponDefault").value(), 1);
    EXPECT_EQ(r.m().Caption.StripText, QStringLiteral("# 1"));
    // Nothing is written back until the operator saves or quits.
    EXPECT_FALSE(QFile::exists(r.folder() + QStringLiteral("data/status.qor")));
}

}  // namespace
}  // namespace qor::test
