// Every dialog and help page of a whole qor2 lies inside the desktop's work area on every screen a
// scoreboard layout is made for, shown smaller where it is larger than the work area, with all its
// controls inside it; on a screen larger than every layout everything grows with the scoreboard,
// what the style draws at a fixed size with it; the sound dialog's notes show whole. Every button's
// caption in every window of both programs shows whole inside the button, at every layout and on
// a 4K screen; the windows gone through are every window the programs make.
#include "devices/SoundDialog.h"
#include "screens/Screens.h"
#include "screens/layouts/Layout.h"
#include "tarko/screens/Layouts.h"
#include "tests/support/BoutRig.h"
#include "tests/support/CaptionInk.h"
#include "tests/support/Pixels.h"
#include "tools/WavFile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>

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

// Opens every dialog and help page of a started program in turn, hands each to `seen` while it is
// shown, and closes it again.
template <class Rig>
void forEveryDialog(Rig& rig, const std::function<void(ui::Form*)>& seen) {
    auto& m = rig.m();
    Screens& screens = rig.program->screens();

    rig.board().ctl(ctl::cmdAbout).onClick();
    seen(&screens.aboutBox()->form());
    screens.aboutBox()->done();

    screens.showConfirm(0);
    seen(&screens.confirmDialog()->form());
    screens.confirmDialog()->goBack();

    screens.ToggleHelp(1);
    HelpPages* help = screens.helpPages();
    for (const char* page : HelpPages::ring()) {
        ASSERT_STREQ(help->shownPage(), page);
        seen(help->page(page));
        help->next(page);
    }
    screens.ToggleHelp(1);

    screens.toggleDiagnostics();
    seen(&screens.diagnostics()->form());
    screens.toggleDiagnostics();

    rig.program->roles().settingsDialogs->showSoundDialog();
    seen(m.Windows.frmSoundGamePad);
    m.Windows.frmSoundGamePad->hide();
    rig.program->roles().settingsDialogs->showTimingDialog();
    seen(m.Windows.frmTimeDefaults);
    m.Windows.frmTimeDefaults->hide();
    rig.program->roles().settingsDialogs->showRemoteDialog();
    seen(m.Windows.frmQORRemote);
    m.Windows.frmQORRemote->hide();

    BoutDialogOps& bout = *rig.program->roles().boutDialogs;
    bout.ShowRestPeriod();
    seen(bout.dialogForm("frmRestPeriod"));
    bout.showThreeMinsTimer();
    seen(bout.dialogForm("frm3Mins"));
    bout.showTenMinsTimer();
    seen(bout.dialogForm("frm10Mins"));
    bout.cancelRestDialogs();
    bout.showTeamDialog();
    seen(bout.dialogForm("frmTeam"));
    bout.hideTeamDialog();

    // The priority dialog as the choice shows it; the choice is then over.
    ui::Form* priority = bout.dialogForm("frmPriority");
    ASSERT_NE(priority, nullptr);
    priority->show();
    seen(priority);
    priority->hide();
    m.Dialogs.PriorityOpen = false;
    rig.program->roles().input->UpdateInputEnabled();

    // The manual layout dialog, as the start-up shows it while Shift is held.
    ASSERT_NE(screens.chooser(), nullptr);
    ManualRez* manual = screens.chooser()->manualDialog();
    ASSERT_NE(manual, nullptr);
    manual->show(QRect(QPoint(0, 0), rig.display.size), rig.display.work);
    seen(&manual->form());
    manual->form().hide();

    // The icon window of the quit.
    screens.showQuitIcon();
    seen(&screens.quitIcon()->form());
    screens.quitIcon()->hide();
}

// Every dialog and help page of a started program on one screen.
template <class Rig>
void expectEveryDialogInside(const Screen& s) {
    SCOPED_TRACE(rectText(s.work) + " of " + std::to_string(s.size.width()) + "x" + std::to_string(s.size.height()));
    Rig rig;
    rig.display.size = s.size;
    rig.display.work = s.work;
    rig.start();
    forEveryDialog(rig, [&](ui::Form* form) { expectInside(form, s.work); });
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

// ---- a screen larger than every layout --------------------------------------------------------

// The sizes of what the style and the pictures draw at a fixed size, and of the dialogs, by name.
using Sizes = std::map<std::string, int>;

// A check box's or option's indicator as the style draws it, wide and high.
int indicatorSize(QAbstractButton& box) {
    QStyleOptionButton opt;
    opt.initFrom(&box);
    const bool option = qobject_cast<QRadioButton*>(&box) != nullptr;
    const QRect r = box.style()->subElementRect(option ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &opt, &box);
    return std::min(r.width(), r.height());
}

// A drop-down list's arrow button, and the arrow in it as painted.
void measureCombo(QComboBox& combo, const std::string& name, Sizes& sizes) {
    sizes[name + " arrow button"] = arrowButton(combo).width();
    const QRect arrow = paintedArrow(combo);
    sizes[name + " arrow width"] = arrow.width();
    sizes[name + " arrow height"] = arrow.height();
}

// A slider's handle, long and thick, and its groove's thickness, as the style lays them out.
void measureSlider(QSlider& slider, const std::string& name, Sizes& sizes) {
    QStyleOptionSlider opt;
    opt.initFrom(&slider);
    opt.orientation = slider.orientation();
    opt.minimum = slider.minimum();
    opt.maximum = slider.maximum();
    opt.sliderPosition = slider.sliderPosition();
    opt.sliderValue = slider.value();
    opt.tickPosition = slider.tickPosition();
    opt.subControls = QStyle::SC_All;
    const QRect handle = slider.style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, &slider);
    const QRect groove = slider.style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, &slider);
    const bool across = slider.orientation() == Qt::Horizontal;
    sizes[name + " handle length"] = across ? handle.width() : handle.height();
    sizes[name + " handle thickness"] = across ? handle.height() : handle.width();
    sizes[name + " groove thickness"] = across ? groove.height() : groove.width();
}

// What a window shows: each check box's and option's indicator and caption, each button's picture
// as drawn, each drop-down list's arrow, each slider's handle and groove, and the window's own size.
void measure(ui::Form& form, Sizes& sizes) {
    const std::string window = form.formName() + ".";
    sizes[window + "width"] = form.width();
    sizes[window + "height"] = form.height();
    for (ui::Control* c : form.controls()) {
        QWidget* w = c->widget();
        if (!w) continue;
        const std::string name = window + c->name();
        if (auto* box = qobject_cast<QAbstractButton*>(w); box && (c->kind() == ui::Kind::CheckBox || c->kind() == ui::Kind::Option)) {
            sizes[name + " indicator"] = indicatorSize(*box);
            sizes[name + " caption"] = QFontInfo(box->font()).pixelSize();
        }
        if (auto* button = qobject_cast<QToolButton*>(w); button && !button->icon().isNull())
            sizes[name + " picture"] = button->icon().actualSize(button->iconSize()).height();
        if (c->kind() == ui::Kind::Frame) sizes[name + " caption"] = QFontInfo(w->font()).pixelSize();
        if (auto* combo = qobject_cast<QComboBox*>(w)) measureCombo(*combo, name, sizes);
        if (auto* slider = qobject_cast<QSlider*>(w)) measureSlider(*slider, name, sizes);
    }
}

template <class Rig>
Sizes shownOn(QSize screen) {
    Rig rig;
    rig.display.size = screen;
    rig.display.work = QRect(QPoint(0, 0), screen);
    rig.start();
    Sizes sizes;
    measure(rig.board(), sizes);
    forEveryDialog(rig, [&](ui::Form* form) { measure(*form, sizes); });
    return sizes;
}

// On a screen twice the largest layout, the scoreboard is that layout shown twice as large: so are
// its check boxes', options' and the mute box's indicators and captions, the control panel's
// pictures, the volume slider's handle, and every dialog and help page with them, their drop-down
// lists' arrows among them.
template <class Rig>
void expectEverythingTwiceAsLarge() {
    const Sizes designed = shownOn<Rig>({1920, 1080});
    const Sizes large = shownOn<Rig>({3840, 2160});
    ASSERT_EQ(large.size(), designed.size());
    for (const auto& [what, size] : designed) {
        ASSERT_EQ(large.count(what), 1u) << what;
        // A pixel lost to rounding at each edge.
        EXPECT_GE(large.at(what), 2 * size - 2) << what << " is " << large.at(what) << " against " << size;
    }
}

TEST(DialogFit, OnAScreenTwiceTheLargestLayoutQor2ShowsEverythingTwiceAsLarge) {
    expectEverythingTwiceAsLarge<BoutRig>();
}

TEST(DialogFit, OnAScreenTwiceTheLargestLayoutTarko2ShowsEverythingTwiceAsLarge) {
    expectEverythingTwiceAsLarge<TarkoProgramRig>();
}

// ---- the sound dialog's note -------------------------------------------------------------------

// The label's text, as its font lays it out word-wrapped, within the label.
void expectWholeText(ui::Control& label) {
    auto* l = qobject_cast<QLabel*>(label.widget());
    ASSERT_NE(l, nullptr);
    const QString text = l->text();
    ASSERT_FALSE(text.isEmpty());
    const QRect needs =
        QFontMetrics(l->font()).boundingRect(QRect(0, 0, l->width(), 100000), int(l->alignment()) | Qt::TextWordWrap, text);
    EXPECT_LE(needs.height(), l->height()) << text.toStdString() << " needs " << rectText(needs) << " in " << rectText(l->geometry());
    EXPECT_LE(needs.width(), l->width()) << text.toStdString();
}

TEST(DialogFit, TheSoundDialogsNoteOnTheRepeaterAddressShowsWhole) {
    // As designed, and shown smaller on the smallest screen above a task bar.
    for (const Screen& s : {Screen{{1920, 1080}, QRect(0, 0, 1920, 1080)}, Screen{{640, 480}, QRect(0, 0, 640, 440)}}) {
        SCOPED_TRACE(rectText(s.work));
        BoutRig rig;
        rig.display.size = s.size;
        rig.display.work = s.work;
        // A saved repeater address at which this machine has no parallel port.
        QByteArray sounds;
        for (const char* item : {"on_saber.wav", "buzz1.wav", "buzz1.wav", "fence.wav", "halt.wav", "cash1.wav", "cash2.wav",
                                 "pop.wav", "voltage.wav", "bell1.wav", "Blip.wav", "off_saber.wav", "Ready.wav", "7", "1",
                                 "D010", "1", "1", "True", "False", "50101"})
            sounds += QByteArray("\"") + item + "\"\r\n";
        rig.writeData(QStringLiteral("sounds/sounds.qor"), sounds);
        rig.start();
        rig.program->roles().settingsDialogs->showSoundDialog();
        ui::Form& f = *rig.m().Windows.frmSoundGamePad;
        ui::Control& note = f.ctl("lblLptNote");
        EXPECT_TRUE(note.caption().contains(QStringLiteral("D010"))) << note.caption().toStdString();
        expectWholeText(note);
        // Addresses typed in while the repeater is on: one with no port here, one that is none, one
        // that reads as formatted text (shown as typed).
        f.ctl("chkLPT").setValue(1);
        for (const char* typed : {"FFFF", "WXYZ", "<b>D010</b>"}) {
            f.ctl("cboPort").setText(QString::fromLatin1(typed));
            EXPECT_TRUE(note.caption().contains(QString::fromLatin1(typed))) << note.caption().toStdString();
            expectWholeText(note);
            EXPECT_TRUE(drawsAsPlainText(*qobject_cast<QLabel*>(note.widget())));
        }
    }
}

// The note on a chosen file that cannot be read stays on one line and shows whole, in every slot
// of both programs, on the smallest screen, as designed and on a 4K screen: a long name gives up
// its middle.
template <class Rig>
void expectUnreadSoundNoteOnOneLine(const Screen& s) {
    SCOPED_TRACE(rectText(s.work));
    Rig rig;
    rig.display.size = s.size;
    rig.display.work = s.work;
    // Names Linux allows that read as formatted text, and one of them long enough to be shortened.
    const QString longName = QString(200, QLatin1Char('W')) + QStringLiteral(".wav");
    const QStringList names = {QStringLiteral("bad.wav"),         longName,
                               QStringLiteral("<b>loud.wav"), QStringLiteral("a&lt;b.wav"),
                               QStringLiteral("<img src=x>.wav"), QStringLiteral("<i>") + longName};
    for (const QString& name : names)
        ASSERT_TRUE(wav::writeUndecodable((rig.folder() + QStringLiteral("data/sounds/") + name).toStdString()));
    rig.start();
    rig.program->roles().settingsDialogs->showSoundDialog();
    ui::Form& f = *rig.m().Windows.frmSoundGamePad;
    ui::Control& note = f.ctl("lblSoundNote");
    auto* label = qobject_cast<QLabel*>(note.widget());
    ASSERT_NE(label, nullptr);
    const QFontMetrics metrics(label->font());
    for (int slot = 0; f.has(devices::SoundComboName(slot)); ++slot) {
        for (const QString& name : names) {
            ui::Control& chooser = f.ctl(devices::SoundComboName(slot));
            for (int i = 0; i < chooser.listCount(); ++i)
                if (chooser.listItem(i) == name) chooser.setListIndex(i);
            const QString text = label->text();
            SCOPED_TRACE(text.toStdString());
            EXPECT_TRUE(text.startsWith(QLatin1Char('"') + name.left(3))) << slot;
            EXPECT_TRUE(text.endsWith(QStringLiteral(" is unchanged."))) << slot;
            EXPECT_LE(metrics.horizontalAdvance(text), label->width()) << slot;
            EXPECT_LE(metrics.height(), label->height()) << slot;
            EXPECT_TRUE(drawsAsPlainText(*label)) << slot;
        }
    }
    f.hide();
}

TEST(DialogFit, TheSoundDialogsNoteOnAFileThatCannotBeReadStaysOnOneLineInBothPrograms) {
    for (const Screen& s : {Screen{{640, 480}, QRect(0, 0, 640, 440)}, Screen{{1920, 1080}, QRect(0, 0, 1920, 1080)},
                            Screen{{3840, 2160}, QRect(0, 0, 3840, 2160)}}) {
        expectUnreadSoundNoteOnOneLine<BoutRig>(s);
        expectUnreadSoundNoteOnOneLine<TarkoProgramRig>(s);
    }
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

// ---- every window ------------------------------------------------------------------------------

// Every window a started program shows, handed to `seen` while it is shown: the scoreboard, the
// backdrop of the splash, the replay bar, and every dialog, help page and the icon window.
template <class Rig>
void forEveryWindow(Rig& rig, const std::function<void(ui::Form*)>& seen) {
    Screens& screens = rig.program->screens();
    seen(&rig.board());

    ASSERT_NE(screens.chooser(), nullptr);
    ui::Form& backdrop = screens.chooser()->splash().backdrop();
    const bool backdropHidden = !backdrop.isVisible();
    if (backdropHidden) backdrop.show();
    seen(&backdrop);
    if (backdropHidden) backdrop.hide();

    bool barSeen = false;
    rig.fake.pump.onProcess = [&] {
        ui::Form* bar = rig.m().Windows.ReplayForm;
        if (barSeen || !rig.m().Dialogs.ReplayActive || !bar || !bar->isVisible()) return;
        barSeen = true;
        seen(bar);
        rig.program->links().replay().engine().ReplayExit = true;
    };
    rig.program->roles().replay->RunReplay();
    rig.fake.pump.onProcess = nullptr;
    EXPECT_TRUE(barSeen) << "replay did not show its bar";

    forEveryDialog(rig, seen);
}

// The windows a program has made: every top-level form of the application.
std::vector<ui::Form*> windowsMade() {
    std::vector<ui::Form*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<ui::Form*>(w)) out.push_back(form);
    return out;
}

// The windows the fit tests go through are all the windows the program has made by then, but the
// layout chooser, which is never seen.
template <class Rig>
void expectEveryWindowGoneThrough() {
    Rig rig;
    rig.start();
    std::set<ui::Form*> seen;
    forEveryWindow(rig, [&](ui::Form* form) { seen.insert(form); });
    const ui::Form* chooser = &rig.program->screens().chooser()->form();
    std::vector<std::string> missed;
    for (ui::Form* form : windowsMade()) {
        if (form == chooser) {
            EXPECT_FALSE(form->isVisible()) << "the layout chooser is shown";
            continue;
        }
        if (!seen.count(form)) missed.push_back(form->formName());
    }
    EXPECT_TRUE(missed.empty()) << "windows of the program that the fit tests never show: " << testing::PrintToString(missed);
}

TEST(DialogFit, TheFitTestsGoThroughEveryWindowThatQor2Makes) {
    expectEveryWindowGoneThrough<BoutRig>();
}

TEST(DialogFit, TheFitTestsGoThroughEveryWindowThatTarko2Makes) {
    expectEveryWindowGoneThrough<TarkoProgramRig>();
}

// ---- every button's caption --------------------------------------------------------------------

// The ink of the caption written out whole on one line, in the button's font at its resolution.
long wholeCaptionInk(QWidget& button, const QString& text) {
    const QFontMetrics fm(button.font(), &button);
    QImage page(fm.horizontalAdvance(text) + 4 * fm.height(), 3 * fm.height(), QImage::Format_RGB32);
    page.setDotsPerMeterX(int(std::lround(button.logicalDpiX() / 0.0254)));
    page.setDotsPerMeterY(int(std::lround(button.logicalDpiY() / 0.0254)));
    page.fill(Qt::white);
    QPainter p(&page);
    p.setFont(button.font());
    p.setPen(Qt::black);
    p.drawText(page.rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text);
    p.end();
    QImage ink(page.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) ink.scanLine(y)[x] = uchar(255 - qGray(page.pixel(x, y)));
    return totalInk(ink);
}

// A button's caption shows whole inside it: nothing of it reaches the button's edge, where it
// would be cut, and all of it is there (as much ink as the caption written out whole).
void expectCaptionInside(ui::Form& form, ui::Control& button) {
    auto* w = qobject_cast<QToolButton*>(button.widget());
    if (!w || !w->isVisibleTo(&form) || w->text().isEmpty() || w->toolButtonStyle() == Qt::ToolButtonIconOnly) return;
    const std::string what = form.formName() + "." + button.name() + " \"" + button.caption().toStdString() + "\" (" +
                             std::to_string(w->width()) + "x" + std::to_string(w->height()) + ")";
    const QImage ink = captionInk(button);
    const QRect inside = ink.rect().adjusted(1, 1, -1, -1);
    const QRect inked = inkedBox(ink);
    EXPECT_TRUE(inside.contains(inked)) << what << ": the caption reaches the edge, drawn at " << rectText(inked);
    const long shown = totalInk(ink), whole = wholeCaptionInk(*w, w->text());
    EXPECT_GE(shown, whole * 97 / 100) << what << ": " << shown << " of the caption's " << whole << " shows";
}

// A program started on `screen`, with `layout` where one is given: a tablet layout (which no screen
// gets by itself) as the stored choice.
template <class Rig>
void startOn(Rig& rig, QSize screen, const layouts::LayoutDef* layout) {
    rig.display.size = screen;
    rig.display.work = QRect(QPoint(0, 0), screen);
    if (layout && layout->tablet) {
        QFile stored(rig.folder() + QStringLiteral("RezDefault.qor"));
        ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
        stored.write(QByteArray("\"T") + QByteArray::number(layout->screenWidth) + "x" + QByteArray::number(layout->screenHeight) +
                     "\"\r\n");
    }
    rig.start();
    if (layout) {
        ASSERT_STREQ(rig.program->screens().chooser()->chosenLayout()->name, layout->name);
    }
}

// Every button's caption in every window of a program shows whole inside its button, with each of
// the program's layouts on its screen, and on a screen twice the largest layout.
template <class Rig>
void expectEveryCaptionInside(std::span<const layouts::LayoutDef* const> programLayouts) {
    std::vector<std::pair<const layouts::LayoutDef*, QSize>> starts;
    for (const layouts::LayoutDef* l : programLayouts) starts.push_back({l, QSize(l->screenWidth, l->screenHeight)});
    starts.push_back({nullptr, QSize(3840, 2160)});
    for (const auto& [layout, screen] : starts) {
        SCOPED_TRACE((layout ? std::string(layout->name) : std::string("the program's choice")) + " on " +
                     std::to_string(screen.width()) + "x" + std::to_string(screen.height()));
        Rig rig;
        startOn(rig, screen, layout);
        forEveryWindow(rig, [&](ui::Form* form) {
            for (ui::Control* c : form->controls())
                if (c->kind() == ui::Kind::Button) expectCaptionInside(*form, *c);
        });
    }
}

TEST(DialogFit, EveryButtonsCaptionShowsWholeInsideItInEveryWindowOfQor2AtEveryLayoutAndOnAFourKScreen) {
    expectEveryCaptionInside<BoutRig>(layouts::allLayouts());
}

TEST(DialogFit, EveryButtonsCaptionShowsWholeInsideItInEveryWindowOfTarko2AtEveryLayoutAndOnAFourKScreen) {
    expectEveryCaptionInside<TarkoProgramRig>(tarko::scoreboardLayouts());
}

}  // namespace
}  // namespace qor::test
