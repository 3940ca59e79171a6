// Tarko2's screens inside a whole Tarko2 on the fake platform: the layout chosen at start-up and
// the manual dialog, the scoreboard's handlers with their halted and focus rules, the about box,
// the confirm dialog with the switch to qor2, the help pages and the bout dialogs, each with the
// mouse pointer on its default button.
#include "screens/Screens.h"
#include "tarko/screens/ScreenTexts.h"
#include "tests/support/Pixels.h"
#include "tests/support/ProgramFixture.h"

#include <gtest/gtest.h>

#include "engine/Controls.h"

#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

namespace qor::test {
namespace {

using platform::vk::Shift;
using ui::Kind;

// The pointer stands on the centre of a shown control, halves truncated.
void expectPointerOn(platform::FakePlatform& fake, ui::Control& c) {
    QWidget* w = c.widget();
    // ASSERT_NE inside a void helper returns only from this helper, so a control with no widget
    // ends the check without the test itself aborting.
    ASSERT_NE(w, nullptr);
    // The expected point is the widget's global origin plus half its size, using integer division:
    // a 75x23 button at (100, 200) expects the pointer at (137, 211).
    const QPoint at = w->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(fake.keyboard.cursorX, at.x() + w->width() / 2) << c.name();
    EXPECT_EQ(fake.keyboard.cursorY, at.y() + w->height() / 2) << c.name();
}

// The pointer stands on a shown control (the priority dialog keeps the place the window system
// gave it, which its frame may shift by a pixel or two once shown).
void expectPointerInside(platform::FakePlatform& fake, ui::Control& c) {
    QWidget* w = c.widget();
    ASSERT_NE(w, nullptr);
    // The rectangle starts at the widget's global origin and has its size.
    const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
    // Shrinking by 4 on every side demands the pointer lie at least 4 pixels inside: a 100x30
    // control at (10, 10) accepts x from 14 to 105 and y from 14 to 35.
    EXPECT_TRUE(r.adjusted(4, 4, -4, -4).contains(fake.keyboard.cursorX, fake.keyboard.cursorY)) << c.name();
}

// Moves the pointer away, so that a check sees it come back.
void pointerAway(platform::FakePlatform& fake) { fake.keyboard.setCursorPos(-1, -1); }

// ---- the layout chooser and the manual dialog -------------------------------------------------

TEST(TarkoChooser, TheLayoutAndItsReplayBarAreChosenForTheFullScreen) {
    // screen and work feed the fake display, layout is the expected layout name, and window is the
    // expected board size, where an empty size such as {0, 0} skips that check.
    struct Case {
        QSize screen;
        QRect work;
        const char* layout;
        QSize window;
    };
    const Case cases[] = {
        {{1366, 768}, {0, 0, 1366, 740}, "QOR1360x768", {1351, 706}},
        {{1024, 768}, {0, 0, 1024, 768}, "QOR1024x768", {1015, 706}},
        {{1280, 1024}, {0, 0, 1280, 1024}, "QOR1280x1024", {0, 0}},
        {{1920, 1080}, {0, 0, 1920, 1040}, "QOR1920x1080", {1911, 1018}},
        // A screen twice the largest layout shows it twice as large.
        {{3840, 2160}, {0, 0, 3840, 2160}, "QOR1920x1080", {3822, 2036}},
        {{1920, 1000}, {0, 0, 1920, 1000}, "QOR1600x900", {0, 0}},
    };
    // Each case builds a fresh rig, so nothing chosen or stored in one case reaches the next.
    for (const Case& c : cases) {
        // Failures are labelled with the screen size, for example "1366x768".
        SCOPED_TRACE(std::to_string(c.screen.width()) + "x" + std::to_string(c.screen.height()));
        TarkoProgramRig rig;
        rig.display.size = c.screen;
        rig.display.work = c.work;
        // A stored choice of qor2's is not Tarko2's: it plays no part.
        QFile stored(rig.folder() + QStringLiteral("RezDefault.qor"));
        // ASSERT stops the whole test here, since the case cannot run without the stored file in
        // place.
        ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
        stored.write("\"640x480\"\r\n");
        stored.close();
        // The display size and work area must be set before start, because the layout is chosen
        // during start-up.
        rig.start();
        ChooseRez* chooser = rig.program->screens().chooser();
        ASSERT_NE(chooser, nullptr);
        EXPECT_STREQ(chooser->chosenLayout()->name, c.layout);
        // Skipping three characters drops the "QOR" prefix, so "QOR1920x1080" expects the bar
        // "Replay1920x1080".
        EXPECT_EQ(std::string(chooser->replayBar()->name), "Replay" + std::string(c.layout + 3));
        // The layout size follows the measured screen and not the layout's name: the 3840x2160
        // case expects 3840 even though the chosen layout is QOR1920x1080.
        EXPECT_EQ(rig.m().Screen.LayoutWidth, c.screen.width());
        EXPECT_EQ(rig.m().Screen.LayoutHeight, c.screen.height());
        EXPECT_TRUE(rig.board().isVisible());
        EXPECT_NE(rig.board().find(ctl::imgTarko), nullptr);
        EXPECT_EQ(rig.board().find(ctl::chkAuto_Weapon), nullptr);
        // Cases with an empty window size check only the layout and the centring.
        if (!c.window.isEmpty()) {
            EXPECT_EQ(rig.board().size(), c.window);
        }
        // Centred in the work area.
        const QRect frame = rig.board().frameGeometry();
        // A one-pixel tolerance absorbs QRect's integer centre. For example, a work area spanning
        // 0 to 1365 has its centre at 682, and a frame with an even width cannot land exactly on
        // it.
        EXPECT_LE(std::abs(frame.center().x() - c.work.center().x()), 1);
        EXPECT_LE(std::abs(frame.center().y() - c.work.center().y()), 1);
        // The stored file is still there after start-up, so choosing a layout neither reads it nor
        // removes it.
        EXPECT_TRUE(stored.exists());
    }
}

// Runs the start-up with Shift held; `choose` acts on the shown manual dialog.
template <class Choose>
bool startWithShift(TarkoProgramRig& rig, Choose choose) {
    // Shift is held before start so that start-up sees it and opens the manual dialog.
    rig.fake.keyboard.press(Shift);
    bool shown = false;
    // The hook runs each time the fake pump processes events during start-up, and acts once the
    // dialog exists and is shown.
    rig.fake.pump.onProcess = [&] {
        ChooseRez* chooser = rig.program->screens().chooser();
        ManualRez* dialog = chooser ? chooser->manualDialog() : nullptr;
        // It returns early while the chooser or dialog is not yet built, while the dialog is
        // unloaded or hidden, and after the first handling, so `choose` runs at most once.
        if (!dialog || dialog->unloaded() || !dialog->form().isVisible() || shown) return;
        shown = true;
        // Shift is released before the choice, so nothing later in the start-up still sees it
        // held.
        rig.fake.keyboard.release(Shift);
        choose(*dialog);
    };
    rig.start();
    // The hook captures `shown` and `choose` by reference, so it is cleared before they go out of
    // scope.
    rig.fake.pump.onProcess = nullptr;
    return shown;
}

TEST(TarkoChooser, TheManualDialogOffersTheElevenSizesAndAutomaticAndStoresNothing) {
    // Each entry pairs a size button's name with the size it must select; there are eleven
    // entries.
    const std::pair<const char*, const char*> kButtons[] = {
        {"Command1n", "640x480"},   {"Command2n", "800x600"},   {"Command3n", "1024x768"}, {"Command4n", "1280x1024"},
        {"Command1w", "1024x600"},  {"Command2w", "1280x768"},  {"Command3w", "1440x900"}, {"Command4w", "1680x1050"},
        {"Command5w", "1360x768"},  {"Command6w", "1920x1080"}, {"Command7w", "1600x900"},
    };
    for (const auto& [button, size] : kButtons) {
        SCOPED_TRACE(button);
        TarkoProgramRig rig;
        rig.display.size = QSize(1366, 768);
        rig.display.work = QRect(0, 0, 1366, 768);
        // The structured binding `button` is copied into an init-capture because a lambda cannot
        // capture a structured binding directly under C++17.
        const bool shown = startWithShift(rig, [&, button = button](ManualRez& d) {
            ui::Form& f = d.form();
            EXPECT_EQ(f.caption(), QStringLiteral("Manual Resolution"));
            // Only the normal and wide sizes: no tablet column, no box to keep the choice.
            EXPECT_EQ(f.find("Command1T"), nullptr);
            EXPECT_EQ(f.find("lblTablet"), nullptr);
            EXPECT_EQ(f.find("chkUseAsDefault"), nullptr);
            int buttons = 0;
            for (ui::Control* c : f.controls()) {
                // The bool adds 0 or 1, counting only controls of kind Button.
                buttons += c->kind() == Kind::Button;
                if (QWidget* w = c->widget()) {
                    // Child geometry is relative to the form, so each control must lie inside the
                    // form's own rectangle, whose origin is (0, 0).
                    EXPECT_TRUE(f.rect().contains(w->geometry())) << c->name();
                }
            }
            // Twelve buttons are expected: the eleven size buttons of kButtons plus Command1.
            EXPECT_EQ(buttons, 12);
            EXPECT_EQ(f.ctl("Command1").caption(), QStringLiteral("Automatic"));
            // Clicking the size button ends the dialog and lets start-up finish with that layout.
            f.ctl(button).onClick();
        });
        EXPECT_TRUE(shown);
        const std::string s = size;
        // The size string is split at the 'x': "1280x1024" gives w = 1280 and h = 1024.
        const int w = std::stoi(s.substr(0, s.find('x'))), h = std::stoi(s.substr(s.find('x') + 1));
        EXPECT_STREQ(rig.program->screens().chooser()->chosenLayout()->name, ("QOR" + s).c_str());
        EXPECT_STREQ(rig.program->screens().chooser()->replayBar()->name, ("Replay" + s).c_str());
        // Every dialog is placed by the size picked.
        EXPECT_EQ(rig.m().Screen.LayoutWidth, w);
        EXPECT_EQ(rig.m().Screen.LayoutHeight, h);
        // No RezDefault.qor is written, since the dialog has no box to keep the choice.
        EXPECT_FALSE(QFile::exists(rig.folder() + QStringLiteral("RezDefault.qor")));
    }
}

TEST(TarkoChooser, AutomaticAndTheCloseBoxBothKeepTheMeasuredScreen) {
    // Both ways out of the dialog, the Automatic button and the close box, must lead to the same
    // result.
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Automatic");
        TarkoProgramRig rig;
        rig.display.size = QSize(1366, 768);
        rig.display.work = QRect(0, 0, 1366, 768);
        const bool shown = startWithShift(rig, [closeBox](ManualRez& d) {
            if (closeBox)
                d.form().close();
            else
                d.form().ctl("Command1").onClick();
        });
        EXPECT_TRUE(shown);
        // A 1366x768 screen falls back to the automatic choice QOR1360x768, while the layout width
        // keeps the measured 1366.
        EXPECT_STREQ(rig.program->screens().chooser()->chosenLayout()->name, "QOR1360x768");
        EXPECT_EQ(rig.m().Screen.LayoutWidth, 1366);
        EXPECT_TRUE(rig.board().isVisible());
    }
}

// ---- the scoreboard's handlers ----------------------------------------------------------------

class TarkoBoard : public ::testing::Test {
protected:
    // Every test gets a freshly started rig, so focus, flags and bout state start anew.
    void SetUp() override { rig.start(); }
    tarko::TarkoMain& m() { return rig.m(); }
    ui::Form& board() { return rig.board(); }
    void click(const char* name) {
        ui::Control& c = board().ctl(name);
        // Check boxes and options are clicked 8 pixels in from their left edge, while every other
        // kind of control is clicked at its centre.
        const bool box = c.kind() == Kind::CheckBox || c.kind() == Kind::Option;
        const QPoint at = box ? QPoint(8, c.height() / 2) : QPoint(c.width() / 2, c.height() / 2);
        QTest::mouseClick(c.widget(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // "Parked" means the focus sits on cmdNothing.
    bool parked() { return board().focusWidget() == board().ctl(ctl::cmdNothing).widget(); }
    TarkoProgramRig rig;
};

TEST_F(TarkoBoard, WhileTheClockRunsTheHaltedOnlyControlsOnlyParkTheFocus) {
    // "Zelvan", where the team box is enabled ("Tarko!" has no relay).
    rig.program->bout().NextWeapon();
    ASSERT_TRUE(board().ctl(ctl::chkNoPeriods).enabled());
    // Only calls reaching the recording bout from this point on are collected in `bout.calls`.
    RecordingBout& bout = rig.recordBout();
    m().Clock.ClockHalted = false;
    // The focus is put on the start button before each click, so that parked() proves the click
    // itself moved it.
    for (const char* control : {ctl::cmdWeapon_Select, ctl::cmdReset_All, ctl::cmdReset_Time, ctl::chkNoPeriods}) {
        board().ctl(ctl::cmdStart_Clock).setFocus();
        click(control);
        EXPECT_TRUE(parked()) << control;
    }
    // The team box shows the mode again.
    EXPECT_EQ(board().ctl(ctl::chkNoPeriods).value(), 0);
    board().ctl(ctl::cmdStart_Clock).setFocus();
    // Unlike the four controls above, these three leave the focus where it was, and with the clock
    // running they open nothing.
    for (const char* control : {ctl::cmdReplay, ctl::cmdSound_Config, ctl::cmdTiming_Config}) click(control);
    EXPECT_FALSE(parked());
    // None of the seven clicks made with the clock running reached the bout.
    EXPECT_TRUE(bout.calls.empty());
    EXPECT_FALSE(m().Windows.frmSoundGamePad->isVisible());
    EXPECT_FALSE(m().Windows.frmTimeDefaults->isVisible());
    EXPECT_FALSE(m().Dialogs.ReplayActive);
    // Halted, the same controls act.
    m().Clock.ClockHalted = true;
    click(ctl::cmdWeapon_Select);
    click(ctl::cmdReset_All);
    click(ctl::cmdReset_Time);
    // Once halted, the three commands reach the bout in click order.
    EXPECT_EQ(bout.calls, (std::vector<std::string>{"NextWeapon", "ResetAll", "ResetTime"}));
}

TEST_F(TarkoBoard, TheScoreAndCardButtonsActWhileTheClockRuns) {
    RecordingBout& bout = rig.recordBout();
    m().Clock.ClockHalted = false;
    for (const char* c : {ctl::cmdScore_Left_Up, ctl::cmdScore_Right_Dn, ctl::cmdCard_Left, ctl::cmdStart_Clock}) {
        // The focus starts on another button each time, so the park is seen for every control.
        board().ctl(ctl::cmdReset_All).setFocus();
        click(c);
        EXPECT_TRUE(parked()) << c;
    }
    // Each of the four buttons reaches the bout once, in order, even though the clock is running.
    EXPECT_EQ(bout.calls, (std::vector<std::string>{"ScoreLeftUp", "ScoreRightDown", "CycleCardLeft", "StartStopClock"}));
}

TEST_F(TarkoBoard, TwoPeriodsAndThreeKeepTheFocusOnePeriodParksIt) {
    RecordingBout& bout = rig.recordBout();
    for (const char* option : {ctl::optPeriods2, ctl::optPeriods3}) {
        // The call list is cleared before each option, so each is checked on its own.
        bout.calls.clear();
        click(option);
        // Options 2 and 3 keep the focus on themselves, and each causes exactly one UpdatePeriods.
        EXPECT_EQ(board().focusWidget(), board().ctl(option).widget()) << option;
        EXPECT_EQ(bout.calls, std::vector<std::string>{"UpdatePeriods"}) << option;
    }
    // A press of another button on "2" is no click there.
    bout.calls.clear();
    QTest::mousePress(board().ctl(ctl::optPeriods2).widget(), Qt::RightButton);
    EXPECT_TRUE(bout.calls.empty());
    // Option 1, unlike 2 and 3, moves the focus to cmdNothing.
    click(ctl::optPeriods1);
    EXPECT_TRUE(parked());
    // The priority labels choose nothing.
    bout.calls.clear();
    click(ctl::lblPriority_Left);
    click(ctl::lblPriority_Right);
    EXPECT_TRUE(bout.calls.empty());
}

TEST_F(TarkoBoard, ARightButtonOnTheScoreOrClockLabelsDoesNothing) {
    RecordingBout& bout = rig.recordBout();
    // Right-button presses on all six labels, then a left press on lblSecs, must leave the call
    // list empty.
    for (const char* c : {ctl::lblMins, ctl::lbl10sec, ctl::lbl1sec, ctl::lblScore_Left, ctl::lblScore_Right, ctl::lblSecs})
        QTest::mousePress(board().ctl(c).widget(), Qt::RightButton);
    QTest::mousePress(board().ctl(ctl::lblSecs).widget(), Qt::LeftButton);
    EXPECT_TRUE(bout.calls.empty());
    for (const char* c : {ctl::lblMins, ctl::lbl10sec, ctl::lbl1sec, ctl::lblScore_Left})
        QTest::mousePress(board().ctl(c).widget(), Qt::LeftButton);
    // A left press on the three clock labels and the left score label each gives one call, in
    // order; the left score label flips sides.
    EXPECT_EQ(bout.calls, (std::vector<std::string>{"AddClockMinute", "AddClockTenSeconds", "AddClockSecond", "FlipSides"}));
}

TEST_F(TarkoBoard, InTeamModeASecondResetAllUndoesTheFirstsAdvance) {
    rig.program->bout().NextWeapon();
    // This confirms the single NextWeapon from start-up lands on Zelvan.
    ASSERT_EQ(m().Bout.Weapon, tarko::game::GameZelvan);
    click(ctl::chkNoPeriods);
    ASSERT_TRUE(m().Bout.TeamMode);
    const int first = m().Bout.TeamBout;
    click(ctl::cmdReset_All);
    // For example, if the bout counter stood at 3, the first Reset All makes it 4 and the second
    // brings it back to 3.
    EXPECT_EQ(m().Bout.TeamBout, first + 1);
    click(ctl::cmdReset_All);
    EXPECT_EQ(m().Bout.TeamBout, first);
    EXPECT_TRUE(parked());
}

TEST_F(TarkoBoard, TheBlinkKeepsItsPhaseBetweenRuns) {
    ui::Control& timer = board().ctl(ctl::TimerAckTch);
    auto plus = [&] { return board().ctl(ctl::cmdScore_Left_Up).backColor(); };
    // The first tick paints both plus buttons in the shadow colour.
    timer.onTick();
    EXPECT_EQ(plus(), ui::kButtonShadow);
    EXPECT_EQ(board().ctl(ctl::cmdScore_Right_Up).backColor(), ui::kButtonShadow);
    // A run that starts with the phase on paints the face first: its first change comes a tick later.
    timer.setEnabled(false);
    board().ctl(ctl::cmdScore_Left_Up).setBackColor(ui::kButtonFace);
    timer.onTick();
    EXPECT_EQ(plus(), ui::kButtonFace);
    timer.onTick();
    EXPECT_EQ(plus(), ui::kButtonShadow);
}

// The slider value 3 must reach the volume of every sound slot.
TEST_F(TarkoBoard, TheVolumeSliderSetsEveryOneOfTheTwelveSlots) {
    board().ctl(ctl::sldSound_Volume).setValue(3);
    // The sound count is asserted first, so the loop's bound of 12 matches the program's slots.
    ASSERT_EQ(m().Devices.SoundCount, 12);
    for (int slot = 0; slot < 12; ++slot) EXPECT_EQ(rig.program->devices().volumes[size_t(slot)], 3) << slot;
}

TEST_F(TarkoBoard, ClosingTheWindowWhileTheClockRunsIsRefusedAndTheQuitRunsOnce) {
    m().Clock.ClockHalted = false;
    // With the clock running, closing the window is refused: the program does not end and the
    // board stays shown.
    board().close();
    EXPECT_FALSE(m().Program.Ended);
    EXPECT_TRUE(board().isVisible());
    m().Clock.ClockHalted = true;
    // Counting pump passes lets the hook issue exactly one nested close, during the first pass of
    // the quit.
    int quits = 0;
    rig.fake.pump.onProcess = [&] {
        // Closing it again while the quit runs does not start a second one.
        if (quits++ == 0) board().close();
    };
    board().close();
    // The hook captures locals by reference, so it is cleared before they leave scope.
    rig.fake.pump.onProcess = nullptr;
    EXPECT_TRUE(m().Program.Ended);
    // Exactly one "screenSaver on" entry in the fake log shows the quit's ending ran once, despite
    // the nested close.
    EXPECT_EQ(std::count(rig.fake.log.calls.begin(), rig.fake.log.calls.end(), "screenSaver on"), 1);
}

// ---- the about box ----------------------------------------------------------------------------

TEST(TarkoAbout, TheDescriptionIsTheFourParagraphsOfTheThreeGames) {
    const QString d = tarko::aboutDescription();
    // The paragraphs are separated by a blank line written as two CRLF pairs.
    const QStringList paragraphs = d.split(QStringLiteral("\r\n\r\n"));
    ASSERT_EQ(paragraphs.size(), 4);
    // The texts are compared character for character, spacing included, and the first paragraph
    // ends with a space.
    EXPECT_EQ(paragraphs[0], QStringLiteral("Tarko! is comprised of three new games: Tarko!, Zelvan and Morvex. All are "
                                            "foil-based, and eliminate off-target lights. "));
    EXPECT_EQ(paragraphs[1],
              QStringLiteral("Tarko! also eliminates halts and does not  use right-of-way rules.  In Tarko! you fence "
                             "continously till the end, with points awarded for valid hits and deducted for off-target "
                             "hits. Tarko! briefly deactivates both fencer's foils after each valid hit, and for "
                             "off-target hits deactivates only the off-target weapon."));
    EXPECT_EQ(paragraphs[2], QStringLiteral("Zelvan uses normal Right-of-Way rules and halts with each valid hit. Zelvan "
                                            "also imposes a brief deactivation penalty for off-target hits."));
    EXPECT_TRUE(paragraphs[3].startsWith(QStringLiteral("Morvex is fenced with foils")));
    // The text has no trailing line end, so splitting it leaves no empty fifth part.
    EXPECT_FALSE(d.endsWith(QLatin1Char('\n')));
}

TEST(TarkoAbout, ItDescribesTheGamesOrWithShiftTheStatisticsAndPutsThePointerOnDone) {
    TarkoProgramRig rig;
    // The screen height (1080) and the work-area height (1040) differ, so the resolution labels
    // below show which of the two is reported.
    rig.display.size = QSize(1920, 1080);
    rig.display.work = QRect(0, 0, 1920, 1040);
    rig.start();
    // The release label is appended to the about caption, giving "About Tarko!, Zelvan and Morvex
    // r7".
    rig.m().Caption.ReleaseLabel = QStringLiteral("r7");
    AboutBox* about = rig.program->screens().aboutBox();
    ASSERT_NE(about, nullptr);
    ui::Form& f = about->form();
    EXPECT_EQ(f.find("lblHidBufs"), nullptr) << "Tarko2 counts no input buffers";

    // The pointer is moved away first, so the later check proves that opening the box moved it to
    // Done.
    pointerAway(rig.fake);
    rig.board().ctl(ctl::cmdAbout).onClick();
    ASSERT_TRUE(about->visible());
    EXPECT_EQ(f.ctl("lblAboutText").caption(), QStringLiteral("About Tarko!, Zelvan and Morvex r7"));
    // The text box keeps the paragraphs' line ends as its own.
    EXPECT_EQ(f.ctl("Text1").caption(), tarko::aboutDescription().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Without Shift held, the four statistics labels stay hidden.
    for (const char* hidden : {"lblNumLostFrames", "lblNAKs", "lblSpeed", "lblAve600"}) EXPECT_FALSE(f.ctl(hidden).visible());
    // The labels report the work area, 1920x1040, and not the full 1920x1080 screen.
    EXPECT_EQ(f.ctl("lblRezWidth").caption(), QStringLiteral("1920"));
    EXPECT_EQ(f.ctl("lblRezHeight").caption(), QStringLiteral("1040"));
    expectPointerOn(rig.fake, f.ctl("cmdDone"));
    EXPECT_TRUE(rig.m().Dialogs.AboutOpen);
    // While the about box is open, the scoreboard is not the active screen.
    EXPECT_FALSE(rig.m().Dialogs.ScoreboardActive);
    // The box is closed before the Shift case reopens it on the same form.
    about->done();

    rig.fake.keyboard.press(Shift);
    rig.board().ctl(ctl::cmdAbout).onClick();
    for (const char* shown : {"lblNumLostFrames", "lblNAKs", "lblSpeed", "lblAve600"}) EXPECT_TRUE(f.ctl(shown).visible());
    // With Shift held, the text ends with the operating system's major version followed by ", ".
    EXPECT_TRUE(f.ctl("Text1").caption().endsWith(QStringLiteral("Windows Ver = ") +
                                                   QString::number(rig.m().Program.OSMajorVersion) + QStringLiteral(", ")));
    about->done();
}

// ---- the confirm dialog and the switch to qor2 -----------------------------------------------

class TarkoConfirm : public ::testing::Test {
protected:
    void SetUp() override {
        rig.start();
        // Commands reach the scoreboard.
        rig.program->bout().UpdateInputEnabled();
    }
    tarko::TarkoMain& m() { return rig.m(); }
    Screens& screens() { return rig.program->screens(); }
    ConfirmDialog& dialog() { return *screens().confirmDialog(); }
    // The key, as the scoreboard's poll hands it to the command table.
    void key(int vk) { rig.program->bout().HandleScoreboardKey(vk, false); }
    std::vector<std::string> launched() {
        std::vector<std::string> out;
        for (const std::string& c : rig.fake.log.calls)
            if (c.rfind("start ", 0) == 0 || c == "powerOff") out.push_back(c);
        return out;
    }
    std::string qor2() { return (rig.folder() + QStringLiteral("qor2")).toStdString(); }
    TarkoProgramRig rig;
};

TEST_F(TarkoConfirm, XAndF9NameTheirActionsWithThePointerOnGoBack) {
    struct Case {
        int key;
        const char* text;
    };
    // F1 + 8 is the ninth function key, since the platform's function-key codes run consecutively.
    const Case cases[] = {{'X', "Quit to Windows"}, {platform::vk::F1 + 8, "Switch to Standard QOR"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        pointerAway(rig.fake);
        key(c.key);
        ASSERT_NE(screens().confirmDialog(), nullptr);
        ASSERT_TRUE(dialog().visible());
        EXPECT_EQ(dialog().form().ctl("Label1").caption(),
                  QString::fromLatin1(c.text) + QStringLiteral("\n\rPress 'Reset/Next' or the X key to confirm."));
        EXPECT_EQ(dialog().form().ctl("cmdQuit").caption(), QStringLiteral("Do it"));
        EXPECT_TRUE(m().Dialogs.ConfirmOpen);
        EXPECT_FALSE(m().Dialogs.ScoreboardActive);
        // The pointer was moved away beforehand, so landing on Go Back proves the dialog placed it
        // there.
        expectPointerOn(rig.fake, dialog().form().ctl("cmdContinue"));
        dialog().goBack();
        // Input to the scoreboard is re-enabled so that the next case's key reaches the command
        // table.
        rig.program->bout().UpdateInputEnabled();
    }
    // The remote's shutdown: the third action.
    screens().showConfirm(1);
    EXPECT_TRUE(dialog().form().ctl("Label1").caption().startsWith(QStringLiteral("Turn Off PC!\n\r")));
    // Tarko2 stores no fourth action: the message stays.
    const QString before = dialog().form().ctl("Label1").caption();
    // Index 3 leaves the caption as it was, and Do It then launches nothing.
    screens().showConfirm(3);
    EXPECT_EQ(dialog().form().ctl("Label1").caption(), before);
    dialog().doIt();
    EXPECT_TRUE(launched().empty());
}

TEST_F(TarkoConfirm, DoItIsPureRed) {
    key('X');
    ASSERT_TRUE(dialog().visible());
    // Its face, but for the caption and the outline, in the colour as set, not shaded lighter.
    EXPECT_GT(test::shareOf(*dialog().form().ctl("cmdQuit").widget(), QColor(0xFF, 0, 0)), 0.6);
    dialog().goBack();
}

TEST_F(TarkoConfirm, AKeyThatDoesNotConfirmGivesTheScoreboardBackAtOnce) {
    // 13 and 27 are Enter and Escape; along with space and 'a', none of these keys confirms.
    for (int c : {13, 27, int(' '), int('a')}) {
        key('X');
        ASSERT_TRUE(dialog().visible());
        const uint32_t before = rig.fake.clock.tickCount();
        dialog().keyPress(c);
        EXPECT_FALSE(dialog().visible()) << c;
        EXPECT_FALSE(m().Dialogs.ConfirmOpen);
        // Back after the program's input wait, not the 500 ms focus return.
        EXPECT_TRUE(m().Dialogs.ScoreboardActive) << c;
        // The unsigned difference of fake-clock ticks stays correct even if the counter wraps, and
        // it must stay under 500.
        EXPECT_LT(rig.fake.clock.tickCount() - before, 500u);
        EXPECT_FALSE(m().Program.Ended);
    }
    // "Go: Back" waits for the focus return.
    key('X');
    dialog().goBack();
    // Right after Go Back, the scoreboard is not yet active, unlike after a non-confirming key.
    EXPECT_FALSE(m().Dialogs.ScoreboardActive);
}

TEST_F(TarkoConfirm, TheSwitchStartsQor2FromTheProgramsFolderAndQuitsOnlyWhenItStarted) {
    // No qor2 there: nothing happens, the dialog stays.
    key(platform::vk::F1 + 8);
    // With no qor2 file in the program's folder, none of these keys starts anything, and the
    // dialog stays open.
    for (int c : {'X', 'n', 'G'}) dialog().keyPress(c);
    EXPECT_TRUE(launched().empty());
    EXPECT_TRUE(dialog().visible());
    EXPECT_FALSE(m().Program.Ended);

    // A start that fails is told, and the program runs on.
    rig.fake.launcher.existingFiles = {qor2()};
    rig.fake.launcher.failing = true;
    dialog().keyPress('x');
    EXPECT_EQ(launched(), std::vector<std::string>{"start " + qor2()});
    EXPECT_TRUE(dialog().visible());
    EXPECT_TRUE(dialog().form().ctl("Label1").caption().contains(QStringLiteral("could not be started")));
    EXPECT_FALSE(m().Program.Ended);

    rig.fake.launcher.failing = false;
    // The log is cleared so that launched() shows only the next attempt.
    rig.fake.log.calls.clear();
    dialog().doIt();
    EXPECT_EQ(launched(), std::vector<std::string>{"start " + qor2()});
    // Only a start that succeeded ends the program.
    EXPECT_TRUE(m().Program.Ended);
}

TEST_F(TarkoConfirm, TurningThePcOffSavesTheBoutFirstAndAFailureIsToldWithTheProgramRunning) {
    screens().showConfirm(1);
    rig.fake.launcher.failing = true;
    rig.fake.log.calls.clear();
    // With the launcher failing, the power-off is still attempted exactly once.
    dialog().doIt();
    EXPECT_EQ(launched(), std::vector<std::string>{"powerOff"});
    // The bout status has been written before the power-off, under either of the two file names.
    EXPECT_TRUE(QFile::exists(rig.folder() + QStringLiteral("data/status.tkz")) ||
                QFile::exists(rig.folder() + QStringLiteral("data/status.qor")));
    EXPECT_TRUE(dialog().visible());
    EXPECT_TRUE(dialog().form().ctl("Label1").caption().contains(QStringLiteral("could not be turned off")));
    EXPECT_FALSE(m().Program.Ended);
    // A power-off under way leaves the dialog shown until the system ends the program.
    rig.fake.launcher.failing = false;
    dialog().doIt();
    // A successful power-off keeps the dialog up and the program running, leaving the ending to
    // the system.
    EXPECT_TRUE(dialog().visible());
    EXPECT_FALSE(m().Program.Ended);
}

// ---- the help pages ---------------------------------------------------------------------------

// The text of a page as its rows read: each table row's cells joined by " | ".
std::string pageText(HelpPages& help, const char* page) {
    QString html = qobject_cast<QLabel*>(help.page(page)->ctl("lblText").widget())->text();
    // Cell boundaries and row ends are rewritten before the tags are stripped; otherwise they
    // would vanish with the tags.
    html.replace(QStringLiteral("</td><td>"), QStringLiteral(" | "));
    html.replace(QStringLiteral("</tr>"), QStringLiteral("\n"));
    // The regex removes every remaining tag, so "<tr><td>F2</td><td>1 Min Pause</td></tr>" reads
    // "F2 | 1 Min Pause" followed by a line end.
    html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    // Entities are decoded only after stripping, so a literal "<" in a row, as in "< | Card Left",
    // is not taken as the start of a tag.
    html.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    html.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    return html.toStdString();
}

class TarkoHelp : public ::testing::Test {
protected:
    void SetUp() override { rig.start(); }
    HelpPages& help() { return *rig.program->screens().helpPages(); }
    TarkoProgramRig rig;
};

TEST_F(TarkoHelp, TheKeyboardPageListsTarko2sFunctionKeysAndTheTeamPageHasNoRoundCounter) {
    // ToggleHelp(1) opens help on the keyboard page; the same call at the end closes it.
    rig.program->screens().ToggleHelp(1);
    const std::string keys = pageText(help(), "frmKbHelp1");
    for (const char* row : {"F2 | 1 Min Pause", "F3 | 3 Min Pause", "F4 | OT Sounds", "F5 | Auto Score Epee",
                            "F9 | Switch to QOR", "F10 | 10 Min Pause", "F11 | Score Lt -", "F12 | Score Rt -",
                            "? | Help On/Off", "X | Exit QOR", "< | Card Left", "0123 | Change # Periods"})
        EXPECT_NE(keys.find(row), std::string::npos) << row;
    // F1 has no command: the page does not list it, as qor2's does not.
    EXPECT_EQ(keys.find("F1 |"), std::string::npos);
    for (const char* qorOnly : {"Auto Weapon", "Switch to Tarko!"}) EXPECT_EQ(keys.find(qorOnly), std::string::npos);

    const std::string team = pageText(help(), "frmTeamHelp");
    EXPECT_NE(team.find("The 'Period' indicator will become grayed out as there are no periods in a team match."),
              std::string::npos);
    EXPECT_EQ(team.find("round counter"), std::string::npos);
    rig.program->screens().ToggleHelp(1);
}

TEST_F(TarkoHelp, EveryPageShownPutsThePointerOnNextHelpAndTheWarningButtonsTurnBold) {
    rig.program->screens().ToggleHelp(1);
    // ring() gives the pages in display order, so each step checks that next() showed the
    // following entry.
    for (const char* page : HelpPages::ring()) {
        SCOPED_TRACE(page);
        ASSERT_STREQ(help().shownPage(), page);
        expectPointerOn(rig.fake, help().page(page)->ctl("cmdNextHelp"));
        // The pointer is moved away after each check, so the next page must move it back itself.
        pointerAway(rig.fake);
        help().next(page);
    }
    // Back round and backwards: every page places itself and moves the pointer again.
    help().prev("frmQORHelp");
    expectPointerOn(rig.fake, help().page("frmWarnHelp")->ctl("cmdNextHelp"));
    ui::Control& next = help().page("frmWarnHelp")->ctl("cmdNextHelp");
    next.setFocus();
    // Events are processed so that the focus change has reached the button before its font is
    // checked.
    QApplication::processEvents();
    EXPECT_TRUE(next.widget()->font().bold());
    // Toggling again closes help and clears its open flag.
    rig.program->screens().ToggleHelp(1);
    EXPECT_FALSE(rig.m().Dialogs.HelpOpen);
}

// ---- the bout dialogs -------------------------------------------------------------------------

class TarkoBoutDialogs : public ::testing::Test {
protected:
    void SetUp() override { rig.start(); }
    BoutDialogOps& dialogs() { return *rig.program->roles().boutDialogs; }
    ui::Form& form(const char* name) { return *dialogs().dialogForm(name); }
    TarkoProgramRig rig;
};

TEST_F(TarkoBoutDialogs, ThePriorityDialogHasNoCancelAndThePointerGoesToTheRandomDraw) {
    // Loading builds the priority form without showing it, so its layout can be checked before
    // show().
    dialogs().loadPriorityDialog();
    ui::Form& f = form(ctl::frmPriority);
    EXPECT_EQ(f.find(ctl::cmdCancel), nullptr);
    for (ui::Control* c : f.controls())
        if (QWidget* w = c->widget()) {
            EXPECT_TRUE(f.rect().contains(w->geometry())) << c->name();
        }
    pointerAway(rig.fake);
    f.show();
    // The tolerant check is used because the window frame may shift this form by a pixel or two.
    expectPointerInside(rig.fake, f.ctl(ctl::cmdRandom_priority));
    EXPECT_TRUE(rig.m().Dialogs.PriorityOpen);
    // A pick publishes its side half a second later.
    f.ctl(ctl::cmdPickRight).onClick();
    // The pick arms Timer2 with 500 ms; the tick is then fired by hand instead of waiting.
    EXPECT_EQ(f.ctl(ctl::Timer2).interval(), 500);
    f.ctl(ctl::Timer2).onTick();
    // Picking right publishes priority 1, and the dialog closes along with its open flag.
    EXPECT_EQ(rig.m().Bout.Priority, 1);
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(rig.m().Dialogs.PriorityOpen);
}

TEST_F(TarkoBoutDialogs, TheRestAndRelayDialogsPutThePointerOnTheirDefaultButton) {
    struct Case {
        // `show` is a pointer to a BoutDialogOps member, so one loop can open all four dialogs.
        void (BoutDialogOps::*show)();
        const char* form;
        const char* button;
        // `count` is the expected first display; nullptr marks the team dialog, which has none and
        // is closed with Okay instead.
        const char* count;
    };
    const Case cases[] = {
        {&BoutDialogOps::ShowRestPeriod, ctl::frmRestPeriod, ctl::cmdCancelRest, "60"},
        {&BoutDialogOps::showThreeMinsTimer, ctl::frm3Mins, ctl::cmdCancelRest, "3:00"},
        {&BoutDialogOps::showTenMinsTimer, ctl::frm10Mins, ctl::cmdCancelRest, "10:00"},
        {&BoutDialogOps::showTeamDialog, ctl::frmTeam, ctl::cmdOkay, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        pointerAway(rig.fake);
        (dialogs().*c.show)();
        ui::Form& f = form(c.form);
        ASSERT_TRUE(f.isVisible());
        expectPointerOn(rig.fake, f.ctl(c.button));
        if (c.count) {
            EXPECT_EQ(f.ctl(ctl::lblSecondsGoneBy).caption(), QString::fromLatin1(c.count));
            f.ctl(ctl::cmdCancelRest).onClick();
        } else {
            f.ctl(ctl::cmdOkay).onClick();
        }
        EXPECT_FALSE(f.isVisible());
    }
}

TEST_F(TarkoBoutDialogs, TheRestAfterTheExpiryDelayStartsThatMuchLater) {
    struct Case {
        int delay;
        bool expired;
        const char* count;
    };
    // 60 minus a delay of 5 gives "55" after expiry, while the same delay opened by F2 starts at
    // "60"; a 60-second delay gives "01".
    const Case cases[] = {{5, true, "55"}, {5, false, "60"}, {60, true, "01"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.delay) + (c.expired ? " after expiry" : " by F2"));
        rig.m().Params.TimeExpDelay = c.delay;
        rig.m().Timers.ExpiryTimer.Expired = c.expired;
        dialogs().ShowRestPeriod();
        ui::Form& f = form(ctl::frmRestPeriod);
        EXPECT_EQ(f.ctl(ctl::lblSecondsGoneBy).caption(), QString::fromLatin1(c.count));
        // Showing the rest clears the expiry flag, so each case starts clean.
        EXPECT_FALSE(rig.m().Timers.ExpiryTimer.Expired);
        f.ctl(ctl::cmdCancelRest).onClick();
    }
}

TEST_F(TarkoBoutDialogs, TheRestsCountDownAndEndWithTheTimeExpiredSlot) {
    dialogs().showThreeMinsTimer();
    ui::Form& f = form(ctl::frm3Mins);
    f.ctl(ctl::Timer1).onTick();
    EXPECT_EQ(f.ctl(ctl::lblSecondsGoneBy).caption(), QStringLiteral("2:59"));
    std::vector<std::string> sounds;
    // The trace keeps only device calls that begin with "sound ".
    rig.program->devices().trace = [&sounds](const std::string& call) {
        if (call.rfind("sound ", 0) == 0) sounds.push_back(call);
    };
    // The first tick and these 178 make 179 silent ticks, leaving one second on the three-minute
    // count.
    for (int s = 1; s < 179; ++s) f.ctl(ctl::Timer1).onTick();
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(f.isVisible());
    // The 180th tick closes the dialog, clears its flag, and plays the time-expired slot once.
    f.ctl(ctl::Timer1).onTick();
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(rig.m().Dialogs.ThreeMinsOpen);
    EXPECT_EQ(sounds, std::vector<std::string>{"sound " + std::to_string(tarko::slot::TimeExpired)});
    // The trace captures the local `sounds` by reference, so it is cleared before that vector
    // leaves scope.
    rig.program->devices().trace = nullptr;

    dialogs().showTenMinsTimer();
    form(ctl::frm10Mins).ctl(ctl::Timer1).onTick();
    // The ten-minute rest counts the same way, showing 9:59 after one tick.
    EXPECT_EQ(form(ctl::frm10Mins).ctl(ctl::lblSecondsGoneBy).caption(), QStringLiteral("9:59"));
    form(ctl::frm10Mins).ctl(ctl::cmdCancelRest).onClick();
}

}  // namespace
}  // namespace qor::test
