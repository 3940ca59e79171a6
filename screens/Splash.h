// The black backdrop frmBackground over the desktop work area, and the splash picture on it that
// starts as large as the work area allows and shrinks for 3 s while the machine initialises.
//
// Two images of the same picture take turns: each zoom step resizes the hidden one and shows it,
// so the visible image is never resized and the shrinking does not flicker.
#pragma once

#include "platform/Forms.h"

#include <QPixmap>

#include <memory>

namespace qor {

class Splash {
public:
    // Builds the backdrop hidden with its two splash images; its Timer1 starts now and sends the
    // backdrop back once after 5 s.
    Splash(int twipsPerPixelX, int twipsPerPixelY);
    ~Splash();

    ui::Form& backdrop() { return *backdrop_; }

    // The set-up of the chooser's load step: the starting zoom for the work area (twips), the
    // backdrop on the work area, zoom twice, the backdrop shown.
    void setUp(int workLeft, int workTop, int workWidth, int workHeight);
    // Shows the image that the previous call sized and sizes the other one for the scale z.
    void zoom(float z);
    // One tick of the animation: the scale shrinks by 0.95, then zoom. Returns the new scale.
    float step();
    // The backdrop goes behind every other window (once the shrinking is over, when it shrinks).
    void sendBack();
    // The shrinking: the backdrop shown in front of every window of ours (the scoreboard too)
    // until its end, when the images are hidden and the backdrop goes behind the others.
    void startShrinking();
    void endShrinking();
    bool shrinking() const { return shrinking_; }
    // The backdrop's 5 s timer: sends it back once and stops.
    void timer1Tick();
    // Hides both splash images (the end of the shrinking).
    void hideImages();

    // The splash state, in twips.
    int WorkAreaLeft = 0, WorkAreaTop = 0, WorkAreaWidth = 0, WorkAreaHeight = 0;
    int SplashWidth = 0, SplashHeight = 0;
    float SplashZoom = 1.0f;

    // An image's place inside the backdrop, in twips, as zoom left it.
    struct ImagePlace {
        float left = 0, top = 0;
        int width = 0, height = 0;
        bool visible = false;
    };
    ImagePlace image(int which) const { return which == 1 ? place1_ : place2_; }
    int sendBackCount() const { return sendBacks_; }

    // The built-in splash picture, 441 x 221 pixels.
    static QPixmap picture();

private:
    void placeImage(ui::Control& image, const ImagePlace& place);

    int tpx_, tpy_;
    std::unique_ptr<ui::Form> backdrop_;
    ImagePlace place1_, place2_;
    int sendBacks_ = 0;
    bool shrinking_ = false;
};

}  // namespace qor
