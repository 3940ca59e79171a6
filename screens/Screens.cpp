/*
 * Owns the program's windows and serves as the host they call back through. It builds the layout
 * chooser, the scoreboard, the about box, the diagnostics view, the help pages, the confirm dialog
 * and the quit icon, most of them on first use, and answers their requests by reading and writing
 * the shared state in ScreenParts or forwarding to the program's roles. Windows.ScoreboardForm,
 * set by showLayout, is what focus parking, dialog placement, the board scale and the about
 * button's colour depend on; before it is set they fall back or do nothing. Without a chooser,
 * work-area queries return zeros. The destructor's order keeps each window from outliving the data
 * it points into.
 */
#include "screens/Screens.h"

#include "engine/Controls.h"

namespace qor {

Screens::Screens(const ScreenParts& parts) : m_(parts) {}

Screens::~Screens() {
    // The windows that point into the chooser's layout data go before it.
    confirm_.reset();
    help_.reset();
    diagnostics_.reset();
    about_.reset();
    scoreboard_.reset();
    chooser_.reset();
}

// ---- the layout choice ---------------------------------------------------------------------

void Screens::chooseLayout() {
    // The chooser calls back through this object's ChooserHost role and reuses the stored-choice
    // path; timers are passed only when the platform has them.
    chooser_ = std::make_unique<ChooseRez>(static_cast<ChooserHost&>(*this), *display_, *m_.plat.keyboard, *m_.plat.pump, m_.Screen, m_.Pictures,
                                           storedChoicePath_);
    if (m_.plat.timers) chooser_->useTimers(*m_.plat.timers);
    chooser_->setCatalog(catalog_);
    // The manual-choice dialog is loaded before the chooser itself loads.
    chooser_->loadManualDialog();
    chooser_->load();
}

void Screens::loadSoundDialog() {
    // One call loads both settings dialogs hidden, the sound and repeater dialog first.
    m_.roles.settingsDialogs->loadSettingsDialogs();
}

void Screens::loadTimingDialog() {
    // Loaded with the sound and repeater dialog; a second load leaves both as they are.
    m_.roles.settingsDialogs->loadSettingsDialogs();
}

void Screens::loadPriorityDialog() { m_.roles.boutDialogs->loadPriorityDialog(); }

void Screens::loadAboutBox() {
    // The about box is built once; its twips per pixel come from the display's horizontal dots per
    // inch.
    if (!about_) about_ = std::make_unique<AboutBox>(static_cast<AboutHost&>(*this), m_.box.counters(), choice::twipsPerPixel(display_->dotsPerInchX()),
                                            profile_.about);
}

void Screens::showLayout(const layouts::LayoutDef& shown, const layouts::LayoutDef& replayBar) {
    // The replay bar layout is kept by address for replayBarLayout, so it must outlive this
    // object's use of it.
    replayBar_ = &replayBar;
    // A new scoreboard replaces and destroys any earlier one.
    scoreboard_ = std::make_unique<Scoreboard>(shown, m_, boardRules_);
    // The board is published before load so that focus parking and placement can find it.
    m_.Windows.ScoreboardForm = &scoreboard_->form();
    ui::Form& board = scoreboard_->form();
    board.ctl(ctl::imgSpeaker).setPicture(m_.Pictures.PicSpeaker);
    for (const char* flick : {ctl::imgFlickLeftValid, ctl::imgFlickLeftOT, ctl::imgFlickRightOT, ctl::imgFlickRightValid})
        board.ctl(flick).setPicture(m_.Pictures.PicNoFlick);
    // The optional hook sees the finished board before it is centred and shown.
    if (boardBuilt) boardBuilt(board);
    scoreboard_->load();
    scoreboard_->show();
}

const layouts::LayoutDef* Screens::replayBarLayout() { return replayBar_; }

void Screens::placeDialog(ui::Form& dialog, std::string_view focusControl) {
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    const QPoint at = dialogs::fitOverBoard(dialog, placement());
    // With a focus control, showOnTop handles position and focus. Otherwise the dialog is moved
    // only when it is elsewhere, then shown, raised and activated.
    if (!focusControl.empty()) return dialogs::showOnTop(dialog, at, dialog.ctl(focusControl));
    if (dialog.pos() != at) dialog.move(at);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

void Screens::ParkFocus() {
    if (m_.Windows.ScoreboardForm) m_.Windows.ScoreboardForm->ctl(ctl::cmdNothing).setFocus();
}

void Screens::GetWorkAreaTwips(int& left, int& top, int& width, int& height) {
    if (chooser_) return chooser_->GetWorkAreaTwips(left, top, width, height);
    left = top = width = height = 0;
}

QRect Screens::screenRect() { return QRect(QPoint(0, 0), display_->screenSize()); }

// The scale is 1 until a scoreboard exists.
double Screens::boardScale() { return m_.Windows.ScoreboardForm ? m_.Windows.ScoreboardForm->scale() : 1.0; }

void Screens::screenSize(int& width, int& height) {
    const QSize size = display_->screenSize();
    width = size.width();
    height = size.height();
}

// ---- the splash ----------------------------------------------------------------------------

void Screens::startSplash() {
    if (chooser_) chooser_->startSplash();
}

bool Screens::splashRunning() { return chooser_ && chooser_->splashRunning(); }

void Screens::endSplash() {
    if (chooser_) chooser_->endSplash();
}

// ---- the about box and the diagnostics view ------------------------------------------------

void Screens::ShowAboutStats() {
    if (about_) about_->ShowAboutStats();
}

void Screens::showAveragePollTime(int32_t average, int backColour) {
    if (about_) about_->showAveragePollTime(average, backColour);
}

bool Screens::diagnosticsVisible() { return diagnostics_ && diagnostics_->visible(); }

void Screens::showDiagnosticSample(uint8_t left, uint8_t right) {
    if (diagnostics_) diagnostics_->showSample(left, right);
}

void Screens::RaiseDiagnosticLabels() {
    if (diagnostics_) diagnostics_->RaiseDiagnosticLabels();
}

void Screens::toggleDiagnostics() {
    // Loaded when first shown, centred on the screen; it stays loaded.
    if (!diagnostics_) {
        // The view takes the board scale at the time it is created; later changes do not reach it.
        diagnostics_ = std::make_unique<DiagnosticsView>(screenRect(), display_->workArea(), boardScale());
    }
    diagnostics_->toggle();
}

// ---- help and confirm ----------------------------------------------------------------------

void Screens::ToggleHelp(int page) {
    if (!help_) help_ = std::make_unique<HelpPages>(static_cast<HelpHost&>(*this), profile_.help);
    help_->ToggleHelp(page);
}

void Screens::showConfirm(int type) {
    // The type is stored before the dialog is built or shown, so the dialog reads the new type
    // through confirmType.
    m_.Dialogs.ConfirmType = type;
    if (!confirm_)
        confirm_ = std::make_unique<ConfirmDialog>(static_cast<ConfirmHost&>(*this), *m_.plat.launcher,
                                                   m_.plat.osInfo->programFolder(), m_.Screen.TwipsPerPixelX,
                                                   profile_.confirm);
    // Shown again while it is open, it takes the new action's message.
    if (confirm_->visible()) confirm_->hide();
    confirm_->show();
}

// ---- the quit ------------------------------------------------------------------------------

void Screens::showQuitIcon() {
    if (!quitIcon_) quitIcon_ = std::make_unique<QuitIcon>();
    quitIcon_->show(m_.Caption.ProductName, screenRect(), display_->workArea(), boardScale());
}

void Screens::unloadWindows() {
    if (m_.Windows.ScoreboardForm) m_.Windows.ScoreboardForm->hide();
    // The about box and the confirm dialog are hidden through their common Dialog base, skipping
    // either one not yet built.
    for (dialogs::Dialog* d : std::initializer_list<dialogs::Dialog*>{about_.get(), confirm_.get()})
        if (d) d->hide();
    if (diagnostics_) diagnostics_->hide();
    // Help is closed by toggling, and only while it is open; a toggle would otherwise open it.
    if (help_ && m_.Dialogs.HelpOpen) help_->ToggleHelp(1);
    if (quitIcon_) quitIcon_->hide();
    if (chooser_) chooser_->splash().backdrop().hide();
}

// ---- what the dialogs ask of the program ---------------------------------------------------

bool Screens::clockHalted() { return m_.Clock.ClockHalted; }
bool Screens::replayActive() { return m_.Dialogs.ReplayActive; }
void Screens::deactivateScoreboard() { m_.Dialogs.ScoreboardActive = false; }
void Screens::setAboutOpen(bool open) { m_.Dialogs.AboutOpen = open; }

dialogs::Placement Screens::placement() {
    return dialogs::placementOf(m_.Screen, m_.Windows.ScoreboardForm, this);
}

void Screens::workAreaTwips(int& left, int& top, int& width, int& height) { GetWorkAreaTwips(left, top, width, height); }
int Screens::twipsPerPixelX() { return m_.Screen.TwipsPerPixelX; }
int Screens::twipsPerPixelY() { return m_.Screen.TwipsPerPixelY; }
bool Screens::shiftDown() { return m_.plat.keyboard->isKeyDown(platform::vk::Shift); }

void Screens::setAboutButtonColour(int bgr) {
    // Nothing happens before the scoreboard exists.
    if (m_.Windows.ScoreboardForm) m_.board(ctl::cmdAbout).setBackColor(bgr);
}

void Screens::startFocusReturn() { m_.roles.settingsDialogs->startFocusReturn(); }
void Screens::flushKeyStates() { m_.roles.input->FlushKeyStates(); }
void Screens::parkFocus() { ParkFocus(); }
void Screens::restoreFactoryDefaults() { m_.roles.boutState->RestoreFactoryDefaults(); }

QString Screens::resetPassword() {
    // A setting of the data folder; the about box opens only once the machine has set the folder.
    if (m_.Paths.DataPath.isEmpty()) return QString::fromLatin1(kDefaultResetPassword);
    return readResetPassword(m_.Paths.DataPath);
}

QString Screens::askPassword(const QString& title, const QString& prompt) {
    // Without a prompt callback, the answer is an empty string.
    return passwordPrompt ? passwordPrompt(title, prompt) : QString();
}

LoadFacts Screens::loadFacts() {
    LoadFacts f;
    f.soundsFileFound = m_.Devices.SoundsFileFound;
    f.soundsPath = m_.Paths.SoundsPath;
    f.defaultsFound = m_.Params.DefaultsFound;
    f.dataPath = m_.Paths.DataPath;
    f.srCodesLoaded = m_.Input.SRCodesLoaded;
    f.rrCodesLoaded = m_.Input.RRCodesLoaded;
    f.osMajorVersion = m_.Program.OSMajorVersion;
    return f;
}

QString Screens::releaseLabel() { return m_.Caption.ReleaseLabel; }
bool Screens::helpOpen() { return m_.Dialogs.HelpOpen; }
void Screens::setHelpOpen(bool open) { m_.Dialogs.HelpOpen = open; }
int Screens::confirmType() { return m_.Dialogs.ConfirmType; }
void Screens::setConfirmOpen(bool open) { m_.Dialogs.ConfirmOpen = open; }
void Screens::quitProgram() { m_.roles.program->QuitProgram(); }
void Screens::saveStatusFile() { m_.roles.boutState->SaveStatusFile(); }
void Screens::updateInputEnabled() { m_.roles.input->UpdateInputEnabled(); }

void Screens::pointerOnDefault(ui::Control& button) {
    // The pointer moves only when the profile asks for it.
    if (profile_.pointerOnDefault) dialogs::pointerOnCentre(*m_.plat.keyboard, button);
}

}  // namespace qor
