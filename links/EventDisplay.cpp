#include "links/EventDisplay.h"

#include <QLabel>

#include <algorithm>
#include <cmath>

namespace qor {

namespace {

constexpr std::array<const char*, EventDisplay::BoardCount> kBoard = {
    "imgTouchLeft",       "imgTchLtSm",        "imgOffTgtLtSm",     "imgTouchRight",   "imgTchRtSm",
    "imgOffTgtRtSm",      "shpLeft_Blocking",  "shpRight_Blocking", "imgFlickLeftValid", "lblFlickLtOn",
    "imgFlickLeftOT",     "lblFlickLtOff",     "imgFlickRightOT",   "lblFlickRtOff",   "imgFlickRightValid",
    "lblFlickRtOn",       "lblScoringDisarmed", "lblScore_Left",    "lblScore_Right",  "shpCard_Left",
    "shpCard_Right",      "lblPriority_Left",  "lblPriority_Right", "lblMins",         "lblColon",
    "lblSecs",            "cmdWeapon_Select",  "imgFoil",           "imgEpee",         "imgSaber",
    "shpNonCombat",
};

constexpr int kWhite = 0xFFFFFF, kYellow = 0xFFFF, kRed = 0xFF, kBlue = 0xFF0000, kBlack = 0, kOff = 0x404040;
constexpr int kBlockingOn = 0xC0C8, kBlockingOff = 0x4040;

// Card and bar colours by state; -1 leaves the colour as it is.
int cardColour(int32_t card) {
    switch (card) {
    case 0: return kOff;
    case 1: return kYellow;
    case 2: return kRed;
    default: return -1;
    }
}

int nonCombatColour(int state) {
    switch (state) {
    case 0: return kOff;
    case 1: return kYellow;
    case 2: return kRed;
    default: return -1;
    }
}

QString twoDigits(int v) {
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

}  // namespace

EventDisplay::EventDisplay(EventLog& log, LiveBout& bout) : log_(log), bout_(bout), controls_(kBoard) {}

void EventDisplay::ShowEvent(int32_t entry, int32_t& timeMs, int32_t& samples, bool& clockHalted) {
    const EventRecord& r = log_.entry(entry);
    paint(r);
    timeMs = r.TimeMs;
    samples = r.Samples;
    clockHalted = r.ClockHalted;
}

void EventDisplay::paint(const EventRecord& r) {
    controls_.bind(bout_.scoreboard());
    if (!controls_.form()) return;
    paintLights(r);

    c(ShpLeftBlocking).setFillColor(r.LeftBlocking ? kBlockingOn : kBlockingOff);
    c(ShpRightBlocking).setFillColor(r.RightBlocking ? kBlockingOn : kBlockingOff);

    // The millisecond indicators: a lit picture with the caption, or a dark one without.
    auto flick = [this](Board image, Board label, const QString& text, LightPicture lit) {
        light(image, text.isEmpty() ? LightPicture::NoFlick : lit);
        c(label).setCaption(text);
    };
    flick(ImgFlickLeftValid, LblFlickLtOn, r.FlickLtOn, LightPicture::FlickOnTgt);
    flick(ImgFlickLeftOT, LblFlickLtOff, r.FlickLtOff, LightPicture::FlickOffTgt);
    flick(ImgFlickRightOT, LblFlickRtOff, r.FlickRtOff, LightPicture::FlickOffTgt);
    flick(ImgFlickRightValid, LblFlickRtOn, r.FlickRtOn, LightPicture::FlickOnTgt);

    c(LblScoringDisarmed).setVisible(r.DisarmedShown);
    if (r.DisarmedShown) c(LblScoringDisarmed).raise();

    c(LblScoreLeft).setCaption(r.ScoreLeft);
    c(LblScoreRight).setCaption(r.ScoreRight);
    if (const int colour = cardColour(r.CardLeft); colour >= 0) c(ShpCardLeft).setBorderColor(colour);
    if (const int colour = cardColour(r.CardRight); colour >= 0) c(ShpCardRight).setBorderColor(colour);

    // Priority: the side that has it on blue, the other black; neither, both dimmed.
    ui::Control& left = c(LblPriorityLeft);
    ui::Control& right = c(LblPriorityRight);
    if (r.PriorityLeft || r.PriorityRight) {
        left.setForeColor(kBlack);
        right.setForeColor(kBlack);
        left.setBackColor(r.PriorityRight ? kBlack : kBlue);
        right.setBackColor(r.PriorityRight ? kBlue : kBlack);
    } else {
        left.setForeColor(kOff);
        right.setForeColor(kOff);
        left.setBackColor(kBlack);
        right.setBackColor(kBlack);
    }

    paintClock(r);

    static constexpr Board kWeaponPictures[] = {ImgFoil, ImgEpee, ImgSaber};
    if (r.Weapon >= 0 && r.Weapon <= 2) c(CmdWeaponSelect).setPicture(c(kWeaponPictures[r.Weapon]).picture());

    paintNonCombat(r);
}

void EventDisplay::light(Board image, LightPicture picture) {
    c(image).setPicture(fitted(image, bout_.picture(picture)));
}

const QPixmap& EventDisplay::fitted(Board image, const QPixmap& source) {
    const auto* label = qobject_cast<const QLabel*>(c(image).widget());
    if (!label || !label->hasScaledContents() || source.isNull()) return source;
    const QSize size = label->size();
    if (size.isEmpty() || size == source.size()) return source;
    std::vector<Fitted>& made = fitted_[size_t(image)];
    for (const Fitted& f : made)
        if (f.source == source.cacheKey() && f.size == size) return f.picture;
    // A control shows a handful of pictures at one or two sizes; the oldest go first.
    if (made.size() >= 8) made.erase(made.begin());
    made.push_back({source.cacheKey(), size, source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)});
    return made.back().picture;
}

void EventDisplay::prepare() {
    controls_.bind(bout_.scoreboard());
    if (!controls_.form()) return;
    using P = LightPicture;
    struct Shows {
        Board image;
        std::initializer_list<P> pictures;
    };
    const Shows shows[] = {
        {ImgTouchLeft, {P::TchLt, P::OffTgt, P::NoTchLt}},     {ImgTouchRight, {P::TchRt, P::OffTgt, P::NoTchRt}},
        {ImgTchLtSm, {P::TchLt, P::NoTchLt}},                  {ImgTchRtSm, {P::TchRt, P::NoTchRt}},
        {ImgOffTgtLtSm, {P::OffTgt, P::NoOffTgt}},             {ImgOffTgtRtSm, {P::OffTgt, P::NoOffTgt}},
        {ImgFlickLeftValid, {P::FlickOnTgt, P::NoFlick}},      {ImgFlickRightValid, {P::FlickOnTgt, P::NoFlick}},
        {ImgFlickLeftOT, {P::FlickOffTgt, P::NoFlick}},        {ImgFlickRightOT, {P::FlickOffTgt, P::NoFlick}},
    };
    for (const Shows& s : shows)
        for (P p : s.pictures) fitted(s.image, bout_.picture(p));
}

void EventDisplay::paintLights(const EventRecord& r) {
    using P = LightPicture;

    // Left: valid first, then off-target, so both lit show the off-target light.
    if (r.LeftValid) {
        light(ImgTchLtSm, P::TchLt);
        light(ImgTouchLeft, P::TchLt);
    } else {
        light(ImgTchLtSm, P::NoTchLt);
    }
    if (r.LeftOffTarget) {
        light(ImgOffTgtLtSm, P::OffTgt);
        light(ImgTouchLeft, P::OffTgt);
        light(ImgTchLtSm, P::NoTchLt);
    } else {
        light(ImgOffTgtLtSm, P::NoOffTgt);
    }
    if (!r.LeftValid && !r.LeftOffTarget) light(ImgTouchLeft, P::NoTchLt);

    // Right: off-target first, then valid, so both lit show the valid light.
    if (r.RightOffTarget) {
        light(ImgOffTgtRtSm, P::OffTgt);
        light(ImgTouchRight, P::OffTgt);
        light(ImgTchRtSm, P::NoTchRt);
    } else {
        light(ImgOffTgtRtSm, P::NoOffTgt);
    }
    if (r.RightValid) {
        light(ImgTchRtSm, P::TchRt);
        light(ImgTouchRight, P::TchRt);
        light(ImgOffTgtRtSm, P::NoOffTgt);
    } else {
        light(ImgTchRtSm, P::NoTchRt);
    }
    if (!r.RightValid && !r.RightOffTarget) light(ImgTouchRight, P::NoTchRt);

    // Sabre blade-contact faults light the small off-target lights; other weapons have none.
    if (r.Weapon == 2) {
        light(ImgOffTgtLtSm, r.LeftFault ? P::OffTgt : P::NoOffTgt);
        light(ImgOffTgtRtSm, r.RightFault ? P::OffTgt : P::NoOffTgt);
    }
}

void EventDisplay::paintClock(const EventRecord& r) {
    const int colour = r.ClockHalted ? kWhite : kYellow;
    for (Board b : {LblMins, LblColon, LblSecs}) c(b).setForeColor(colour);

    const int32_t ms = std::max(r.RemainingMs, 0);
    const int32_t wholeSeconds = ms / 1000;
    const int32_t minutes = wholeSeconds / 60;
    const int32_t seconds = wholeSeconds % 60;
    c(LblMins).setCaption(minutes < 10 ? QString::number(minutes) : twoDigits(minutes % 100));
    if (minutes != 0 || seconds != 0) {
        c(LblSecs).setCaption(twoDigits(seconds));
        c(LblColon).setCaption(QStringLiteral(":"));
    } else {
        // Under a second: hundredths while halted, tenths while running.
        c(LblColon).setCaption(QStringLiteral("."));
        c(LblSecs).setCaption(r.ClockHalted ? twoDigits(ms / 10) : QString::number(ms / 100));
        c(LblMins).setCaption(QStringLiteral("0"));
    }
}

void EventDisplay::paintNonCombat(const EventRecord& r) {
    ui::Control& bar = c(ShpNonCombat);
    // The share of the minute without a touch, in percent; none in a bout of one period.
    double share = std::min(r.NonCombatMs / 600.0, 100.0);
    if (!bout_.teamMode() && bout_.numPeriods() == 1) share = 0;
    if (share != 0) bar.setWidth(int(std::lround(bout_.nonCombatWidth() * share / 100.0)));
    if (const int colour = nonCombatColour(r.NonCombatState); colour >= 0) bar.setFillColor(colour);
}

EventDisplay::Snapshot EventDisplay::capture() {
    Snapshot s;
    controls_.bind(bout_.scoreboard());
    if (!controls_.form()) return s;
    for (size_t i = 0; i < BoardCount; ++i) {
        const ui::Control& k = controls_[i];
        s[i] = Saved{k.caption(), k.foreColor(), k.backColor(), k.fillColor(), k.borderColor(),
                     k.width(),   k.visible(),   k.picture()};
    }
    return s;
}

void EventDisplay::restore(const Snapshot& s) {
    controls_.bind(bout_.scoreboard());
    if (!controls_.form()) return;
    for (size_t i = 0; i < BoardCount; ++i) {
        ui::Control& k = controls_[i];
        const Saved& v = s[i];
        k.setCaption(v.caption);
        k.setForeColor(v.fore);
        k.setBackColor(v.back);
        k.setFillColor(v.fill);
        k.setBorderColor(v.border);
        k.setWidth(v.width);
        k.setVisible(v.visible);
        if (!v.picture.isNull() || !k.picture().isNull()) k.setPicture(v.picture);
    }
}

}  // namespace qor
