// The secondary indicators under the lights: the four millisecond (flick) indicators and the two
// blocking lamps.
#include "engine/QorMain.h"

#include "engine/Controls.h"

namespace qor {

namespace {

struct Indicator {
    const char* label;
    const char* image;
    bool onTarget;  // shows the on-target picture (second light, late touch), else the off-target one
};
// 0 left lockout, 1 left short contact, 2 right short contact, 3 right lockout.
constexpr Indicator kIndicators[4] = {
    {ctl::lblFlickLtOn, ctl::imgFlickLeftValid, true},
    {ctl::lblFlickLtOff, ctl::imgFlickLeftOT, false},
    {ctl::lblFlickRtOff, ctl::imgFlickRightOT, false},
    {ctl::lblFlickRtOn, ctl::imgFlickRightValid, true},
};

constexpr int kBlockingLit = 0xC0C8;
// A blocking contact lights its lamp once it has lasted more than this many samples (50 ms).
constexpr int32_t kBlockingSamples = 100;

}  // namespace

void QorMain::ShowFlickIndicator(int index, int32_t value, int32_t colour) {
    if (index >= 0 && index < 4) {
        const Indicator& row = kIndicators[index];
        ui::Control& label = board(row.label);
        label.setForeColor(colour);
        board(row.image).setPicture(row.onTarget ? Pictures.PicFlickOnTgt : Pictures.PicFlickOffTgt);
        label.setCaption(value > 999 ? QStringLiteral("999+") : QString::number(value));
        // The armed timer also keeps this value from being replaced until it has run.
        Timers.FlickTimers[size_t(index)].arm();
    }
    recordEvent();
}

void QorMain::CheckHeldContacts(int32_t leftBlockRun, int32_t rightBlockRun, int32_t rightBellRun,
                                int32_t leftBellRun) {
    resetGestureLatches(leftBlockRun, rightBlockRun, rightBellRun, leftBellRun);
    // Epee has no blocking lamps. A lit lamp stays lit for its timer's 500 ms at least; a contact
    // that is still held lights it again at the next sample after the timer ran out.
    if (Bout.Weapon != weapon::Epee) {
        struct Lamp {
            int32_t run;
            OneShotTimer& timer;
            bool& lit;
            const char* shape;
        };
        const Lamp lamps[2] = {
            {leftBlockRun, Timers.BlockingTimers[0], Lights.LeftBlockingLit, ctl::shpLeft_Blocking},
            {rightBlockRun, Timers.BlockingTimers[1], Lights.RightBlockingLit, ctl::shpRight_Blocking}};
        for (const Lamp& lamp : lamps) {
            if (lamp.timer.Armed || lamp.run <= kBlockingSamples) continue;
            board(lamp.shape).setFillColor(kBlockingLit);
            lamp.timer.arm();
            lamp.lit = true;
            recordEvent();
            roles_.packets->SendClientPacket(packet::Lights, packet::NoSound);
        }
    }
    heldContactGestures(leftBlockRun, rightBlockRun, rightBellRun, leftBellRun);
}

}  // namespace qor
