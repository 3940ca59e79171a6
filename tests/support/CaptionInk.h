// Where a control's text shows, as it draws itself: for tests that check where a caption lies and
// that none of it is lost.
#pragma once

#include "platform/Forms.h"

#include <QImage>
#include <QLabel>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace qor::test {

// Below this a pixel shows no caption (the faint edge of a stroke).
constexpr int kFaintInk = 32;

// How much each pixel changes (0 to 255) from one picture of a control to another.
inline QImage changeBetween(const QImage& dark, const QImage& light) {
    QImage change(dark.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < dark.height(); ++y)
        for (int x = 0; x < dark.width(); ++x) {
            const QRgb a = dark.pixel(x, y), b = light.pixel(x, y);
            change.scanLine(y)[x] =
                uchar(std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))}));
        }
    return change;
}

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
    return changeBetween(dark, light);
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

// Where a label's text shows, as it draws itself: how much each pixel changes when only the
// text's colour goes from black to white.
inline QImage labelInk(QLabel& label) {
    const QPalette keep = label.palette();
    QPalette p = keep;
    p.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(p);
    const QImage dark = label.grab().toImage().convertToFormat(QImage::Format_RGB32);
    p.setColor(QPalette::WindowText, Qt::white);
    label.setPalette(p);
    const QImage light = label.grab().toImage().convertToFormat(QImage::Format_RGB32);
    label.setPalette(keep);
    return changeBetween(dark, light);
}

// Whether a label draws its text as the very characters it holds, never as formatted text: the
// same ink as a twin told that its text is plain (same size, font, alignment and wrapping).
inline bool drawsAsPlainText(QLabel& label) {
    QLabel twin(label.parentWidget());
    twin.setGeometry(label.geometry());
    twin.setFont(label.font());
    twin.setAlignment(label.alignment());
    twin.setWordWrap(label.wordWrap());
    twin.setTextFormat(Qt::PlainText);
    twin.setText(label.text());
    return labelInk(twin) == labelInk(label);
}

}  // namespace qor::test
