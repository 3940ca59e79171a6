// The weapon parameters dialog as the operator uses it: what it shows when it opens, what each of
// its buttons closes, opens and saves, "Interface Disabled", and the strip number with the ports
// it gives the network server.
#include "engine/Controls.h"
#include "engine/Parameters.h"
#include "tests/support/ProgramFixture.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <functional>
#include <optional>

namespace qor::test {
namespace {

// Each test gets its own ProgramRig, started in SetUp, so dialog state, the defaults file and the
// call logs never carry over from one test to the next. The helpers below reach the dialog's form
// and its controls by name through that rig.
class TimingDialog : public ::testing::Test {
protected:
    // The clock is marked halted before UpdateInputEnabled runs, so input enabling is worked out
    // for a halted clock before any test clicks a control.
    void SetUp() override {
        rig.start();
        m().Clock.ClockHalted = true;
        rig.program->bout().UpdateInputEnabled();
    }
    QorMain& m() { return rig.m(); }
    ui::Form& td() { return *m().Windows.frmTimeDefaults; }
    // Looks up a control on the dialog's own form by its name, so each test can act on it as the
    // operator would.
    ui::Control& ctl(const char* name) { return td().ctl(name); }
    // The scoreboard's settings button, as the operator clicks it.
    void open() {
        rig.board().ctl(ctl::cmdTiming_Config).onClick();
        ASSERT_TRUE(td().isVisible());
    }
    // The control that has the dialog's focus (the window itself need not be the active one).
    bool focused(const char* name) { return td().focusWidget() == ctl(name).widget(); }
    // True only for an exact, whole entry in a call log; a log entry such as "RescanForDevices"
    // matches, but a longer entry that merely contains it does not.
    bool called(const std::vector<std::string>& calls, const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    // rfind(prefix, 0) == 0 is a starts-with test, so both "ApplyStripPorts 1" and
    // "ApplyStripPorts 12" count under the prefix "ApplyStripPorts".
    int count(const std::vector<std::string>& calls, const std::string& prefix) {
        return int(std::count_if(calls.begin(), calls.end(),
                                 [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }

    ProgramRig rig;
};

TEST_F(TimingDialog, ShowsEveryControlWithItsCaptionAndFirstState) {
    EXPECT_EQ(td().caption(), QStringLiteral("Weapon Parameters and Startup Defaults"));
    EXPECT_EQ(ctl(ctl::lblTitle).caption(), QStringLiteral("Weapon Parameters, Start Up Defaults, and Manual Timers"));
    struct Case {
        const char* control;
        const char* caption;
    };
    const Case cases[] = {
        {ctl::fraWeaponTiming, "Weapons Parameters in Milliseconds:"},
        {ctl::fraProgramParameters, "Program Parameters in Seconds"},
        {ctl::fraStartUpDefaults, "Start Up Defaults "},
        {ctl::cmdFIEReset, "Reset to FIE"},
        {ctl::cmdWeaponTimingDefault, "Save as Defaults"},
        {ctl::cmdParameterDefaults, "Save as Defaults"},
        {ctl::cmdStartUpDefaults, "Save as Defaults"},
        {ctl::chkSelfStartDefault, "Self-Start On"},
        {ctl::chkUseReady, "Use \"Ready\""},
        {ctl::chkAutoWeaponDefault, "Auto Weapon Switching On"},
        {ctl::chkAutoEpeeDefault, "Auto Epee Scoring On"},
        {ctl::chkEASclock, "With Clock"},
        {ctl::chkAutoBreakAt, "\"Break at\" in Foil and Epee"},
        {ctl::chkEIDautoreset, "EIDs Auto Reset"},
        {ctl::optStartDefaults, "Use Start Up Defaults"},
        {ctl::optLastSettings, "Use Last Settings"},
        {ctl::cmdDefaultsDone, "Done"},
        {ctl::cmdSaveAllDefaults, "Save -All- as Defaults"},
        {ctl::cmdScan4GP, "Scan for GamePad"},
        {ctl::cmdQORRemote, "QOR Remote"},
        {ctl::cmd1min, "1 Min Timer"},
        {ctl::cmd3min, "3 Min Timer"},
        {ctl::cmd10min, "10 Min Timer"},
        {ctl::cmdDiag, "Display Diagnostics"},
        {ctl::chkNoBox, "Interface Disabled"},
    };
    // Streaming the control name after each check makes a failed check report which control had
    // the wrong caption.
    for (const Case& c : cases) EXPECT_EQ(ctl(c.control).caption(), QString::fromLatin1(c.caption)) << c.control;

    // The check boxes and options as the program starts without a defaults file.
    const std::pair<const char*, int> states[] = {
        {ctl::chkSelfStartDefault, 0}, {ctl::chkUseReady, 1},      {ctl::chkAutoWeaponDefault, 1},
        {ctl::chkAutoEpeeDefault, 1},  {ctl::chkEASclock, 1},      {ctl::chkAutoBreakAt, 0},
        {ctl::chkEIDautoreset, 1},     {ctl::optStartDefaults, 1}, {ctl::optLastSettings, 0},
        {ctl::chkNoBox, 0},
    };
    // A value of 1 means ticked or selected and 0 means not, so the starting defaults have "Use
    // Ready", auto weapon, auto epee, "With Clock" and EID reset on, and the rest off.
    for (const auto& [control, state] : states) EXPECT_EQ(ctl(control).value(), state) << control;
    EXPECT_EQ(ctl(ctl::cboStripNum).text(), QStringLiteral("1"));
    // The 64 entries match the strips 1 to 64 that stripPorts accepts below.
    EXPECT_EQ(ctl(ctl::cboStripNum).listCount(), 64);
    // The form already exists with its captions and states in place, but it stays hidden until the
    // scoreboard button opens it.
    EXPECT_FALSE(td().isVisible()) << "loaded hidden";
}

TEST_F(TimingDialog, OpensOverTheBoardAndDoneAppliesAndCloses) {
    open();
    EXPECT_TRUE(m().Dialogs.TimeDefaultsOpen);
    EXPECT_FALSE(m().Dialogs.ScoreboardActive);
    EXPECT_TRUE(focused(ctl::cmdDefaultsDone));

    // A typed contact time takes effect only at "Done", which puts it into the caption's rule.
    ctl(ctl::cboFoilHitDur).setText(QStringLiteral("20"));
    // 14 is the standard foil contact time the program starts with, and it is still in force while
    // the typed "20" sits in the box.
    EXPECT_EQ(m().Params.FoilHitDur, 14);
    // The board caption names the timing rules in force, so it changes from the FIE wording to
    // "Non-Standard" only once 20 has been applied.
    EXPECT_TRUE(rig.board().caption().contains(QStringLiteral("T2016 FIE Timing Rules")));
    ctl(ctl::cmdDefaultsDone).onClick();
    EXPECT_EQ(m().Params.FoilHitDur, 20);
    EXPECT_TRUE(rig.board().caption().contains(QStringLiteral("Non-Standard Timing Rules")));
    EXPECT_FALSE(td().isVisible());
    EXPECT_FALSE(m().Dialogs.TimeDefaultsOpen);
    EXPECT_FALSE(m().Dialogs.ScoreboardActive) << "the focus return makes it active later";
    // The main application timer lives on the QOR Remote form, and only its tick gives the
    // scoreboard back its active state.
    m().Windows.frmQORRemote->ctl(ctl::tmrMainApp).onTick();
    EXPECT_TRUE(m().Dialogs.ScoreboardActive);

    // "Reset to FIE" changes the eight weapon texts only, and they apply at the next "Done".
    open();
    // The period length is changed first so the test can show that "Reset to FIE" leaves the
    // program parameters alone.
    ctl(ctl::cboPeriodLength).setText(QStringLiteral("240"));
    ctl(ctl::cmdFIEReset).onClick();
    EXPECT_EQ(ctl(ctl::cboFoilHitDur).text(), QStringLiteral("14"));
    EXPECT_EQ(ctl(ctl::cboPeriodLength).text(), QStringLiteral("240"));
    // The FIE text is back in the box, but the parameter keeps the 20 applied earlier until "Done"
    // is clicked again.
    EXPECT_EQ(m().Params.FoilHitDur, 20);
    EXPECT_TRUE(focused(ctl::cmdDefaultsDone));
    ctl(ctl::cmdDefaultsDone).onClick();
    EXPECT_EQ(m().Params.FoilHitDur, 14);
}

TEST_F(TimingDialog, EachButtonClosesOrStaysAndOpensItsWindow) {
    struct Case {
        const char* button;
        bool closes;
        std::function<bool()> opened;
    };
    // Devices records each call by name, so the cases can check that the gamepad rescan or the
    // remote dialog was requested.
    auto& devices = rig.program->devices();
    const Case cases[] = {
        {ctl::cmd1min, true, [this] { return m().Dialogs.RestPeriodOpen; }},
        {ctl::cmd3min, true, [this] { return m().Dialogs.ThreeMinsOpen; }},
        {ctl::cmd10min, true, [this] { return m().Dialogs.TenMinsOpen; }},
        {ctl::cmdQORRemote, true, [&] { return called(devices.calls, "ShowRemoteDialog"); }},
        {ctl::cmdDiag, true, [this] { return rig.program->screens().diagnosticsVisible(); }},
        {ctl::cmdScan4GP, false, [&] { return called(devices.calls, "RescanForDevices"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The device log is cleared for each case, so called() sees only what this button did.
        devices.calls.clear();
        open();
        // Giving the button focus before the click lets the staying case check that the focus is
        // still on it afterwards.
        ctl(c.button).setFocus();
        ctl(c.button).onClick();
        EXPECT_TRUE(c.opened());
        EXPECT_EQ(td().isVisible(), !c.closes);
        EXPECT_EQ(m().Dialogs.TimeDefaultsOpen, !c.closes);
        if (!c.closes) {
            EXPECT_TRUE(focused(c.button)) << "the focus stays on the button";
            // "Done" closes the dialog that stayed open, so every case ends with it closed before
            // the next open().
            ctl(ctl::cmdDefaultsDone).onClick();
        }
        // No main timer tick runs inside this loop, so the scoreboard never becomes active again,
        // whichever button was pressed.
        EXPECT_FALSE(m().Dialogs.ScoreboardActive);

        // Whatever was opened is closed again for the next button.
        rig.program->bout().cancelRestDialogs();
        m().Dialogs.RestPeriodOpen = m().Dialogs.ThreeMinsOpen = m().Dialogs.TenMinsOpen = false;
        if (rig.program->screens().diagnosticsVisible()) rig.program->screens().toggleDiagnostics();
        // Input enabling is worked out again once the rest dialogs and diagnostics are closed, so
        // the next open() starts from the same state as the first.
        rig.program->bout().UpdateInputEnabled();
    }
}

TEST_F(TimingDialog, SavesWriteTheDefaultsFile) {
    // The defaults file sits in the rig's own folder, so each test writes a fresh copy of it.
    const QString path = rig.folder() + QStringLiteral("data/defaults.qor");
    // Reads the file again on each call and gives "missing" when the file cannot be opened or has
    // too few lines, so a save that never happened fails the comparison instead of indexing past
    // the end.
    auto item = [&](int line) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return QByteArray("missing");
        const QList<QByteArray> lines = f.readAll().split('\n');
        return line < lines.size() ? lines[line].trimmed() : QByteArray("missing");
    };
    open();
    // Line 0 is item 0, line 1 the empty item, line n + 1 item n.
    struct Case {
        const char* button;
        const char* control;
        const char* typed;
        int line;
    };
    const Case cases[] = {
        {ctl::cmdWeaponTimingDefault, ctl::cboFoilHitDur, "13", 0},
        {ctl::cmdParameterDefaults, ctl::cboPeriodLength, "240", 12},
        {ctl::cmdStartUpDefaults, ctl::cboStripNum, "7", 23},
        {ctl::cmdSaveAllDefaults, ctl::cboEpeeHitDur, "6", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ctl(c.control).setText(QString::fromLatin1(c.typed));
        ctl(c.button).onClick();
        // Each value is written in quotes, so typing 13 must leave the line reading "13" with its
        // quote marks.
        EXPECT_EQ(item(c.line), QByteArray("\"") + c.typed + "\"");
        EXPECT_TRUE(focused(ctl::cmdDefaultsDone));
        // A save keeps the dialog open and puts the focus back on "Done".
        EXPECT_TRUE(td().isVisible());
    }
    // What was saved before is kept by a later save of another group.
    EXPECT_EQ(item(0), QByteArray("\"13\""));
    EXPECT_EQ(item(12), QByteArray("\"240\""));
}

TEST_F(TimingDialog, InterfaceDisabledStopsReadingTheBoxAndUntickedSearchesAgain) {
    open();
    BoxReader& box = m().box();
    // The box is marked present first, so the test can show that ticking the box keeps it present
    // and unticking it makes the program search for it again.
    box.setPresent(true);
    ui::Control& noBox = ctl(ctl::chkNoBox);
    noBox.setValue(1);
    EXPECT_TRUE(box.disabled());
    EXPECT_EQ(rig.board().ctl(ctl::cmdAbout).backColor(), 0) << "black";
    EXPECT_TRUE(box.present()) << "the box is not forgotten";
    // FailedPolls reads -1 both after the tick and after the untick.
    EXPECT_EQ(box.state().FailedPolls, -1);

    noBox.setValue(0);
    EXPECT_FALSE(box.disabled());
    EXPECT_FALSE(box.present()) << "the next poll searches for the box";
    EXPECT_EQ(rig.board().ctl(ctl::cmdAbout).backColor(), 255) << "red";
    EXPECT_EQ(box.state().FailedPolls, -1);
}

// The expected pairs follow local = 65535 - 2 × (strip - 1) with the remote port one below it;
// strip 12 gives 65535 - 22 = 65513 and 65512. Only strips 1 to 64 give ports.
TEST(StripPorts, EachStripHasItsTwoPorts) {
    struct Case {
        int strip;
        std::optional<std::pair<int, int>> ports;  // local, remote
    };
    const Case cases[] = {
        {1, std::pair{65535, 65534}}, {12, std::pair{65513, 65512}}, {64, std::pair{65409, 65408}},
        {0, std::nullopt},            {65, std::nullopt},            {-3, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto p = stripPorts(c.strip);
        ASSERT_EQ(p.has_value(), c.ports.has_value()) << c.strip;
        if (p) {
            EXPECT_EQ(std::pair(p->local, p->remote), *c.ports) << c.strip;
        }
    }
}

TEST_F(TimingDialog, TypedStripMovesTheServerAtOnceAndOnlyToAWholeStrip) {
    open();
    auto& links = rig.program->links();
    links.calls.clear();
    ui::Control& strip = ctl(ctl::cboStripNum);
    // Typing 1 and then 2 into the emptied box: strip 1, then strip 12.
    strip.setText(QString());
    strip.setText(QStringLiteral("1"));
    strip.setText(QStringLiteral("12"));
    // The empty text moves nothing, so only "1" and "12" apply ports, which gives a count of 2.
    EXPECT_EQ(count(links.calls, "ApplyStripPorts"), 2);
    EXPECT_EQ(links.calls.back(), "ApplyStripPorts 12");
    EXPECT_TRUE(rig.board().caption().endsWith(QStringLiteral("Strip # 12")));

    // Deleting the text and typing a foreign one drop nothing and move nothing.
    m().Links.RemoteSocket = 3;
    // These are an empty box, a text that is not a number and 99, which lies outside strips 1 to
    // 64. None of them calls ApplyStripPorts.
    for (const char* typed : {"", "1x", "99"}) strip.setText(QString::fromLatin1(typed));
    EXPECT_EQ(count(links.calls, "ApplyStripPorts"), 2);
    EXPECT_EQ(m().Links.RemoteSocket, 3) << "the network remote keeps its control";
    EXPECT_EQ(m().Caption.StripText, QStringLiteral("# 12"));

    // A choice from the list moves it as typing does, and "Done" keeps the strip in force.
    strip.setListIndex(63);
    EXPECT_EQ(links.calls.back(), "ApplyStripPorts 64");
    EXPECT_EQ(m().Links.RemoteSocket, -1);
    ctl(ctl::cmdDefaultsDone).onClick();
    // The strip text still reads "# 64" after "Done", so closing the dialog keeps the strip chosen
    // from the list in force.
    EXPECT_EQ(m().Caption.StripText, QStringLiteral("# 64"));
}

}  // namespace
}  // namespace qor::test
