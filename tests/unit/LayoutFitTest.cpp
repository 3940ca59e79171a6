// The scoreboard layouts of both programs built into real windows, as the style draws them: every
// check box and option shows its whole caption beside its indicator, and every control in a frame
// lies inside the frame's border, below its caption. The layouts scaled up for a screen larger
// than any layout included.
#include "screens/Scoreboard.h"
#include "screens/layouts/Derive.h"
#include "screens/layouts/Layout.h"
#include "tarko/screens/Layouts.h"
#include "tests/support/TestApp.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qor {
namespace {

using layouts::LayoutDef;

std::string text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// Where the style draws a check box's or an option's caption.
QRect captionRoom(QAbstractButton& box) {
    QStyleOptionButton opt;
    opt.initFrom(&box);
    opt.text = box.text();
    const bool option = qobject_cast<QRadioButton*>(&box) != nullptr;
    return box.style()->subElementRect(option ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &opt, &box);
}

// The box a widget's own drawing covers (its children and background left out), in its parent's
// coordinates; empty when it draws nothing.
QRect drawnBox(QWidget& w) {
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    w.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) box |= QRect(x, y, 1, 1);
    return box.translated(w.pos());
}

// The inside of a frame as drawn: what lies within its border lines, below its caption.
QRect insideOf(QGroupBox& frame) {
    QImage image(frame.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    frame.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    const QRgb back = image.pixel(frame.width() / 2, frame.height() / 2);
    // From an edge inwards, past the border line: the first background pixel after the line.
    auto pastLine = [&](QPoint p, QPoint step) {
        while (QRect(QPoint(), frame.size()).contains(p) && image.pixel(p) == back) p += step;
        while (QRect(QPoint(), frame.size()).contains(p) && image.pixel(p) != back) p += step;
        return p;
    };
    // The top line is found beside the caption, the others halfway along.
    const int top = pastLine({frame.width() - 10, 0}, {0, 1}).y();
    const int bottom = pastLine({frame.width() / 2, frame.height() - 1}, {0, -1}).y();
    const int left = pastLine({0, frame.height() / 2}, {1, 0}).x();
    const int right = pastLine({frame.width() - 1, frame.height() / 2}, {-1, 0}).x();
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The mute box is drawn as its indicator alone: its design caption ("Check1" in the smallest
// layouts) never shows.
bool indicatorOnly(const ui::Control& c) {
    return c.name() == "chkMute";
}

void expectFits(const LayoutDef& layout) {
    SCOPED_TRACE(layout.name);
    auto form = buildLayoutForm(layout);
    form->ensurePolished();
    for (ui::Control* c : form->controls()) {
        QWidget* w = c->widget();
        if (!w || !w->isVisibleTo(form.get())) continue;
        auto* box = qobject_cast<QAbstractButton*>(w);
        if (box && (c->kind() == ui::Kind::CheckBox || c->kind() == ui::Kind::Option) && !box->text().isEmpty()) {
            const QRect room = captionRoom(*box);
            const QFontMetrics fm(box->font());
            if (indicatorOnly(*c)) {
                EXPECT_LE(room.width(), 0) << c->name() << " shows part of its caption";
            } else {
                EXPECT_GE(room.width(), fm.horizontalAdvance(box->text()))
                    << c->name() << " \"" << box->text().toStdString() << "\": " << room.width() << " px beside the indicator";
                EXPECT_GE(room.height(), fm.height()) << c->name();
            }
        }
        if (auto* frame = qobject_cast<QGroupBox*>(w->parentWidget())) {
            const QRect inside = insideOf(*frame), drawn = drawnBox(*w);
            EXPECT_TRUE(drawn.isEmpty() || inside.contains(drawn))
                << c->name() << " drawn at " << text(drawn) << " reaches out of " << frame->objectName().toStdString()
                << "'s inside " << text(inside);
        }
    }
}

std::vector<const LayoutDef*> everyLayout() {
    std::vector<const LayoutDef*> out(layouts::allLayouts().begin(), layouts::allLayouts().end());
    out.insert(out.end(), tarko::scoreboardLayouts().begin(), tarko::scoreboardLayouts().end());
    return out;
}

TEST(LayoutFit, EveryCaptionBesideAnIndicatorShowsWholeAndEveryControlLiesInsideItsFrame) {
    test::app();
    for (const LayoutDef* l : everyLayout()) expectFits(*l);
}

TEST(LayoutFit, SoDoTheyOnTheLargestLayoutsScaledUpForAFourKScreen) {
    test::app();
    for (const LayoutDef* l : {layouts::findLayout("QOR1920x1080"), layouts::findLayout("QOR1920x1080T"),
                               tarko::findLayout("QOR1920x1080")}) {
        ASSERT_NE(l, nullptr);
        expectFits(layouts::scaled(*l, 2.0).def());
    }
}

}  // namespace
}  // namespace qor
