#include "screens/ChooseRez.h"

#include "screens/Pictures.h"

#include <cmath>

namespace qor {

namespace {

// The picture holders and the built-in picture of each, in the order they are published.
struct Holder {
    const char* image;
    QPixmap PicturesState::*picture;
};

const Holder kHolders[] = {
    {"imgTchLt", &PicturesState::PicTchLt},         {"imgTchRt", &PicturesState::PicTchRt},
    {"imgNoTchLT", &PicturesState::PicNoTchLt},     {"imgNoTchRT", &PicturesState::PicNoTchRt},
    {"imgTchOT", &PicturesState::PicOffTgt},        {"imgNoOffTgt", &PicturesState::PicNoOffTgt},
    {"imgValFlick", &PicturesState::PicFlickOnTgt}, {"imgOTFlick", &PicturesState::PicFlickOffTgt},
    {"imgNoFlick", &PicturesState::PicNoFlick},     {"imgSpeaker", &PicturesState::PicSpeaker},
    {"imgMutedSpeaker", &PicturesState::PicMutedSpeaker},
};

QPixmap builtIn(const char* image) {
    using pictures::Light;
    const std::string n = image;
    if (n == "imgTchLt") return pictures::light(Light::LeftOn);
    if (n == "imgTchRt") return pictures::light(Light::RightOn);
    if (n == "imgNoTchLT") return pictures::light(Light::LeftOff);
    if (n == "imgNoTchRT") return pictures::light(Light::RightOff);
    if (n == "imgTchOT") return pictures::light(Light::OffTargetOn);
    if (n == "imgNoOffTgt") return pictures::light(Light::OffTargetOff);
    if (n == "imgValFlick") return pictures::light(Light::FlickOnTarget);
    if (n == "imgOTFlick") return pictures::light(Light::FlickOffTarget);
    if (n == "imgNoFlick") return pictures::light(Light::NoFlick);
    if (n == "imgSpeaker") return pictures::speaker(false);
    return pictures::speaker(true);
}

// Halves to even, as the screen metrics are rounded.
int roundEven(double v) {
    return int(std::nearbyint(v));
}

}  // namespace

ChooseRez::ChooseRez(ChooserHost& host, Display& display, platform::Keyboard& keyboard, platform::Pump& pump,
                     ScreenState& screen, PicturesState& pictures, QString storedChoicePath)
    : host_(host),
      display_(display),
      keyboard_(keyboard),
      pump_(pump),
      screen_(screen),
      pictures_(pictures),
      storedChoicePath_(std::move(storedChoicePath)),
      form_(std::make_unique<ui::Form>("ChooseRez")) {
    ui::Form& f = *form_;
    // Never seen: no border, black, out of the task bar, hidden from its creation.
    f.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    f.setCaption(QStringLiteral("finding best screen resolution"));
    f.setBackColor(0);
    for (const Holder& h : kHolders) {
        ui::Control& img = f.addImage(h.image, false);
        const QPixmap pic = builtIn(h.image);
        img.setPicture(pic);
        img.move(0, 0, pic.width(), pic.height());
    }
    f.addTimer("tmrSplash_ani", 20, false).onTick = [this] { splashStep(); };
    // A one-shot: the splash runs until it fires.
    f.addTimer("tmrSplash", 3000, false).onTick = [this] { stopSplashTimer(); };
    f.addTimer("tmrLastRepeater", 10000, true);
}

ChooseRez::~ChooseRez() = default;

void ChooseRez::useTimers(platform::Timers& timers) {
    aniTimer_ = timers.make([this] { splashStep(); });
    splashTimer_ = timers.make([this] { stopSplashTimer(); });
}

void ChooseRez::splashStep() {
    if (splash_) splash_->step();
    if (!splashTimerOn()) stopAnimation();
}

bool ChooseRez::splashTimerOn() {
    return splashTimer_ ? splashTimer_->isActive() : form_->ctl("tmrSplash").enabled();
}

void ChooseRez::stopSplashTimer() {
    if (splashTimer_) splashTimer_->stop();
    form_->ctl("tmrSplash").setEnabled(false);
}

void ChooseRez::stopAnimation() {
    if (aniTimer_) aniTimer_->stop();
    form_->ctl("tmrSplash_ani").setEnabled(false);
}

void ChooseRez::loadManualDialog() {
    if (!manual_) {
        const int tpp = choice::twipsPerPixel(display_.dotsPerInchX());
        manual_ = std::make_unique<ManualRez>(state, storedChoicePath_, tpp, catalog_);
    }
}

void ChooseRez::GetWorkAreaTwips(int& left, int& top, int& width, int& height) {
    // The rectangle stays all zeros when the platform cannot tell.
    const QRect area = display_.workArea();
    const int tx = choice::twipsPerPixel(display_.dotsPerInchX());
    const int ty = choice::twipsPerPixel(display_.dotsPerInchY());
    const int rLeft = area.isValid() ? area.left() : 0, rTop = area.isValid() ? area.top() : 0;
    const int rRight = area.isValid() ? area.left() + area.width() : 0;
    const int rBottom = area.isValid() ? area.top() + area.height() : 0;
    left = tx * rLeft;
    top = ty * rTop;
    width = tx * rRight - left;
    height = ty * rBottom - top;
}

void ChooseRez::load() {
    // 1.
    state.ManualChoiceMade = false;
    // 2. The splash on the backdrop, fitted to the work area.
    splash_ = std::make_unique<Splash>(choice::twipsPerPixel(display_.dotsPerInchX()),
                                       choice::twipsPerPixel(display_.dotsPerInchY()));
    int left = 0, top = 0, width = 0, height = 0;
    GetWorkAreaTwips(left, top, width, height);
    splash_->setUp(left, top, width, height);
    // 3.
    host_.loadSoundDialog();
    host_.loadTimingDialog();
    host_.loadPriorityDialog();
    host_.loadAboutBox();
    // 4.
    publishPictures();
    // 5.
    measureScreen();
    const int screenWidth = state.LayoutWidth, screenHeight = state.LayoutHeight;
    // 6. No layout is shown until step 10.
    // 7.
    if (keyboard_.isKeyDown(platform::vk::Shift)) waitForManualChoice();
    // 8. A stored choice that names no layout is ignored.
    if (catalog_.storedChoice) choice::applyStoredChoice(state, choice::readStoredChoice(storedChoicePath_));
    // 9.
    chosen_ = &catalog_.pick(state);
    replayBar_ = catalog_.replayBarFor(*chosen_);
    screen_.LayoutWidth = state.LayoutWidth;
    screen_.LayoutHeight = state.LayoutHeight;
    // 10. On a screen larger than any layout the layout is shown larger, filling it, and its
    // replay bar with it.
    scale_ = choice::fillFactor(*chosen_, screenWidth, screenHeight);
    shown_ = layouts::scaled(*chosen_, scale_);
    shownBar_ = layouts::scaled(*replayBar_, scale_);
    host_.showLayout(shown_->def(), shownBar_->def());
    // 11. The other layouts are data: nothing was loaded that needs releasing.
}

void ChooseRez::publishPictures() {
    for (const Holder& h : kHolders) pictures_.*(h.picture) = form_->ctl(h.image).picture();
}

void ChooseRez::measureScreen() {
    const QSize size = display_.screenSize();
    const double dx = display_.dotsPerInchX() > 0 ? display_.dotsPerInchX() : 96.0;
    const double dy = display_.dotsPerInchY() > 0 ? display_.dotsPerInchY() : 96.0;
    const int widthTwips = roundEven(size.width() * 1440.0 / dx);
    const int heightTwips = roundEven(size.height() * 1440.0 / dy);
    screen_.TwipsPerPixelX = choice::twipsPerPixel(dx);
    screen_.TwipsPerPixelY = choice::twipsPerPixel(dy);
    state.LayoutWidth = roundEven(double(widthTwips) / screen_.TwipsPerPixelX);
    state.LayoutHeight = roundEven(double(heightTwips) / screen_.TwipsPerPixelY);
    screen_.LayoutWidth = state.LayoutWidth;
    screen_.LayoutHeight = state.LayoutHeight;
}

void ChooseRez::waitForManualChoice() {
    loadManualDialog();
    if (manual_->unloaded()) return;
    manual_->show(QRect(QPoint(0, 0), display_.screenSize()), display_.workArea());
    // A terminate signal ends the wait as if no choice had been made, the stored choice untouched:
    // the start-up goes on to its end, where the close follows.
    while (!state.ManualChoiceMade && !host_.terminateRequested()) pump_.waitEvents(10);
    if (!state.ManualChoiceMade) manual_->form().hide();
}

void ChooseRez::startSplash() {
    if (!splash_) return;
    splash_->startShrinking();
    if (aniTimer_) {
        aniTimer_->start(20);
        splashTimer_->start(3000);
    } else {
        form_->ctl("tmrSplash_ani").setEnabled(true);
        form_->ctl("tmrSplash").setEnabled(true);
    }
}

bool ChooseRez::splashRunning() {
    return splashTimerOn();
}

void ChooseRez::endSplash() {
    if (splash_) splash_->endShrinking();
}

}  // namespace qor
