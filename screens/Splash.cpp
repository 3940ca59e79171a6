/*
 * Draws the splash picture, then puts it on a borderless backdrop window over the work area and
 * shrinks it step by step. The constructor builds the backdrop with two copies of the picture, and
 * setUp fits the backdrop to the work area and picks the starting zoom. Each zoom call hands the
 * display over from one image to the other. sendBack and the shrinking flag decide when the
 * backdrop drops behind other windows. Positions are kept in twips and turned into pixels only
 * when an image is moved.
 */
#include "screens/Splash.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qor {

namespace {

// A product of single-precision numbers, rounded to whole twips with halves to even.
int roundTwips(float v) {
    return int(std::nearbyint(v));
}

}  // namespace

QPixmap Splash::picture() {
    // The picture's pixel size times the twips per pixel gives SplashWidth and SplashHeight, for
    // example 441 × 15 = 6615 twips.
    QPixmap p(441, 221);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 221);
    sky.setColorAt(0, QColor(20, 40, 110));
    sky.setColorAt(1, QColor(5, 10, 35));
    g.fillRect(p.rect(), sky);
    g.setPen(QPen(QColor(230, 40, 40), 6));
    g.drawLine(40, 170, 200, 60);
    g.setPen(QPen(QColor(40, 220, 60), 6));
    g.drawLine(401, 170, 241, 60);
    g.setPen(Qt::white);
    QFont title(QStringLiteral("Arial"), 40, QFont::Bold);
    g.setFont(title);
    g.drawText(QRect(0, 20, 441, 90), Qt::AlignCenter, QStringLiteral("QOR"));
    QFont sub(QStringLiteral("Arial"), 16, QFont::Bold);
    g.setFont(sub);
    g.drawText(QRect(0, 150, 441, 50), Qt::AlignCenter, QStringLiteral("Qorvane 2.0"));
    return p;
}

// A missing or non-positive twips-per-pixel falls back to 15, so the divisions in setUp and
// placeImage never divide by zero.
Splash::Splash(int twipsPerPixelX, int twipsPerPixelY)
    : tpx_(twipsPerPixelX > 0 ? twipsPerPixelX : 15),
      tpy_(twipsPerPixelY > 0 ? twipsPerPixelY : 15),
      backdrop_(std::make_unique<ui::Form>("frmBackground")) {
    ui::Form& f = *backdrop_;
    // Borderless, black, out of the task bar, and never the active window.
    f.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    f.setAttribute(Qt::WA_ShowWithoutActivating);
    f.setCaption(QStringLiteral(" "));
    f.setBackColor(0);
    const QPixmap pic = picture();
    // Images that draw their picture themselves, in its own colours: the backdrop is disabled,
    // and a disabled window's ordinary images are drawn greyed.
    for (const char* name : {"imgSplash1", "imgSplash2"}) {
        ui::Control& img = f.addImage(name, true);
        img.setPicture(pic);
        img.move(0, 0, pic.width(), pic.height());
    }
    // Only image 1 starts visible, matching place1_.visible = true below, which is the flag the
    // first zoom checks.
    f.ctl("imgSplash2").setVisible(false);
    f.setEnabled(false);
    f.addTimer("Timer1", 5000, true).onTick = [this] { timer1Tick(); };
    f.onActivate = [this] { sendBack(); };
    place1_ = {0, 0, pic.width() * tpx_, pic.height() * tpy_, true};
    place2_ = {0, 0, pic.width() * tpx_, pic.height() * tpy_, false};
    // The backdrop's load.
    sendBack();
}

Splash::~Splash() = default;

void Splash::setUp(int workLeft, int workTop, int workWidth, int workHeight) {
    ui::Form& f = *backdrop_;
    // The picture's own size; stretching is still off.
    SplashWidth = f.ctl("imgSplash1").width() * tpx_;
    SplashHeight = f.ctl("imgSplash1").height() * tpy_;
    WorkAreaLeft = workLeft;
    WorkAreaTop = workTop;
    WorkAreaWidth = workWidth;
    WorkAreaHeight = workHeight;
    // Example: a 19200 × 10800 twip work area and a 6615 × 3315 splash give scales 2.90 and 3.26;
    // the smaller one, 2.90, keeps the whole picture inside the work area.
    const float scaleX = float(WorkAreaWidth) / float(SplashWidth > 0 ? SplashWidth : 1);
    const float scaleY = float(WorkAreaHeight) / float(SplashHeight > 0 ? SplashHeight : 1);
    SplashZoom = std::min(scaleX, scaleY);
    // Integer division turns twips into pixels and drops any fraction.
    f.setGeometry(WorkAreaLeft / tpx_, WorkAreaTop / tpy_, WorkAreaWidth / tpx_, WorkAreaHeight / tpy_);
    place1_.left = 0;
    place1_.top = 0;
    f.ctl("imgSplash1").move(0, 0, f.ctl("imgSplash1").width(), f.ctl("imgSplash1").height());
    for (const char* name : {"imgSplash1", "imgSplash2"})
        if (auto* label = qobject_cast<QLabel*>(f.ctl(name).widget())) label->setScaledContents(true);
    // The first call shows image 2 at its unscaled size and sizes image 1; the second call shows
    // image 1 at the starting zoom and sizes image 2 to match. After both calls, each image is
    // sized for SplashZoom.
    zoom(SplashZoom);
    zoom(SplashZoom);
    f.show();
}

void Splash::zoom(float z) {
    ui::Form& f = *backdrop_;
    ui::Control& one = f.ctl("imgSplash1");
    ui::Control& two = f.ctl("imgSplash2");
    const bool firstShown = place1_.visible;
    ImagePlace& sized = firstShown ? place1_ : place2_;
    ui::Control& image = firstShown ? one : two;
    place1_.visible = !firstShown;
    place2_.visible = firstShown;
    (firstShown ? two : one).setVisible(true);
    image.setVisible(false);
    sized.width = roundTwips(z * float(SplashWidth));
    sized.height = roundTwips(z * float(SplashHeight));
    // Centres the image in the work area. With the numbers above, the height is about 9622 twips,
    // so top = (10800 − 9622) / 2 = 589 twips, which placeImage rounds to 39 pixels.
    sized.left = float(WorkAreaWidth - sized.width) / 2.0f;
    sized.top = float(WorkAreaHeight - sized.height) / 2.0f;
    placeImage(image, sized);
}

void Splash::placeImage(ui::Control& image, const ImagePlace& p) {
    image.move(int(std::lround(p.left / float(tpx_))), int(std::lround(p.top / float(tpy_))),
               int(std::lround(float(p.width) / float(tpx_))), int(std::lround(float(p.height) / float(tpy_))));
}

float Splash::step() {
    // Because zoom shows the image sized on the previous tick, the picture on screen lags one step
    // behind the returned scale.
    SplashZoom = SplashZoom * 0.95f;
    zoom(SplashZoom);
    return SplashZoom;
}

void Splash::sendBack() {
    // While the splash shrinks it stays in front; it goes back when the shrinking ends.
    if (shrinking_) return;
    ++sendBacks_;
    backdrop_->lower();
}

void Splash::startShrinking() {
    shrinking_ = true;
    backdrop_->show();
    backdrop_->raise();
}

void Splash::endShrinking() {
    hideImages();
    // The flag must be cleared before sendBack, or sendBack would return at once.
    shrinking_ = false;
    sendBack();
}

void Splash::timer1Tick() {
    sendBack();
    // The timer is disabled so its send-back happens only once.
    backdrop_->ctl("Timer1").setEnabled(false);
}

void Splash::hideImages() {
    backdrop_->ctl("imgSplash1").setVisible(false);
    backdrop_->ctl("imgSplash2").setVisible(false);
    // With both flags cleared, the next zoom treats image 1 as hidden: it shows image 1 and sizes
    // image 2.
    place1_.visible = false;
    place2_.visible = false;
}

}  // namespace qor
