// What a widget looks like as it draws itself, for tests that check a colour on the screen.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace qor::test {

// The share (0 to 1) of the widget's pixels, as it draws itself, that are exactly `colour`.
inline double shareOf(QWidget& widget, const QColor& colour) {
    const QImage shown = widget.grab().toImage();
    if (shown.isNull()) return 0;
    long same = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) same += shown.pixelColor(x, y).rgb() == colour.rgb();
    return double(same) / (double(shown.width()) * shown.height());
}

}  // namespace qor::test
