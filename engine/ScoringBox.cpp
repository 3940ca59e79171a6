// The scoring box in qor2: the box reader's state shown on the about button, the process
// priority while the box is open, and the sample clock that lost reports and "Interface
// Disabled" move on.
#include "engine/QorMain.h"

#include "engine/Controls.h"

namespace qor {

namespace {

// The sample clock counts up to this value; the next sample starts it again from 1.
constexpr int64_t kSampleClockWrap = 2000000000;
constexpr int kAverageShade = 0xE0E0E0;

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
    box_.setHooks(std::move(hooks));
}

void QorMain::lowerPriority() {
    // Only the program's own process is ever touched. The process count is taken as the system
    // takes it (window events may run while it is counted), but no other process is changed.
    roles_.system->CountProcesses("explorer.exe");
    if (roles_.system->GetProcessPriority() == platform::priority::High)
        roles_.system->SetProcessPriority(platform::priority::Normal);
}

void QorMain::advanceSampleClock(int64_t samples) {
    int64_t clock = int64_t(TimeBase.SampleClock) + samples;
    while (clock > kSampleClockWrap) {
        // As the sample analysis wraps it: a running bout clock's start stamp moves back with the
        // samples, so the time shown does not jump.
        if (!Clock.ClockHalted) Clock.ClockStartStamp -= int32_t(kSampleClockWrap / 2);
        clock -= kSampleClockWrap;
    }
    TimeBase.SampleClock = uint32_t(clock < 0 ? 0 : clock);
}

}  // namespace qor
