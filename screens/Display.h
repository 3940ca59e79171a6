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

// The primary screen of the running application.
class QtDisplay : public Display {
public:
    QSize screenSize() override;
    double dotsPerInchX() override;
    double dotsPerInchY() override;
    QRect workArea() override;
};

}  // namespace qor
