// The scoring box in qor2: the box reader's state shown on the about button, the process
// priority while the box is open, and the sample clock that lost reports and "Interface
// Disabled" move on.
#include "engine/QorMain.h"

#include "engine/Controls.h"

#include <algorithm>

namespace qor {

namespace {

// The sample clock counts up to this value; the next sample starts it again from 1.
constexpr int64_t kSampleClockWrap = 2000000000;
constexpr uint32_t kSampleClockLimit = 1999999999u;
constexpr int kAverageShade = 0xE0E0E0;
// The longest a polling turn at rest waits for window events.
constexpr int32_t kRestWaitMs = 50;

int statusColour(BoxStatus status) {
    switch (status) {
    case BoxStatus::Present: return colour::Green;
    case BoxStatus::LostReports: return colour::Blue;
    case BoxStatus::Disabled: return colour::Black;
    case BoxStatus::Absent: break;
    }
    return colour::Red;
}

}  // namespace

void QorMain::wireBox() {
    BoxReader::Hooks hooks;
    hooks.status = [this](BoxStatus status) {
        if (Windows.ScoreboardForm) board(ctl::cmdAbout).setBackColor(statusColour(status));
    };
    hooks.countsLostReports = [this] { return Dialogs.BoardHasFocus; };
    hooks.samplesElapsed = [this](int64_t samples) { advanceSampleClock(samples); };
    hooks.opened = [this] {
        lowerPriority();
        roles_.system->SetProcessPriority(platform::priority::High);
        Program.BoxPriorityClass = roles_.system->GetProcessPriority();
        Program.BoxPriorityName = roles_.system->PriorityClassName(Program.BoxPriorityClass);
    };
    hooks.missing = [this] { lowerPriority(); };
    hooks.pollAverage = [this](int32_t average, bool shade) {
        if (roles_.about) roles_.about->showAveragePollTime(average, shade ? ui::kButtonFace : kAverageShade);
    };
    hooks.idleWait = [this](int32_t now) { return idleWaitMs(now); };
    box_.setHooks(std::move(hooks));
}

int32_t QorMain::idleWaitMs(int32_t now) {
    // A running clock is shown to the millisecond, and a dialog or the replay may act on keys
    // of every turn: those turns keep their millisecond.
    if (!Clock.ClockHalted || !Dialogs.ScoreboardActive || Dialogs.ReplayActive) return 1;
    // At rest the loop sleeps on the event queue (keys, clicks, window timers and sockets wake
    // it) until the next one-shot timer or key chord is due, and at most kRestWaitMs.
    int32_t wait = timerService_.msUntilDue(now, kRestWaitMs);
    const int32_t input = roles_.input ? roles_.input->inputIdleMs() : 0;
    if (input >= 0) wait = std::min(wait, input);
    return std::max(wait, 1);
}

void QorMain::lowerPriority() {
    // Only the program's own process is ever touched. The process count is taken as the system
    // takes it (window events may run while it is counted), but no other process is changed.
    roles_.system->CountProcesses("explorer.exe");
    if (roles_.system->GetProcessPriority() == platform::priority::High)
        roles_.system->SetProcessPriority(platform::priority::Normal);
}

void QorMain::advanceSampleClock(int64_t samples) {
    wrapSampleClock();
    // In steps that stay inside 32 bits; each step past the limit wraps as a sample would.
    while (samples > 0) {
        const int64_t step = std::min<int64_t>(samples, kSampleClockWrap);
        TimeBase.SampleClock = uint32_t(int64_t(TimeBase.SampleClock) + step);
        samples -= step;
        wrapSampleClock();
    }
}

void QorMain::wrapSampleClock() {
    // Every stamp taken on the sample clock moves back with it, so that the differences across
    // the wrap stay right: the running bout clock's start (in milliseconds, half the samples),
    // the touch stamps still in use and the start of an open blade contact.
    while (TimeBase.SampleClock > kSampleClockLimit) {
        const int32_t by = int32_t(kSampleClockWrap);
        if (!Clock.ClockHalted) Clock.ClockStartStamp -= by / 2;
        if (Touch.FirstTouchSample != 0) Touch.FirstTouchSample -= by;
        if (Touch.SecondTouchSample != 0) Touch.SecondTouchSample -= by;
        if (Touch.Signal.WhipWindowOpen) Touch.BladeContactStart -= by;
        TimeBase.SampleClock -= uint32_t(kSampleClockWrap);
    }
}

}  // namespace qor
