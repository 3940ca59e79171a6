/*
 * Paints one event log record onto the active scoreboard's controls. BoardPainter keeps the
 * controls in one table: kBoard's names in Board order, then the style's weapon images, then the
 * program's own controls. Each paint step first binds the table to the current scoreboard and
 * stops when there is none. paintBoard sets lights, bars, indicators, scores, cards, priority,
 * clock and weapon picture; EventDisplay's paint then adds the sabre faults and the
 * non-combativity bar. Light pictures are scaled to stretching labels and cached per control.
 * capture and restore save and put back every control in the table.
 */
#include "links/EventDisplay.h"

#include <QLabel>

#include <algorithm>
#include <array>
#include <cmath>

namespace qor {

namespace {

// c() indexes the table by Board, so entry i must name the control that Board value i stands for.
// A value added to Board needs its name at the same place here.
constexpr std::array<const char*, BoardPainter::BoardCount> kBoard = {
    "imgTouchLeft",       "imgTchLtSm",        "imgOffTgtLtSm",     "imgTouchRight",   "imgTchRtSm",
    "imgOffTgtRtSm",      "shpLeft_Blocking",  "shpRight_Blocking", "imgFlickLeftValid", "lblFlickLtOn",
    "imgFlickLeftOT",     "lblFlickLtOff",     "imgFlickRightOT",   "lblFlickRtOff",   "imgFlickRightValid",
    "lblFlickRtOn",       "lblScoringDisarmed", "lblScore_Left",    "lblScore_Right",  "shpCard_Left",
    "shpCard_Right",      "lblPriority_Left",  "lblPriority_Right", "lblMins",         "lblColon",
    "lblSecs",            "cmdWeapon_Select",
};

// Colours handed to the controls' setters. kOff is the dimmed shade used for state 0 of cards and
// the bar, and for captions without priority.
constexpr int kWhite = 0xFFFFFF, kYellow = 0xFFFF, kRed = 0xFF, kBlue = 0xFF0000, kCyan = 0xFFFF00, kBlack = 0,
              kOff = 0x404040;
constexpr int kBlockingOn = 0xC0C8, kBlockingOff = 0x4040;

// Card and bar colours by state; -1 leaves the colour as it is.
int stateColour(int state) {
    // Any state other than 0, 1 or 2 gives -1, and callers then skip the setter; state 3, for
    // example, keeps the card's border.
    switch (state) {
    case 0: return kOff;
    case 1: return kYellow;
    case 2: return kRed;
    default: return -1;
    }
}

QString twoDigits(int v) {
    // Pads to at least two digits, so 7 becomes "07". Wider values are not cut, which is why
    // paintClock takes minutes % 100.
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// The table: the controls every scoreboard has, the style's weapon images, the program's own.
std::vector<const char*> boardNames(const PaintStyle& style, const std::vector<const char*>& own) {
    // This order fixes the indices: Board values first, weapon image i at BoardCount + i, then own
    // control j at ownFirst_ + j. The constructor computes ownFirst_ from the same two sizes.
    std::vector<const char*> names(kBoard.begin(), kBoard.end());
    for (const PaintStyle::WeaponImage& w : style.weaponImages) names.push_back(w.image);
    names.insert(names.end(), own.begin(), own.end());
    return names;
}

}  // namespace

PaintStyle qorPaintStyle() {
    // Codes 0, 1 and 2 match the weapon codes of qor2's CSV layout.
    return {.weaponImages = {{0, "imgFoil"}, {1, "imgEpee"}, {2, "imgSaber"}},
            .priority = PaintStyle::Priority::BlueLabel,
            .offTargetLamps = true};
}

// ---- what every record holds ------------------------------------------------------------------

BoardPainter::BoardPainter(const EventLogBase& log, LiveBoard& board, PaintStyle style,
                           std::vector<const char*> ownControls)
    : log_(log),
      board_(board),
      style_(std::move(style)),
      controls_(boardNames(style_, ownControls)),
      ownFirst_(BoardCount + style_.weaponImages.size()),
      fitted_(BoardCount) {}

bool BoardPainter::bind() {
    // The table is bound again on every call, so a scoreboard switched since the last paint is the
    // one painted.
    controls_.bind(board_.scoreboard());
    return controls_.form() != nullptr;
}

void BoardPainter::ShowEvent(int32_t entry, int32_t& timeMs, int32_t& samples, bool& clockHalted) {
    // paintEntry is virtual, so EventDisplay paints its whole record. The outputs then come from
    // the board record of the same entry.
    paintEntry(entry);
    const BoardRecord& r = log_.boardEntry(entry);
    timeMs = r.TimeMs;
    samples = r.Samples;
    clockHalted = r.ClockHalted;
}

void BoardPainter::paintBoard(const BoardRecord& r) {
    if (!bind()) return;
    // The lights come first, and paint's sabre faults later overwrite the small off-target lamps
    // set here.
    paintLights(r);

    c(ShpLeftBlocking).setFillColor(r.LeftBlocking ? kBlockingOn : kBlockingOff);
    c(ShpRightBlocking).setFillColor(r.RightBlocking ? kBlockingOn : kBlockingOff);

    // The millisecond indicators: a lit picture with the caption, or a dark one without.
    auto flick = [this](Board image, Board label, const QString& text, LightPicture lit) {
        // An empty caption means no reading: the picture goes dark and the caption is cleared.
        light(image, text.isEmpty() ? LightPicture::NoFlick : lit);
        c(label).setCaption(text);
    };
    flick(ImgFlickLeftValid, LblFlickLtOn, r.FlickLtOn, LightPicture::FlickOnTgt);
    flick(ImgFlickLeftOT, LblFlickLtOff, r.FlickLtOff, LightPicture::FlickOffTgt);
    flick(ImgFlickRightOT, LblFlickRtOff, r.FlickRtOff, LightPicture::FlickOffTgt);
    flick(ImgFlickRightValid, LblFlickRtOn, r.FlickRtOn, LightPicture::FlickOnTgt);

    c(LblScoringDisarmed).setVisible(r.DisarmedShown);
    // Raised so the label shows above the controls it overlaps.
    if (r.DisarmedShown) c(LblScoringDisarmed).raise();

    c(LblScoreLeft).setCaption(r.ScoreLeft);
    c(LblScoreRight).setCaption(r.ScoreRight);
    if (const int colour = stateColour(r.CardLeft); colour >= 0) c(ShpCardLeft).setBorderColor(colour);
    if (const int colour = stateColour(r.CardRight); colour >= 0) c(ShpCardRight).setBorderColor(colour);

    paintPriority(r);
    paintClock(r);

    // The first image with a matching code wins. Its hidden control at BoardCount + i lends its
    // picture; no match leaves the button's picture as it is.
    for (size_t i = 0; i < style_.weaponImages.size(); ++i) {
        if (style_.weaponImages[i].code == r.Weapon) {
            c(CmdWeaponSelect).setPicture(controls_[BoardCount + i].picture());
            break;
        }
    }
}

void BoardPainter::paintPriority(const BoardRecord& r) {
    ui::Control& left = c(LblPriorityLeft);
    ui::Control& right = c(LblPriorityRight);
    if (style_.priority == PaintStyle::Priority::CyanCaption) {
        // The side that has it in cyan; the labels' backs stay as they are.
        if (r.PriorityLeft || r.PriorityRight) {
            // Right is tested first, so with both flags set the right side shows priority.
            left.setForeColor(r.PriorityRight ? kBlack : kCyan);
            right.setForeColor(r.PriorityRight ? kCyan : kBlack);
        } else {
            left.setForeColor(kOff);
            right.setForeColor(kOff);
        }
        return;
    }
    // The side that has it on blue, the other black; neither, both dimmed.
    if (r.PriorityLeft || r.PriorityRight) {
        left.setForeColor(kBlack);
        right.setForeColor(kBlack);
        // As in cyan mode, with both flags set the right label gets the blue back.
        left.setBackColor(r.PriorityRight ? kBlack : kBlue);
        right.setBackColor(r.PriorityRight ? kBlue : kBlack);
    } else {
        left.setForeColor(kOff);
        right.setForeColor(kOff);
        left.setBackColor(kBlack);
        right.setBackColor(kBlack);
    }
}

void BoardPainter::light(Board image, LightPicture picture) {
    // The picture goes through fitted, so stretching labels get a copy already at their size.
    c(image).setPicture(fitted(image, board_.picture(picture)));
}

const QPixmap& BoardPainter::fitted(Board image, const QPixmap& source) {
    const auto* label = qobject_cast<const QLabel*>(c(image).widget());
    // Controls that are not stretching labels, and null pictures, get the source unchanged. So
    // does a label whose size is empty or already equals the picture's.
    if (!label || !label->hasScaledContents() || source.isNull()) return source;
    const QSize size = label->size();
    if (size.isEmpty() || size == source.size()) return source;
    // fitted_ has one list per Board place only; own controls never reach here, since light takes
    // a Board.
    std::vector<Fitted>& made = fitted_[size_t(image)];
    // A cache hit needs the same source pixmap, by cacheKey, and the same label size; a resized
    // label misses and a new copy is built.
    for (const Fitted& f : made)
        if (f.source == source.cacheKey() && f.size == size) return f.picture;
    // A control shows a handful of pictures at one or two sizes; the oldest go first.
    if (made.size() >= 8) made.erase(made.begin());
    // The returned reference points into this list. light hands it to setPicture straight away,
    // before another fitted call on the control can move the list.
    made.push_back({source.cacheKey(), size, source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)});
    return made.back().picture;
}

void BoardPainter::prepare() {
    if (!bind()) return;
    using P = LightPicture;
    struct Shows {
        Board image;
        std::initializer_list<P> pictures;
    };
    // Each image with the pictures paintLights and paintBoard can give it. fitted is called only
    // to fill its cache.
    const Shows shows[] = {
        {ImgTouchLeft, {P::TchLt, P::OffTgt, P::NoTchLt}},     {ImgTouchRight, {P::TchRt, P::OffTgt, P::NoTchRt}},
        {ImgTchLtSm, {P::TchLt, P::NoTchLt}},                  {ImgTchRtSm, {P::TchRt, P::NoTchRt}},
        {ImgOffTgtLtSm, {P::OffTgt, P::NoOffTgt}},             {ImgOffTgtRtSm, {P::OffTgt, P::NoOffTgt}},
        {ImgFlickLeftValid, {P::FlickOnTgt, P::NoFlick}},      {ImgFlickRightValid, {P::FlickOnTgt, P::NoFlick}},
        {ImgFlickLeftOT, {P::FlickOffTgt, P::NoFlick}},        {ImgFlickRightOT, {P::FlickOffTgt, P::NoFlick}},
    };
    for (const Shows& s : shows)
        for (P p : s.pictures) fitted(s.image, board_.picture(p));
}

void BoardPainter::paintLights(const BoardRecord& r) {
    using P = LightPicture;
    // Off-target flags that mark a switched-off weapon light nothing.
    const bool leftOffTarget = r.LeftOffTarget && style_.offTargetLamps;
    const bool rightOffTarget = r.RightOffTarget && style_.offTargetLamps;

    // Left: valid first, then off-target, so both lit show the off-target light.
    if (r.LeftValid) {
        light(ImgTchLtSm, P::TchLt);
        light(ImgTouchLeft, P::TchLt);
    } else {
        light(ImgTchLtSm, P::NoTchLt);
    }
    if (leftOffTarget) {
        light(ImgOffTgtLtSm, P::OffTgt);
        light(ImgTouchLeft, P::OffTgt);
        // With both flags set, the small touch light goes dark, so the small off-target lamp and
        // the big off-target light are what show.
        light(ImgTchLtSm, P::NoTchLt);
    } else {
        light(ImgOffTgtLtSm, P::NoOffTgt);
    }
    // The big light goes dark only when neither flag is set; the small lights are already set
    // above.
    if (!r.LeftValid && !leftOffTarget) light(ImgTouchLeft, P::NoTchLt);

    // Right: off-target first, then valid, so both lit show the valid light.
    if (rightOffTarget) {
        light(ImgOffTgtRtSm, P::OffTgt);
        light(ImgTouchRight, P::OffTgt);
        light(ImgTchRtSm, P::NoTchRt);
    } else {
        light(ImgOffTgtRtSm, P::NoOffTgt);
    }
    if (r.RightValid) {
        light(ImgTchRtSm, P::TchRt);
        light(ImgTouchRight, P::TchRt);
        // The mirror of the left side: with both flags set, the small off-target lamp goes dark
        // and valid shows.
        light(ImgOffTgtRtSm, P::NoOffTgt);
    } else {
        light(ImgTchRtSm, P::NoTchRt);
    }
    if (!r.RightValid && !rightOffTarget) light(ImgTouchRight, P::NoTchRt);
}

void BoardPainter::paintClock(const BoardRecord& r) {
    // The clock is white while halted and yellow while running.
    const int colour = r.ClockHalted ? kWhite : kYellow;
    for (Board b : {LblMins, LblColon, LblSecs}) c(b).setForeColor(colour);

    // Negative times show as zero, which is "0.00" while halted.
    const int32_t ms = std::max(r.RemainingMs, 0);
    const int32_t wholeSeconds = ms / 1000;
    const int32_t minutes = wholeSeconds / 60;
    const int32_t seconds = wholeSeconds % 60;
    // Minutes under 10 are unpadded. Example: 125,400 ms gives 2 minutes and "2:05", while 125
    // minutes would show "25".
    c(LblMins).setCaption(minutes < 10 ? QString::number(minutes) : twoDigits(minutes % 100));
    if (minutes != 0 || seconds != 0) {
        c(LblSecs).setCaption(twoDigits(seconds));
        c(LblColon).setCaption(QStringLiteral(":"));
    } else {
        // Under a second: hundredths while halted, tenths while running.
        c(LblColon).setCaption(QStringLiteral("."));
        // Example: 750 ms shows "0.75" while halted and "0.7" while running.
        c(LblSecs).setCaption(r.ClockHalted ? twoDigits(ms / 10) : QString::number(ms / 100));
        c(LblMins).setCaption(QStringLiteral("0"));
    }
}

BoardPainter::Snapshot BoardPainter::capture() {
    // There is one Saved per table entry, in table order. With no scoreboard, the entries keep
    // their default values.
    Snapshot s(controls_.size());
    if (!bind()) return s;
    for (size_t i = 0; i < controls_.size(); ++i) {
        const ui::Control& k = controls_[i];
        s[i] = Saved{k.caption(), k.foreColor(), k.backColor(), k.fillColor(), k.borderColor(),
                     k.width(),   k.visible(),   k.picture()};
    }
    return s;
}

void BoardPainter::restore(const Snapshot& s) {
    // A snapshot taken from a table of another size is refused whole.
    if (!bind() || s.size() != controls_.size()) return;
    for (size_t i = 0; i < controls_.size(); ++i) {
        ui::Control& k = controls_[i];
        const Saved& v = s[i];
        k.setCaption(v.caption);
        k.setForeColor(v.fore);
        k.setBackColor(v.back);
        k.setFillColor(v.fill);
        k.setBorderColor(v.border);
        k.setWidth(v.width);
        k.setVisible(v.visible);
        // The picture is set only when one side has a picture, so two empty pictures leave the
        // control untouched.
        if (!v.picture.isNull() || !k.picture().isNull()) k.setPicture(v.picture);
    }
}

// ---- qor2's record ------------------------------------------------------------------------------

namespace {
// Places in the own-controls list: ShpNonCombat is 0, matching "shpNonCombat" passed by the
// constructor.
enum QorControl { ShpNonCombat };
}  // namespace

EventDisplay::EventDisplay(const EventLog& log, LiveBout& bout)
    : BoardPainter(log, bout, qorPaintStyle(), {"shpNonCombat"}), qorLog_(log), bout_(bout) {}

void EventDisplay::paint(const EventRecord& r) {
    // paintBoard returns nothing, so binding is checked again before the own steps.
    paintBoard(r);
    if (!bind()) return;
    // Sabre blade-contact faults light the small off-target lights; other weapons have none.
    if (r.Weapon == 2) {
        // These overwrite the small off-target lamps paintLights set, so they must run after
        // paintBoard.
        light(ImgOffTgtLtSm, r.LeftFault ? LightPicture::OffTgt : LightPicture::NoOffTgt);
        light(ImgOffTgtRtSm, r.RightFault ? LightPicture::OffTgt : LightPicture::NoOffTgt);
    }
    paintNonCombat(r);
}

void EventDisplay::paintNonCombat(const EventRecord& r) {
    ui::Control& bar = own(ShpNonCombat);
    // The share of the minute without a touch, in percent; none in a bout of one period.
    double share = std::min(r.NonCombatMs / 600.0, 100.0);
    if (!bout_.teamMode() && bout_.numPeriods() == 1) share = 0;
    // A share of 0 leaves the width as it was instead of setting it to 0, including in a
    // single-period individual bout.
    if (share != 0) bar.setWidth(int(std::lround(bout_.nonCombatWidth() * share / 100.0)));
    // States outside 0-2 keep the bar's fill.
    if (const int colour = stateColour(r.NonCombatState); colour >= 0) bar.setFillColor(colour);
}

}  // namespace qor
