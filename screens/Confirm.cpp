/*
 * Builds and runs the confirm dialog. The constructor lays out a message label and two buttons in
 * twips, then wires clicks, keys and activation to the handlers. Activation places the dialog over
 * the scoreboard, marks it open through the host and writes the action's first line. doIt carries
 * out the action stored for the host's confirm type; goBack and the other keys undo the open
 * state. All program state lives in the host: the dialog only reads the confirm type and asks the
 * host to quit, save or return focus.
 */
#include "screens/Confirm.h"

#include "engine/Constants.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace qor {

namespace {

constexpr int kDarkBlue = 0x800000, kLightCyan = 0xFFFF80;

}  // namespace

// A name that contains any slash is taken as a path and returned unchanged. Otherwise it is joined
// to the folder, adding a slash only when the folder lacks one. Example: folder "/opt/q" and
// "prog" give "/opt/q/prog"; an empty folder leaves "prog" as it is.
std::string programPath(const std::string& programFolder, const std::string& program) {
    if (program.find('/') != std::string::npos) return program;
    std::string folder = programFolder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + program;
}

QString ConfirmDialog::firstLine(int type) const {
    // A type outside the profile's action list gives an empty string, which activate takes to mean
    // the label keeps its idle text.
    if (type < 0 || type >= int(profile_.actions.size())) return {};
    return QString::fromLatin1(profile_.actions[size_t(type)].text);
}

ConfirmDialog::ConfirmDialog(ConfirmHost& host, platform::Launcher& launcher, std::string programFolder, int tpp,
                             ConfirmProfile profile)
    : Dialog("frmConfirm"),
      host_(host),
      launcher_(launcher),
      programFolder_(std::move(programFolder)),
      profile_(std::move(profile)) {
    ui::Form& f = form();
    dialogs::makeDialogWindow(f, QStringLiteral("Confirm"), 6000, 3600, tpp);
    f.setBackColor(kDarkBlue);
    f.setFont(QFont(QStringLiteral("Arial"), 36, QFont::Bold));
    using dialogs::put;
    // Positions are in twips and put converts them with the twips-per-pixel value. The label spans
    // the top and the two buttons sit side by side below it.
    ui::Control& label = put(f.addLabel("Label1"), profile_.idleText, {240, 240, 5520, 1800}, tpp);
    label.setForeColor(kLightCyan);
    label.setBackColor(kDarkBlue);
    label.setFont({.family = "Arial", .points = 18, .bold = true});
    label.setAlignment(Qt::AlignCenter);
    if (auto* l = qobject_cast<QLabel*>(label.widget())) l->setWordWrap(true);
    ui::Control& quit = put(f.addButton("cmdQuit"), profile_.doItCaption, {240, 2280, 2520, 1000}, tpp);
    quit.setBackColor(0xFF);
    quit.setFont({.family = "Arial", .points = 36, .bold = true});
    ui::Control& back = put(f.addButton("cmdContinue"), "Go: Back", {3240, 2280, 2520, 1000}, tpp);
    back.setFont({.family = "Arial", .points = 24, .bold = true});
    // With Go: Back as the default button, Enter backs out rather than performing the action.
    if (auto* b = qobject_cast<QPushButton*>(back.widget())) b->setDefault(true);
    quit.onClick = [this] { doIt(); };
    back.onClick = [this] { goBack(); };
    // The window sees every key first; key-down and key-up are otherwise discarded.
    f.onKey = [this](QKeyEvent& e) { keyPress(dialogs::keyChar(e)); };
    f.onActivate = [this] { activate(); };
}

void ConfirmDialog::activate() {
    ui::Form& f = form();
    const QPoint at = dialogs::fitOverBoard(f, host_.placement());
    host_.setConfirmOpen(true);
    host_.deactivateScoreboard();
    dialogs::showOnTop(f, at, ctl("cmdContinue"));
    host_.pointerOnDefault(ctl("cmdContinue"));
    f.repaint();
    const QString first = firstLine(host_.confirmType());
    if (!first.isEmpty())
        ctl("Label1").setCaption(first + QChar(10) + QChar(13) + QStringLiteral("Press 'Reset/Next' or the X key to confirm."));
}

void ConfirmDialog::doIt() {
    const int type = host_.confirmType();
    // An out-of-range type does nothing and leaves the dialog open.
    if (type < 0 || type >= int(profile_.actions.size())) return;
    const ConfirmAction& action = profile_.actions[size_t(type)];
    switch (action.does) {
    case ConfirmDoes::Quit: host_.quitProgram(); break;
    case ConfirmDoes::PowerOff:
        // The bout is kept before the machine goes down; the dialog stays until then.
        host_.saveStatusFile();
        if (!launcher_.powerOff()) report(QStringLiteral("The PC could not be turned off."));
        break;
    case ConfirmDoes::StartProgram: startProgram(action); break;
    case ConfirmDoes::Nothing: break;
    }
}

void ConfirmDialog::startProgram(const ConfirmAction& action) {
    // The first of the programs that is there; none there: nothing happens, the dialog stays.
    for (const std::string& program : action.programs) {
        const std::string path = programPath(programFolder_, program);
        if (!launcher_.fileExists(path)) continue;
        // Only the first program that exists is tried. A failed start still quits when failures
        // are not reported; when they are, the failure text replaces the label and the dialog
        // stays open.
        if (launcher_.start(path, {}) || !profile_.reportFailures)
            host_.quitProgram();
        else
            report(QStringLiteral("%1 could not be started.").arg(QString::fromStdString(path)));
        return;
    }
}

void ConfirmDialog::report(const QString& failure) {
    // With reporting off, failures are silent and the label keeps its text.
    if (!profile_.reportFailures) return;
    ctl("Label1").setCaption(failure);
}

void ConfirmDialog::goBack() {
    host_.setConfirmOpen(false);
    host_.flushKeyStates();
    host_.startFocusReturn();
    hide();
    host_.parkFocus();
}

void ConfirmDialog::keyPress(int character) {
    // Upper-casing makes the three confirm keys case-insensitive. A character of 0 matches none of
    // them and so backs out.
    const QChar c = QChar(character).toUpper();
    if (c == QLatin1Char('X') || c == QLatin1Char('N') || c == QLatin1Char('G')) {
        doIt();
    } else if (profile_.keyBackAtOnce) {
        host_.setConfirmOpen(false);
        host_.flushKeyStates();
        host_.updateInputEnabled();
        hide();
        host_.parkFocus();
    } else {
        goBack();
    }
}

}  // namespace qor
