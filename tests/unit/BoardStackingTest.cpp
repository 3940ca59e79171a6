// The scoreboard's controls keep the stacking order of their layout whatever a bout does to them,
// and the score frames show whole borders whatever the controls beside them show: as designed and
// on a screen larger than every layout, in both programs.
#include "screens/Scoreboard.h"
#include "tests/support/ProgramFixture.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qor::test {
namespace {

const QSize kScreens[] = {{1280, 1024}, {1920, 1080}, {3840, 2160}};

// A program started on each screen in turn, its scoreboard taking commands, handed to `check`.
template <class Rig, class Check>
void onEveryScreen(const Check& check) {
    for (const QSize screen : kScreens) {
        SCOPED_TRACE(std::to_string(screen.width()) + "x" + std::to_string(screen.height()));
        Rig rig;
        rig.display.size = screen;
        rig.display.work = QRect(QPoint(0, 0), screen);
        rig.start();
        rig.program->bout().UpdateInputEnabled();
        check(rig);
    }
}

// The window's own controls, bottom to top as they are drawn.
std::vector<std::string> drawingOrder(ui::Form& board) {
    std::vector<std::string> out;
    for (QObject* o : board.children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow() && board.has(w->objectName().toStdString())) out.push_back(w->objectName().toStdString());
    }
    return out;
}

// The layout's controls that lie on the window itself, in the order the layout gives them.
std::vector<std::string> designedOrder(const layouts::LayoutDef& layout) {
    std::vector<std::string> out;
    for (const layouts::ControlDef& d : layout.controls) {
        const bool drawn = d.kind != ui::Kind::Timer && d.kind != ui::Kind::Socket && d.kind != ui::Kind::None;
        if (drawn && !d.container) out.emplace_back(d.name);
    }
    return out;
}

// A score frame's border as the window shows it: the frame's pixels less those inside the border.
struct Border {
    QRect frame;
    int width = 0;
    QImage shown;
};

Border borderOf(ui::Form& board, const char* frame) {
    ui::Control& c = board.ctl(frame);
    return {c.widget()->geometry(), c.value(), board.grab(c.widget()->geometry()).toImage()};
}

// The pixels of the border in `now` that differ from `before`, with the first one found.
std::string brokenPixels(const Border& before, const Border& now) {
    const QRect inner = QRect(QPoint(0, 0), before.frame.size()).adjusted(before.width, before.width, -before.width, -before.width);
    int broken = 0;
    QPoint first;
    for (int y = 0; y < before.shown.height(); ++y)
        for (int x = 0; x < before.shown.width(); ++x)
            if (!inner.contains(x, y) && before.shown.pixel(x, y) != now.shown.pixel(x, y) && broken++ == 0) first = {x, y};
    if (!broken) return {};
    return std::to_string(broken) + " pixels, the first at " + std::to_string(first.x()) + "," + std::to_string(first.y());
}

// After Reset All, with either side's priority shown and with the priority labels in any colour,
// the two score frames' borders look as they did at the start.
template <class Rig>
void expectScoreFramesWhole() {
    onEveryScreen<Rig>([](Rig& rig) {
        ui::Form& board = rig.board();
        const char* frames[] = {ctl::shpCard_Left, ctl::shpCard_Right};
        std::vector<Border> atStart;
        for (const char* frame : frames) atStart.push_back(borderOf(board, frame));

        auto expectWhole = [&](const std::string& after) {
            for (size_t i = 0; i < 2; ++i)
                EXPECT_EQ(brokenPixels(atStart[i], borderOf(board, frames[i])), "") << frames[i] << " after " << after;
        };
        board.ctl(ctl::cmdReset_All).onClick();
        expectWhole("Reset All");
        for (const int priority : {-1, 1, 0}) {
            rig.m().Bout.Priority = priority;
            rig.program->bout().showPriority();
            expectWhole("priority " + std::to_string(priority));
        }
        for (const int back : {0x000000, 0xFF0000, 0xFFFFFF}) {
            for (const char* label : {ctl::lblPriority_Left, ctl::lblPriority_Right}) board.ctl(label).setBackColor(back);
            expectWhole("priority labels on " + std::to_string(back));
        }
    });
}

TEST(BoardStacking, Qor2sScoreFramesStayWholeWhateverThePriorityLabelsShow) {
    expectScoreFramesWhole<ProgramRig>();
}

TEST(BoardStacking, Tarko2sScoreFramesStayWholeWhateverThePriorityLabelsShow) {
    expectScoreFramesWhole<TarkoProgramRig>();
}

// Hiding and showing any control, and changing its caption and colours, leave every control where
// the layout stacks it; so do Reset All and the painting of the priority.
template <class Rig>
void expectDesignedOrderKept() {
    onEveryScreen<Rig>([](Rig& rig) {
        ui::Form& board = rig.board();
        const std::vector<std::string> designed = designedOrder(rig.program->screens().scoreboard()->layout());
        ASSERT_EQ(drawingOrder(board), designed) << "at the start";

        board.ctl(ctl::cmdReset_All).onClick();
        rig.m().Bout.Priority = -1;
        rig.program->bout().showPriority();
        EXPECT_EQ(drawingOrder(board), designed) << "after Reset All and the priority";

        for (ui::Control* c : board.controls()) {
            if (!c->widget() || c->widget()->parentWidget() != &board) continue;
            const bool shown = c->visible();
            c->setVisible(!shown);
            c->setVisible(shown);
            const QString caption = c->caption();
            c->setCaption(caption + QStringLiteral("8"));
            c->setCaption(caption);
            const int fore = c->foreColor(), back = c->backColor();
            c->setForeColor(0x00FFFF);
            c->setBackColor(0x0000FF);
            c->setForeColor(fore);
            c->setBackColor(back);
            EXPECT_EQ(drawingOrder(board), designed) << "after " << c->name() << " was hidden, shown and repainted";
        }
    });
}

TEST(BoardStacking, Qor2sControlsKeepTheirLayoutsOrderWhenShownAgainOrRepainted) {
    expectDesignedOrderKept<ProgramRig>();
}

TEST(BoardStacking, Tarko2sControlsKeepTheirLayoutsOrderWhenShownAgainOrRepainted) {
    expectDesignedOrderKept<TarkoProgramRig>();
}

}  // namespace
}  // namespace qor::test
