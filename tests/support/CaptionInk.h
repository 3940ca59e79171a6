// Where a control's text shows, as it draws itself: for tests that check where a caption lies and
// that none of it is lost.
#pragma once

#include "platform/Forms.h"

#include <QImage>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace qor::test {

// Below this a pixel shows no caption (the faint edge of a stroke).
constexpr int kFaintInk = 32;

// How much each pixel of a control changes (0 to 255) when only its text's colour goes from black
// to white. A disabled control is measured as it draws enabled: its caption then takes the style's
// grey instead.
inline QImage colourChange(ui::Control& control) {
    QWidget& w = *control.widget();
    const int keep = control.foreColor();
    const bool enabled = control.enabled();
    control.setEnabled(true);
    control.setForeColor(0x000000);
    const QImage dark = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    control.setForeColor(0xFFFFFF);
    const QImage light = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    control.setForeColor(keep);
    control.setEnabled(enabled);
    QImage change(dark.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < dark.height(); ++y)
        for (int x = 0; x < dark.width(); ++x) {
            const QRgb a = dark.pixel(x, y), b = light.pixel(x, y);
            change.scanLine(y)[x] =
                uchar(std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))}));
        }
    return change;
}

// How strongly each pixel of a button shows its caption (0 to 255). The style's shading of the
// button's rounded corners may change with the caption's colour too: they are left out.
inline QImage captionInk(ui::Control& button) {
    QImage ink = colourChange(button);
    constexpr int kCorner = 3;
    for (int y = 0; y < ink.height(); ++y)
        for (int x = 0; x < ink.width(); ++x) {
            const bool cornerX = x < kCorner || x >= ink.width() - kCorner;
            const bool cornerY = y < kCorner || y >= ink.height() - kCorner;
            if (cornerX && cornerY) ink.scanLine(y)[x] = 0;
        }
    return ink;
}

// The box around the pixels that show the caption.
inline QRect inkedBox(const QImage& ink) {
    QRect box;
    for (int y = 0; y < ink.height(); ++y)
        for (int x = 0; x < ink.width(); ++x)
            if (ink.constScanLine(y)[x] > kFaintInk) box |= QRect(x, y, 1, 1);
    return box;
}

inline long totalInk(const QImage& ink) {
    long sum = 0;
    for (int y = 0; y < ink.height(); ++y)
        for (int x = 0; x < ink.width(); ++x) sum += ink.constScanLine(y)[x];
    return sum;
}

}  // namespace qor::test
