/*
 * Builds and runs the about box. The constructor lays out its controls in twips and wires their
 * handlers. activate refreshes the title, screen size and counters each time the form is
 * activated, and the Shift key at that moment decides between the about text and the diagnostics
 * text, with the statistics labels shown only for the diagnostics. Counters come from the shared
 * BoxState, and clicking a counter label zeroes it. resetAllDefaults asks the host for the
 * password and always closes through done.
 */
#include "screens/About.h"

#include "platform/Settings.h"

#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace qor {

namespace {

// A multi-line, read-only text box with a vertical scroll bar.
class MemoControl : public ui::Control {
public:
    // The edit is parented to the form, which owns it; the control only keeps the pointer.
    MemoControl(std::string name, QWidget* parent) : Control(std::move(name), ui::Kind::TextBox), edit_(new QPlainTextEdit(parent)) {
        edit_->setReadOnly(true);
        edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        edit_->setFocusPolicy(Qt::NoFocus);
    }
    QWidget* widget() override { return edit_; }
    QString caption() const override { return edit_->toPlainText(); }
    // Skipping an unchanged caption leaves the text and its scroll position as they are.
    void setCaption(const QString& t) override {
        if (t != edit_->toPlainText()) edit_->setPlainText(t);
    }
    // Its scroll bar grows with the box.
    void formScaled(double scale) override { ui::setStyleScale(*edit_, std::max(1.0, scale)); }

private:
    QPlainTextEdit* edit_;
};

// These labels are visible only while Shift was held at activation. lblHidBufs may never be
// created, which is why activate looks them up with find.
constexpr const char* kStatisticsLabels[] = {"lblNumLostFrames", "lblHidBufs", "lblNAKs", "lblSpeed", "lblAve600"};
constexpr const char* kInputBuffers = "lblHidBufs";

// The average poll period in milliseconds: whole ones as they are, hundredths with two decimals.
QString pollTime(int32_t average, int32_t unitsPerMs) {
    // A unit of one per millisecond prints whole numbers (17 gives "17"). Otherwise the value is
    // taken as hundredths, so 1734 gives "17.34".
    if (unitsPerMs <= 1) return QString::number(average);
    return QString::number(average / 100.0, 'f', 2);
}

}  // namespace

QString readResetPassword(const QString& dataPath) {
    settings::Reader in = settings::Reader::fromFile(QDir(dataPath).filePath(QLatin1String(kResetPasswordFile)));
    QString password;
    if (in.ok()) in.readText(password);
    // A missing or unreadable file, or one holding empty text, gives the default.
    return password.isEmpty() ? QString::fromLatin1(kDefaultResetPassword) : password;
}

QString askPasswordBox(const QString& title, const QString& prompt) {
    bool ok = false;
    QString shown = prompt;
    // The prompt's \r separators become newlines for the input dialog.
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QString answer = QInputDialog::getText(nullptr, title, shown, QLineEdit::Password, QString(), &ok);
    return ok ? answer : QString();
}

AboutBox::AboutBox(AboutHost& host, BoxState& box, int tpp, AboutProfile profile)
    : Dialog("frmAbout"), host_(host), box_(box), profile_(std::move(profile)) {
    ui::Form& f = form();
    // The window is 6600 by 5400 twips; at 15 twips per pixel that is 440 by 360 pixels.
    dialogs::makeDialogWindow(f, QStringLiteral("About QOR..."), 6600, 5400, tpp);
    f.setWindowFlag(Qt::Tool, true);  // not in the task bar
    using dialogs::put;
    ui::Control& title = put(f.addLabel("lblAboutText"), nullptr, {120, 120, 6360, 700}, tpp);
    title.setFont({.family = "Arial", .points = 12});
    title.setAlignment(Qt::AlignCenter);
    if (auto* l = qobject_cast<QLabel*>(title.widget())) l->setWordWrap(true);
    showTitle();

    ui::Control& text = f.add(std::make_unique<MemoControl>("Text1", &f));
    put(text, nullptr, {120, 900, 6360, 1900}, tpp).setFont({.family = "Times New Roman", .points = 9.75});

    put(f.addLabel("lblNumLostFrames"), "", {120, 2900, 1500, 300}, tpp).setAlignment(Qt::AlignCenter);
    put(f.addLabel("lblNAKs"), "", {1740, 2900, 1500, 300}, tpp);
    // The input-buffers label exists only for profiles that ask for it; activate checks the same
    // flag before it touches the label.
    if (profile_.inputBuffers) put(f.addLabel(kInputBuffers), "", {3360, 2900, 1500, 300}, tpp);
    put(f.addLabel("lblSpeed"), "Last 600 Cycles average ms:", {120, 3300, 3600, 300}, tpp);
    put(f.addLabel("lblAve600"), "", {3840, 3300, 1500, 300}, tpp).setBackColor(ui::kButtonFace);
    put(f.addLabel("Label1"), "Available screen width and height:", {120, 3700, 3600, 300}, tpp);
    put(f.addLabel("lblRezWidth"), "", {3840, 3700, 1000, 300}, tpp);
    put(f.addLabel("lblRezHeight"), "", {4920, 3700, 1000, 300}, tpp);
    ui::Control& doneButton = put(f.addButton("cmdDone"), "Done", {4320, 4380, 2160, 600}, tpp);
    ui::Control& reset = put(f.addButton("Command1"), "Reset All Defaults", {120, 4380, 2400, 600}, tpp);
    reset.setFont({.family = "Arial", .points = 9.75});
    if (auto* b = qobject_cast<QPushButton*>(doneButton.widget())) b->setDefault(true);

    doneButton.onClick = [this] { done(); };
    reset.onClick = [this] { resetAllDefaults(); };
    f.ctl("lblNumLostFrames").onClick = [this] { clickLostFrames(); };
    f.ctl("lblNAKs").onClick = [this] { clickNAKs(); };
    f.onActivate = [this] { activate(); };
    // Every key of the window is discarded (the form's default).

    aboutText_ = profile_.description;
}

void AboutBox::showTitle() {
    // The release label is set by the machine's initialisation, after the box was loaded.
    const QString release = host_.releaseLabel();
    // A space separates the title and the release label; with no release label the title stands
    // alone.
    ctl("lblAboutText").setCaption(profile_.title +
                                   (release.isEmpty() ? QString() : QStringLiteral(" ") + release));
}

void AboutBox::ShowAboutStats() {
    // Outside these conditions the button does nothing at all.
    if (!host_.clockHalted() || host_.replayActive()) return;
    host_.deactivateScoreboard();
    show();
    // A counter is shown only when positive. done sets LostReportEvents to -1, so the lost count
    // stays hidden until the count is raised again.
    if (box_.LostReportEvents > 0) ctl("lblNumLostFrames").setCaption(QString::number(box_.LostReports));
    if (box_.FailedPolls > 0) ctl("lblNAKs").setCaption(QString::number(box_.FailedPolls));
}

QString AboutBox::diagnosticsText() {
    const LoadFacts f = host_.loadFacts();
    QString t;
    // The diagnostics are one comma-separated line, with a part only for each thing that was
    // loaded.
    if (f.soundsFileFound) t += QStringLiteral("sound file loaded, ") + QStringLiteral("sound path: ") + f.soundsPath + QStringLiteral(", ");
    if (f.defaultsFound) t += QStringLiteral("config file loaded, ") + QStringLiteral("data path: ") + f.dataPath + QStringLiteral(", ");
    if (f.srCodesLoaded) t += QStringLiteral("scoring remote codes loaded, ");
    if (f.rrCodesLoaded) t += QStringLiteral("replay remote codes loaded, ");
    // The OS major version is always added, even when it is 0.
    t += QStringLiteral("Windows Ver = ") + QString::number(f.osMajorVersion) + QStringLiteral(", ");
    return t;
}

void AboutBox::activate() {
    ui::Form& f = form();
    const QPoint at = dialogs::fitOverBoard(f, host_.placement());
    int left = 0, top = 0, width = 0, height = 0;
    host_.workAreaTwips(left, top, width, height);
    showTitle();
    const QString diagnostics = diagnosticsText();
    if (profile_.inputBuffers) ctl(kInputBuffers).setCaption(QString::number(box_.HidBuffersGranted));
    // A host that reports 0 or less falls back to 15 twips per pixel: a work area 28800 twips wide
    // then reads 1920.
    const int tx = host_.twipsPerPixelX() > 0 ? host_.twipsPerPixelX() : 15;
    const int ty = host_.twipsPerPixelY() > 0 ? host_.twipsPerPixelY() : 15;
    ctl("lblRezWidth").setCaption(QString::number(width / tx));
    ctl("lblRezHeight").setCaption(QString::number(height / ty));
    host_.setAboutOpen(true);
    host_.deactivateScoreboard();
    dialogs::showOnTop(f, at, ctl("cmdDone"));
    host_.pointerOnDefault(ctl("cmdDone"));
    // Shift is read once per activation, and the choice of text and labels holds until the next
    // activation.
    const bool shift = host_.shiftDown();
    for (const char* name : kStatisticsLabels)
        if (ui::Control* label = f.find(name)) label->setVisible(shift);
    ctl("Text1").setCaption(shift ? diagnostics : aboutText_);
    ctl("lblAve600").setCaption(pollTime(box_.AveragePollTime, box_.PollTimeUnitsPerMs));
}

void AboutBox::showAveragePollTime(int32_t average, int backColour) {
    ctl("lblAve600").setCaption(pollTime(average, box_.PollTimeUnitsPerMs));
    ctl("lblAve600").setBackColor(backColour);
}

void AboutBox::done() {
    // -1 marks the lost-frame count as acknowledged, which keeps ShowAboutStats from showing it.
    box_.LostReportEvents = -1;
    host_.setAboutButtonColour(0);
    hide();
    host_.setAboutOpen(false);
    host_.startFocusReturn();
    host_.flushKeyStates();
    host_.parkFocus();
}

void AboutBox::resetAllDefaults() {
    // The box is hidden before the password prompt and is not shown again afterwards; done only
    // finishes the close.
    hide();
    const QString cr = QStringLiteral("\r");
    const QString answer = host_.askPassword(QStringLiteral("Reset ALL defaults to factory settings."),
                                             cr + QStringLiteral("Enter Password and ALL saved settings") + cr +
                                                 QStringLiteral("and defaults will be deleted!") + cr + cr +
                                                 QStringLiteral("Password:"));
    const QString password = host_.resetPassword();
    // A cancelled box answers nothing, which never matches, even an empty password setting.
    if (!answer.isEmpty() && answer.toUpper() == password.toUpper()) host_.restoreFactoryDefaults();
    // It closes whether the reset happened or not.
    done();
}

void AboutBox::clickLostFrames() {
    // Only the event count is zeroed; LostReports keeps its value and is shown again once the
    // events count up.
    box_.LostReportEvents = 0;
    ctl("lblNumLostFrames").setCaption(QString());
}

void AboutBox::clickNAKs() {
    // Here the counter itself is zeroed, so the next count starts from nothing.
    box_.FailedPolls = 0;
    ctl("lblNAKs").setCaption(QString());
}

}  // namespace qor
