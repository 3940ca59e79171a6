// Replay of a full event log at 16 times speed on the 1920 x 1080 scoreboard (offscreen, really
// drawn, with the replay bar): the worst time to paint one record, from the record's controls
// being set to the window drawn with them. One 60 Hz frame is 16.7 ms.
//
// Each record is timed twice: the processor time the program spent on it (what the program
// costs; other processes on a busy machine do not count) and the time on the wall clock.
#include "links/EventDisplay.h"
#include "links/EventLog.h"
#include "links/Replay.h"
#include "platform/fake/FakePlatform.h"
#include "screens/Pictures.h"
#include "screens/Scoreboard.h"
#include "screens/layouts/Layout.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace qor;
using Clock = std::chrono::steady_clock;

// Processor time of this thread, in milliseconds.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

QApplication& app() {
    static int argc = 1;
    static char name[] = "qor-bench";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = [] {
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        auto* a = new QApplication(argc, argv);
        QApplication::setStyle(QStringLiteral("Fusion"));
        return a;
    }();
    return *instance;
}

class BenchBout : public LiveBout {
public:
    BenchBout() {
        for (int i = 0; i < 9; ++i) pictures_[size_t(i)] = pictures::light(pictures::Light(i));
    }
    ui::Form* scoreboard() override { return board; }
    void readBout(EventRecord& r) override { r = live; }
    const QPixmap& picture(LightPicture which) override { return pictures_[size_t(which)]; }
    bool teamMode() override { return false; }
    int numPeriods() override { return 3; }
    int nonCombatWidth() override { return 808; }

    ui::Form* board = nullptr;
    EventRecord live;

private:
    std::array<QPixmap, 9> pictures_;
};

// Times each record from its painting to the end of the window's drawing, which happens in the
// next turn's event processing.
class BenchHost : public ReplayHost, public BoxPoll, public InputPoll, public platform::Pump {
public:
    int32_t GetMilliseconds() override { return now; }
    bool scoreboardActive() override { return true; }
    bool clockHalted() override { return true; }
    bool selfStart() override { return false; }
    bool ackBlinks() override { return false; }
    bool padElementHeld(int) override { return false; }
    void setReplayActive(bool) override {}
    void ToggleHelp(int) override {}
    void StartFocusReturn() override {}
    void parkBoardFocus() override {}
    ui::Form* scoreboard() override { return board; }
    ui::Form* replayBar() override { return bar; }
    void showReplayBar() override {
        if (bar) bar->show();
    }
    bool ended() override { return false; }

    void PollInterface() override { ++now; }  // a turn without a box: about a millisecond
    void PollInputs() override {
        ++polls;
        if (onPoll) onPoll();
        pollEnd = Clock::now();
        pollEndCpu = cpuMs();
    }
    void FlushKeyStates() override {}
    void SendKey(int) override {}

    void processEvents() override {
        QCoreApplication::processEvents();
        if (pending) {
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - paintStart).count();
            const double cpu = cpuMs() - paintStartCpu;
            worstWall = std::max(worstWall, ms);
            worst = std::max(worst, cpu);
            sum += cpu;
            times.push_back(cpu);
            ++painted;
            pending = false;
        }
    }
    void waitEvents(int) override { processEvents(); }

    int32_t now = 1000;
    ui::Form* board = nullptr;
    ui::Form* bar = nullptr;
    std::function<void()> onPoll;
    Clock::time_point pollEnd, paintStart;
    double pollEndCpu = 0, paintStartCpu = 0;
    double worstWall = 0;
    bool pending = false;
    double worst = 0, sum = 0;
    int painted = 0;
    int polls = 0;
    std::vector<double> times;
};

// A bout of 9,999 events (the full log): clock ticks, touches with their indicators, light
// resets, scores, cards, priority, weapon changes, the non-combativity bar.
void fillLog(EventLog& log, BenchBout& bout, ui::Form& board) {
    EventRecord& r = bout.live;
    int32_t samples = 1000;
    int left = 0, right = 0;
    r.RemainingMs = 180000;
    for (int i = 1; i <= 9999; ++i) {
        samples += 20 + (i * 37) % 700;
        r.Samples = samples;
        r.ClockHalted = (i % 7) < 2;
        r.RemainingMs = std::max(0, r.RemainingMs - 97);
        r.LeftValid = i % 5 == 1;
        r.RightOffTarget = i % 6 == 2;
        r.RightValid = i % 9 == 3;
        r.LeftFault = i % 11 == 4;
        r.LeftBlocking = i % 13 == 5;
        r.DisarmedShown = i % 17 == 6;
        r.CardLeft = (i / 50) % 3;
        r.CardRight = (i / 70) % 3;
        r.PriorityLeft = (i / 300) % 2 == 1;
        r.Weapon = (i / 400) % 3;
        r.NonCombatMs = (i * 313) % 70000;
        r.NonCombatState = int16_t(r.NonCombatMs > 60000 ? 2 : r.NonCombatMs > 45000 ? 1 : 0);
        if (i % 5 == 1) ++left;
        if (i % 9 == 3) ++right;
        if (r.RemainingMs == 0) r.RemainingMs = 180000;
        board.ctl("lblScore_Left").setCaption(QString::number(left % 100));
        board.ctl("lblScore_Right").setCaption(QString::number(right % 100));
        board.ctl("lblFlickLtOn").setCaption(r.LeftValid ? QString::number(i % 40) : QString());
        board.ctl("lblFlickRtOff").setCaption(r.RightOffTarget ? QString::number(i % 30) : QString());
        log.recordEvent(int32_t(i));
    }
}

void BM_ReplayFullLogAt16x(benchmark::State& state) {
    app();
    auto board = buildLayoutForm(*layouts::findLayout("QOR1920x1080"));
    board->ctl("imgFoil").setPicture(pictures::weapon(0));
    board->ctl("imgEpee").setPicture(pictures::weapon(1));
    board->ctl("imgSaber").setPicture(pictures::weapon(2));
    board->show();
    QCoreApplication::processEvents();

    BenchBout bout;
    bout.board = board.get();
    EventLog log(bout);
    fillLog(log, bout, *board);
    EventDisplay display(log, bout);
    BenchHost host;
    host.board = board.get();
    // The bar's read-outs change with every record too.
    auto bar = buildLayoutForm(*layouts::findReplayBar("Replay1920x1080"));
    host.bar = bar.get();
    ReplayEngine engine(log, display, host, host, host, host);
    // The record shown on entry is painted before any turn; the records played are timed.
    engine.onPaint = [&host](int32_t) {
        if (host.polls == 0) return;
        host.paintStart = host.pollEnd;
        host.paintStartCpu = host.pollEndCpu;
        host.pending = true;
    };

    for (auto _ : state) {
        host.worst = host.sum = host.worstWall = 0;
        host.painted = 0;
        host.pending = false;
        host.polls = 0;
        host.times.clear();
        int turn = 0;
        host.onPoll = [&] {
            switch (turn++) {
            case 0: engine.ReplayKey('9', false); break;
            case 1: engine.ReplayKey(platform::vk::Home, false); break;
            case 2: engine.ReplayKey('S', false); break;
            default:
                if (!engine.ReplayPlaying) engine.ReplayExit = true;
            }
        };
        engine.RunReplay();
    }
    state.counters["records"] = host.painted;
    state.counters["worst_paint_ms"] = host.worst;
    state.counters["worst_paint_wall_ms"] = host.worstWall;
    state.counters["mean_paint_ms"] = host.painted ? host.sum / host.painted : 0;
    if (!host.times.empty()) {
        std::sort(host.times.begin(), host.times.end());
        state.counters["p99_paint_ms"] = host.times[host.times.size() * 99 / 100];
        state.counters["median_paint_ms"] = host.times[host.times.size() / 2];
    }
}
BENCHMARK(BM_ReplayFullLogAt16x)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
