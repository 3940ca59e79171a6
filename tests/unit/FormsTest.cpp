/*
 * Tests the form and control layer against real widgets, plus the settings-file name lookup.
 * Before each test the fixture sets up the application and provides a fresh empty form. Each test
 * adds the controls it needs by name, attaches handlers that count or record calls, and then
 * drives the controls from code or with synthetic mouse and key events. It checks the values read
 * back and how often each handler ran. The drawing tests compare grabbed images and painted
 * regions, and the last test checks the folder lookup on a temporary directory.
 */
#include "platform/Files.h"
#include "platform/Forms.h"
#include "tests/support/CaptionInk.h"
#include "tests/support/Pixels.h"
#include "tests/support/TestApp.h"

#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace qor::ui {
namespace {

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override { test::app(); }
    // Each test gets its own fixture object, so controls added in one test never appear in
    // another.
    Form form{"frmTest"};
};

TEST_F(FormsTest, SettingACheckBoxFromCodeRunsItsHandlerOnlyWhenTheValueChanges) {
    Control& box = form.addCheckBox("chkA");
    int clicks = 0;
    box.onClick = [&] { ++clicks; };
    // The box starts at 0, so this is a change and runs the handler. The repeat on the next line
    // is no change and does not, and setValue(0) runs it again, giving the count of 2.
    box.setValue(1);
    box.setValue(1);
    box.setValue(0);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(box.value(), 0);
}

TEST_F(FormsTest, InTheTestsAnUnknownNameFailsLoudly) {
    form.addLabel("lblThere");
    EXPECT_NO_THROW(form.ctl("lblThere"));
    // The default policy makes ctl throw for an unknown name, while find reports the same name as
    // a null pointer.
    EXPECT_THROW(form.ctl("lblDoesNotExist"), MissingControlError);
    EXPECT_EQ(form.find("lblDoesNotExist"), nullptr);
}

TEST_F(FormsTest, SelectingAnOptionClearsItsSiblingsAndRunsOnlyItsOwnHandler) {
    Control& one = form.addOption("opt1");
    Control& two = form.addOption("opt2");
    std::vector<std::string> clicked;
    one.onClick = [&] { clicked.push_back("1"); };
    two.onClick = [&] { clicked.push_back("2"); };
    // opt1 records "1". Selecting opt2 records "2" and clears opt1 without running opt1's handler,
    // and the repeated setValue(1) on opt2 changes nothing, so it records nothing.
    one.setValue(1);
    two.setValue(1);
    two.setValue(1);
    EXPECT_EQ(clicked, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(one.value(), 0);
    EXPECT_EQ(two.value(), 1);
}

TEST_F(FormsTest, AClickOnAnOptionRunsItsHandlerOnceWhenItSelectsItAndNotAgainAfter) {
    form.resize(200, 100);
    Control& one = form.addOption("opt1");
    Control& two = form.addOption("opt2");
    // The two options are kept apart so that the click point (8, 15) lands inside opt2's own box
    // and nowhere on opt1.
    one.widget()->setGeometry(0, 0, 100, 30);
    two.widget()->setGeometry(0, 40, 100, 30);
    one.setValue(1);
    int clicks = 0;
    two.onClick = [&] { ++clicks; };
    QTest::mouseClick(two.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 15));
    EXPECT_EQ(two.value(), 1);
    EXPECT_EQ(clicks, 1);
    // The second click falls on an option that is already selected, so its value does not change
    // and the count stays at 1.
    QTest::mouseClick(two.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 15));
    EXPECT_EQ(clicks, 1);
}

TEST_F(FormsTest, AFixedListTakesOnlyItsOwnEntriesAnEditableListAnyText) {
    Control& fixed = form.addCombo("cboFixed", false);
    Control& edit = form.addCombo("cboEdit", true);
    int fixedClicks = 0, editChanges = 0;
    fixed.onClick = [&] { ++fixedClicks; };
    edit.onChange = [&] { ++editChanges; };
    for (const char* e : {"Foil", "Epee", "Saber"}) {
        fixed.addItem(QString::fromLatin1(e));
        edit.addItem(QString::fromLatin1(e));
    }
    // Entries alone select nothing: the index stays at -1 and the text stays empty.
    EXPECT_EQ(fixed.listIndex(), -1);
    EXPECT_EQ(edit.text(), QString());
    // "Sabre" is not one of the entries ("Saber" is), so the fixed list refuses it: its text stays
    // empty and no click is raised.
    fixed.setText(QStringLiteral("Sabre"));
    EXPECT_EQ(fixedClicks, 0);
    EXPECT_EQ(fixed.text(), QString());
    // "Epee" matches the entry at index 1, so the list selects it and raises one click.
    fixed.setText(QStringLiteral("Epee"));
    EXPECT_EQ(fixedClicks, 1);
    EXPECT_EQ(fixed.listIndex(), 1);
    // An editable list takes any text and raises its change handler once.
    edit.setText(QStringLiteral("14 ms"));
    EXPECT_EQ(edit.text(), QStringLiteral("14 ms"));
    EXPECT_EQ(editChanges, 1);
    // Adding entries keeps what the list shows.
    edit.addItem(QStringLiteral("more"));
    EXPECT_EQ(edit.text(), QStringLiteral("14 ms"));
}

// A drop-down list in a window shown twice its designed size draws its arrow twice as large; one of
// the same size in a window shown as designed keeps the arrow it had, whichever is drawn first.
TEST_F(FormsTest, ADropDownListsArrowGrowsWithItsWindowAndOnlyWithIt) {
    for (const bool editable : {false, true}) {
        SCOPED_TRACE(editable ? "editable" : "fixed");
        Form large{"frmLarge"};
        // The plain list goes on the fixture's form, which is never scaled. Its name depends on
        // the pass so that the second pass does not reuse a name already on that form.
        auto* plain = qobject_cast<QComboBox*>(form.addCombo(editable ? "cboPlainEdit" : "cboPlain", editable).widget());
        auto* grown = qobject_cast<QComboBox*>(large.addCombo("cboGrown", editable).widget());
        ASSERT_TRUE(plain && grown);
        // Both lists get the same size, so any difference in their arrows comes from the window
        // scale alone.
        for (QComboBox* c : {plain, grown}) c->resize(300, 42);
        const QRect designed = test::paintedArrow(*plain);
        ASSERT_GT(designed.width(), 0);
        large.setScale(2);
        const QRect twice = test::paintedArrow(*grown);
        // A pixel lost to rounding at each edge.
        EXPECT_GE(twice.width(), 2 * designed.width() - 2);
        EXPECT_GE(twice.height(), 2 * designed.height() - 2);
        EXPECT_GE(test::arrowButton(*grown).width(), 2 * test::arrowButton(*plain).width() - 2);
        // Scaling the other window leaves this list's arrow exactly as first measured.
        EXPECT_EQ(test::paintedArrow(*plain), designed);
        large.setScale(1);
        // Returning the window to scale 1 brings the grown arrow back to the designed rectangle.
        EXPECT_EQ(test::paintedArrow(*grown), designed);
    }
}

// A caption wider than its button is broken at its spaces onto lines of their own, each centred,
// the lines together centred in the button: it shows as the same caption with its line breaks
// written out. One that fits stays on one line.
TEST_F(FormsTest, ACaptionWiderThanItsButtonBreaksAtItsSpacesOntoCentredLines) {
    const FontSpec courier{"Courier New", 14.25, false, true};
    const FontSpec arial{"Arial", 12, true, false};
    struct Case {
        const char* caption;
        const char* shown;
        QSize size;
        FontSpec font;
    };
    // The second and third cases share a caption. At 245 pixels it needs two lines, and at 105
    // pixels it needs three, one per word. The last case fits and keeps its single line.
    const Case cases[] = {
        {"Priority Left", "Priority\nLeft", {105, 49}, courier},
        {"Randomly Choose Priority", "Randomly Choose\nPriority", {245, 53}, courier},
        {"Randomly Choose Priority", "Randomly\nChoose\nPriority", {105, 70}, courier},
        {"Go Back", "Go Back", {200, 40}, arial},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption + std::string(" in ") + std::to_string(c.size.width()) + "x" + std::to_string(c.size.height()));
        // Two buttons per case share the index n, which is only incremented on the second name, so
        // every case gets new names.
        Control& wrapped = form.addButton("cmdWrapped" + std::to_string(n));
        Control& broken = form.addButton("cmdBroken" + std::to_string(n++));
        for (Control* b : {&wrapped, &broken}) {
            b->move(0, 0, c.size.width(), c.size.height());
            b->setFont(c.font);
        }
        wrapped.setCaption(QString::fromLatin1(c.caption));
        broken.setCaption(QString::fromLatin1(c.shown));
        // The wrapped caption must match, pixel for pixel, the same button drawn with the line
        // breaks written into the caption.
        EXPECT_TRUE(wrapped.widget()->grab().toImage() == broken.widget()->grab().toImage())
            << "not drawn as \"" << QString::fromLatin1(c.shown).replace(QLatin1Char('\n'), QLatin1Char('|')).toStdString() << "\"";
        // Centred both ways, to a pixel or two of the italic's slant.
        const QRect inked = test::inkedBox(test::captionInk(wrapped));
        ASSERT_FALSE(inked.isEmpty());
        const QRect inside = wrapped.widget()->rect();
        // The left margin and the right margin may differ by at most 3 pixels. For example, ink
        // from column 10 to column 94 in a 105-wide button (last column 104) leaves 10 pixels on
        // each side.
        EXPECT_LE(std::abs(inked.left() - (inside.right() - inked.right())), 3) << inked.left() << " to " << inked.right();
        EXPECT_LE(std::abs(inked.top() - (inside.bottom() - inked.bottom())), 3) << inked.top() << " to " << inked.bottom();
        const int lines = int(QString::fromLatin1(c.shown).count(QLatin1Char('\n'))) + 1;
        // The ink must be taller than (lines - 1) line spacings. For 3 lines that is more than 2
        // spacings, which shows the lines are stacked and not overprinted.
        EXPECT_GT(inked.height(), (lines - 1) * wrapped.widget()->fontMetrics().lineSpacing());
    }
}

TEST_F(FormsTest, InTheProgramsAnUnknownNameGivesAControlThatIgnoresWrites) {
    struct ProgramPolicy {
        // The constructor switches to logging and the destructor restores throwing, so the later
        // tests, which expect a throw, are unaffected however this test ends.
        ProgramPolicy() { setMissingControlPolicy(MissingControl::LogOnce); }
        ~ProgramPolicy() { setMissingControlPolicy(MissingControl::Throw); }
    } policy;
    Control& none = form.ctl("lblDoesNotExist");
    EXPECT_EQ(&form.ctl("lblDoesNotExist"), &none);  // logged once, the same inert control again
    none.setCaption(QStringLiteral("x"));
    none.setVisible(true);
    // Writes to the returned control are dropped, so reads give back empty and hidden values.
    EXPECT_EQ(none.caption(), QString());
    EXPECT_FALSE(none.visible());
    // Handing out the inert control does not add the name to the form.
    EXPECT_FALSE(form.has("lblDoesNotExist"));
}

TEST_F(FormsTest, TheFormSwallowsKeysSoAFocusedButtonIsNeverPressedByTheKeyboard) {
    Control& button = form.addButton("cmdA");
    int clicks = 0, keys = 0;
    button.onClick = [&] { ++clicks; };
    // The form is shown so that the focus and the key events can reach the button.
    form.show();
    button.setFocus();
    // Space and Return would press a focused push button, but here they leave the click count at
    // 0.
    QTest::keyClick(button.widget(), Qt::Key_Space);
    QTest::keyClick(button.widget(), Qt::Key_Return);
    EXPECT_EQ(clicks, 0);
    // A form that wants its keys sees them first, and they still press nothing.
    form.onKey = [&](QKeyEvent&) { ++keys; };
    QTest::keyClick(button.widget(), Qt::Key_Space);
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(clicks, 0);
    // The pointer still presses the button, so only keyboard presses are blocked.
    QTest::mouseClick(button.widget(), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

// The weapon timings and the sound dialog's volume are typed into editable lists.
TEST_F(FormsTest, KeysTypedIntoATextBoxOrAnEditableListReachIt) {
    Control& list = form.addCombo("cboA", true);
    Control& box = form.addTextBox("txtA");
    Control& fixed = form.addCombo("cboFixed", false);
    for (const char* item : {"10", "20", "30"}) {
        list.addItem(QString::fromLatin1(item));
        fixed.addItem(QString::fromLatin1(item));
    }
    list.setText(QStringLiteral("20"));
    fixed.setText(QStringLiteral("20"));
    // An empty key handler still makes the form take keys, which shows that text controls get
    // their keys even then.
    form.onKey = [](QKeyEvent&) {};
    form.show();

    list.setFocus();
    // Ctrl+A selects the "20" already shown, so typing "14" replaces it instead of adding to it.
    QTest::keyClick(list.widget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(list.widget(), QStringLiteral("14"));
    EXPECT_EQ(list.text(), QStringLiteral("14"));
    box.setFocus();
    QTest::keyClicks(box.widget(), QStringLiteral("ab"));
    // Backspace removes the "b" just typed, leaving "a".
    QTest::keyClick(box.widget(), Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QStringLiteral("a"));
    // A list of fixed entries is chosen from with the pointer: a key moves it nowhere.
    fixed.setFocus();
    QTest::keyClick(fixed.widget(), Qt::Key_Down);
    EXPECT_EQ(fixed.text(), QStringLiteral("20"));
}

TEST_F(FormsTest, ACloseRequestLeavesTheWindowOpenAndAsksItsHandler) {
    int requests = 0;
    form.onCloseRequest = [&] { ++requests; };
    form.show();
    // The close request goes to the handler, and the window stays shown.
    form.close();
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(form.isVisible());
}

TEST(Files, NamesFromSettingsAreFoundWithoutRegardToCaseAndNeverOutsideTheirFolder) {
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("Blip.wav")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The match ignores case, and the result is the path with the name as it is written on disk.
    EXPECT_EQ(files::findInFolder(dir.path(), QStringLiteral("blip.WAV")), dir.filePath(QStringLiteral("Blip.wav")));
    // Names that lead out of the folder, and names that are not there, all come back as an empty
    // string.
    EXPECT_TRUE(files::findInFolder(dir.path(), QStringLiteral("../Blip.wav")).isEmpty());
    EXPECT_TRUE(files::findInFolder(dir.path(), QStringLiteral("..")).isEmpty());
    EXPECT_TRUE(files::findInFolder(dir.path(), QStringLiteral("missing.wav")).isEmpty());
}

}  // namespace
}  // namespace qor::ui
