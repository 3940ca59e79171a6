// The primary screen as the layout chooser and the dialogs measure it.
#pragma once

#include <QRect>
#include <QSize>

namespace qor {

struct Display {
    virtual ~Display() = default;
    // The whole primary screen in pixels.
    virtual QSize screenSize() = 0;
    virtual double dotsPerInchX() = 0;
    virtual double dotsPerInchY() = 0;
    // The desktop work area (the screen less the task bars) in pixels; empty when unknown.
    virtual QRect workArea() = 0;
};

// A screen of a given size, for tests and the bout driver: the work area is the whole screen
// unless set otherwise.
class FixedDisplay : public Display {
public:
    explicit FixedDisplay(QSize size = {1920, 1080}) : size(size), work(QPoint(0, 0), size) {}
    QSize screenSize() override { return size; }
    double dotsPerInchX() override { return dpi; }
    double dotsPerInchY() override { return dpi; }
    QRect workArea() override { return work; }
    QSize size;
    QRect work;
    double dpi = 96;
};

// The primary screen of the running application.
class QtDisplay : public Display {
public:
    QSize screenSize() override;
    double dotsPerInchX() override;
    double dotsPerInchY() override;
    QRect workArea() override;
};

}  // namespace qor
