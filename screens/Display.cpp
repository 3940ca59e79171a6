/*
 * Reads the primary screen through Qt. Without a primary screen, each query falls back to 1920 by
 * 1080 pixels, 96 dots per inch, or an empty work area, which the Display contract treats as
 * unknown.
 */
#include "screens/Display.h"

#include <QGuiApplication>
#include <QScreen>

namespace qor {

QSize QtDisplay::screenSize() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->size() : QSize(1920, 1080);
}

double QtDisplay::dotsPerInchX() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchX() : 96.0;
}

double QtDisplay::dotsPerInchY() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchY() : 96.0;
}

QRect QtDisplay::workArea() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

}  // namespace qor
