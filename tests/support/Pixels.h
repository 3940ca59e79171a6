// What a widget looks like as it draws itself, for tests that check a colour on the screen.
#pragma once

#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

#include <cstdlib>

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

// A drop-down list's arrow button as the style lays it out.
inline QRect arrowButton(QComboBox& combo) {
    QStyleOptionComboBox opt;
    opt.initFrom(&combo);
    opt.editable = combo.isEditable();
    opt.subControls = QStyle::SC_All;
    return combo.style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, &combo);
}

// The arrow in a drop-down list's arrow button as painted: the extent of what differs from the
// button's face beside it, row by row, inside the frame and the line between the button and the
// text.
inline QRect paintedArrow(QComboBox& combo) {
    const QRect inside = arrowButton(combo).adjusted(3, 3, -3, -3) & combo.rect().adjusted(3, 3, -3, -3);
    const QImage face = combo.grab(inside).toImage();
    QRect arrow;
    for (int y = 0; y < face.height(); ++y) {
        const int beside = qGray(face.pixel(0, y));
        for (int x = 0; x < face.width(); ++x)
            if (std::abs(qGray(face.pixel(x, y)) - beside) > 24) arrow |= QRect(x, y, 1, 1);
    }
    return arrow;
}

}  // namespace qor::test
