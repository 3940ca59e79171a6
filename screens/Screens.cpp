#include "screens/Screens.h"

#include "engine/Controls.h"
#include "screens/Pictures.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <cmath>

namespace qor {

namespace {

// Twips per pixel of the primary screen, rounded with halves to even.
int twipsPerPixel(double dpi) {
    if (dpi <= 0) return 15;
    return int(std::nearbyint(1440.0 / dpi));
}

}  // namespace

Screens::Screens(const ScreenParts& parts) : m_(parts) {}
Screens::~Screens() = default;

void Screens::chooseLayout() {
    QScreen* screen = QGuiApplication::primaryScreen();
    m_.Screen.TwipsPerPixelX = twipsPerPixel(screen ? screen->logicalDotsPerInchX() : 96);
    m_.Screen.TwipsPerPixelY = twipsPerPixel(screen ? screen->logicalDotsPerInchY() : 96);
    const QSize size = screen ? screen->size() : QSize(1920, 1080);
    m_.Screen.LayoutWidth = size.width();
    m_.Screen.LayoutHeight = size.height();

    // The shared pictures start as the built-in ones; the light files replace them later.
    using pictures::Light;
    m_.Pictures.PicTchLt = pictures::light(Light::LeftOn);
    m_.Pictures.PicTchRt = pictures::light(Light::RightOn);
    m_.Pictures.PicNoTchLt = pictures::light(Light::LeftOff);
    m_.Pictures.PicNoTchRt = pictures::light(Light::RightOff);
    m_.Pictures.PicOffTgt = pictures::light(Light::OffTargetOn);
    m_.Pictures.PicNoOffTgt = pictures::light(Light::OffTargetOff);
    m_.Pictures.PicFlickOnTgt = pictures::light(Light::FlickOnTarget);
    m_.Pictures.PicFlickOffTgt = pictures::light(Light::FlickOffTarget);
    m_.Pictures.PicNoFlick = pictures::light(Light::NoFlick);
    m_.Pictures.PicSpeaker = pictures::speaker(false);
    m_.Pictures.PicMutedSpeaker = pictures::speaker(true);

    m_.roles.settingsDialogs->loadSettingsDialogs();
    m_.roles.boutDialogs->loadPriorityDialog();

    const layouts::LayoutDef* layout = layouts::findLayout("QOR1920x1080");
    scoreboard_ = std::make_unique<Scoreboard>(*layout, m_);
    m_.Windows.ScoreboardForm = &scoreboard_->form();
    ui::Form& board = scoreboard_->form();
    board.ctl(ctl::imgSpeaker).setPicture(m_.Pictures.PicSpeaker);
    for (const char* flick :
         {ctl::imgFlickLeftValid, ctl::imgFlickLeftOT, ctl::imgFlickRightOT, ctl::imgFlickRightValid})
        board.ctl(flick).setPicture(m_.Pictures.PicNoFlick);
    scoreboard_->load();
    scoreboard_->show();
}

void Screens::ParkFocus() {
    if (m_.Windows.ScoreboardForm) m_.Windows.ScoreboardForm->ctl(ctl::cmdNothing).setFocus();
}

void Screens::startSplash() { pendingCalls.push_back("StartSplash"); }
bool Screens::splashRunning() { return false; }
void Screens::endSplash() {}

void Screens::GetWorkAreaTwips(int& left, int& top, int& width, int& height) {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
    left = area.left() * m_.Screen.TwipsPerPixelX;
    top = area.top() * m_.Screen.TwipsPerPixelY;
    width = area.width() * m_.Screen.TwipsPerPixelX;
    height = area.height() * m_.Screen.TwipsPerPixelY;
}

void Screens::ShowAboutStats() { pendingCalls.push_back("ShowAboutStats"); }
void Screens::showAveragePollTime(int32_t average, int backColour) {
    aboutAverage = average;
    aboutAverageColour = backColour;
}
bool Screens::diagnosticsVisible() { return false; }
void Screens::showDiagnosticSample(uint8_t, uint8_t) {}
void Screens::RaiseDiagnosticLabels() {}
void Screens::toggleDiagnostics() { pendingCalls.push_back("ToggleDiagnostics"); }
void Screens::ToggleHelp(int page) { pendingCalls.push_back("ToggleHelp " + std::to_string(page)); }
void Screens::showConfirm(int confirmType) {
    m_.Dialogs.ConfirmType = confirmType;
    pendingCalls.push_back("ShowConfirm " + std::to_string(confirmType));
}

void Screens::showQuitIcon() {
    quitIcon_ = std::make_unique<ui::Form>(ctl::QORIcon);
    quitIcon_->setCaption(QStringLiteral("Goodby"));
    quitIcon_->setBackColor(0);
    quitIcon_->setFixedSize(220, 120);
    auto& text = quitIcon_->addLabel(ctl::lblGoodby);
    text.move(0, 0, 220, 120);
    text.setForeColor(0xFFFFFF);
    text.setFont({"Arial", 20, true});
    text.setCaption(m_.Caption.ProductName);
    text.setAlignment(Qt::AlignCenter);
    if (m_.Windows.ScoreboardForm) {
        const QRect g = m_.Windows.ScoreboardForm->geometry();
        quitIcon_->move(g.center() - QPoint(110, 60));
    }
    quitIcon_->show();
    quitIcon_->raise();
}

void Screens::unloadWindows() {
    if (m_.Windows.ScoreboardForm) m_.Windows.ScoreboardForm->hide();
    if (quitIcon_) quitIcon_->hide();
}

}  // namespace qor
