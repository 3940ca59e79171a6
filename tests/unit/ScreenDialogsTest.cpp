// The about box, the diagnostics view, the help pages, the confirm dialog and the quit icon.
#include "platform/fake/FakePlatform.h"
#include "screens/About.h"
#include "screens/Confirm.h"
#include "screens/Diagnostics.h"
#include "screens/Help.h"
#include "screens/QuitIcon.h"
#include "tests/support/Pixels.h"
#include "tests/support/TestApp.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace qor {
namespace {

// What the dialogs ask of the program, recorded in order.
struct RecordingHost : AboutHost, HelpHost, ConfirmHost {
    explicit RecordingHost(platform::CallLog& l) : log(l) {}
    // Common.
    bool clockHalted() override { return halted; }
    // Each common hook only appends its name to the shared log, so expectations compare order:
    // closing the about box must yield "focusReturn", "flush", "park", while leaving the confirm
    // dialog without confirming yields "flush", "focusReturn", "park".
    void deactivateScoreboard() override { log.add("deactivate"); }
    void flushKeyStates() override { log.add("flush"); }
    void startFocusReturn() override { log.add("focusReturn"); }
    void parkFocus() override { log.add("park"); }
    // A fixed 1920x1080 screen at 15 twips per pixel on both axes, with a work-area rectangle and
    // an empty second rectangle, so every placement the dialogs compute is reproducible.
    dialogs::Placement placement() override { return {1920, 1080, 15, 15, QRect(4, 31, 1911, 1018), QRect()}; }
    // About.
    bool replayActive() override { return replay; }
    void setAboutOpen(bool open) override { aboutOpen = open; }
    // The work area in twips is 1920*15 = 28800 by 1040*15 = 15600; divided by the 15 twips per
    // pixel that twipsPerPixelX/Y report, it appears as 1920 and 1040 in lblRezWidth and
    // lblRezHeight.
    void workAreaTwips(int& l, int& t, int& w, int& h) override { l = 0, t = 0, w = 1920 * 15, h = 1040 * 15; }
    int twipsPerPixelX() override { return 15; }
    int twipsPerPixelY() override { return 15; }
    bool shiftDown() override { return shift; }
    // Only records the colour; aboutColour starts at 0xFF00, so done's write of 0 is visible
    // afterwards.
    void setAboutButtonColour(int bgr) override { aboutColour = bgr; }
    void restoreFactoryDefaults() override { log.add("factoryReset"); }
    QString resetPassword() override { return password; }
    // Records the title and prompt it was asked with and returns the canned answer; an empty
    // answer plays the part of a cancelled box.
    QString askPassword(const QString& title, const QString& prompt) override {
        askedTitle = title;
        askedPrompt = prompt;
        log.add("askPassword");
        return answer;
    }
    LoadFacts loadFacts() override { return facts; }
    QString releaseLabel() override { return QStringLiteral("Release 7"); }
    // Help.
    bool helpOpen() override { return help; }
    void setHelpOpen(bool open) override { help = open; }
    // Confirm.
    int confirmType() override { return type; }
    void setConfirmOpen(bool open) override { confirmOpen = open; }
    void quitProgram() override { log.add("quit"); }
    void saveStatusFile() override { log.add("saveStatus"); }

    platform::CallLog& log;
    // The clock starts halted so the dialogs open by default; a case that checks the guard clears
    // halted itself.
    bool halted = true, replay = false, shift = false, aboutOpen = false, help = false, confirmOpen = false;
    int aboutColour = 0xFF00;
    // Starts equal to the default that readResetPassword falls back to, so the plain cases match
    // the shipped setting.
    QString password = QStringLiteral("PURGEALL");
    QString answer;
    QString askedTitle, askedPrompt;
    LoadFacts facts;
    // The action index that confirmType reports; ConfirmTest::open sets it before each show.
    int type = 0;
};

class DialogTest : public ::testing::Test {
protected:
    // Runs test::app() before every test body, the same call the free-standing cases make before
    // they build widgets.
    void SetUp() override { test::app(); }
    platform::FakePlatform fake;
    // Members initialise in declaration order, so fake, and with it fake.log, exists before host
    // binds the reference.
    RecordingHost host{fake.log};
    // A mutable reference, so a case can clear the log between steps and compare only the calls
    // that follow.
    std::vector<std::string>& calls() { return fake.log.calls; }
};

// ---- about box --------------------------------------------------------------------------------

class AboutTest : public DialogTest {
protected:
    // The counters that AboutBox reads and writes; it is declared before about, so it exists when
    // the box is bound to it.
    BoxState box;
    AboutBox about{host, box, 15};
    ui::Form& f() { return about.form(); }
    QString text() { return f().ctl("Text1").caption(); }
    // True only when all five statistics labels are visible; the first hidden one returns false.
    bool statisticsShown() {
        for (const char* n : {"lblNumLostFrames", "lblHidBufs", "lblNAKs", "lblSpeed", "lblAve600"})
            if (!f().ctl(n).visible()) return false;
        return true;
    }
};

TEST_F(AboutTest, WithoutShiftTheAboutTextAndNoStatistics) {
    about.ShowAboutStats();
    EXPECT_TRUE(f().isVisible());
    EXPECT_TRUE(host.aboutOpen);
    EXPECT_EQ(text(), QStringLiteral("The Qorvane is a better way to score fencing. It uses an interrupt driven USB "
                                     "interface to acquire fencing events and creates a full-featured qorvane on any "
                                     "Windows PC."));
    for (const char* n : {"lblNumLostFrames", "lblHidBufs", "lblNAKs", "lblSpeed", "lblAve600"})
        EXPECT_FALSE(f().ctl(n).visible()) << n;
    EXPECT_TRUE(f().ctl("Label1").visible());
    EXPECT_EQ(f().ctl("lblRezWidth").caption(), QStringLiteral("1920"));
    EXPECT_EQ(f().ctl("lblRezHeight").caption(), QStringLiteral("1040"));
    EXPECT_EQ(f().caption(), QStringLiteral("About QOR..."));
    EXPECT_TRUE(f().ctl("lblAboutText").caption().contains(QStringLiteral("QOR")));
    EXPECT_TRUE(f().ctl("lblAboutText").caption().contains(QStringLiteral("2.0")));
    EXPECT_TRUE(f().ctl("lblAboutText").caption().contains(QStringLiteral("Release 7")));
    // Showing the box takes commands away from the scoreboard.
    EXPECT_TRUE(fake.log.contains("deactivate"));
}

TEST_F(AboutTest, WithShiftTheStatisticsAndTheDiagnosticsText) {
    host.shift = true;
    box.HidBuffersGranted = 64;
    // 100 hundredths of a millisecond is 1 ms, which lblAve600 shows with two decimals as "1.00".
    box.AveragePollTime = 100;  // hundredths of a millisecond
    struct Case {
        LoadFacts facts;
        const char* expected;
    };
    // The facts run: sound loaded, sound path, config loaded, data path, scoring codes loaded,
    // replay codes loaded, Windows version. Each part appears only when its flag is set, with its
    // path, and ends in ", "; the version always appears last. In the third case the flags for
    // "/s/" and the scoring codes are false, so both are left out.
    const Case cases[] = {
        {{}, "Windows Ver = 0, "},
        {{true, QStringLiteral("/q/data/sounds/"), true, QStringLiteral("/q/data/"), true, true, 6},
         "sound file loaded, sound path: /q/data/sounds/, config file loaded, data path: /q/data/, scoring remote "
         "codes loaded, replay remote codes loaded, Windows Ver = 6, "},
        {{false, QStringLiteral("/s/"), true, QStringLiteral("/d/"), false, true, 5},
         "config file loaded, data path: /d/, replay remote codes loaded, Windows Ver = 5, "},
    };
    for (const Case& c : cases) {
        host.facts = c.facts;
        about.ShowAboutStats();
        EXPECT_TRUE(statisticsShown());
        EXPECT_EQ(text(), QString::fromLatin1(c.expected));
        EXPECT_EQ(f().ctl("lblHidBufs").caption(), QStringLiteral("64"));
        EXPECT_EQ(f().ctl("lblAve600").caption(), QStringLiteral("1.00"));
        // Closes the box so that the next case opens it afresh.
        about.done();
    }
}

TEST_F(AboutTest, TheCountsShowOnlyOnceSomethingWasCounted) {
    about.ShowAboutStats();
    // Captions stay empty while nothing has been counted.
    EXPECT_EQ(f().ctl("lblNumLostFrames").caption(), QString());
    EXPECT_EQ(f().ctl("lblNAKs").caption(), QString());
    about.done();
    // Two lost-report events make the box show the running total of 17 lost reports, not the event
    // count.
    box.LostReportEvents = 2;
    box.LostReports = 17;
    box.FailedPolls = 3;
    about.ShowAboutStats();
    EXPECT_EQ(f().ctl("lblNumLostFrames").caption(), QStringLiteral("17"));
    EXPECT_EQ(f().ctl("lblNAKs").caption(), QStringLiteral("3"));
    // The label clicks clear them; the total of lost reports stays.
    about.clickLostFrames();
    EXPECT_EQ(box.LostReportEvents, 0);
    EXPECT_EQ(box.LostReports, 17);
    EXPECT_EQ(f().ctl("lblNumLostFrames").caption(), QString());
    about.clickNAKs();
    EXPECT_EQ(box.FailedPolls, 0);
    EXPECT_EQ(f().ctl("lblNAKs").caption(), QString());
    // No new event: the earlier caption stays.
    about.done();
    box.LostReportEvents = 0;
    // With no new event, showing the box does not rewrite the caption, so a value set by hand
    // survives.
    f().ctl("lblNumLostFrames").setCaption(QStringLiteral("5"));
    about.ShowAboutStats();
    EXPECT_EQ(f().ctl("lblNumLostFrames").caption(), QStringLiteral("5"));
}

// With the clock running, or with replay active, the box neither shows nor makes any host call,
// not even deactivate.
TEST_F(AboutTest, OnlyWhileTheClockIsHaltedAndNotInReplay) {
    host.halted = false;
    about.ShowAboutStats();
    EXPECT_FALSE(f().isVisible());
    host.halted = true;
    host.replay = true;
    about.ShowAboutStats();
    EXPECT_FALSE(f().isVisible());
    EXPECT_TRUE(calls().empty());
}

TEST_F(AboutTest, DoneAcknowledgesTheBoxColour) {
    about.ShowAboutStats();
    // Clearing here leaves only the calls that done makes.
    calls().clear();
    about.done();
    // Done sets the event count to -1, which the wiring cases read as the acknowledged state.
    EXPECT_EQ(box.LostReportEvents, -1);
    EXPECT_EQ(host.aboutColour, 0);
    EXPECT_FALSE(f().isVisible());
    EXPECT_FALSE(host.aboutOpen);
    const std::vector<std::string> expected{"focusReturn", "flush", "park"};
    EXPECT_EQ(calls(), expected);
}

TEST_F(AboutTest, ResetAllDefaultsAsksForThePassword) {
    struct Case {
        const char* password;
        const char* answer;
        bool resets;
    };
    // The match ignores case ("purgeall" and "PurgeAll" reset) but needs the whole word ("purge"
    // does not). An empty answer never resets, even against an empty password.
    const Case cases[] = {
        {"PURGEALL", "PURGEALL", true}, {"PURGEALL", "purgeall", true}, {"PURGEALL", "PurgeAll", true},
        {"PURGEALL", "purge", false},   {"PURGEALL", "", false},        {"secret", "SECRET", true},
        {"secret", "PURGEALL", false},  {"", "", false},  // a cancelled box never matches
    };
    for (const Case& c : cases) {
        host.password = QString::fromLatin1(c.password);
        host.answer = QString::fromLatin1(c.answer);
        about.ShowAboutStats();
        calls().clear();
        about.resetAllDefaults();
        EXPECT_EQ(fake.log.contains("factoryReset"), c.resets) << c.password << " " << c.answer;
        // Done follows in every case.
        EXPECT_FALSE(f().isVisible());
        EXPECT_FALSE(host.aboutOpen);
        EXPECT_EQ(box.LostReportEvents, -1);
        // The last logged call is "park", so done always ran after the reset attempt.
        EXPECT_EQ(calls().back(), "park");
    }
    EXPECT_EQ(host.askedTitle, QStringLiteral("Reset ALL defaults to factory settings."));
    // The prompt uses "\r" as its line separator.
    EXPECT_EQ(host.askedPrompt, QStringLiteral("\rEnter Password and ALL saved settings\rand defaults will be deleted!\r\rPassword:"));
}

// readResetPassword reads the quoted value of password.qor in the given folder; with no file, or
// with an empty quoted value, it falls back to "PURGEALL".
TEST(ResetPassword, ASettingWithItsDefault) {
    QTemporaryDir dir;
    EXPECT_EQ(readResetPassword(dir.path()), QStringLiteral("PURGEALL"));
    QFile f(dir.filePath(QStringLiteral("password.qor")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\"Touche\"\r\n");
    f.close();
    EXPECT_EQ(readResetPassword(dir.path()), QStringLiteral("Touche"));
    // Truncate makes the shorter text replace the earlier file completely.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("\"\"\r\n");
    f.close();
    EXPECT_EQ(readResetPassword(dir.path()), QStringLiteral("PURGEALL"));
}

// ---- diagnostics view -------------------------------------------------------------------------

TEST(Diagnostics, TheLinesFollowTheChangedSamples) {
    test::app();
    DiagnosticsView v(QRect(0, 0, 1920, 1080));
    EXPECT_EQ(v.form().caption(), QStringLiteral("Diagnostic View"));
    EXPECT_FALSE(v.visible());
    // A hidden view ignores samples entirely: no line changes colour and nothing is repainted.
    v.showSample(0x08, 0);  // hidden: nothing is painted
    EXPECT_EQ(v.lineColour("LtoRA"), 0);
    EXPECT_EQ(v.repaintCount(), 0);

    v.toggle();
    EXPECT_TRUE(v.visible());
    // Left B with right A: bit 3 of the left sample.
    v.showSample(0x08, 0);
    // 0xFFFF marks a lit line and 0 an unlit one.
    EXPECT_EQ(v.lineColour("LtoRA"), 0xFFFF);
    for (const char* other : {"LtoS", "LtoLA", "LtoLC", "LtoRC", "RtoS", "RtoLA", "RtoLC", "RtoRA", "RtoRC"})
        EXPECT_EQ(v.lineColour(other), 0) << other;
    // A repeat of the last pair of samples is skipped, so the repaint count stays at 1.
    v.showSample(0x08, 0);  // the same pair: not painted again
    EXPECT_EQ(v.repaintCount(), 1);
    // Every bit of the right sample.
    v.showSample(0, 0x1F);
    EXPECT_EQ(v.lineColour("LtoRA"), 0);
    for (const char* line : {"RtoS", "RtoLA", "RtoLC", "RtoRA", "RtoRC"}) EXPECT_EQ(v.lineColour(line), 0xFFFF) << line;
    // The contact ends: the lines turn black and the letters stay in front of them.
    v.showSample(0, 0);
    QWidget* letter = v.form().ctl("RA").widget();
    QWidget* line = v.form().ctl("RtoRA").widget();
    const QObjectList& order = v.form().children();
    // Later children are stacked in front, so the letter's higher index keeps it above its line.
    EXPECT_GT(order.indexOf(letter), order.indexOf(line));
    // Its own button hides it; the lines keep their colours.
    v.form().ctl("cmdDiag").onClick();
    EXPECT_FALSE(v.visible());
}

// ---- help pages -------------------------------------------------------------------------------

class HelpTest : public DialogTest {
protected:
    HelpPages help{host};
    void click(const char* page, const char* button) { help.page(page)->ctl(button).onClick(); }
};

TEST_F(HelpTest, ToggleOpensAPageAndClosesWhicheverIsOpen) {
    // Page number 2 opens frmKbHelp1, logging "flush" then "deactivate".
    help.ToggleHelp(2);
    EXPECT_STREQ(help.shownPage(), "frmKbHelp1");
    EXPECT_TRUE(host.help);
    EXPECT_EQ(calls(), (std::vector<std::string>{"flush", "deactivate"}));
    // Pages that have not been shown are not loaded yet.
    EXPECT_FALSE(help.loaded("frmQORHelp"));  // pages load when first shown
    calls().clear();
    help.ToggleHelp(3);  // the number is ignored while open
    EXPECT_EQ(help.shownPage(), nullptr);
    EXPECT_FALSE(host.help);
    // Closing logs "flush" then "focusReturn", the reverse of the calls made on opening.
    EXPECT_EQ(calls(), (std::vector<std::string>{"flush", "focusReturn"}));
}

TEST_F(HelpTest, NothingWhileTheClockRuns) {
    host.halted = false;
    help.ToggleHelp(1);
    EXPECT_EQ(help.shownPage(), nullptr);
    EXPECT_FALSE(host.help);
}

TEST_F(HelpTest, TheRingOfPages) {
    // Each listed number opens its page and a second toggle closes it again.
    const std::pair<int, const char*> numbers[] = {{1, "frmQORHelp"}, {2, "frmKbHelp1"},  {3, "frmKbHelp2"},
                                                   {4, "frmMCHelp1"}, {8, "frmGPHelp1"},  {9, "frmGPHelp2"},
                                                   {10, "frmQORRemoteHelp"}, {11, "frmTeamHelp"}, {12, "frmWarnHelp"}};
    for (const auto& [number, name] : numbers) {
        help.ToggleHelp(number);
        EXPECT_STREQ(help.shownPage(), name) << number;
        help.ToggleHelp(number);
    }
    help.ToggleHelp(1);
    std::vector<std::string> seen;
    // Nine clicks on the next button go once around the ring and back to the first page; the help
    // stays open throughout.
    for (int i = 0; i < 9; ++i) {
        seen.push_back(help.shownPage());
        click(help.shownPage(), "cmdNextHelp");
        EXPECT_TRUE(host.help);
    }
    EXPECT_STREQ(help.shownPage(), "frmQORHelp");
    // The ring order is not numeric order: frmQORRemoteHelp (10) comes between frmMCHelp1 and
    // frmGPHelp1.
    const std::vector<std::string> ring{"frmQORHelp", "frmKbHelp1", "frmKbHelp2", "frmMCHelp1", "frmQORRemoteHelp",
                                        "frmGPHelp1", "frmGPHelp2", "frmTeamHelp", "frmWarnHelp"};
    EXPECT_EQ(seen, ring);
    // Going back from the first page wraps to the last.
    click("frmQORHelp", "cmdPrevHelp");
    EXPECT_STREQ(help.shownPage(), "frmWarnHelp");
    // A summary button of the help centre.
    click("frmWarnHelp", "cmdNextHelp");
    click("frmQORHelp", "cmdTeamHelp");
    EXPECT_STREQ(help.shownPage(), "frmTeamHelp");
}

TEST_F(HelpTest, DoneOnAnyPageClosesTheHelp) {
    // Every page is reached by opening the first page and jumping from it; frmGPHelp2 names its
    // close button "Done", every other page "cmdDone".
    for (const char* page : HelpPages::ring()) {
        help.ToggleHelp(1);
        if (std::string(page) != "frmQORHelp") help.jump("frmQORHelp", page);
        ASSERT_STREQ(help.shownPage(), page);
        click(page, std::string(page) == "frmGPHelp2" ? "Done" : "cmdDone");
        EXPECT_EQ(help.shownPage(), nullptr) << page;
        EXPECT_FALSE(host.help) << page;
    }
}

namespace {

// A page's text without its markup, one line per table row or paragraph.
std::vector<std::string> pageLines(HelpPages& help, const char* page) {
    QString html = help.page(page)->ctl("lblText").caption();
    // Each cell end becomes "|", so "<tr><td>Button 1</td><td>Change # Periods</td><td>Card
    // Left</td></tr>" becomes "Button 1|Change # Periods|Card Left|".
    html.replace(QRegularExpression(QStringLiteral("</td>")), QStringLiteral("|"));
    html.replace(QRegularExpression(QStringLiteral("<br>|</tr>|</p>")), QStringLiteral("\n"));
    // Ends of rows, paragraphs and line breaks are turned into newlines first; only then are all
    // remaining tags stripped, and empty lines are skipped by the split.
    html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    std::vector<std::string> lines;
    for (const QString& line : html.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) lines.push_back(line.toStdString());
    return lines;
}

// The line that begins with `head` ("Button 1|"), empty when there is none.
std::string lineOf(const std::vector<std::string>& lines, const std::string& head) {
    // rfind(head, 0) == 0 is a prefix test; the first matching line wins.
    for (const std::string& l : lines)
        if (l.rfind(head, 0) == 0) return l;
    return {};
}

}  // namespace

TEST_F(HelpTest, TheGamePadPagesListEveryButtonTriggerAndHatAloneAndWithButtonNine) {
    struct Row {
        const char* control;  // the line's head
        const char* alone;    // what it does alone ("" for nothing)
        const char* withNine; // with button 9 held
    };
    const Row scoring[] = {
        {"Button 1|", "Change # Periods", "Card Left"},
        {"Button 2|", "Toggles Clock On/Off", "Reset Time Only"},
        {"Button 3|", "Mute Hits", "Card Right"},
        {"Button 4|", "Self-Start On/Off", "Flip Sides"},
        {"Button 5 (upper left trigger)|", "Score Left +", "Help On/Off"},
        {"Button 6 (upper right trigger)|", "Score Right +", "Help On/Off"},
        {"Button 7 (lower left trigger)|", "Score Lt -", "Help On/Off"},
        {"Button 8 (lower right trigger)|", "Score Rt -", "Help On/Off"},
        {"Button 10|", "Switch to Replay Mode (clock halted)", "Reset All"},
        {"Hat left or right|", "", "Change Weapon"},
        {"Hat up|", "", "Big/Small Lights On/Off"},
        {"Hat down|", "", "Info Displays On/Off"},
    };
    const Row replay[] = {
        {"Button 1|", "Slower Speed", "Mark This Frame"},
        {"Button 2|", "Playback On/Off", "First Frame / Last Frame"},
        {"Button 3|", "Faster Speed", "GoTo Marked Frame"},
        {"Button 4|", "x Speed Playback", "Change 'at Halt' Action"},
        {"Button 5 (upper left trigger)|", "Previous Halt", "Help On/Off"},
        {"Button 6 (upper right trigger)|", "Next Halt", "Help On/Off"},
        {"Button 7 (lower left trigger)|", "First Frame", "Help On/Off"},
        {"Button 8 (lower right trigger)|", "Last Frame", "Help On/Off"},
        {"Button 10|", "Exit Replay Mode", "Exit Replay Mode"},
        {"Hat left|", "Frame Reverse", ""},
        {"Hat right|", "Frame Advance", ""},
        {"Hat up|", "Previous Halt", ""},
        {"Hat down|", "Next Halt", ""},
    };
    // std::span lets the two tables, of 12 and 13 rows, share one loop.
    const std::pair<const char*, std::span<const Row>> pages[] = {{"frmGPHelp1", scoring}, {"frmGPHelp2", replay}};
    for (const auto& [page, rows] : pages) {
        SCOPED_TRACE(page);
        const std::vector<std::string> lines = pageLines(help, page);
        for (const Row& r : rows) {
            const std::string line = lineOf(lines, r.control);
            // An empty cell leaves two bars side by side, e.g. "Hat up||Big/Small Lights On/Off|".
            EXPECT_EQ(line, std::string(r.control) + r.alone + "|" + r.withNine + "|") << r.control;
        }
        EXPECT_NE(lineOf(lines, "Button 9|").find("Shift"), std::string::npos);
        // The three notes.
        EXPECT_NE(lineOf(lines, "Button 9 works like a Shift key"), "");
        EXPECT_NE(lineOf(lines, "The upper triggers are buttons 5 and 6, the lower triggers buttons 7 and 8."), "");
        EXPECT_NE(lineOf(lines, "Other game pads may not support all functions."), "");
    }
}

TEST_F(HelpTest, TheWarningsPageShowsTheRedBorderItSpeaksOf) {
    const std::vector<std::string> lines = pageLines(help, "frmWarnHelp");
    bool named = false;
    for (const std::string& l : lines) named = named || l.find("Note the red border.") != std::string::npos;
    EXPECT_TRUE(named);
    ui::Form* page = help.page("frmWarnHelp");
    ui::Control* picture = page->find("imgWarning");
    ASSERT_NE(picture, nullptr) << "no picture to show the border";
    EXPECT_TRUE(picture->visible());
    // The picture must lie wholly inside the page.
    EXPECT_TRUE(page->rect().contains(picture->widget()->geometry()));
    // The border is red, and so the page's drawing of it: a good share of pure red pixels.
    const QImage shown = picture->widget()->grab().toImage();
    int red = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            // A pixel counts as red when red exceeds 200 while green and blue stay below 60; more
            // than 300 such pixels must appear.
            red += c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    EXPECT_GT(red, 300);
}

// ---- confirm dialog ---------------------------------------------------------------------------

class ConfirmTest : public DialogTest {
protected:
    // "/prog" is the program folder against which relative program names are resolved.
    ConfirmDialog dialog{host, fake.launcher, "/prog", 15};
    // The type is set before show, and the log is cleared after it, so only the calls of the step
    // being checked remain.
    void open(int type) {
        host.type = type;
        dialog.show();
        calls().clear();
    }
};

TEST_F(ConfirmTest, TheMessageNamesTheStoredAction) {
    const char* lines[] = {"Quit to Windows", "Turn Off PC!", "Switch to Tarko!", "Switch to Qortel QOR"};
    for (int type = 0; type < 4; ++type) {
        open(type);
        EXPECT_TRUE(host.confirmOpen);
        EXPECT_EQ(dialog.form().ctl("Label1").caption(),
                  QString::fromLatin1(lines[type]) + QStringLiteral("\n\rPress 'Reset/Next' or the X key to confirm."));
        // Each dialog is closed before the next type opens it.
        dialog.goBack();
    }
    EXPECT_EQ(dialog.form().caption(), QStringLiteral("Confirm"));
}

TEST_F(ConfirmTest, DoItIsPureRed) {
    open(0);
    // Its face, but for the caption and the outline, in the colour as set, not shaded lighter.
    EXPECT_GT(test::shareOf(*dialog.form().ctl("cmdQuit").widget(), QColor(0xFF, 0, 0)), 0.6);
}

TEST_F(ConfirmTest, EachTypeRunsItsActionThroughTheLauncher) {
    open(0);
    dialog.doIt();
    EXPECT_EQ(calls(), (std::vector<std::string>{"quit"}));

    // Turning the PC off keeps the bout first; the dialog stays.
    open(1);
    dialog.doIt();
    // Type 1 saves the status before powering off and does not close the dialog.
    EXPECT_EQ(calls(), (std::vector<std::string>{"saveStatus", "powerOff"}));
    EXPECT_TRUE(dialog.visible());

    // The other program, from the program's own folder.
    fake.launcher.existingFiles = {"/prog/Tarko2"};
    open(2);
    dialog.doIt();
    // A relative program name is joined to the program folder and started; the program then quits.
    EXPECT_EQ(calls(), (std::vector<std::string>{"start /prog/Tarko2", "quit"}));

    // The sibling display program, where it is installed.
    fake.launcher.existingFiles = {"/usr/local/Qortel/qortel2"};
    open(3);
    dialog.doIt();
    EXPECT_EQ(calls(), (std::vector<std::string>{"start /usr/local/Qortel/qortel2", "quit"}));
    fake.launcher.existingFiles = {"/opt/Qortel/qortel2", "/usr/local/Qortel/qortel2"};
    open(3);
    dialog.doIt();
    // Type 3 tries its candidates in list order, so /opt wins when both exist.
    EXPECT_EQ(calls(), (std::vector<std::string>{"start /opt/Qortel/qortel2", "quit"}));
}

TEST_F(ConfirmTest, AMissingProgramChangesNothing) {
    fake.launcher.existingFiles.clear();
    // Types 2 and 3 with no file found, and type 7, log nothing and leave the dialog open.
    for (int type : {2, 3, 7}) {
        open(type);
        dialog.doIt();
        EXPECT_TRUE(calls().empty()) << type;
        EXPECT_TRUE(dialog.visible()) << type;
        EXPECT_TRUE(host.confirmOpen) << type;
    }
}

TEST_F(ConfirmTest, XNAndGConfirmAnyOtherKeyGoesBack) {
    // x, n and g confirm in either case and run the type-0 action, which only quits.
    for (int c : {int('x'), int('X'), int('n'), int('N'), int('g'), int('G')}) {
        open(0);
        dialog.keyPress(c);
        EXPECT_EQ(calls(), (std::vector<std::string>{"quit"})) << char(c);
    }
    // Any other key, including Enter, Space, Escape and 0, goes back, closing the dialog and
    // logging "flush", "focusReturn", "park".
    for (int c : {13, int(' '), 27, int('a'), int('A'), int('0'), 0}) {
        open(0);
        dialog.keyPress(c);
        EXPECT_EQ(calls(), (std::vector<std::string>{"flush", "focusReturn", "park"})) << c;
        EXPECT_FALSE(dialog.visible());
        EXPECT_FALSE(host.confirmOpen);
    }
}

TEST(ConfirmFiles, TheOtherProgramLivesInTheProgramsOwnFolder) {
    EXPECT_EQ(programPath("/opt/qorvane", "Tarko2"), "/opt/qorvane/Tarko2");
    // A trailing slash on the folder does not double the separator.
    EXPECT_EQ(programPath("/opt/qorvane/", "Tarko2"), "/opt/qorvane/Tarko2");
    const ConfirmProfile qor;
    EXPECT_EQ(qor.actions[2].programs, (std::vector<std::string>{"Tarko2"}));
    EXPECT_EQ(qor.actions[3].programs, (std::vector<std::string>{"/opt/Qortel/qortel2", "/usr/local/Qortel/qortel2"}));
    // An absolute program name comes back unchanged rather than joined to the folder.
    EXPECT_EQ(programPath("/opt/qorvane", qor.actions[3].programs[0]), "/opt/Qortel/qortel2");
}

// ---- quit icon --------------------------------------------------------------------------------

TEST(QuitIcon, ABlackWindowCentredOnTheScreenWithTheProductName) {
    test::app();
    QuitIcon icon;
    icon.show(QStringLiteral("Qorvane"), QRect(0, 0, 1920, 1080));
    EXPECT_TRUE(icon.form().isVisible());
    // The window's centre sits at (960, 540), half of the 1920x1080 screen.
    EXPECT_EQ(icon.form().pos() + QPoint(icon.form().width() / 2, icon.form().height() / 2), QPoint(960, 540));
    EXPECT_EQ(icon.form().ctl("lblProduct").caption(), QStringLiteral("Qorvane"));
    EXPECT_TRUE(icon.form().windowFlags() & Qt::FramelessWindowHint);
}

}  // namespace
}  // namespace qor
