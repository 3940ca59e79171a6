// On a screen larger than every layout, in both programs: what the style draws at a fixed size
// follows the state of its control as it does as designed; the help pages' spacing and frame, and
// the about box's scroll bar, grow with the page and the box.
#include "screens/Screens.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/Pixels.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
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

// ---- the help pages' spacing and frame, the about box's scroll bar ------------------------------

// Lengths by name ("frmQORHelp frame"), as a window shows them.
using Lengths = std::map<std::string, int>;

// A text as a label lays it out: in its font, as wide as the label.
struct LaidOut {
    explicit LaidOut(QLabel& label) {
        doc.setDefaultFont(label.font());
        doc.setDocumentMargin(0);
        doc.setHtml(label.text());
        doc.setTextWidth(label.contentsRect().width());
    }
    // The box of a block's text: its lines, each as wide as its text.
    QRectF textOf(const QTextBlock& block) {
        const QPointF at = doc.documentLayout()->blockBoundingRect(block).topLeft();
        QRectF box;
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            if (line.naturalTextWidth() > 0) box |= QRectF(line.x(), line.y(), line.naturalTextWidth(), line.height()).translated(at);
        }
        return box;
    }
    QTextDocument doc;
};

// The widest gap between the text of one block and the next below it: between two paragraphs, or
// two rows of a table.
int blockGap(LaidOut& text) {
    double widest = 0;
    QRectF above;
    for (QTextBlock b = text.doc.begin(); b.isValid(); b = b.next()) {
        const QRectF box = text.textOf(b);
        if (box.isEmpty()) continue;
        if (!above.isNull() && box.top() >= above.bottom()) widest = std::max(widest, box.top() - above.bottom());
        above = box;
    }
    return int(widest);
}

// The narrowest gap between the texts of two neighbouring cells of a table row; 0 without a table.
int columnGap(LaidOut& text) {
    double narrowest = INT_MAX;
    QList<QTextFrame*> frames = text.doc.rootFrame()->childFrames();
    for (QTextFrame* frame : frames) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table) continue;
        for (int row = 0; row < table->rows(); ++row) {
            QRectF left;
            for (int column = 0; column < table->columns(); ++column) {
                const QRectF box = text.textOf(table->cellAt(row, column).firstCursorPosition().block());
                if (box.isEmpty()) continue;
                if (!left.isNull()) narrowest = std::min(narrowest, box.left() - left.right());
                left = box;
            }
        }
    }
    return narrowest == INT_MAX ? 0 : int(narrowest);
}

// The blue frame's width: how many pixels of the page's left edge, half-way down, are its blue.
int frameWidth(ui::Form& page) {
    const QImage shown = page.grab().toImage();
    const int y = shown.height() / 2;
    int x = 0;
    while (x < shown.width() && shown.pixelColor(x, y) == QColor(0, 0, 255)) ++x;
    return x;
}

// The arrow at the top of an upright scroll bar as painted: the extent of what is drawn dark on
// the square button there.
QRect scrollArrow(QScrollBar& bar) {
    const QRect button(0, 0, bar.width(), bar.width());
    const QImage face = bar.grab(button).toImage();
    const int faceGrey = qGray(face.pixel(face.width() / 2, 1));
    QRect arrow;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            if (qGray(face.pixel(x, y)) < faceGrey / 2) arrow |= QRect(x, y, 1, 1);
    return arrow;
}

template <class Rig>
Lengths pagesAndAboutOn(QSize screen) {
    Rig rig;
    startOn(rig, screen);
    Lengths lengths;
    Screens& screens = rig.program->screens();
    screens.ToggleHelp(1);
    HelpPages& help = *screens.helpPages();
    for (const char* page : HelpPages::ring()) {
        ui::Form& f = *help.page(page);
        const std::string name = page;
        lengths[name + " frame"] = frameWidth(f);
        if (auto* label = qobject_cast<QLabel*>(f.ctl("lblText").widget())) {
            LaidOut text(*label);
            lengths[name + " gap between paragraphs or rows"] = blockGap(text);
            lengths[name + " gap between columns"] = columnGap(text);
        }
        help.next(page);
    }
    screens.ToggleHelp(1);

    rig.board().ctl(ctl::cmdAbout).onClick();
    ui::Form& about = screens.aboutBox()->form();
    auto* box = qobject_cast<QPlainTextEdit*>(about.ctl("Text1").widget());
    if (!box) return lengths;
    QScrollBar& bar = *box->verticalScrollBar();
    lengths["about scroll bar width"] = bar.width();
    const QRect arrow = scrollArrow(bar);
    lengths["about scroll arrow width"] = arrow.width();
    lengths["about scroll arrow height"] = arrow.height();
    screens.aboutBox()->done();
    return lengths;
}

// Twice as large, the pages' gaps between paragraphs, rows and columns and their blue frame are
// about twice as wide, and so are the about box's scroll bar and its arrows.
template <class Rig>
void expectPagesAndAboutTwiceAsSpacious() {
    const Lengths designed = pagesAndAboutOn<Rig>(kDesigned);
    const Lengths large = pagesAndAboutOn<Rig>(kTwice);
    ASSERT_EQ(designed.size(), large.size());
    EXPECT_GT(designed.at("frmQORHelp gap between paragraphs or rows"), 0);
    EXPECT_GT(designed.at("frmGPHelp1 gap between columns"), 0);
    EXPECT_EQ(designed.at("frmQORHelp frame"), 4);
    EXPECT_GT(designed.at("about scroll arrow width"), 0);
    for (const auto& [what, length] : designed) {
        // A pixel lost to rounding at each edge.
        EXPECT_GE(large.at(what), 2 * length - 2) << what << " is " << large.at(what) << " against " << length;
        EXPECT_LE(large.at(what), 2 * length + 2) << what << " is " << large.at(what) << " against " << length;
    }
}

TEST(LargeScreen, Qor2sHelpPagesSpacingAndFrameAndItsAboutBoxsScrollBarGrowWithThem) {
    expectPagesAndAboutTwiceAsSpacious<ProgramRig>();
}

TEST(LargeScreen, Tarko2sHelpPagesSpacingAndFrameAndItsAboutBoxsScrollBarGrowWithThem) {
    expectPagesAndAboutTwiceAsSpacious<TarkoProgramRig>();
}

}  // namespace
}  // namespace qor::test
