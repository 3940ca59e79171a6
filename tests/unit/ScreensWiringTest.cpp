// The screens inside a whole qor2 on the fake platform: the layout chosen at start-up for the
// screen, the stored choice and the manual dialog, and the about box, diagnostics view, help pages
// and confirm dialog reached through the keys and buttons of the real program.
#include "screens/Screens.h"
#include "tests/support/BoutRig.h"

#include "screens/layouts/Layout.h"

#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QRegularExpression>

namespace qor::test {
namespace {

using platform::vk::Shift;

TEST(ScreensLayout, TheLayoutIsChosenForTheScreenAtStartUp) {
    struct Case {
        QSize screen;
        const char* stored;  // the stored choice, nullptr for none
        const char* layout;
        QSize window;        // the scoreboard window's size
        int layoutWidth, layoutHeight;
    };
    const Case cases[] = {
        {{1366, 768}, nullptr, "QOR1360x768", {1351, 706}, 1366, 768},
        {{1920, 1080}, nullptr, "QOR1920x1080", {1911, 1018}, 1920, 1080},
        {{1024, 768}, nullptr, "QOR1024x768", {1015, 706}, 1024, 768},
        {{1280, 800}, nullptr, "QOR1280x768", {0, 0}, 1280, 800},
        // A television twice the largest layout shows it twice as large.
        {{3840, 2160}, nullptr, "QOR1920x1080", {3822, 2036}, 3840, 2160},
        // A stored choice wins over the screen; one that names no layout is ignored.
        {{1920, 1080}, "T1280x800", "QOR1280x800T", {0, 0}, 1280, 800},
        {{1920, 1080}, "1024x768", "QOR1024x768", {0, 0}, 1024, 768},
        {{1366, 768}, "wide", "QOR1360x768", {0, 0}, 1366, 768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.width()) + "x" + std::to_string(c.screen.height()) + " " +
                     (c.stored ? c.stored : "-"));
        BoutRig rig;
        rig.display.size = c.screen;
        rig.display.work = QRect(QPoint(0, 0), c.screen);
        if (c.stored) {
            QFile f(rig.folder() + QStringLiteral("RezDefault.qor"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("\"") + c.stored + "\"\r\n");
        }
        rig.start();
        ChooseRez* chooser = rig.program->screens().chooser();
        ASSERT_NE(chooser, nullptr);
        EXPECT_STREQ(chooser->chosenLayout()->name, c.layout);
        EXPECT_EQ(rig.m().Screen.LayoutWidth, c.layoutWidth);
        EXPECT_EQ(rig.m().Screen.LayoutHeight, c.layoutHeight);
        EXPECT_TRUE(rig.board().isVisible());
        if (!c.window.isEmpty()) {
            EXPECT_EQ(rig.board().size(), c.window);
        }
        // The replay bar of the layout's size goes with it.
        ASSERT_NE(rig.program->screens().replayBarLayout(), nullptr);
        EXPECT_STREQ(rig.program->screens().replayBarLayout()->name, chooser->replayBar()->name);
        // The four dialogs of the load step are loaded (hidden) before the layout is shown.
        EXPECT_NE(rig.m().Windows.frmSoundGamePad, nullptr);
        EXPECT_NE(rig.m().Windows.frmTimeDefaults, nullptr);
        EXPECT_NE(rig.program->screens().aboutBox(), nullptr);
    }
}

TEST(ScreensLayout, ShiftAtStartUpShowsTheManualDialogAndItsChoiceIsStored) {
    BoutRig rig;
    rig.fake.keyboard.press(Shift);
    bool shown = false;
    rig.fake.pump.onProcess = [&] {
        ChooseRez* chooser = rig.program->screens().chooser();
        ManualRez* dialog = chooser ? chooser->manualDialog() : nullptr;
        if (!dialog || dialog->unloaded() || !dialog->form().isVisible()) return;
        shown = true;
        rig.fake.keyboard.release(Shift);
        dialog->form().ctl("chkUseAsDefault").setValue(1);
        dialog->form().ctl("Command2T").onClick();
    };
    rig.start();
    rig.fake.pump.onProcess = nullptr;
    EXPECT_TRUE(shown);
    EXPECT_STREQ(rig.program->screens().chooser()->chosenLayout()->name, "QOR1360x768T");
    QFile f(rig.folder() + QStringLiteral("RezDefault.qor"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\"T1360x768\"\r\n"));
}

TEST(ScreensLayout, OnAScreenLargerThanEveryLayoutTheReplayBarScalesWithTheScoreboard) {
    BoutRig rig;
    rig.display.size = QSize(3840, 2160);
    rig.display.work = QRect(0, 0, 3840, 2160);
    rig.start();
    QRect bar;
    rig.fake.pump.onProcess = [&] {
        ui::Form* form = rig.m().Windows.ReplayForm;
        if (!rig.m().Dialogs.ReplayActive || !form || !form->isVisible()) return;
        bar = form->geometry();
        rig.program->links().replay().engine().ReplayExit = true;
    };
    rig.key('R');
    rig.fake.pump.onProcess = nullptr;
    ASSERT_FALSE(bar.isEmpty()) << "replay did not show its bar";
    // The scoreboard is shown twice its designed size; so is the bar, over its bottom edge.
    const layouts::LayoutDef* designed = layouts::findReplayBar("Replay1920x1080");
    ASSERT_NE(designed, nullptr);
    EXPECT_EQ(rig.board().width(), 2 * 1911);
    EXPECT_EQ(bar.size(), QSize(2 * designed->width, 2 * designed->height));
    const QRect board = rig.board().frameGeometry();
    EXPECT_EQ(bar.bottom(), board.bottom());
    EXPECT_TRUE(board.contains(bar)) << "the bar sticks out of the scoreboard";
}

class ScreensWiring : public StartedBout {
protected:
    Screens& screens() { return rig.program->screens(); }
    // The program-wide focus return was started; its tick (500 ms later) runs now.
    void focusReturn() {
        ui::Control& timer = m().Windows.frmQORRemote->ctl(ctl::tmrMainApp);
        ASSERT_TRUE(timer.enabled());
        timer.onTick();
    }
};

TEST_F(ScreensWiring, TheAboutButtonShowsTheBoxStateAndDoneAcknowledgesIt) {
    rig.m().box().counters().LostReportEvents = 2;
    rig.m().box().counters().LostReports = 37;
    ctl(ctl::cmdAbout).setBackColor(0xFF0000);
    ctl(ctl::cmdAbout).onClick();
    AboutBox* about = screens().aboutBox();
    ASSERT_TRUE(about->visible());
    EXPECT_TRUE(m().Dialogs.AboutOpen);
    EXPECT_FALSE(m().Dialogs.ScoreboardActive);
    EXPECT_EQ(about->form().ctl("lblNumLostFrames").caption(), QStringLiteral("37"));
    EXPECT_EQ(about->form().ctl("Text1").caption(), about->aboutText());
    // A key that the scoreboard would act on does nothing while the about box is open.
    rig.key(platform::vk::Left);
    EXPECT_EQ(rig.score(), "0-0");

    about->form().ctl("cmdDone").onClick();
    EXPECT_FALSE(about->visible());
    EXPECT_FALSE(m().Dialogs.AboutOpen);
    EXPECT_EQ(ctl(ctl::cmdAbout).backColor(), 0);
    EXPECT_EQ(m().box().state().LostReportEvents, -1);
    // The scoreboard takes commands again after the focus return.
    focusReturn();
    EXPECT_TRUE(m().Dialogs.ScoreboardActive);
    rig.key(platform::vk::Left);
    EXPECT_EQ(rig.score(), "1-0");
}

TEST_F(ScreensWiring, WithShiftHeldTheAboutBoxShowsWhatTheStartUpLoaded) {
    rig.fake.keyboard.press(Shift);
    ctl(ctl::cmdAbout).onClick();
    rig.fake.keyboard.release(Shift);
    ui::Form& about = screens().aboutBox()->form();
    const QString text = about.ctl("Text1").caption();
    EXPECT_TRUE(text.endsWith(QStringLiteral("Windows Ver = ") + QString::number(m().Program.OSMajorVersion) +
                              QStringLiteral(", ")))
        << text.toStdString();
    EXPECT_TRUE(about.ctl("lblNAKs").visible());
    // The work area of the rig's screen, in pixels.
    EXPECT_EQ(about.ctl("lblRezWidth").caption(), QStringLiteral("1920"));
    EXPECT_EQ(about.ctl("lblRezHeight").caption(), QStringLiteral("1080"));
}

TEST_F(ScreensWiring, TheAboutBoxTitleNamesTheRelease) {
    ASSERT_FALSE(m().Caption.ReleaseLabel.isEmpty());
    ctl(ctl::cmdAbout).onClick();
    const QString title = screens().aboutBox()->form().ctl("lblAboutText").caption();
    EXPECT_TRUE(title.endsWith(QStringLiteral(" ") + m().Caption.ReleaseLabel)) << title.toStdString();
}

TEST_F(ScreensWiring, TheAboutButtonsCaptionReadsOnEveryColourOfTheBoxState) {
    // Green: the box is open; red: not found; blue: reports lost; black: "Interface Disabled"
    // and after "Done".
    const std::pair<int, const char*> colours[] = {{0xFF00, "green"}, {0xFF, "red"}, {0xFF0000, "blue"}, {0, "black"}};
    ui::Control& about = ctl(ctl::cmdAbout);
    for (const auto& [colour, name] : colours) {
        SCOPED_TRACE(name);
        about.setBackColor(colour);
        const QImage shot = about.widget()->grab().toImage();
        // Inside the button's edge: the caption's dark letters and a light ground around them.
        int dark = 0, light = 0;
        for (int y = shot.height() / 4; y < shot.height() * 3 / 4; ++y)
            for (int x = shot.width() / 8; x < shot.width() * 7 / 8; ++x) {
                const int grey = qGray(shot.pixel(x, y));
                dark += grey < 60;
                light += grey > 200;
            }
        EXPECT_GE(dark, 20) << "no caption to be seen";
        EXPECT_GE(light, 100) << "the caption has no ground to stand out from";
    }
}

TEST_F(ScreensWiring, EveryFunctionKeyTheScoringKeysPageListsActs) {
    screens().ToggleHelp(2);
    const QString page = screens().helpPages()->page("frmKbHelp1")->ctl("lblText").caption();
    screens().ToggleHelp(2);
    focusReturn();
    std::vector<int> listed;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("<b>F(\\d+)</b>")).globalMatch(page);
    while (it.hasNext()) listed.push_back(it.next().captured(1).toInt());
    ASSERT_GE(listed.size(), 8u);
    // Points to take away.
    for (int k = 0; k < 3; ++k) {
        rig.key(platform::vk::Left);
        rig.key(platform::vk::Right);
    }
    ASSERT_EQ(rig.score(), "3-3");
    // What a function key can change: the windows and dialogs it opens, the check boxes it
    // toggles, the score.
    auto state = [this] {
        std::string s;
        for (const auto& w : rig.shownScreens()) s += w + ";";
        const DialogsState& d = m().Dialogs;
        for (bool open : {d.RestPeriodOpen, d.ThreeMinsOpen, d.TenMinsOpen, d.ConfirmOpen, d.RemoteConfigOpen})
            s += open ? '1' : '0';
        s += std::to_string(ctl(ctl::chkAuto_Weapon).value()) + std::to_string(ctl(ctl::chkAuto_Score_Epee).value());
        return s + rig.score();
    };
    for (int n : listed) {
        const std::string before = state();
        rig.key(platform::vk::F1 + n - 1);
        EXPECT_NE(state(), before) << "F" << n << " is on the page but does nothing";
        // Whatever it opened closes again.
        rig.bout().cancelRestDialogs();
        m().Dialogs.RestPeriodOpen = m().Dialogs.ThreeMinsOpen = m().Dialogs.TenMinsOpen = false;
        rig.closeScreens();
    }
}

TEST_F(ScreensWiring, ResetAllDefaultsNeedsThePasswordOfTheSetting) {
    struct Case {
        const char* setting;  // the password file's text, nullptr for none
        const char* typed;
        bool reset;
    };
    const Case cases[] = {
        {nullptr, "purgeall", true}, {nullptr, "PURGEALL", true}, {nullptr, "", false},
        {nullptr, "purge", false},   {"Strip7", "STRIP7", true},  {"Strip7", "purgeall", false},
    };
    RecordingBout& bout = rig.recordBout();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting ? c.setting : "-") + " typed " + c.typed);
        QFile::remove(rig.folder() + QStringLiteral("data/password.qor"));
        if (c.setting) rig.writeData(QStringLiteral("password.qor"), QByteArray("\"") + c.setting + "\"\r\n");
        QString title;
        screens().passwordPrompt = [&](const QString& t, const QString&) {
            title = t;
            return QString::fromLatin1(c.typed);
        };
        bout.calls.clear();
        m().Dialogs.ScoreboardActive = true;
        ctl(ctl::cmdAbout).onClick();
        screens().aboutBox()->form().ctl("Command1").onClick();
        EXPECT_EQ(title, QStringLiteral("Reset ALL defaults to factory settings."));
        EXPECT_EQ(bout.called("RestoreFactoryDefaults"), c.reset);
        // "Done" is performed in every case.
        EXPECT_FALSE(screens().aboutBox()->visible());
        EXPECT_FALSE(m().Dialogs.AboutOpen);
    }
}

TEST_F(ScreensWiring, TheDiagnosticsViewDrawsTheContactsOfEveryChangedSample) {
    rig.key('V');
    ASSERT_TRUE(screens().diagnosticsVisible());
    // It sets no open flag: the scoreboard keeps its commands.
    EXPECT_TRUE(m().Dialogs.ScoreboardActive);
    m().box().setPresent(true);
    m().Bout.Weapon = weapon::Epee;
    auto samples = [this](uint8_t left, uint8_t right) {
        const uint8_t l[2] = {left, left}, r[2] = {right, right};
        m().box().putSamples(l, r, 2);
        m().AnalyseSamples();
        return screens().diagnostics()->litLines();
    };
    using Lines = std::vector<std::string>;
    EXPECT_EQ(samples(0x08, 0x00), Lines{"LtoRA"});
    EXPECT_EQ(samples(0x08, 0x01), (Lines{"LtoRA", "RtoS"}));
    EXPECT_EQ(samples(0x00, 0x00), Lines{});
    rig.key('V');
    EXPECT_FALSE(screens().diagnosticsVisible());
    // Hidden, it keeps its lines as they were.
    EXPECT_EQ(samples(0x02, 0x00), Lines{});
}

TEST_F(ScreensWiring, TheHelpKeyOpensTheScoringKeysAndASecondPressClosesIt) {
    rig.key(platform::vk::Oem2);
    ASSERT_NE(screens().helpPages(), nullptr);
    EXPECT_STREQ(screens().helpPages()->shownPage(), "frmKbHelp1");
    EXPECT_TRUE(m().Dialogs.HelpOpen);
    EXPECT_FALSE(m().Dialogs.ScoreboardActive);
    rig.key(platform::vk::Oem2);
    EXPECT_EQ(screens().helpPages()->shownPage(), nullptr);
    EXPECT_FALSE(m().Dialogs.HelpOpen);
    focusReturn();
    EXPECT_TRUE(m().Dialogs.ScoreboardActive);
}

TEST_F(ScreensWiring, TheConfirmDialogQuitsOrSwitchesOnlyWhenConfirmed) {
    struct Case {
        int key;          // the scoreboard's key that opens it
        int typed;        // the key typed into the dialog
        const char* text;
        const char* started;  // the program started, nullptr for none
        bool ends;
    };
    const Case cases[] = {
        {'X', Qt::Key_A, "a", nullptr, false},
        {'X', Qt::Key_Escape, "\x1b", nullptr, false},
        {platform::vk::F1 + 8, Qt::Key_N, "n", "Tarko2", true},
        {'X', Qt::Key_X, "x", nullptr, true},
    };
    for (const Case& c : cases) {
        BoutRig r;
        r.fake.launcher.existingFiles.push_back(r.fake.osInfo.folder + "/Tarko2");
        r.start();
        r.key(c.key);
        ConfirmDialog* confirm = r.program->screens().confirmDialog();
        ASSERT_NE(confirm, nullptr);
        ASSERT_TRUE(confirm->visible());
        EXPECT_TRUE(r.m().Dialogs.ConfirmOpen);
        QKeyEvent press(QEvent::KeyPress, c.typed, Qt::NoModifier, QString::fromLatin1(c.text));
        QApplication::sendEvent(&confirm->form(), &press);
        EXPECT_EQ(r.m().ended(), c.ends) << c.text;
        EXPECT_EQ(r.fake.log.contains("start " + r.fake.osInfo.folder + "/Tarko2"), c.started != nullptr);
        if (!c.ends) {
            EXPECT_FALSE(confirm->visible());
            EXPECT_FALSE(r.m().Dialogs.ConfirmOpen);
        } else {
            // The quit showed the icon window with the product's name.
            ASSERT_NE(r.program->screens().quitIcon(), nullptr);
            EXPECT_EQ(r.program->screens().quitIcon()->form().caption(), r.m().Caption.ProductName);
        }
    }
}

}  // namespace
}  // namespace qor::test
