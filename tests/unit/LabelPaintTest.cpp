// What a window shows after a label's caption changes: an opaque label covers its old caption.
#include "platform/Forms.h"
#include "tests/support/TestApp.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace qor::ui {
namespace {

// A black form with one opaque score label, shown, its caption painted on screen.
struct ScoreForm {
    explicit ScoreForm(const QString& caption) : form("frmScore") {
        form.setBackColor(0);
        form.setFixedSize(200, 200);
        Control& label = form.addLabel("lblScore");
        label.move(20, 20, 160, 160);
        label.setFont({"Courier New", 60, true});
        label.setForeColor(0xFF);
        label.setBackColor(0);
        label.setAlignment(Qt::AlignCenter);
        label.setCaption(caption);
        form.show();
        settle();
    }
    void settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    // What the screen holds of the form.
    QImage shown() { return QGuiApplication::primaryScreen()->grabWindow(form.winId()).toImage(); }
    Form form;
};

TEST(LabelPaint, ANewCaptionOfAnOpaqueLabelCoversTheOldOne) {
    test::app();
    ScoreForm changed(QStringLiteral("0"));
    changed.form.ctl("lblScore").setCaption(QStringLiteral("1"));
    changed.settle();
    ScoreForm fresh(QStringLiteral("1"));
    EXPECT_EQ(changed.shown(), fresh.shown()) << "the old caption still shows under the new one";
}

}  // namespace
}  // namespace qor::ui
