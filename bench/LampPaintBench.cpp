// What a referee sees: the time from a box report handed to the scoring tick to the touch lamp's
// new picture painted in the scoreboard's window, on the 1920 x 1080 layout (offscreen). The
// clock stops when the window's paint has finished. Reported as the median and the 99th
// percentile of single touches.
#include "apps/qor2/Qor2Program.h"
#include "bench/BenchApp.h"
#include "engine/Controls.h"
#include "platform/fake/FakePlatform.h"
#include "screens/Display.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kSamplesPerReport = 31;  // a report of 65 bytes

using qor::bench::app;

// Counts the paints a widget has finished: the filter sees the paint event before the widget
// handles it, so a paint counts as finished once the event processing that delivered it returns.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
    long paints = 0;
};

void BM_ReportToPaintedLamp(benchmark::State& state) {
    app();
    QTemporaryDir folder;
    qor::platform::FakePlatform fake;
    fake.osInfo.folder = folder.path().toStdString();
    qor::FixedDisplay display({1920, 1080});
    auto program = std::make_unique<qor::Qor2Program>(fake.platform());
    program->screens().setDisplay(display);
    program->screens().setStoredChoicePath(folder.filePath(QStringLiteral("RezDefault.qor")));
    qor::QorMain& m = program->main();
    m.startup();
    fake.clock.advance(1000);
    m.box().setPresent(true);
    m.Bout.Weapon = qor::weapon::Epee;

    qor::ui::Form& board = *m.Windows.ScoreboardForm;
    QWidget* lamp = board.ctl(qor::ctl::imgTouchLeft).widget();
    PaintCounter counter;
    lamp->installEventFilter(&counter);

    // Epee: the strip at rest, then a left touch of 5 ms that qualifies in the report's last sample.
    const std::vector<uint8_t> restLeft(kSamplesPerReport, 0), restRight(kSamplesPerReport, 0);
    std::vector<uint8_t> left(kSamplesPerReport, 0), right(kSamplesPerReport, 0);
    std::fill(left.end() - 10, left.end(), uint8_t(2));

    std::vector<double> times;
    for (auto _ : state) {
        // Untimed: the previous touch's lamp put out and painted, and the contact ended.
        m.ResetLights();
        m.Timers.FlickTimers = {};
        m.box().putSamples(restLeft.data(), restRight.data(), kSamplesPerReport);
        m.AnalyseSamples();
        QApplication::processEvents();
        const long before = counter.paints;

        const auto start = std::chrono::steady_clock::now();
        m.box().putSamples(left.data(), right.data(), kSamplesPerReport);
        m.AnalyseSamples();
        // The window's pending paint, as the next turn of the polling loop delivers it.
        QApplication::processEvents();
        const auto end = std::chrono::steady_clock::now();

        if (!m.Lights.LeftValidLit || counter.paints == before) {
            state.SkipWithError("the lamp was not lit and painted");
            break;
        }
        const double seconds = std::chrono::duration<double>(end - start).count();
        times.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    if (times.empty()) return;
    std::sort(times.begin(), times.end());
    auto at = [&times](double q) { return times[std::min(times.size() - 1, size_t(q * double(times.size())))] * 1e3; };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["width"] = board.width();
}
BENCHMARK(BM_ReportToPaintedLamp)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
