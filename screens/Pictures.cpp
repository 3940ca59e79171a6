/*
 * Draws the program's built-in pictures in code, each function painting a fresh QPixmap with
 * QPainter: lamps for the touch lights and flick indicators, the speaker, the weapon plates and
 * the control-panel buttons. The weapon and panel pictures are drawn in fixed design units (500 x
 * 140 and 80 x 50). canvas turns those units into pixels for the requested scale, and a matching
 * g.scale maps the drawing back, so one set of coordinates serves every size. Integer colours are
 * read as blue-green-red through bgr. lightFileName pairs each Light with the file name that may
 * supply it instead. The functions share no state and can be called in any order.
 */
#include "screens/Pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace qor::pictures {

namespace {

// Takes the low byte as red, the next as green and the third as blue, ignoring higher bits; for
// example 0xFF00 gives QColor(0, 255, 0).
QColor bgr(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// A lamp: a rounded face with a lighter centre, on black.
QPixmap lamp(int width, int height, const QColor& face, bool lit) {
    QPixmap p(width, height);
    p.fill(Qt::black);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // The 3-pixel inset keeps the 3-pixel outline inside the picture, since half of a pen's width
    // falls outside the path.
    const QRectF r(3, 3, width - 6, height - 6);
    // With a radius of 0.7 of the longer side (about 101 for a 150 x 120 lamp), the gradient
    // reaches the plain face colour near the corners. A lit lamp gets a brighter centre than an
    // unlit one.
    QRadialGradient shade(r.center(), std::max(r.width(), r.height()) * 0.7);
    shade.setColorAt(0, lit ? face.lighter(135) : face.lighter(115));
    shade.setColorAt(1, face);
    g.setBrush(shade);
    // A lit lamp gets a darker rim of its own colour; an unlit lamp gets a near-black rim.
    g.setPen(QPen(lit ? face.darker(140) : QColor(0x20, 0x20, 0x20), 3));
    g.drawRoundedRect(r, 10, 10);
    return p;
}

}  // namespace

QPixmap light(Light which) {
    switch (which) {
    // Through bgr, the left touch lamp is red and the right one green.
    case Light::LeftOn: return lamp(150, 120, bgr(0xFF), true);
    case Light::RightOn: return lamp(150, 120, bgr(0xFF00), true);
    case Light::LeftOff:
    case Light::RightOff:
    // All three off states share one grey, unlit lamp.
    case Light::OffTargetOff: return lamp(150, 120, bgr(0x404040), false);
    case Light::OffTargetOn: return lamp(150, 120, QColor(Qt::white), true);
    // The flick indicators are low 150 x 30 strips rather than full lamps.
    case Light::FlickOnTarget: return lamp(150, 30, bgr(0xFFFF), true);
    case Light::FlickOffTarget: return lamp(150, 30, QColor(Qt::white), true);
    case Light::NoFlick: return lamp(150, 30, QColor(0x18, 0x18, 0x18), false);
    }
    // Reached only for a value outside the enumerators, and then gives a null pixmap.
    return {};
}

const char* lightFileName(Light which) {
    switch (which) {
    case Light::LeftOn: return "tch_lt.bmp";
    case Light::RightOn: return "tch_rt.bmp";
    case Light::LeftOff: return "no_tch_lt.bmp";
    case Light::RightOff: return "no_tch_rt.bmp";
    case Light::OffTargetOn: return "off_tgt.bmp";
    case Light::OffTargetOff: return "no_off_tgt.bmp";
    case Light::FlickOnTarget: return "flick_on_tgt.bmp";
    case Light::FlickOffTarget: return "flick_off_tgt.bmp";
    case Light::NoFlick: return "no_flick.bmp";
    }
    // Likewise an empty name for a value outside the enumerators.
    return "";
}

QPixmap speaker(bool muted) {
    // The muted picture is smaller. The scale maps the 200 x 248 design box onto either size:
    // muted gives 151/200 = 0.755 across and 187/248 ≈ 0.754 down, so the proportions hold.
    const int w = muted ? 151 : 201, h = muted ? 187 : 248;
    QPixmap p(w, h);
    p.fill(Qt::black);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.scale(w / 200.0, h / 248.0);
    g.setPen(QPen(Qt::white, 6));
    g.setBrush(QColor(0xC0, 0xC0, 0xC0));
    // The body is a rectangle from x 30 to 70, with a cone widening to x 120.
    QPolygonF body;
    body << QPointF(30, 94) << QPointF(70, 94) << QPointF(120, 44) << QPointF(120, 204) << QPointF(70, 154)
         << QPointF(30, 154);
    g.drawPolygon(body);
    g.setBrush(Qt::NoBrush);
    // Muted draws a red cross to the right of the body; otherwise two sound-wave arcs appear
    // there.
    if (muted) {
        g.setPen(QPen(QColor(0xE0, 0x20, 0x20), 12));
        g.drawLine(QPointF(140, 84), QPointF(190, 164));
        g.drawLine(QPointF(190, 84), QPointF(140, 164));
    } else {
        // Qt arc angles are in sixteenths of a degree, so each arc starts at -60° and spans 120°,
        // opening to the right around three o'clock.
        g.drawArc(QRectF(100, 84, 60, 80), -60 * 16, 120 * 16);
        g.drawArc(QRectF(100, 54, 90, 140), -60 * 16, 120 * 16);
    }
    return p;
}

QPixmap weapon(int which, double scale) {
    static const char* const kNames[] = {"FOIL", "EPEE", "SABRE"};
    const Guard guard = which == 2 ? Guard::Sabre : which == 1 ? Guard::Epee : Guard::Foil;
    // The name is indexed with `which` clamped to 0..2, and 0xFFFFFF makes it white through bgr.
    return weaponPlate(QString::fromLatin1(kNames[std::clamp(which, 0, 2)]), guard, 0xFFFFFF, scale);
}

namespace {

// A picture of w x h design units, drawn `scale` times as large.
QPixmap canvas(int w, int h, double scale) {
    // Each side is rounded to the nearest pixel; for example 500 x 140 at scale 1.5 gives 750 x
    // 210.
    return QPixmap(int(std::lround(w * scale)), int(std::lround(h * scale)));
}

}  // namespace

QPixmap weaponPlate(const QString& name, Guard guard, int nameColour, double scale) {
    QPixmap p = canvas(500, 140, scale);
    p.fill(QColor(0x20, 0x20, 0x20));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // From here on, every coordinate is in the 500 x 140 design units.
    g.scale(scale, scale);
    g.setPen(QPen(QColor(0xD0, 0xD0, 0xD0), 5));
    // The blade runs along y 105, with its guard centred at the left end, x 40.
    g.drawLine(QPointF(40, 105), QPointF(460, 105));
    g.setBrush(QColor(0xD0, 0xD0, 0xD0));
    // A sabre gets a rectangular guard, an epee a circle of radius 22, and a foil a circle of
    // radius 14.
    if (guard == Guard::Sabre)
        g.drawRect(QRectF(30, 90, 20, 30));
    else
        g.drawEllipse(QPointF(40, 105), guard == Guard::Epee ? 22 : 14, guard == Guard::Epee ? 22 : 14);
    QFont f(QStringLiteral("Arial"));
    // The pixel size is in design units, so the name grows with the scale like the rest of the
    // plate.
    f.setPixelSize(64);
    f.setBold(true);
    g.setFont(f);
    g.setPen(bgr(nameColour));
    // The name is centred in the top 90 units, above the blade.
    g.drawText(QRectF(0, 0, 500, 90), Qt::AlignCenter, name);
    return p;
}

QPixmap panel(Panel which, double scale) {
    QPixmap p = canvas(80, 50, scale);
    // A transparent background lets the button's own back colour show around the picture.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.scale(scale, scale);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(15);
    f.setBold(true);
    g.setFont(f);
    // Every caption is centred over the whole 80 x 50 area in bold 15-unit Arial.
    auto text = [&](const char* t, const QColor& c) {
        g.setPen(c);
        g.drawText(QRectF(0, 0, 80, 50), Qt::AlignCenter, QString::fromLatin1(t));
    };
    switch (which) {
    case Panel::BigLights:
        // Draws two unoutlined rounded blocks side by side, red on the left and green on the
        // right.
        g.setBrush(QColor(0xE0, 0x20, 0x20));
        g.setPen(Qt::NoPen);
        g.drawRoundedRect(QRectF(6, 10, 32, 30), 4, 4);
        g.setBrush(QColor(0x20, 0xC0, 0x20));
        g.drawRoundedRect(QRectF(42, 10, 32, 30), 4, 4);
        break;
    case Panel::InfoDisplay: text("ms", Qt::black); break;
    case Panel::Replay: text("Replay", Qt::black); break;
    case Panel::Sound: text("Sound", Qt::black); break;
    case Panel::Timing: text("Timing", Qt::black); break;
    case Panel::Help: text("?", Qt::black); break;
    case Panel::About:
        // The button's back colour shows the scoring box's state (green, red, blue or black): the
        // caption stands on a plate of its own, so it reads on every one of them.
        g.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
        g.setBrush(QColor(0xF4, 0xF4, 0xF4));
        // The half-unit offsets place the 1-unit outline on whole pixels at scale 1, keeping it
        // sharp.
        g.drawRoundedRect(QRectF(4.5, 13.5, 71, 23), 4, 4);
        text("About", Qt::black);
        break;
    // Quit alone is captioned in dark red.
    case Panel::Quit: text("Quit", QColor(0x90, 0, 0)); break;
    }
    return p;
}

}  // namespace qor::pictures
