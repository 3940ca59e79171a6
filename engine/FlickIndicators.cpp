// The secondary indicators under the lights, as both programs show them: the four millisecond
// (flick) indicators and the two blocking lamps, with the timers that put them out.
#include "engine/ProgramCore.h"

#include "engine/Controls.h"

namespace qor {

namespace {

struct Indicator {
    const char* label;
    const char* image;
    bool onTarget;  // shows the on-target picture (second light, late touch), else the off-target one
};
// 0 left valid, 1 left off-target, 2 right off-target, 3 right valid.
constexpr Indicator kIndicators[4] = {
    {ctl::lblFlickLtOn, ctl::imgFlickLeftValid, true},
    {ctl::lblFlickLtOff, ctl::imgFlickLeftOT, false},
    {ctl::lblFlickRtOff, ctl::imgFlickRightOT, false},
    {ctl::lblFlickRtOn, ctl::imgFlickRightValid, true},
};

constexpr const char* kBlockingLamps[2] = {ctl::shpLeft_Blocking, ctl::shpRight_Blocking};
constexpr int kBlockingLit = 0xC0C8;
// A blocking contact lights its lamp once it has lasted more than this many samples (50 ms).
constexpr int32_t kBlockingSamples = 100;

}  // namespace

void ProgramCore::ShowFlickIndicator(int index, int32_t value, std::optional<int32_t> colour) {
    if (index >= 0 && index < 4) {
        const Indicator& row = kIndicators[index];
        ui::Control& label = board(row.label);
        if (colour) label.setForeColor(*colour);
        board(row.image).setPicture(row.onTarget ? Pictures.PicFlickOnTgt : Pictures.PicFlickOffTgt);
        label.setCaption(value > 999 ? QStringLiteral("999+") : QString::number(value));
        // The armed timer also keeps this value from being replaced until it has run.
        Timers.FlickTimers[size_t(index)].arm();
    }
    recordEvent();
}

void ProgramCore::clearFlickIndicator(int index) {
    board(kIndicators[index].image).setPicture(Pictures.PicNoFlick);
    board(kIndicators[index].label).setCaption(QString());
}

void ProgramCore::addIndicatorTimers() {
    for (int i = 0; i < 4; ++i) {
        timerService_.add(Timers.FlickTimers[size_t(i)], [this, i] {
            if (steps_.flickTimersNeedAutoReset &&
                !(Windows.frmTimeDefaults && Windows.frmTimeDefaults->ctl(ctl::chkEIDautoreset).value() != 0))
                return;
            clearFlickIndicator(i);
            recordEvent();
        });
    }
    for (int side = 0; side < 2; ++side) {
        timerService_.add(Timers.BlockingTimers[size_t(side)], [this, side] {
            board(kBlockingLamps[side]).setFillColor(colour::BlockingOff);
            (side == 0 ? Lights.LeftBlockingLit : Lights.RightBlockingLit) = false;
            recordEvent();
            if (steps_.blockingLampPackets) roles_.packets->SendClientPacket(packet::Lights, packet::NoSound);
        });
    }
}

void ProgramCore::lightBlockingLamps(int32_t leftRun, int32_t rightRun) {
    if (!steps_.blockingLamps(Bout.Weapon)) return;
    const int32_t runs[2] = {leftRun, rightRun};
    for (int side = 0; side < 2; ++side) {
        OneShotTimer& timer = Timers.BlockingTimers[size_t(side)];
        if (timer.Armed || runs[side] <= kBlockingSamples) continue;
        board(kBlockingLamps[side]).setFillColor(kBlockingLit);
        timer.arm();
        (side == 0 ? Lights.LeftBlockingLit : Lights.RightBlockingLit) = true;
        recordEvent();
        if (steps_.blockingLampPackets) roles_.packets->SendClientPacket(packet::Lights, packet::NoSound);
    }
}

}  // namespace qor
