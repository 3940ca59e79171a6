// Every dialog and help page of a whole qor2 lies inside the desktop's work area on every screen a
// scoreboard layout is made for, shown smaller where it is larger than the work area, with all its
// controls inside it.
#include "screens/Screens.h"
#include "screens/layouts/Layout.h"
#include "tarko/screens/Layouts.h"
#include "tests/support/BoutRig.h"

#include <QWidget>

namespace qor::test {
namespace {

using platform::vk::Shift;

std::string rectText(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// The window lies inside the work area, and every control of it that shows lies inside the window.
void expectInside(ui::Form* form, const QRect& work) {
    ASSERT_NE(form, nullptr);
    SCOPED_TRACE(form->formName());
    EXPECT_TRUE(form->isVisible());
    const QRect frame = form->frameGeometry();
    EXPECT_TRUE(work.contains(frame)) << rectText(frame) << " outside the work area " << rectText(work);
    for (ui::Control* c : form->controls()) {
        QWidget* w = c->widget();
        if (!w || !w->isVisibleTo(form) || w->parentWidget() != form) continue;
        EXPECT_TRUE(form->rect().contains(w->geometry()))
            << c->name() << " at " << rectText(w->geometry()) << " outside the window " << rectText(form->rect());
    }
}

struct Screen {
    QSize size;
    QRect work;
};

// The screens of every layout, the whole screen as the work area; and the smallest one with a
// task bar at the bottom.
std::vector<Screen> screens() {
    std::vector<Screen> out;
    for (const layouts::LayoutDef* l : layouts::allLayouts()) {
        const QSize size(l->screenWidth, l->screenHeight);
        out.push_back({size, QRect(QPoint(0, 0), size)});
    }
    out.push_back({{640, 480}, QRect(0, 0, 640, 440)});
    return out;
}

// Every dialog and help page of a started program on one screen.
template <class Rig>
void expectEveryDialogInside(const Screen& s) {
    SCOPED_TRACE(rectText(s.work) + " of " + std::to_string(s.size.width()) + "x" + std::to_string(s.size.height()));
    Rig rig;
    rig.display.size = s.size;
    rig.display.work = s.work;
    rig.start();
    auto& m = rig.m();
    Screens& screens = rig.program->screens();

    rig.board().ctl(ctl::cmdAbout).onClick();
    expectInside(&screens.aboutBox()->form(), s.work);
    screens.aboutBox()->done();

    screens.showConfirm(0);
    expectInside(&screens.confirmDialog()->form(), s.work);
    screens.confirmDialog()->goBack();

    screens.ToggleHelp(1);
    HelpPages* help = screens.helpPages();
    for (const char* page : HelpPages::ring()) {
        ASSERT_STREQ(help->shownPage(), page);
        expectInside(help->page(page), s.work);
        help->next(page);
    }
    screens.ToggleHelp(1);

    screens.toggleDiagnostics();
    expectInside(&screens.diagnostics()->form(), s.work);
    screens.toggleDiagnostics();

    rig.program->roles().settingsDialogs->showSoundDialog();
    expectInside(m.Windows.frmSoundGamePad, s.work);
    m.Windows.frmSoundGamePad->hide();
    rig.program->roles().settingsDialogs->showTimingDialog();
    expectInside(m.Windows.frmTimeDefaults, s.work);
    m.Windows.frmTimeDefaults->hide();
    rig.program->roles().settingsDialogs->showRemoteDialog();
    expectInside(m.Windows.frmQORRemote, s.work);
    m.Windows.frmQORRemote->hide();

    BoutDialogOps& bout = *rig.program->roles().boutDialogs;
    bout.ShowRestPeriod();
    expectInside(bout.dialogForm("frmRestPeriod"), s.work);
    bout.showThreeMinsTimer();
    expectInside(bout.dialogForm("frm3Mins"), s.work);
    bout.showTenMinsTimer();
    expectInside(bout.dialogForm("frm10Mins"), s.work);
    bout.cancelRestDialogs();
    bout.showTeamDialog();
    expectInside(bout.dialogForm("frmTeam"), s.work);
    bout.hideTeamDialog();
}

TEST(DialogFit, EveryDialogAndHelpPageLiesInsideTheWorkAreaOfEveryLayoutsScreen) {
    for (const Screen& s : screens()) expectEveryDialogInside<BoutRig>(s);
}

TEST(DialogFit, EveryDialogAndHelpPageOfTarko2LiesInsideTheWorkAreaOfEachOfItsLayoutsScreens) {
    std::vector<Screen> tarkoScreens;
    for (const layouts::LayoutDef* l : tarko::scoreboardLayouts()) {
        const QSize size(l->screenWidth, l->screenHeight);
        tarkoScreens.push_back({size, QRect(QPoint(0, 0), size)});
    }
    tarkoScreens.push_back({{640, 480}, QRect(0, 0, 640, 440)});
    for (const Screen& s : tarkoScreens) expectEveryDialogInside<TarkoProgramRig>(s);
}

TEST(DialogFit, TheManualLayoutDialogLiesInsideTheWorkAreaOfTheSmallestScreen) {
    BoutRig rig;
    rig.display.size = QSize(640, 480);
    rig.display.work = QRect(0, 0, 640, 440);
    rig.fake.keyboard.press(Shift);
    bool checked = false;
    rig.fake.pump.onProcess = [&] {
        ChooseRez* chooser = rig.program->screens().chooser();
        ManualRez* dialog = chooser ? chooser->manualDialog() : nullptr;
        if (!dialog || dialog->unloaded() || !dialog->form().isVisible()) return;
        expectInside(&dialog->form(), rig.display.work);
        checked = true;
        rig.fake.keyboard.release(Shift);
        dialog->form().ctl("Command1").onClick();
    };
    rig.start();
    rig.fake.pump.onProcess = nullptr;
    EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace qor::test
