#include "screens/Confirm.h"

#include "engine/Constants.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace qor {

namespace {

constexpr int kDarkBlue = 0x800000, kLightCyan = 0xFFFF80;

}  // namespace

ProgramFiles ProgramFiles::forFolder(const std::string& programFolder) {
    std::string folder = programFolder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return {folder + "Tarko2", {"/opt/Qortel/qortel2", "/usr/local/Qortel/qortel2"}};
}

QString ConfirmDialog::firstLine(int type) {
    switch (type) {
    case 0: return QStringLiteral("Quit to Windows");
    case 1: return QStringLiteral("Turn Off PC!");
    case 2: return QStringLiteral("Switch to Tarko!");
    case 3: return QStringLiteral("Switch to Qortel QOR");
    default: return {};
    }
}

ConfirmDialog::ConfirmDialog(ConfirmHost& host, platform::Launcher& launcher, ProgramFiles files, int tpp)
    : Dialog("frmConfirm"), host_(host), launcher_(launcher), files_(std::move(files)) {
    ui::Form& f = form();
    dialogs::makeDialogWindow(f, QStringLiteral("Confirm"), 6000, 3600, tpp);
    f.setBackColor(kDarkBlue);
    f.setFont(QFont(QStringLiteral("Arial"), 36, QFont::Bold));
    using dialogs::put;
    ui::Control& label = put(f.addLabel("Label1"), "Press 'Reset/Next' or the X key to exit QOR", {240, 240, 5520, 1800}, tpp);
    label.setForeColor(kLightCyan);
    label.setBackColor(kDarkBlue);
    label.setFont({.family = "Arial", .points = 18, .bold = true});
    label.setAlignment(Qt::AlignCenter);
    if (auto* l = qobject_cast<QLabel*>(label.widget())) l->setWordWrap(true);
    ui::Control& quit = put(f.addButton("cmdQuit"), "Do It", {240, 2280, 2520, 1000}, tpp);
    quit.setBackColor(0xFF);
    quit.setFont({.family = "Arial", .points = 36, .bold = true});
    ui::Control& back = put(f.addButton("cmdContinue"), "Go: Back", {3240, 2280, 2520, 1000}, tpp);
    back.setFont({.family = "Arial", .points = 24, .bold = true});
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
    f.repaint();
    const QString first = firstLine(host_.confirmType());
    if (!first.isEmpty())
        ctl("Label1").setCaption(first + QChar(10) + QChar(13) + QStringLiteral("Press 'Reset/Next' or the X key to confirm."));
}

void ConfirmDialog::doIt() {
    switch (host_.confirmType()) {
    case 0: host_.quitProgram(); break;
    case 1:
        // The bout is kept before the machine goes down; the dialog stays until then.
        host_.saveStatusFile();
        launcher_.powerOff();
        break;
    case 2:
        if (launcher_.fileExists(files_.tarko2)) {
            launcher_.start(files_.tarko2, {});
            host_.quitProgram();
        }
        break;
    case 3:
        for (const std::string& path : files_.qortel2) {
            if (!launcher_.fileExists(path)) continue;
            launcher_.start(path, {});
            host_.quitProgram();
            break;
        }
        break;
    default: break;
    }
}

void ConfirmDialog::goBack() {
    host_.setConfirmOpen(false);
    host_.flushKeyStates();
    host_.startFocusReturn();
    hide();
    host_.parkFocus();
}

void ConfirmDialog::keyPress(int character) {
    const QChar c = QChar(character).toUpper();
    if (c == QLatin1Char('X') || c == QLatin1Char('N') || c == QLatin1Char('G'))
        doIt();
    else
        goBack();
}

}  // namespace qor
