// On a screen larger than every layout, what the style draws at a fixed size follows the state of
// its control as it does as designed, in both programs.
#include "tests/support/ProgramFixture.h"
#include "tests/support/Pixels.h"

#include <QComboBox>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace qor::test {
namespace {

constexpr QSize kDesigned(1920, 1080), kTwice(3840, 2160);

template <class Rig>
void startOn(Rig& rig, QSize screen) {
    rig.display.size = screen;
    rig.display.work = QRect(QPoint(0, 0), screen);
    rig.start();
}

std::string sizeText(QSize s) { return std::to_string(s.width()) + "x" + std::to_string(s.height()); }

// ---- the sound dialog's repeater port list ----------------------------------------------------

// The darkest grey in a drop-down list's arrow as painted: how dark the colour it is drawn in is.
int arrowGrey(QComboBox& combo) {
    const QRect inside = arrowButton(combo).adjusted(3, 3, -3, -3) & combo.rect().adjusted(3, 3, -3, -3);
    const QImage face = combo.grab(inside).toImage();
    const QRect arrow = paintedArrow(combo);
    int darkest = 255;
    for (int y = arrow.top(); y <= arrow.bottom(); ++y)
        for (int x = arrow.left(); x <= arrow.right(); ++x) darkest = std::min(darkest, qGray(face.pixel(x, y)));
    return darkest;
}

// How the port list's arrow looks through "Use LPT Repeater Port (Hex)": off as the dialog opens,
// ticked, the dialog closed and opened again, and unticked.
struct PortArrow {
    int off = 0, ticked = 0, reopened = 0, unticked = 0;
};

template <class Rig>
PortArrow portArrowOn(QSize screen) {
    Rig rig;
    startOn(rig, screen);
    auto& settings = *rig.program->roles().settingsDialogs;
    settings.showSoundDialog();
    ui::Form& dialog = *rig.m().Windows.frmSoundGamePad;
    auto* list = qobject_cast<QComboBox*>(dialog.ctl("cboPort").widget());
    if (!list) return {};
    PortArrow seen;
    seen.off = arrowGrey(*list);
    dialog.ctl("chkLPT").setValue(1);
    seen.ticked = arrowGrey(*list);
    dialog.ctl("cmdSoundDone").onClick();
    settings.showSoundDialog();
    seen.reopened = arrowGrey(*list);
    dialog.ctl("chkLPT").setValue(0);
    seen.unticked = arrowGrey(*list);
    return seen;
}

// Twice as large, the port list's arrow turns as dark as it does as designed when the box is
// ticked, and light again when it is unticked.
template <class Rig>
void expectPortArrowFollowsTheBox() {
    const PortArrow designed = portArrowOn<Rig>(kDesigned);
    // As designed the arrow of a usable list is the darker.
    ASSERT_LT(designed.ticked + 40, designed.off);
    const PortArrow large = portArrowOn<Rig>(kTwice);
    // A few greys apart for the smoothing of a larger arrow.
    constexpr int kNear = 12;
    EXPECT_NEAR(large.off, designed.off, kNear) << "off";
    EXPECT_NEAR(large.ticked, designed.ticked, kNear) << "ticked";
    EXPECT_NEAR(large.reopened, designed.ticked, kNear) << "ticked, the dialog opened again";
    EXPECT_NEAR(large.unticked, designed.off, kNear) << "unticked";
}

TEST(LargeScreen, Qor2sRepeaterPortListShowsItsArrowEnabledOnceTheRepeaterIsTicked) {
    expectPortArrowFollowsTheBox<ProgramRig>();
}

TEST(LargeScreen, Tarko2sRepeaterPortListShowsItsArrowEnabledOnceTheRepeaterIsTicked) {
    expectPortArrowFollowsTheBox<TarkoProgramRig>();
}

}  // namespace
}  // namespace qor::test
